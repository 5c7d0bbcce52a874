#pragma once
// Rasterised pictures kept on disk between runs, so that a start shows its
// art without rasterising it again. An entry is one picture at one size, its
// pixels packed losslessly by a codec made for flat art (runs of one colour,
// rows equal to the row above: a full-screen background of 15 MB takes a few
// hundred KB and unpacks at memory speed), in a file named by a hash of its
// key; the key holds a hash of the SVG's text, the size, the pixel format and
// the rasteriser's version, so a changed picture or an updated SDL_image
// simply finds nothing. Every read is checked (size, key, a hash of the packed
// bytes, the unpacking itself): a missing, short, stale or damaged entry reads
// as absent, and the picture is rasterised as if there were no cache.
//
// A read-only cache (the rasters shipped with the program) is never written
// or touched. A writable one records its use by the entries' modification
// times, and Trim keeps what this process read or wrote.
//
// Load and Save may run on any thread; Trim wants no concurrent Save.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The pixel format of every raster: the software renderer's X11 window and
// GL textures take it as it is, and a blit between equal formats takes SDL's
// fast path (from the reader's RGBA it takes a slow one, on every frame).
constexpr Uint32 raster_format = SDL_PIXELFORMAT_ARGB8888;

// A fast 64-bit hash: any change to one 8-byte word changes it.
uint64_t Hash64(const void* data, size_t n, uint64_t seed = 0);

// A picture's pixels packed by the entries' codec. The software renderer
// draws a full-screen opaque picture by unpacking it straight into the frame,
// so it is kept so: a few hundred KB instead of 15 MB.
struct Packed {
    int w = 0, h = 0;
    std::vector<unsigned char> bytes;
};
Packed Pack(const SDL_Surface* s);   // a raster_format surface
SDL_Surface* Unpack(const Packed& p);   // null when the bytes do not make the picture
// Unpacks rows y0 to y1 - 1, handing each to `row` (its y, w pixels) in turn.
bool Unpack_rows(const Packed& p, int y0, int y1, const std::function<void(int, const uint32_t*)>& row);

class Raster_cache {
public:
    // `dir` is created on the first Save; empty: a cache that keeps nothing.
    // `read_only`: entries are read, never written, removed or touched.
    explicit Raster_cache(std::string dir, bool read_only = false) : dir_(std::move(dir)), read_only_(read_only) {}
    Raster_cache(const Raster_cache& o) : dir_(o.dir_), read_only_(o.read_only_) {}

    const std::string& Dir() const { return dir_; }
    bool Enabled() const { return !dir_.empty() && !read_only_; }

    // The key of `svg` rasterised at w x h pixels.
    static std::string Key(const std::string& svg, int w, int h);

    // The pixels stored under `key`, as a new surface, or nullptr; `opaque`
    // (when given) tells whether every pixel is opaque.
    SDL_Surface* Load(const std::string& key, bool* opaque = nullptr) const;
    // Stores a surface of raster_format under `key`, through a temporary file renamed
    // into place, so a reader never sees half an entry.
    bool Save(const std::string& key, const SDL_Surface* s) const;
    // The same, the pixels left packed.
    bool Load_packed(const std::string& key, Packed& out, bool& opaque) const;
    bool Save_packed(const std::string& key, const Packed& p, bool opaque) const;
    // Removes the least recently read or written entries beyond `budget`
    // bytes, but never one this process read or wrote: what the screen shows
    // now stays however small the budget.
    void Trim(uint64_t budget) const;

    std::string Path(const std::string& key) const;

private:
    void Used(const std::string& path) const;

    std::string dir_;
    bool read_only_ = false;
    mutable std::mutex used_mutex_;
    mutable std::set<std::string> used_;   // entries read or written by this process
};

// The codec of the entries: `n` pixels (32-bit, rows of `w`) packed, and back.
// Unpack fails on anything but a stream that fills `out` exactly.
std::vector<unsigned char> Pack_pixels(const uint32_t* px, size_t n, size_t w);
bool Unpack_pixels(const unsigned char* in, size_t in_size, uint32_t* out, size_t n, size_t w);

// The pixels of an SVG at a size: from the cache when it holds them, else
// rasterised (then `from_cache` is false and the caller may Save them).
struct Raster {
    SDL_Surface* surface = nullptr;   // raster_format; the caller frees it
    std::string key;
    bool from_cache = false;
    bool opaque = false;          // every pixel is opaque, when opaque_known
    bool opaque_known = false;    // looked at: a big picture, or one read from a cache
    Packed packed;   // instead of `surface`, when asked for a big opaque picture packed
};
// `shipped`: rasters made at build time, read when `cache` lacks the picture.
// `packed`: a big picture with no transparent pixel comes packed.
Raster Make_raster(const Raster_cache& cache, const std::string& svg, int w, int h,
                   const Raster_cache* shipped = nullptr, bool packed = false);
// Rasterises SVG text at w x h into a raster_format surface (null on failure).
// A big picture is made in bands of rows on several cores (`bands` false:
// whole, on the calling thread only).
SDL_Surface* Rasterise_svg(const std::string& svg, int w, int h, bool bands = true);

// No pixel of a 32-bit surface lets what is under it show.
bool Fully_opaque(const SDL_Surface* s);

}  // namespace platform
