#pragma once
// SDL_image, for what only some starts need: rasterising an SVG that no
// shipped or cached raster covers, and writing a capture. It and the image
// libraries it pulls in (TIFF, WebP, JPEG ...) are loaded the first time one
// of these is asked for, so a start drawing only ready rasters never maps them.

#include <SDL.h>

#include <string>

namespace platform {

struct Image_lib {
    SDL_Surface* (*load_sized_svg)(SDL_RWops* src, int w, int h);
    int (*save_png)(SDL_Surface* s, const char* file);
    int (*save_jpg)(SDL_Surface* s, const char* file, int quality);
};

// The library, loaded once (from any thread); null when it cannot be, with
// SDL's error set to why.
const Image_lib* Image_library();

// The version the program was built against: the rasters' cache keys name it
// without loading the library.
std::string Image_lib_version();

}  // namespace platform
