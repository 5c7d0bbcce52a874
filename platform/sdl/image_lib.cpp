/*
 * Hands out a table of three SDL_image functions, linked in directly under Emscripten and looked
 * up with dlopen and dlsym elsewhere. The first call does the loading; later calls reuse its
 * outcome, failure included, so a library that could not be loaded is not tried again.
 */
#include "platform/sdl/image_lib.h"

#include <SDL_image.h>

#include <mutex>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace platform {

const Image_lib* Image_library() {
#if defined(__EMSCRIPTEN__)
    // A web page is one program, linked whole.
    static const Image_lib lib{IMG_LoadSizedSVG_RW, IMG_SavePNG, IMG_SaveJPG};
    return &lib;
#else
    static std::once_flag once;
    static Image_lib lib{};
    static bool ok = false;
    static std::string why;
    std::call_once(once, [] {
        void* h = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* e = dlerror();
            why = std::string("cannot load SDL_image: ") + (e ? e : "unknown");
            return;
        }
        lib.load_sized_svg = reinterpret_cast<decltype(lib.load_sized_svg)>(dlsym(h, "IMG_LoadSizedSVG_RW"));
        lib.save_png = reinterpret_cast<decltype(lib.save_png)>(dlsym(h, "IMG_SavePNG"));
        lib.save_jpg = reinterpret_cast<decltype(lib.save_jpg)>(dlsym(h, "IMG_SaveJPG"));
        ok = lib.load_sized_svg && lib.save_png && lib.save_jpg;
        if (!ok) why = "SDL_image lacks IMG_LoadSizedSVG_RW, IMG_SavePNG or IMG_SaveJPG";
    });
    // Set again on every failing call: SDL keeps its error per thread and other calls overwrite
    // it, while `why` holds the reason from the one attempt.
    if (!ok) SDL_SetError("%s", why.c_str());
    return ok ? &lib : nullptr;
#endif
}

std::string Image_lib_version() {
    return std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." + std::to_string(SDL_IMAGE_MINOR_VERSION) + "." +
           std::to_string(SDL_IMAGE_PATCHLEVEL);
}

}  // namespace platform
