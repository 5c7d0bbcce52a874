// The disk cache of rasterised pictures: what it gives back is exactly what
// was rasterised, and a damaged or stale entry is never drawn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/sdl/raster_cache.h"
#include "platform/sdl/tree_painter.h"

namespace fs = std::filesystem;
using platform::Make_raster;
using platform::Raster;
using platform::Raster_cache;

namespace {

// Odd sizes, partly transparent and a gradient, so rows and every channel matter.
const std::string svg_a =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
    "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\"><stop offset=\"0%\" "
    "stop-color=\"#d9a93e\"/><stop offset=\"100%\" stop-color=\"#2f93ad\" stop-opacity=\"0.4\"/>"
    "</linearGradient></defs><circle cx=\"20\" cy=\"15\" r=\"13\" fill=\"url(#g)\"/></svg>";
const std::string svg_b =   // the same picture, recoloured: a new version of the asset
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
    "<circle cx=\"20\" cy=\"15\" r=\"13\" fill=\"#c9473c\"/></svg>";

std::string Bytes(const SDL_Surface* s) {
    std::string out;
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    return out;
}

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string Flip(std::string s, size_t at, int bits) {
    if (at < s.size()) s[at] = char(s[at] ^ bits);
    return s;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Raster_cache_test : ::testing::Test {
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("raster_cache_test." + std::to_string(getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Rasterised without a cache: what every answer must equal.
    std::string Fresh(const std::string& svg, int w, int h) {
        Raster r = Make_raster(Raster_cache(""), svg, w, h);
        EXPECT_NE(r.surface, nullptr);
        EXPECT_FALSE(r.from_cache);
        std::string b = r.surface ? Bytes(r.surface) : "";
        SDL_FreeSurface(r.surface);
        return b;
    }
    // Rasterises `svg` through the cache and stores it: the entry's path.
    std::string Stored(const Raster_cache& cache, const std::string& svg, int w, int h) {
        Raster r = Make_raster(cache, svg, w, h);
        EXPECT_FALSE(r.from_cache);
        EXPECT_TRUE(cache.Save(r.key, r.surface));
        SDL_FreeSurface(r.surface);
        return cache.Path(r.key);
    }
    // Asks the cache; the pixels it drew and whether they came from disk.
    std::pair<std::string, bool> Drawn(const Raster_cache& cache, const std::string& svg, int w, int h) {
        Raster r = Make_raster(cache, svg, w, h);
        EXPECT_NE(r.surface, nullptr);
        std::pair<std::string, bool> out{r.surface ? Bytes(r.surface) : "", r.from_cache};
        SDL_FreeSurface(r.surface);
        return out;
    }

    std::string dir;
};

// A picture's own size, read from its svg tag: whole numbers (every picture
// of the game) and everything else the C library reads, the view box only
// when a size is missing.
TEST(Svg_size, reads_the_tag_as_the_c_library_reads_numbers) {
    struct Case {
        const char* svg;
        float w, h;
    } cases[] = {
        {"<svg width=\"256\" height=\"1920\">", 256, 1920},
        {"<svg width='64' height='0100'>", 64, 100},
        {"<svg width=\"12.5\" height=\"1e2\">", 12.5f, 100},
        {"<svg width=\"64px\" height=\"1234567\">", 64, 1234567},
        {"<svg\nwidth=\"40\"\theight=\"30\" viewBox=\"0 0 8 9\">", 40, 30},
        {"<svg width=\"\" viewBox=\"0 0 8 9\">", 8, 9},
        {"<svg viewBox=\"0,0,1080,1920\">", 1080, 1920},
        {"<svg width=\"40\">", 40, 0},
        {"<rect width=\"40\" height=\"30\"/>", 0, 0},
    };
    for (const Case& c : cases) {
        float w = -1, h = -1;
        platform::Svg_size(c.svg, w, h);
        EXPECT_EQ(w, c.w) << c.svg;
        EXPECT_EQ(h, c.h) << c.svg;
    }
}

}  // namespace

TEST_F(Raster_cache_test, a_stored_picture_comes_back_exactly_at_its_size) {
    Raster_cache cache(dir);
    for (auto [w, h] : {std::pair{37, 23}, std::pair{1, 1}, std::pair{200, 150}}) {
        Stored(cache, svg_a, w, h);
        auto [pixels, from_cache] = Drawn(cache, svg_a, w, h);
        EXPECT_TRUE(from_cache) << w << "x" << h;
        EXPECT_EQ(pixels, Fresh(svg_a, w, h)) << w << "x" << h;
    }
    // Each size is its own entry.
    EXPECT_NE(cache.Path(Raster_cache::Key(svg_a, 37, 23)), cache.Path(Raster_cache::Key(svg_a, 23, 37)));
}

// The rasters made at build time are read when the player's own cache lacks
// a picture; a damaged one is rasterised again, and the player's own wins.
TEST_F(Raster_cache_test, a_shipped_raster_stands_in_for_a_missing_entry) {
    const Raster_cache shipped(dir + "/shipped", true), own(dir + "/own");
    const std::string path = Stored(Raster_cache(dir + "/shipped"), svg_a, 37, 23);
    // Reading a shipped raster leaves its file as it was: a package's files never change.
    const auto made = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(path, made);
    auto ask = [&] {
        Raster r = Make_raster(own, svg_a, 37, 23, &shipped);
        std::pair<std::string, bool> out{r.surface ? Bytes(r.surface) : "", r.from_cache};
        SDL_FreeSurface(r.surface);
        return out;
    };
    EXPECT_EQ(ask(), std::pair(Fresh(svg_a, 37, 23), true));
    EXPECT_FALSE(fs::exists(own.Path(Raster_cache::Key(svg_a, 37, 23))));
    EXPECT_EQ(fs::last_write_time(path), made);
    Raster r = Make_raster(Raster_cache(""), svg_b, 37, 23);
    EXPECT_FALSE(shipped.Save(r.key, r.surface));
    EXPECT_FALSE(fs::exists(shipped.Path(r.key)));
    SDL_FreeSurface(r.surface);
    Write(path, Flip(Read(path), Read(path).size() - 5, 0x10));
    EXPECT_EQ(ask(), std::pair(Fresh(svg_a, 37, 23), false));
    // The player's own entry (here: another picture's pixels under this key) comes first.
    Raster other = Make_raster(Raster_cache(""), svg_b, 37, 23);
    ASSERT_TRUE(own.Save(Raster_cache::Key(svg_a, 37, 23), other.surface));
    EXPECT_EQ(ask(), std::pair(Bytes(other.surface), true));
    SDL_FreeSurface(other.surface);
}

TEST_F(Raster_cache_test, a_damaged_entry_is_rasterised_again) {
    Raster_cache cache(dir);
    const std::string path = Stored(cache, svg_a, 37, 23);
    const std::string good = Read(path), want = Fresh(svg_a, 37, 23);
    // A header of 48 bytes, the key, then the packed pixels.
    const size_t packed_at = 48 + Raster_cache::Key(svg_a, 37, 23).size();
    ASSERT_GT(good.size(), packed_at + 8);
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    const Damage cases[] = {
        {"empty file", [](std::string) { return std::string(); }},
        {"cut in the header", [](std::string s) { return s.substr(0, 12); }},
        {"cut in the pixels", [](std::string s) { return s.substr(0, s.size() - 5); }},
        {"a byte too many", [](std::string s) { return s + '\0'; }},
        {"magic", [](std::string s) { return Flip(s, 0, 0x20); }},
        {"width", [](std::string s) { return Flip(s, 12, 1); }},
        {"pixel format", [](std::string s) { return Flip(s, 20, 1); }},
        {"opaque flag", [](std::string s) { return Flip(s, 28, 1); }},
        {"packed length", [](std::string s) { return Flip(s, 32, 1); }},
        {"key", [&](std::string s) { return Flip(s, packed_at - 1, 1); }},
        {"first packed byte", [&](std::string s) { return Flip(s, packed_at, 1); }},
        {"middle packed byte", [&](std::string s) { return Flip(s, (packed_at + s.size()) / 2, 0x80); }},
        {"last packed byte", [](std::string s) { return Flip(s, s.size() - 1, 1); }},
        {"two packed bytes swapped", [&](std::string s) {
             size_t j = s.size() - 1;
             while (j > packed_at && s[j] == s[packed_at]) --j;
             std::swap(s[packed_at], s[j]);
             return s;
         }},
        {"noise", [](std::string s) { for (size_t i = 0; i < s.size(); ++i) s[i] = char(i * 131); return s; }},
    };
    for (const Damage& d : cases) {
        std::string bad = d.apply(good);
        ASSERT_TRUE(bad != good) << d.what;
        Write(path, bad);
        EXPECT_EQ(cache.Load(Raster_cache::Key(svg_a, 37, 23)), nullptr) << d.what;
        auto [pixels, from_cache] = Drawn(cache, svg_a, 37, 23);
        EXPECT_FALSE(from_cache) << d.what;
        EXPECT_EQ(pixels, want) << d.what;
    }
}

TEST_F(Raster_cache_test, a_changed_picture_never_gets_the_old_pixels) {
    Raster_cache cache(dir);
    const std::string old_path = Stored(cache, svg_a, 37, 23);
    // A new version of the asset has a key of its own...
    auto [pixels, from_cache] = Drawn(cache, svg_b, 37, 23);
    EXPECT_FALSE(from_cache);
    EXPECT_EQ(pixels, Fresh(svg_b, 37, 23));
    // ...and an old entry found under its name (a hash collision, a file
    // copied by hand) is refused by the key it holds.
    const std::string new_path = cache.Path(Raster_cache::Key(svg_b, 37, 23));
    ASSERT_NE(new_path, old_path);
    fs::copy_file(old_path, new_path, fs::copy_options::overwrite_existing);
    std::tie(pixels, from_cache) = Drawn(cache, svg_b, 37, 23);
    EXPECT_FALSE(from_cache);
    EXPECT_EQ(pixels, Fresh(svg_b, 37, 23));
}

TEST_F(Raster_cache_test, nothing_is_kept_where_nothing_can_be_written) {
    Raster_cache off("");
    Raster r = Make_raster(off, svg_a, 10, 10);
    EXPECT_FALSE(off.Save(r.key, r.surface));
    fs::create_directories(dir);
    Write(dir + "/file", "x");
    Raster_cache blocked(dir + "/file/cache");   // a file where the folder would go
    EXPECT_FALSE(blocked.Save(r.key, r.surface));
    EXPECT_EQ(blocked.Load(r.key), nullptr);
    SDL_FreeSurface(r.surface);
}

TEST_F(Raster_cache_test, trim_keeps_the_most_recently_used_within_the_budget) {
    // Entries an earlier run stored.
    const std::string a = Stored(Raster_cache(dir), svg_a, 30, 30), b = Stored(Raster_cache(dir), svg_a, 31, 31),
                      c = Stored(Raster_cache(dir), svg_a, 32, 32);
    Raster_cache cache(dir);
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(a, now - std::chrono::hours(3));
    fs::last_write_time(b, now - std::chrono::hours(2));
    fs::last_write_time(c, now - std::chrono::hours(1));
    // Reading `a` makes it the most recent.
    SDL_FreeSurface(cache.Load(Raster_cache::Key(svg_a, 30, 30)));
    Write(dir + "/left.px.tmp1.2", "half an entry");
    fs::last_write_time(dir + "/left.px.tmp1.2", now - std::chrono::hours(1));
    cache.Trim(fs::file_size(a) + fs::file_size(c) + 10);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(fs::exists(c));
    EXPECT_FALSE(fs::exists(dir + "/left.px.tmp1.2"));
    // What this run read or wrote stays, however small the budget: the
    // screen's own pictures are never the ones evicted.
    const std::string d = Stored(cache, svg_a, 33, 33);
    fs::last_write_time(d, now - std::chrono::hours(9));
    cache.Trim(0);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(d));
    EXPECT_FALSE(fs::exists(c));
}

// The codec gives back exactly what it packed, whatever the pattern, and
// refuses a stream that does not fill the picture exactly.
TEST(Pack_pixels, unpacks_to_the_same_pixels_and_refuses_a_bad_stream) {
    struct Case {
        const char* what;
        size_t w, h;
        std::function<uint32_t(size_t x, size_t y)> px;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, [](size_t, size_t) { return 0xff261b13u; }},
        {"one column", 1, 50, [](size_t, size_t y) { return uint32_t(y / 7); }},
        {"flat", 64, 40, [](size_t, size_t) { return 0xff000000u; }},
        {"rows alike in bands (a gradient)", 300, 200, [](size_t, size_t y) { return 0xff000000u | uint32_t(y / 9); }},
        {"a run that crosses rows", 17, 9, [](size_t x, size_t y) { return x + y * 17 < 60 ? 5u : uint32_t(x * 31 + y); }},
        {"noise", 33, 21, [](size_t x, size_t y) { return uint32_t((x * 2654435761u) ^ (y * 40503u)); }},
        {"stripes and a shape", 120, 90, [](size_t x, size_t y) {
             const bool in = (x - 60) * (x - 60) + (y - 45) * (y - 45) < 900;
             return in ? uint32_t(0x80000000u | x) : (y % 10 == 0 ? 0xffffffffu : 0xff102030u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> px(c.w * c.h);
        for (size_t y = 0; y < c.h; ++y)
            for (size_t x = 0; x < c.w; ++x) px[y * c.w + x] = c.px(x, y);
        const std::vector<unsigned char> packed = platform::Pack_pixels(px.data(), px.size(), c.w);
        std::vector<uint32_t> back(px.size(), 0x12345678u);
        ASSERT_TRUE(platform::Unpack_pixels(packed.data(), packed.size(), back.data(), back.size(), c.w));
        EXPECT_EQ(back, px);
        // One pixel more or fewer than the stream holds, or the stream cut short.
        std::vector<uint32_t> other(px.size() + 1);
        EXPECT_FALSE(platform::Unpack_pixels(packed.data(), packed.size(), other.data(), px.size() + 1, c.w));
        if (px.size() > 1) {
            EXPECT_FALSE(platform::Unpack_pixels(packed.data(), packed.size(), other.data(), px.size() - 1, c.w));
        }
        EXPECT_FALSE(platform::Unpack_pixels(packed.data(), packed.size() - 1, back.data(), back.size(), c.w));
        // Row by row, from any row to any row: the same pixels (a picture
        // drawn inside a clip unpacks only the rows it shows).
        const platform::Packed p{int(c.w), int(c.h), packed};
        for (auto [y0, y1] : {std::pair<size_t, size_t>{0, c.h}, {c.h / 2, c.h}, {c.h / 3, c.h / 3 + 1}}) {
            std::vector<uint32_t> rows;
            size_t next = y0;
            EXPECT_TRUE(platform::Unpack_rows(p, int(y0), int(y1), [&](int y, const uint32_t* row) {
                EXPECT_EQ(size_t(y), next++);
                rows.insert(rows.end(), row, row + c.w);
            }));
            EXPECT_EQ(rows, std::vector<uint32_t>(px.begin() + long(y0 * c.w), px.begin() + long(y1 * c.w)))
                << y0 << " to " << y1;
        }
    }
    // A copy of the row above in the first row has nothing to copy.
    const unsigned char up_first[] = {(3 << 2) | 2};
    uint32_t out[6];
    EXPECT_FALSE(platform::Unpack_pixels(up_first, sizeof up_first, out, 6, 3));
    // A count that runs on past the end of the stream.
    const unsigned char endless[] = {0xff, 0xff, 0xff};
    EXPECT_FALSE(platform::Unpack_pixels(endless, sizeof endless, out, 6, 3));
}

// The backgrounds are what the cache mostly holds: packed, one takes a
// small share of its raw size, so every background of a size fits the
// budget many times over.
TEST(Pack_pixels, a_background_packs_to_a_small_share_of_its_pixels) {
    for (const char* name : {"fon_0", "fon_1", "fon_2"}) {
        SCOPED_TRACE(name);
        const std::string svg = Read(std::string(CHAINHOLD_ASSETS_DIR) + "/" + name + ".svg");
        SDL_Surface* s = platform::Rasterise_svg(svg, 1080, 1920);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->pitch, s->w * 4);
        const size_t n = size_t(s->w) * size_t(s->h);
        const std::vector<unsigned char> packed =
            platform::Pack_pixels(static_cast<const uint32_t*>(s->pixels), n, size_t(s->w));
        EXPECT_LT(packed.size(), n * 4 / 10);
        SDL_FreeSurface(s);
    }
}

// A full-screen picture is made in bands on several cores; joined, they are
// the picture made whole: the backgrounds at the sizes the window is drawn
// at, and a document with its own viewBox origin, asked for at another shape.
TEST(Rasterise_svg, bands_join_into_the_whole_picture) {
    const std::string background = Read(std::string(CHAINHOLD_ASSETS_DIR) + "/fon_0.svg");
    const std::string diagonals = Read(std::string(CHAINHOLD_ASSETS_DIR) + "/fon_2.svg");
    ASSERT_FALSE(background.empty());
    ASSERT_FALSE(diagonals.empty());
    const std::string offset =
        "<svg xmlns='http://www.w3.org/2000/svg'\n viewBox='-50 100 400 300'>"
        "<defs><radialGradient id='v' cx='50%' cy='40%' r='60%'><stop offset='0%' stop-color='#3b2a1c'/>"
        "<stop offset='100%' stop-color='#120d09' stop-opacity='0.2'/></radialGradient></defs>"
        "<rect x='-50' y='100' width='400' height='300' fill='url(#v)'/>"
        "<path d='M -40 110 L 340 110 M -40 391 L 340 391 M 60 100 L 60 400' stroke='#e9dcb8' stroke-width='1.5'/>"
        "<circle cx='150' cy='250' r='97.3' fill='none' stroke='#d9a93e' stroke-width='3'/></svg>";
    struct Case {
        const std::string* svg;
        int w, h;
    };
    for (const Case& c : {Case{&background, 1080, 1920}, Case{&background, 540, 960}, Case{&background, 1440, 2560},
                          Case{&background, 1080, 2400}, Case{&diagonals, 1080, 1920}, Case{&offset, 900, 1000}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Surface* whole = platform::Rasterise_svg(*c.svg, c.w, c.h, false);
        SDL_Surface* banded = platform::Rasterise_svg(*c.svg, c.w, c.h);
        ASSERT_TRUE(whole && banded);
        ASSERT_EQ(banded->w, whole->w);
        ASSERT_EQ(banded->h, whole->h);
        // An edge may land a hair away, never a visible step: the rasteriser
        // steps along each edge from where it enters, and a band's edges
        // enter at its first row.
        std::string a = Bytes(whole), b = Bytes(banded);
        int worst = 0;
        size_t off = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int d = std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i])));
            worst = std::max(worst, d);
            off += d > 0;
        }
        EXPECT_LE(worst, 32);
        EXPECT_LE(off, a.size() / 100);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(banded);
    }
}

// An opaque picture is copied to the screen instead of blended, so one
// transparent pixel anywhere must keep it blended.
TEST(Make_raster, only_a_big_picture_without_a_transparent_pixel_is_opaque) {
    const std::string background = Read(std::string(CHAINHOLD_ASSETS_DIR) + "/fon_0.svg");
    ASSERT_FALSE(background.empty());
    auto full = [](const std::string& hole) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'>"
               "<rect x='0' y='0' width='1080' height='1920' fill='#261b13'/>" + hole + "</svg>";
    };
    // Rows 1900 and below are left bare: the last band's.
    const std::string short_rect =
        "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'>"
        "<rect x='0' y='0' width='1080' height='1900' fill='#261b13'/></svg>";
    const std::string small = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                              "<rect x='0' y='0' width='40' height='30' fill='#261b13'/></svg>";
    struct Case {
        const char* name;
        std::string svg;
        int w, h;
        bool opaque;
    } cases[] = {
        {"the background", background, 1080, 1920, true},
        {"a flat fill", full(""), 1080, 1920, true},
        {"a translucent stroke on it", full("<path d='M 0 5 L 1080 5' stroke='#fff' stroke-opacity='0.5'/>"), 1080, 1920, true},
        {"uncovered rows at the bottom", short_rect, 1080, 1920, false},
        {"a small picture (not looked at)", small, 40, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r = Make_raster(Raster_cache(""), c.svg, c.w, c.h);
        ASSERT_TRUE(r.surface);
        EXPECT_EQ(r.opaque, c.opaque);
        SDL_FreeSurface(r.surface);
    }
}

TEST(Hash64, every_changed_byte_changes_the_hash) {
    std::string s(75, 'x');   // two 32-byte blocks, one word, three tail bytes
    for (size_t i = 0; i < s.size(); ++i) s[i] = char(i * 7);
    const uint64_t h = platform::Hash64(s.data(), s.size());
    for (size_t i = 0; i < s.size(); ++i)
        for (int bit : {0, 7}) {
            std::string t = s;
            t = Flip(t, i, 1 << bit);
            EXPECT_NE(platform::Hash64(t.data(), t.size()), h) << i << " " << bit;
        }
    EXPECT_NE(platform::Hash64(s.data(), s.size() - 1), h);
    EXPECT_NE(platform::Hash64(s.data(), s.size(), 1), h);
}
