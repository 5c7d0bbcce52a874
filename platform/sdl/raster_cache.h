#pragma once
// Rasterised pictures kept on disk between runs, so that a start shows its
// art without rasterising it again. An entry is the raw pixels of one picture
// at one size (no PNG: decoding would cost most of what is saved), in a file
// named by a hash of its key; the key holds a hash of the SVG's text, the
// size, the pixel format and the rasteriser's version, so a changed picture
// or an updated SDL_image simply finds nothing. Every read is checked (size,
// key, a hash of the pixels): a missing, short, stale or damaged entry reads
// as absent, and the picture is rasterised as if there were no cache.
//
// Load and Save may run on any thread; Trim wants no concurrent Save.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The pixel format of every raster: the software renderer's X11 window and
// GL textures take it as it is, and a blit between equal formats takes SDL's
// fast path (from the reader's RGBA it takes a slow one, on every frame).
constexpr Uint32 raster_format = SDL_PIXELFORMAT_ARGB8888;

// A fast 64-bit hash: any change to one 8-byte word changes it.
uint64_t Hash64(const void* data, size_t n, uint64_t seed = 0);

class Raster_cache {
public:
    // `dir` is created on the first Save; empty: a cache that keeps nothing.
    explicit Raster_cache(std::string dir) : dir_(std::move(dir)) {}

    const std::string& Dir() const { return dir_; }
    bool Enabled() const { return !dir_.empty(); }

    // The key of `svg` rasterised at w x h pixels.
    static std::string Key(const std::string& svg, int w, int h);

    // The pixels stored under `key`, as a new surface, or nullptr.
    SDL_Surface* Load(const std::string& key) const;
    // Stores a surface of raster_format under `key`, through a temporary file renamed
    // into place, so a reader never sees half an entry.
    bool Save(const std::string& key, const SDL_Surface* s) const;
    // Removes the least recently read or written entries beyond `budget` bytes.
    void Trim(uint64_t budget) const;

    std::string Path(const std::string& key) const;

private:
    std::string dir_;
};

// The pixels of an SVG at a size: from the cache when it holds them, else
// rasterised (then `from_cache` is false and the caller may Save them).
struct Raster {
    SDL_Surface* surface = nullptr;   // raster_format; the caller frees it
    std::string key;
    bool from_cache = false;
    bool opaque = false;   // a big picture whose every pixel is opaque (small ones: not looked at)
};
// `shipped`: rasters made at build time, read when `cache` lacks the picture.
Raster Make_raster(const Raster_cache& cache, const std::string& svg, int w, int h,
                   const Raster_cache* shipped = nullptr);
// Rasterises SVG text at w x h into a raster_format surface (null on failure).
// A big picture is made in bands of rows on several cores (`bands` false:
// whole, on the calling thread only).
SDL_Surface* Rasterise_svg(const std::string& svg, int w, int h, bool bands = true);

// No pixel of a 32-bit surface lets what is under it show.
bool Fully_opaque(const SDL_Surface* s);

}  // namespace platform
