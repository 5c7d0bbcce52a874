// The texts a player's start keeps on disk are keyed by the revision of the
// game's drawing of texts: a fixed set of texts drawn now must give the
// pixels recorded beside that revision, and texts kept under another
// revision are measured anew.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/object.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/tree_painter.h"
#include "platform/tree_layout.h"
#include "painter_fonts.h"

using platform::Tree_painter;

namespace {

constexpr int screen_w = 1080, screen_h = 1920;

// A few languages and every way a caption is laid out: bold, wrapped, the
// three alignments, lines broken by hand, best fit, a row sharing one size.
struct Fixed_texts {
    engine::Object root{"Scene"};
    Fixed_texts() {
        engine::Object& c = root.Add_child("C");
        c.Add_canvas().Set_match(1);
        struct Case {
            const char* text;
            int size;
            bool bold, wrap, fit;
            engine::Align align;
            float w, h;
        };
        const Case cases[] = {
            {"Chainhold", 80, true, false, false, engine::Align::center, 600, 120},
            {"The estate grows while you are away, and the ledger waits.", 40, false, true, false,
             engine::Align::left, 420, 260},
            {"Größe übernehmen: Hoş şirket, ђурђевак", 36, false, true, false, engine::Align::right, 500, 160},
            {"奴隷の市場へようこそ。환영합니다", 44, false, true, false, engine::Align::center, 300, 300},
            {"Two lines\nby hand", 40, true, false, false, engine::Align::left, 400, 140},
            {"Welcome back\nto the estate, lord", 40, false, false, false, engine::Align::center, 500, 140},
            {"A caption far too long for the box it has", 48, false, false, true, engine::Align::center, 260, 70},
        };
        float y = 0;
        for (const Case& k : cases) {
            engine::Text_label& t = c.Add_child("L", engine::Rect::At({0, 0}, {20, y}, {k.w, k.h})).Add_text();
            t.Set_text(k.text);
            t.Set_font_size(k.size);
            t.Set_bold(k.bold);
            t.Set_wrap(k.wrap);
            t.Set_best_fit(k.fit);
            t.Set_alignment(k.align);
            y += k.h + 10;
        }
        const int row = engine::Text_label::New_size_row();
        const char* row_texts[] = {"Buy", "Sell everything"};
        for (int i = 0; i < 2; ++i) {
            engine::Text_label& t =
                c.Add_child("R", engine::Rect::At({0, 0}, {20 + float(i) * 320, y}, {300, 80})).Add_text();
            t.Set_text(row_texts[i]);
            t.Set_font_size(44);
            t.Set_wrap(false);
            t.Set_best_fit(true);
            t.Set_size_row(row);
        }
    }
    std::vector<platform::Placed> Items() { return platform::Lay_out(root, screen_w, screen_h); }
};

// The libraries and faces the texts were drawn with: a hash holds only for them.
std::string Drawn_with() {
    const SDL_version* v = TTF_Linked_Version();
    int ft[3] = {}, hb[3] = {};
    TTF_GetFreeTypeVersion(&ft[0], &ft[1], &ft[2]);
    TTF_GetHarfBuzzVersion(&hb[0], &hb[1], &hb[2]);
    auto dotted = [](int a, int b, int c) {
        return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
    };
    std::string s = "ttf" + dotted(v->major, v->minor, v->patch) + " ft" + dotted(ft[0], ft[1], ft[2]) + " hb" +
                    dotted(hb[0], hb[1], hb[2]);
    for (const char* family : {"Noto Sans", "Noto Sans CJK JP"})
        for (bool bold : {false, true}) {
            auto face = platform::Find_face(family, bold);
            struct stat st {};
            s += " " + std::to_string(face && stat(face->file.c_str(), &st) == 0 ? long(st.st_size) : 0L);
        }
    return s;
}

size_t Files_in(const std::string& dir) {
    size_t n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

}  // namespace

class Text_drawing : public Painter_fonts {};

TEST_F(Text_drawing, the_pixels_of_a_fixed_set_of_texts_are_those_recorded_for_the_revision) {
    // The hash of the fixed texts' pixels at each revision, with what they
    // were drawn with. When the drawing changes: raise text_drawing and add
    // a line with the hash this test prints.
    struct Recorded {
        int revision;
        const char* drawn_with;
        uint64_t hash;
    };
    const Recorded recorded[] = {
        {1, "ttf2.20.1 ft2.12.1 hb6.0.0 512672 515752 19484784 20050760", 0x729304eaf8906acaull},
    };
    Fixed_texts texts;
    const auto items = texts.Items();
    const std::vector<SDL_Surface*> drawn = platform::Draw_labels(*fonts, items);
    uint64_t hash = 0;
    int n = 0;
    for (SDL_Surface* s : drawn) {
        if (!s) continue;
        ++n;
        ASSERT_EQ(s->format->format, platform::raster_format);
        const int size[2] = {s->w, s->h};
        hash = platform::Hash64(size, sizeof size, hash);
        for (int y = 0; y < s->h; ++y)
            hash = platform::Hash64(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch),
                                    size_t(s->w) * 4, hash);
        SDL_FreeSurface(s);
    }
    ASSERT_EQ(n, 9);
    const std::string with = Drawn_with();
    const Recorded* here = nullptr;
    bool any_here = false;
    for (const Recorded& r : recorded)
        if (with == r.drawn_with) {
            any_here = true;
            if (r.revision == Tree_painter::text_drawing) here = &r;
        }
    char line[160];
    std::snprintf(line, sizeof line, "{%d, \"%s\", 0x%016llxull},", Tree_painter::text_drawing, with.c_str(),
                  static_cast<unsigned long long>(hash));
    // Other libraries or faces draw other pixels (they are in the kept texts' key too).
    if (!any_here) GTEST_SKIP() << "no hash recorded for these libraries and faces; to check here, record " << line;
    ASSERT_NE(here, nullptr) << "no hash recorded for text_drawing " << Tree_painter::text_drawing
                             << ": record " << line;
    EXPECT_EQ(here->hash, hash) << "the drawing of texts changed: raise Tree_painter::text_drawing "
                                   "(platform/sdl/tree_painter.h) and record the new hash: "
                                << line;
}

TEST_F(Text_drawing, texts_kept_by_another_revision_are_measured_anew) {
    char dir_template[] = "/tmp/chainhold_text_revision_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string cache = std::string(dir_template) + "/cache";
    Fixed_texts texts;
    // A first start's screen by a painter keying its texts with `revision`:
    // how many texts the text cache holds after it.
    auto start = [&](int revision) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, platform::raster_format);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            Tree_painter painter(CHAINHOLD_ASSETS_DIR, cache);
            painter.text_revision = revision;
            painter.Attach(r, *fonts);
            std::promise<platform::Font_chain*> ready;
            ready.set_value(fonts);
            const auto items = texts.Items();
            painter.Prefetch(items, ready.get_future().share());
            painter.Draw(items);
            painter.Save_rasters();
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        return Files_in(cache + "-text");
    };
    const int now = Tree_painter::text_drawing;
    const size_t older = start(now - 1);
    EXPECT_GE(older, 8u);
    EXPECT_EQ(start(now), 2 * older) << "texts kept by another drawing of texts were taken";
    EXPECT_EQ(start(now), 2 * older) << "a start kept again the texts it had kept";
    EXPECT_EQ(start(now - 1), 2 * older);
    std::filesystem::remove_all(dir_template);
}

// A box fitted to its text before the first frame (a notice) takes the
// height kept under the measurement's key; one kept by another drawing of
// texts, and any measurement after the first frame, is measured anew.
TEST_F(Text_drawing, a_first_screen_measurement_is_kept_and_taken_by_its_key) {
    char dir_template[] = "/tmp/chainhold_text_height_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string cache = std::string(dir_template) + "/cache";
    const std::string text = "The estate grows while you are away, and the ledger waits for you.";
    const int measured = platform::Lay_out_text(*fonts, text, 40, false, 300).h;
    ASSERT_GT(measured, 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, platform::raster_format);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        Tree_painter painter(CHAINHOLD_ASSETS_DIR, cache);
        EXPECT_EQ(painter.Measure(*fonts, text, 300, 40, false), measured);
        painter.Save_rasters();
    }
    EXPECT_EQ(Files_in(cache + "-text"), 1u) << "the first start kept its measurement";
    // The kept height is what is taken, not a measurement that happens to agree.
    const platform::Raster_cache texts(cache + "-text");
    auto keep = [&](const Tree_painter& painter, uint32_t h) {
        ASSERT_TRUE(texts.Save_packed(painter.Height_key(*fonts, text, 300, 40, false),
                                      platform::Packed{1, 1, platform::Pack_pixels(&h, 1, 1)}, true));
    };
    struct Case {
        int revision;
        bool after_first_frame;
        int expected;
    };
    const Case cases[] = {
        {Tree_painter::text_drawing, false, 777},
        {Tree_painter::text_drawing - 1, false, measured},   // kept under another revision's key
        {Tree_painter::text_drawing, true, measured},
    };
    for (const Case& c : cases) {
        Tree_painter painter(CHAINHOLD_ASSETS_DIR, cache);
        {
            Tree_painter now(CHAINHOLD_ASSETS_DIR, cache);
            keep(now, 777);
        }
        painter.text_revision = c.revision;
        if (c.after_first_frame) {
            painter.Attach(r, *fonts);
            painter.Draw({});
        }
        EXPECT_EQ(painter.Measure(*fonts, text, 300, 40, false), c.expected)
            << "revision " << c.revision << (c.after_first_frame ? ", after the first frame" : "");
        EXPECT_EQ(painter.Measure(*fonts, text, 301, 40, false), platform::Lay_out_text(*fonts, text, 40, false, 301).h);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    std::filesystem::remove_all(dir_template);
}
