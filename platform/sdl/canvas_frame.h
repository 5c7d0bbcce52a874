#pragma once
// A page's frame: the software renderer draws into a surface of the game's
// own in the desktop window's pixel format (SDL_PIXELFORMAT_RGB888), and
// the finished frame goes onto the page's canvas as it is.
//
// SDL's page back end gives the renderer a window surface of the canvas's
// byte order instead; every picture and text of the game is in the other
// order (raster_format), so each blit took SDL's slow converting paths, its
// blended fills the slowest generic one, and the present copied the frame
// twice more in script. Drawing as the desktop does gives the desktop's
// pixels through the same blits; only the present turns the byte order.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// The frame's pixel format, the one the desktop window's surface has.
constexpr Uint32 frame_format = SDL_PIXELFORMAT_RGB888;

// `n` frame_format pixels turned, in place, into the bytes a canvas's
// image data holds: red, green, blue, then 255 (opaque whatever the unused
// byte held).
void To_canvas_order(uint32_t* px, size_t n);

// `n` pixels of a text (SDL_PIXELFORMAT_ARGB8888) blended onto a row of a
// frame_format surface, or of an ARGB8888 one (`dst_alpha`), their colour
// and alpha first scaled by `mod`: the pixels SDL's blit of a surface with
// that colour and alpha modulation gives, one row a call. A pixel the text
// leaves as it was keeps its unused byte, which SDL would clear.
void Blend_modulated_row(uint32_t* dst, const uint32_t* src, int n, SDL_Color mod, bool dst_alpha);

// `n` bytes copied, as std::memcpy does; on a page by the program itself:
// there the C library hands every copy of 512 bytes or more to script, a
// call that costs more than a row's copy.
void Copy_bytes(void* dst, const void* src, size_t n);

#if defined(__EMSCRIPTEN__)
// A frame_format surface of w x h whose rows are packed (pitch w * 4), as
// the canvas takes them; its pixels are left as the allocator gives them
// (the first frame clears them anyway). Null on failure.
SDL_Surface* Make_canvas_frame(int w, int h);
void Free_canvas_frame(SDL_Surface* frame);
// Puts the frame on the page's canvas, which must be the frame's size.
// The frame's pixels are left in the canvas's order: a frame is drawn whole
// before each present.
void Put_on_canvas(SDL_Surface* frame);
#endif

}  // namespace platform
