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
