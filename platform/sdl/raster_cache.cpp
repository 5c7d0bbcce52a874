/*
 * Draws SVG text into ARGB surfaces and keeps the results on disk, losslessly packed, so a later
 * start can read them instead. Make_raster is the path through it: build a key, try the given
 * cache, then the shipped one, and only then rasterise, in parallel bands when the picture is
 * large. Saving is left to the caller, through Save or Save_packed, and Trim deletes the entries
 * unused for longest but spares those marked as used. Several threads may load and save at once,
 * so the used names sit behind a mutex and finished files appear by rename.
 */
#include "platform/sdl/raster_cache.h"

#include "platform/sdl/image_lib.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/sdl/workers.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull;
constexpr char magic[8] = {'C', 'H', 'R', 'A', 'S', 'T', 'E', 'R'};
// Load_packed refuses any other number, so raise it when the header or the codec changes: old
// entries then count as misses and are drawn again.
constexpr uint32_t version = 2;
// Checked on saving and on loading, before the pixels are allocated. A picture at the limit both
// ways already takes 16384 * 16384 * 4 bytes, 1 GiB.
constexpr int max_side = 16384;
// magic, version, width, height, format, key length, flags, packed length,
// reserved, then a hash of the header and the packed pixels.
constexpr size_t header_size = 8 + 8 * 4 + 8;
constexpr uint32_t flag_opaque = 1;
constexpr const char* extension = ".px";

uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

std::string Hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// Copies the machine's own byte order and steps p on, so the order of the calls is the file
// layout: Load_packed must read the fields in the order Save_packed writes them.
void Put32(unsigned char*& p, uint32_t v) {
    std::memcpy(p, &v, 4);
    p += 4;
}
uint32_t Get32(const unsigned char*& p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
}

// Several threads may write entries at once, and two runs may share a folder.
std::string Temp_name(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + ".tmp" + std::to_string(getpid()) + "." + std::to_string(serial++);
}

// Hashes the eight header fields (48 - 16 = 32 bytes, after the magic) and uses the result as the
// seed for the packed pixels, so a change in either shows. The magic and the key are not covered;
// Load_packed compares those byte for byte.
uint64_t Entry_hash(const unsigned char* head, const unsigned char* packed, size_t n) {
    return Hash64(packed, n, Hash64(head + 8, header_size - 16));
}

// The codec's operations: each a count of pixels and a kind, as one
// little-endian base-128 number (count << 2 | kind).
enum Op : unsigned { literal = 0, run = 1, up = 2 };

// Seven bits go out per byte, lowest first, with the top bit set while more follow. A run of 100
// is 100 * 4 + 1 = 401, written as 0x91 0x03; counts up to 31 fit in one byte.
void Put_op(std::vector<unsigned char>& out, size_t n, Op op) {
    uint64_t v = (uint64_t(n) << 2) | op;
    while (v >= 0x80) {
        out.push_back(static_cast<unsigned char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<unsigned char>(v));
}

// False when the input ends inside a number or ten bytes pass without a last one. On success p
// stands just after the number, where a literal's or a run's pixels begin.
bool Get_op(const unsigned char*& p, const unsigned char* end, size_t& n, unsigned& op) {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end) return false;
        const unsigned char b = *p++;
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) {
            op = unsigned(v & 3);
            n = size_t(v >> 2);
            return true;
        }
    }
    return false;
}

}  // namespace

// Walks the pixels as one sequence, so runs and copies may cross row ends. With w = 4, the rows
// ABCD ABCD become a literal of 4 (1 + 16 bytes) and an `up` of 4 (1 byte): 18 bytes instead of
// 32. w must be the row length and not 0, or pixels would be compared with themselves.
std::vector<unsigned char> Pack_pixels(const uint32_t* px, size_t n, size_t w) {
    std::vector<unsigned char> out;
    out.reserve(n / 16 + 64);
    size_t i = 0, lit = 0;   // pixels from `lit` to `i` wait to go out as they are
    auto flush = [&] {
        if (i == lit) return;
        Put_op(out, i - lit, literal);
        const auto* b = reinterpret_cast<const unsigned char*>(px + lit);
        out.insert(out.end(), b, b + (i - lit) * 4);
    };
    while (i < n) {
        size_t same = 1, above = 0;
        while (i + same < n && px[i + same] == px[i]) ++same;
        if (i >= w)
            while (i + above < n && px[i + above] == px[i + above - w]) ++above;
        // An `up` carries no pixel data, so it wins a tie and pays from two pixels on; a run also
        // stores its colour, so it needs three. The longer match is always consumed whole, which
        // keeps the scanning linear in the number of pixels.
        if (above >= 2 && above >= same) {
            flush();
            Put_op(out, above, up);
            i += above;
            lit = i;
        } else if (same >= 3) {
            flush();
            Put_op(out, same, run);
            const auto* b = reinterpret_cast<const unsigned char*>(px + i);
            out.insert(out.end(), b, b + 4);
            i += same;
            lit = i;
        } else {
            ++i;
        }
    }
    flush();
    return out;
}

// The reverse of Pack_pixels, for input that may be damaged: each count is checked against the
// room left in `out` and the bytes left in the input before anything is copied. True only when
// exactly n pixels were made; after a false, `out` may be partly filled.
bool Unpack_pixels(const unsigned char* in, size_t in_size, uint32_t* out, size_t n, size_t w) {
    const unsigned char* p = in;
    const unsigned char* const end = in + in_size;
    size_t at = 0;
    while (p != end) {
        size_t k = 0;
        unsigned op = 0;
        // `at` never passes n, so n - at cannot wrap. A count of zero is refused, as Pack_pixels
        // never writes one.
        if (!Get_op(p, end, k, op) || k == 0 || k > n - at) return false;
        switch (op) {
            case literal:
                // Dividing the bytes left, rather than multiplying k by 4, keeps a huge count from
                // overflowing the test.
                if (size_t(end - p) / 4 < k) return false;
                std::memcpy(out + at, p, k * 4);
                p += k * 4;
                break;
            case run: {
                if (end - p < 4) return false;
                uint32_t v;
                std::memcpy(&v, p, 4);
                p += 4;
                std::fill_n(out + at, k, v);
                break;
            }
            case up:
                if (w == 0 || at < w) return false;
                // In pieces of at most a row, so no piece overlaps its source.
                for (size_t done = 0; done < k;) {
                    // With w = 4 an `up` of 10 is copied as 4, 4 and 2, each piece reading the row
                    // that the piece before it has just finished.
                    const size_t c = std::min(w, k - done);
                    std::memcpy(out + at + done, out + at + done - w, c * 4);
                    done += c;
                }
                break;
            default: return false;
        }
        at += k;
    }
    return at == n;
}

// Takes 32 bytes at a time in four separate lanes, folds them together with the length, then adds
// the remaining 8-byte words and single bytes before a last mixing. File names and stored
// checksums both come from it, so any change to the result turns the existing entries into misses.
uint64_t Hash64(const void* data, size_t n, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t lane[4] = {seed + k1, seed ^ k2, seed + k3, seed - k1};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int l = 0; l < 4; ++l) {
            uint64_t v;
            std::memcpy(&v, p + i + 8 * size_t(l), 8);
            lane[l] = Rotl(lane[l] ^ (v * k2), 31) * k1;
        }
    uint64_t h = uint64_t(n) * k3;
    for (uint64_t v : lane) h = Rotl(h ^ v, 27) * k1 + k2;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        h = Rotl(h ^ (v * k2), 31) * k1;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * k3;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    h ^= h >> 32;
    return h;
}

// Holds everything that decides the pixels: the text's hash, the size asked for, the pixel format
// and the SDL_image version. A program built against another SDL_image therefore makes new entries
// instead of reusing pictures drawn by the old one.
std::string Raster_cache::Key(const std::string& svg, int w, int h) {
    return "svg " + Hex(Hash64(svg.data(), svg.size())) + " " + std::to_string(w) + "x" + std::to_string(h) +
           " argb8888 img" + Image_lib_version();
}

// The name is only a hash of the key, so two keys could meet in one file; the full key stored
// inside tells them apart on loading.
std::string Raster_cache::Path(const std::string& key) const {
    return dir_ + "/" + Hex(Hash64(key.data(), key.size())) + extension;
}

void Raster_cache::Used(const std::string& path) const {
    std::lock_guard<std::mutex> lock(used_mutex_);
    used_.insert(fs::path(path).filename().string());
}

Packed Pack(const SDL_Surface* s) {
    Packed p;
    if (!s || s->format->format != raster_format || s->w < 1 || s->h < 1) return p;
    const size_t w = size_t(s->w), n = w * size_t(s->h);
    std::vector<uint32_t> rows;
    const uint32_t* px = static_cast<const uint32_t*>(s->pixels);
    // SDL may pad its rows, but an `up` refers to the pixel exactly w back, so padded rows are
    // first copied close together.
    if (size_t(s->pitch) != w * 4) {
        rows.resize(n);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(rows.data() + size_t(y) * w, static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch),
                        w * 4);
        px = rows.data();
    }
    p.w = s->w;
    p.h = s->h;
    p.bytes = Pack_pixels(px, n, w);
    return p;
}

// The caller owns the surface. Null for a size out of range, a failed allocation or damaged data;
// a half-filled surface is freed, not returned.
SDL_Surface* Unpack(const Packed& p) {
    if (p.w < 1 || p.h < 1 || p.w > max_side || p.h > max_side) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, raster_format);
    if (!s) return nullptr;
    const size_t w = size_t(p.w), n = w * size_t(p.h);
    bool ok;
    if (size_t(s->pitch) == w * 4) {
        ok = Unpack_pixels(p.bytes.data(), p.bytes.size(), static_cast<uint32_t*>(s->pixels), n, w);
    } else {
        ok = Unpack_rows(p, 0, p.h, [&](int y, const uint32_t* row) {
            std::memcpy(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch), row, w * 4);
        });
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Hands rows y0 up to but not including y1 to `row`, holding just two rows in memory. Decoding
// always starts at the first row, since an `up` needs the row above it; earlier rows are made but
// not handed over, and bytes after row y1 - 1 are not looked at. The pointer given to `row` is
// good only during that call, because the buffer is reused. Damage may show up late, so rows may
// already have been handed over when the result is false.
bool Unpack_rows(const Packed& p, int y0, int y1, const std::function<void(int, const uint32_t*)>& row) {
    if (p.w < 1 || p.h < 1 || y0 < 0 || y1 > p.h || y0 > y1) return false;
    if (y0 == y1) return true;
    const size_t w = size_t(p.w);
    const size_t n = w * size_t(p.h);
    // The row being made and the one above it: what an `up` copies.
    std::vector<uint32_t> rows(2 * w);
    uint32_t* cur = rows.data();
    uint32_t* above = rows.data() + w;
    const unsigned char* in = p.bytes.data();
    const unsigned char* const end = in + p.bytes.size();
    size_t at = 0, x = 0;
    int y = 0;
    while (in != end) {
        size_t k = 0;
        unsigned op = 0;
        if (!Get_op(in, end, k, op) || k == 0 || k > n - at || op > up) return false;
        uint32_t v = 0;
        if (op == literal && size_t(end - in) / 4 < k) return false;
        if (op == run) {
            if (end - in < 4) return false;
            std::memcpy(&v, in, 4);
            in += 4;
        }
        if (op == up && at < w) return false;
        at += k;
        while (k > 0) {
            // An operation may span several rows, so it is cut at each row end: with w = 4 and x =
            // 3, a run of 6 fills 1, 4 and 1 pixels.
            const size_t c = std::min(k, w - x);
            if (op == literal) {
                std::memcpy(cur + x, in, c * 4);
                in += c * 4;
            } else if (op == run) {
                std::fill_n(cur + x, c, v);
            } else {
                std::memcpy(cur + x, above + x, c * 4);
            }
            x += c;
            k -= c;
            if (x == w) {
                if (y >= y0) row(y, cur);
                if (++y == y1) return true;
                std::swap(cur, above);
                x = 0;
            }
        }
    }
    return false;
}

bool Raster_cache::Load_packed(const std::string& key, Packed& out, bool& opaque) const {
    if (dir_.empty()) return false;
    const std::string path = Path(key);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[header_size];
    struct stat st {};
    bool ok = fstat(fileno(f), &st) == 0 && std::fread(head, 1, header_size, f) == header_size &&
              std::memcmp(head, magic, 8) == 0;
    const unsigned char* p = head + 8;
    const uint32_t ver = Get32(p), w = Get32(p), h = Get32(p), format = Get32(p), key_len = Get32(p),
                   flags = Get32(p), packed_len = Get32(p);
    Get32(p);   // reserved
    uint64_t hash;
    std::memcpy(&hash, p, 8);
    // The exact file size is checked before the buffers are resized, so a cut-off file or a
    // damaged length is refused without allocating for it.
    ok = ok && ver == version && format == raster_format && key_len == key.size() && w >= 1 && h >= 1 &&
         w <= max_side && h <= max_side && uint64_t(st.st_size) == header_size + uint64_t(key_len) + packed_len;
    std::vector<unsigned char> stored_key;
    if (ok) {
        stored_key.resize(key_len);
        out.bytes.resize(packed_len);
        ok = std::fread(stored_key.data(), 1, key_len, f) == key_len &&
             std::memcmp(stored_key.data(), key.data(), key_len) == 0 &&
             std::fread(out.bytes.data(), 1, packed_len, f) == packed_len &&
             Entry_hash(head, out.bytes.data(), packed_len) == hash;
    }
    std::fclose(f);
    if (!ok) {
        // A miss leaves `out` empty and `opaque` untouched, so the caller can go on to another
        // cache with the same variables.
        out = {};
        return false;
    }
    out.w = int(w);
    out.h = int(h);
    opaque = flags & flag_opaque;
    if (!read_only_) {
        // Reading counts as use: Trim removes what has not been read for longest.
        std::error_code ec;
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
        Used(path);
    }
    return true;
}

SDL_Surface* Raster_cache::Load(const std::string& key, bool* opaque) const {
    Packed p;
    bool o = false;
    if (!Load_packed(key, p, o)) return nullptr;
    SDL_Surface* s = Unpack(p);
    if (s && opaque) *opaque = o;
    return s;
}

bool Raster_cache::Save(const std::string& key, const SDL_Surface* s) const {
    if (!Enabled() || !s || s->format->format != raster_format || s->w < 1 || s->h < 1 || s->w > max_side ||
        s->h > max_side)
        return false;
    return Save_packed(key, Pack(s), Fully_opaque(s));
}

// Writes the whole entry under a temporary name and then renames it over the final one, so a
// reader finds either the old entry or the complete new one. A folder that cannot be created shows
// up as a failed fopen. On any later failure the temporary file is removed and false returned.
bool Raster_cache::Save_packed(const std::string& key, const Packed& px, bool opaque) const {
    if (!Enabled() || px.w < 1 || px.h < 1 || px.w > max_side || px.h > max_side || px.bytes.size() > UINT32_MAX)
        return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::string path = Path(key), temp = Temp_name(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    unsigned char head[header_size];
    std::memcpy(head, magic, 8);
    unsigned char* p = head + 8;
    Put32(p, version);
    Put32(p, uint32_t(px.w));
    Put32(p, uint32_t(px.h));
    Put32(p, raster_format);
    Put32(p, uint32_t(key.size()));
    Put32(p, opaque ? flag_opaque : 0);
    Put32(p, uint32_t(px.bytes.size()));
    Put32(p, 0);
    const uint64_t hash = Entry_hash(head, px.bytes.data(), px.bytes.size());
    std::memcpy(p, &hash, 8);
    bool ok = std::fwrite(head, 1, header_size, f) == header_size &&
              std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
              std::fwrite(px.bytes.data(), 1, px.bytes.size(), f) == px.bytes.size();
    // fclose comes first in the test so the file is closed even after a failed write, and its
    // result counts because buffered bytes may only reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    if (ok) Used(path);
    return ok;
}

// Deletes oldest first until the total fits: with a budget of 100 and entries of 60, 50 and 30
// from oldest to newest, removing the 60 leaves 80 and ends it. Entries in used_ are skipped
// whatever their age, so the folder may stay above the budget.
void Raster_cache::Trim(uint64_t budget) const {
    if (!Enabled()) return;
    struct File {
        fs::file_time_type time;
        uint64_t size;
        fs::path path;
    };
    std::vector<File> files;
    uint64_t total = 0;
    std::error_code ec;
    const auto stale_temp = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const fs::path& path = it->path();
        auto time = it->last_write_time(e2);
        if (e2) continue;
        // What a writer killed half-way left behind.
        if (path.filename().string().find(".tmp") != std::string::npos) {
            // A recent temporary file may still be in the hands of a writer in another thread or
            // process, so only those older than ten minutes go.
            if (time < stale_temp) fs::remove(path, e2);
            continue;
        }
        if (path.extension() != extension) continue;
        uint64_t size = it->file_size(e2);
        if (e2) continue;
        files.push_back({time, size, path});
        total += size;
    }
    if (total <= budget) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    std::lock_guard<std::mutex> lock(used_mutex_);
    for (const File& f : files) {
        if (total <= budget) break;
        if (used_.count(f.path.filename().string())) continue;
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

namespace {
constexpr int64_t big_pixels = 1 << 20;
}  // namespace

// False also means "cannot tell", for pixels that are not four bytes or a surface that needs
// locking; that merely costs blending. A format without alpha bits is opaque without a look at its
// pixels. `s` must not be null.
bool Fully_opaque(const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 a = s->format->Amask;
    if (a == 0) return true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & a) != a) return false;
    }
    return true;
}

// The result holds either a surface or, when `packed` is asked for and the picture is big and
// fully opaque, its packed form with no surface. A surface still null at the end means rasterising
// failed too. Only rasters read from a cache get from_cache set here, and nothing is written to
// disk.
Raster Make_raster(const Raster_cache& cache, const std::string& svg, int w, int h, const Raster_cache* shipped,
                   bool packed) {
    Raster r;
    r.key = Raster_cache::Key(svg, w, h);
    // The product is taken in 64 bits so it cannot overflow. 1080 x 1920 is 2073600 pixels and
    // counts as big; 512 x 512 does not. A cached picture that proves not to be opaque falls
    // through and is loaded again below as a surface.
    if (packed && int64_t(w) * h >= big_pixels) {
        Packed p;
        bool opaque = false;
        if ((cache.Load_packed(r.key, p, opaque) || (shipped && shipped->Load_packed(r.key, p, opaque))) && opaque) {
            r.packed = std::move(p);
            r.from_cache = r.opaque = r.opaque_known = true;
            return r;
        }
    }
    if ((r.surface = cache.Load(r.key, &r.opaque)) || (shipped && (r.surface = shipped->Load(r.key, &r.opaque)))) {
        r.from_cache = r.opaque_known = true;
        return r;
    }
    r.surface = Rasterise_svg(svg, w, h);
    // A full-screen picture with no transparent pixel is copied to the
    // screen instead of blended: a few milliseconds less for every frame.
    // Looked at here, on the worker that made it; small ones when stored.
    if (r.surface && int64_t(r.surface->w) * r.surface->h >= big_pixels) {
        r.opaque = Fully_opaque(r.surface);
        r.opaque_known = true;
        if (packed && r.opaque) {
            // Pack accepts only raster_format, which Rasterise_svg guarantees for what it returns.
            r.packed = Pack(r.surface);
            SDL_FreeSurface(r.surface);
            r.surface = nullptr;
        }
    }
    return r;
}

namespace {

// What SDL_image gives for SVG text at w x h (its own pixel format), or null.
SDL_Surface* Load_svg(const std::string& svg, int w, int h) {
    const Image_lib* img = Image_library();
    if (!img) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = img->load_sized_svg(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// The number in attribute `name` of an SVG tag, or false.
bool Number_attr(const std::string& tag, const char* name, float& out) {
    // The name must follow white space and be followed at once by '=', so "width" does not match
    // inside stroke-width. The value must be a bare number: "24" is read, while "24px" and "100%"
    // give false.
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        size_t eq = at + std::strlen(name);
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || eq >= tag.size() || tag[eq] != '=')
            continue;
        if (eq + 1 >= tag.size() || (tag[eq + 1] != '"' && tag[eq + 1] != '\'')) return false;
        char* end = nullptr;
        out = std::strtof(tag.c_str() + eq + 2, &end);
        return end != tag.c_str() + eq + 2 && (*end == tag[eq + 1]);
    }
    return false;
}

// The tag without attribute `name`.
std::string Drop_attr(std::string tag, const char* name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at)) {
        size_t eq = at + std::strlen(name);
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || eq + 1 >= tag.size() ||
            tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\'')) {
            ++at;
            continue;
        }
        size_t close = tag.find(tag[eq + 1], eq + 2);
        if (close == std::string::npos) return tag;
        // The space before the attribute goes with it and the one after stays, so dropping width
        // from <svg width="5" height="7" leaves <svg height="7" and the next attribute is still
        // set apart.
        tag.erase(at - 1, close + 1 - (at - 1));
        at = at - 1;
    }
    return tag;
}

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// A picture this big takes tens of milliseconds on one core (the full-screen
// background: 60 ms at 1080 x 1920), so it is rasterised in bands of rows on
// several cores at once. Each band is the same document seen through a
// viewBox of its rows only, drawn at the same scale, so the bands join into
// the picture drawn whole. Null when the document's size cannot be read
// (then it is drawn whole).
// Bands are small and taken in turn by up to one thread a core, so the
// rasteriser's own copies of them never add up to the whole picture, and a
// core that another program keeps busy holds up only a small band.
constexpr int band_pixels = 64 * 1024;   // about 2 ms of work each
constexpr int max_threads = 16;

// Returns null, and so leaves the picture to be drawn whole, for one core, fewer than 262144
// pixels, a tag it cannot read or any band that fails.
SDL_Surface* Rasterise_in_bands(const std::string& svg, int w, int h) {
    const unsigned cores = Cores();
    if (cores < 2 || int64_t(w) * h < 4 * band_pixels) return nullptr;
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return nullptr;
    std::string tag = svg.substr(open, close - open);
    // White space becomes plain spaces so that the search for " viewBox=" also finds the attribute
    // at the start of a line.
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    float W = 0, H = 0, vx = 0, vy = 0, vw = 0, vh = 0;
    size_t vb = tag.find(" viewBox=");
    bool has_box = vb != std::string::npos &&
                   std::sscanf(tag.c_str() + vb + 10, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &vx, &vy, &vw, &vh) == 4;
    if (!Number_attr(tag, "width", W) || !Number_attr(tag, "height", H)) {
        if (!has_box) return nullptr;
        W = vw;
        H = vh;
    }
    if (!has_box) vx = vy = 0, vw = W, vh = H;
    // Written as a negated test so that a NaN is refused along with zero and negative sizes.
    if (!(W > 0 && H > 0 && vw > 0 && vh > 0)) return nullptr;
    // SDL_image keeps the proportions: the scale that fits, the size rounded up.
    const float scale = std::min(float(w) / W, float(h) / H);
    const int out_w = int(std::ceil(W * scale)), out_h = int(std::ceil(H * scale));
    // About one band for each 65536 pixels, but none under 16 rows: 1080 x 1920 gives min(31, 120)
    // = 31 bands of 61 or 62 rows.
    const int n = std::min(int(int64_t(out_w) * out_h / band_pixels), out_h / 16);
    if (n < 2) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, raster_format);
    if (!out) return nullptr;
    std::string rest = tag;
    for (const char* a : {"width", "height", "viewBox"}) rest = Drop_attr(rest, a);
    const std::string head = svg.substr(0, open), tail = svg.substr(close);
    const double user_per_row = double(vh) / H / scale;   // document units per pixel row
    std::atomic<bool> ok{true};
    auto band = [&](int k) {
        // One band's end is computed just as the next one's start, so the bands cover every row
        // once and write to separate parts of `out` without a lock.
        const int r0 = out_h * k / n, r1 = out_h * (k + 1) / n;
        const double rows = r1 - r0;
        // Height and viewBox shrink by the same share, so the band is drawn at the whole picture's
        // scale; vy moves down by the rows above it. The tail begins with the tag's own '>'.
        std::string doc = head + rest + " width=\"" + Num(W) + "\" height=\"" + Num(rows / scale) +
                          "\" viewBox=\"" + Num(vx) + " " + Num(vy + r0 * user_per_row) + " " + Num(vw) + " " +
                          Num(rows * user_per_row) + "\"" + tail;
        SDL_Surface* s = Load_svg(doc, out_w, r1 - r0);
        // Rounding may give a row or column more than asked: it is the next band's.
        if (!s || s->w < out_w || s->h < r1 - r0 ||
            SDL_ConvertPixels(out_w, r1 - r0, s->format->format, s->pixels, s->pitch, raster_format,
                              static_cast<Uint8*>(out->pixels) + size_t(r0) * size_t(out->pitch), out->pitch) != 0)
            ok = false;
        SDL_FreeSurface(s);
    };
    std::atomic<int> next{0};
    auto bands = [&] {
        for (int k; (k = next++) < n;) band(k);
    };
    std::vector<Worker> helpers;
    // Counting starts at 1 because the calling thread draws bands as well: 31 bands on 8 cores use
    // 7 helpers.
    for (int t = 1; t < std::min({n, max_threads, int(cores)}); ++t) helpers.emplace_back(bands);
    bands();
    // The helpers use this function's locals by reference, so all must have ended before `ok` is
    // read or `out` is returned or freed.
    for (auto& t : helpers) t.join();
    if (!ok) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace

// Tries bands first if allowed and falls back to drawing whole. What comes back is in
// raster_format or null, and the caller frees it. It may be smaller than w x h, as the proportions
// are kept: a 24 x 24 document asked for at 1080 x 1920 gives 1080 x 1080.
SDL_Surface* Rasterise_svg(const std::string& svg, int w, int h, bool bands) {
    if (bands)
        if (SDL_Surface* s = Rasterise_in_bands(svg, w, h)) return s;
    SDL_Surface* s = Load_svg(svg, w, h);
    if (s && s->format->format != raster_format) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, raster_format, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    return s;
}

}  // namespace platform
