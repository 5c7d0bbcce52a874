#include "platform/sdl/canvas_frame.h"

#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

void To_canvas_order(uint32_t* px, size_t n) {
    // 0xXXRRGGBB, stored B G R X, becomes 0xFFBBGGRR, stored R G B FF: green
    // stays, red and blue change places. Two pixels at a time.
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        uint64_t v;
        std::memcpy(&v, px + i, 8);
        v = (v & 0x0000ff000000ff00u) | (v >> 16 & 0x000000ff000000ffu) | (v << 16 & 0x00ff000000ff0000u) |
            0xff000000ff000000u;
        std::memcpy(px + i, &v, 8);
    }
    for (; i < n; ++i) {
        const uint32_t v = px[i];
        px[i] = (v & 0x0000ff00u) | (v >> 16 & 0xffu) | (v << 16 & 0x00ff0000u) | 0xff000000u;
    }
}

namespace {

// x / 255 for any product of two bytes, without a division: a page's first
// code divides wherever it is told to.
uint32_t Div255(uint32_t x) { return x * 0x8081u >> 23; }

}  // namespace

void Blend_modulated_row(uint32_t* dst, const uint32_t* src, int n, SDL_Color mod, bool dst_alpha) {
    // SDL's generated blender, step for step: the colour and alpha scaled,
    // the colour weighted by the alpha, then what shows through added.
    const uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    for (int x = 0; x < n; ++x) {
        const uint32_t s = src[x];
        const uint32_t sa = Div255((s >> 24) * ma);
        if (sa == 0) continue;   // nothing of it shows
        uint32_t sr = Div255((s >> 16 & 0xff) * mr), sg = Div255((s >> 8 & 0xff) * mg), sb = Div255((s & 0xff) * mb);
        if (sa < 255) {
            sr = Div255(sr * sa);
            sg = Div255(sg * sa);
            sb = Div255(sb * sa);
        }
        const uint32_t d = dst[x], through = 255 - sa;
        uint32_t out = (sr + Div255(through * (d >> 16 & 0xff))) << 16 | (sg + Div255(through * (d >> 8 & 0xff))) << 8 |
                       (sb + Div255(through * (d & 0xff)));
        if (dst_alpha) out |= (sa + Div255(through * (d >> 24))) << 24;
        dst[x] = out;
    }
}

#if defined(__EMSCRIPTEN__)
// The machine's own copy instruction (bulk memory, which every browser that
// runs the page's exception handling has), not the C library's call.
__attribute__((target("bulk-memory"))) void Copy_bytes(void* dst, const void* src, size_t n) {
    __builtin_memcpy(dst, src, n);
}
#else
void Copy_bytes(void* dst, const void* src, size_t n) { std::memcpy(dst, src, n); }
#endif

#if defined(__EMSCRIPTEN__)

namespace {

// clang-format off
// The pixels are read where they lie in the program's memory (a view, not a
// copy); the view is made anew each time, as a memory that grew has a new buffer.
EM_JS(void, Js_put_frame, (const void* px, int w, int h), {
  var c = Module['canvas'];
  var s = Module['chainholdCanvas2d'];
  if (!s || s.canvas !== c) s = Module['chainholdCanvas2d'] = {canvas: c, ctx: c.getContext('2d', {alpha: false})};
  var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h);
  s.ctx.putImageData(image, 0, 0);
});
// clang-format on

}  // namespace

SDL_Surface* Make_canvas_frame(int w, int h) {
    if (w < 1 || h < 1) return nullptr;
    // Pixels of its own, not cleared: SDL would clear a surface it makes, a
    // pass over the whole frame that the first frame's clear repeats.
    void* px = SDL_malloc(size_t(w) * size_t(h) * 4);
    if (!px) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, frame_format);
    if (!s) SDL_free(px);
    return s;
}

void Free_canvas_frame(SDL_Surface* frame) {
    if (!frame) return;
    void* px = frame->pixels;
    SDL_FreeSurface(frame);
    SDL_free(px);
}

void Put_on_canvas(SDL_Surface* frame) {
    if (!frame) return;
    // A row a call: a page's program runs unoptimised code at first and
    // swaps in optimised code between calls, never inside one. Through a
    // pointer the page's optimiser cannot follow: it would put a function
    // called from one place back inside its caller.
    static void (*volatile const order)(uint32_t*, size_t) = To_canvas_order;
    for (int y = 0; y < frame->h; ++y)
        order(static_cast<uint32_t*>(frame->pixels) + size_t(y) * size_t(frame->w), size_t(frame->w));
    Js_put_frame(frame->pixels, frame->w, frame->h);
}

#endif

}  // namespace platform
