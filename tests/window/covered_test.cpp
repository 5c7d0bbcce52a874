// The painter leaves out what is drawn over later: the picture must be the
// same to the pixel as drawing everything, on the real screens (the game
// screen, each panel over it, the history view with a full history) and on
// small trees of the cases that must not be left out (a rounded cover's
// corners, a translucent or faded cover, canvases drawn in sort order).

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/engine.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "panels/hist_pan.h"
#include "panels/slave_pan.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "panels/trade_pan.h"
#include "platform/sdl/font_chain.h"
#include "platform/tree_layout.h"
#include "platform/sdl/tree_painter.h"
#include "scenes/scenes.h"
#include "shell/inter.h"
#include "core/away.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"
#include "painter_fonts.h"

namespace {

using engine::Object;
using engine::Rect;

struct Frame {
    std::vector<Uint8> pixels;
    size_t left_out = 0, in_pieces = 0;
};

class Covered : public Painter_fonts {
protected:
    // The tree drawn twice by one painter (its textures made by the first
    // draw), with or without leaving out what is covered; `into_frame`: the
    // painter may write into the frame itself (full-screen pictures kept
    // packed, translucent fills), as on a window's surface.
    static Frame Draw(Object& root, int w, int h, bool skip, bool into_frame = false) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        Frame f;
        {
            platform::Tree_painter painter(CHAINHOLD_ASSETS_DIR, "");
            painter.Attach(r, *fonts, into_frame ? target : nullptr);
            painter.skip_covered = skip;
            for (int i = 0; i < 2; ++i) painter.Draw(platform::Lay_out(root, w, h));
            SDL_RenderFlush(r);
            f.left_out = painter.Left_out();
            f.in_pieces = painter.Drawn_in_pieces();
        }
        for (int y = 0; y < h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(target->pixels) + size_t(y) * size_t(target->pitch);
            f.pixels.insert(f.pixels.end(), row, row + size_t(w) * 4);
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        return f;
    }

    // The first pixel that differs, or -1.
    static long First_difference(const Frame& a, const Frame& b) {
        if (a.pixels.size() != b.pixels.size()) return 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i]) return long(i / 4);
        return -1;
    }

};

// A screen of content: a full-screen opaque picture, tiles with texts at
// their corners, a text on the edge where a cover's corner will sit.
void Content(Object& canvas) {
    auto& bg = canvas.Add_child("Background", Rect::Fill()).Add_image();
    bg.Set_sprite("fon_1");
    for (int i = 0; i < 4; ++i) {
        Object& tile = canvas.Add_child("tile" + std::to_string(i), Rect::At({0, 0}, {float(40 + 260 * i), 40}, {240, 880}));
        auto& ground = tile.Add_image();
        ground.Set_fill({0.3f + 0.1f * float(i), 0.2f, 0.1f, 1});
        ground.Set_corner(30);
        engine::Text_label& t = tile.Add_child("corner", Rect::At({0, 0}, {0, 0}, {90, 60})).Add_text();
        t.Set_text("Wg");
        t.Set_font_size(48);
        t.Set_color({1, 1, 0.6f, 1});
    }
}

struct Cover_case {
    const char* name;
    float alpha;        // the cover's fill
    float corner;       // its radius
    bool dimmed;        // inside a button that takes no taps
    int cover_sort;     // the cover's canvas sort order (the content's is 0)
    bool cover_first;   // the cover's canvas comes first in the tree
    bool expect_left_out;   // something that draws is left out
};

TEST_F(Covered, small_trees_draw_the_same_pixels_and_leave_out_only_what_is_hidden) {
    const Cover_case cases[] = {
        {"square opaque cover", 1, 0, false, 1, false, true},
        {"rounded opaque cover: its corners show what is under", 1, 120, false, 1, false, true},
        {"translucent cover", 0.6f, 0, false, 1, false, false},
        {"faded cover (a button that takes no taps)", 1, 0, true, 1, false, false},
        {"cover's canvas first in the tree but sorted above", 1, 40, false, 3, true, true},
        // Then the content's opaque background hides the panel instead.
        {"cover's canvas last in the tree but sorted below", 1, 40, false, -1, false, true},
    };
    for (const Cover_case& c : cases) {
        SCOPED_TRACE(c.name);
        Object root("Scene");
        Object* cover_canvas = nullptr;
        auto add_cover = [&] {
            cover_canvas = &root.Add_child("Over");
            cover_canvas->Add_canvas().sort_order = c.cover_sort;
            // Leaves a margin of the content showing on every side.
            Object& panel = cover_canvas->Add_child("panel", Rect::Fill(20));
            auto& fill = panel.Add_image();
            fill.Set_fill({0.2f, 0.15f, 0.1f, c.alpha});
            fill.Set_corner(c.corner);
            if (c.dimmed) panel.Add_button().Set_interactable(false);
            engine::Text_label& t = panel.Add_child("title", Rect::Row(100, 120)).Add_text();
            t.Set_text("Over it all");
        };
        if (c.cover_first) add_cover();
        Object& under = root.Add_child("Under");
        under.Add_canvas();
        Content(under);
        if (!c.cover_first) add_cover();

        const Frame all = Draw(root, 1080, 1920, false);
        const Frame skipped = Draw(root, 1080, 1920, true);
        EXPECT_EQ(all.left_out, 0u);
        EXPECT_EQ(First_difference(all, skipped), -1);
        EXPECT_EQ(First_difference(all, Draw(root, 1080, 1920, true, true)), -1) << "written into the frame";
        EXPECT_EQ(skipped.left_out > 0, c.expect_left_out) << skipped.left_out;
        if (c.expect_left_out && c.cover_sort > 0) {
            EXPECT_GT(skipped.in_pieces, 0u);   // the background's margin
        }
    }
}

struct Game {
    Memory_prefs prefs;
    Manual_clock clock;
    Queued_random random{5};
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    engine::Engine eng{engine::Services{
        .prefs = &prefs, .clock = &clock, .random = &random, .audio = &audio, .os = &os, .screen = &screen}};
    Game() {
        scenes::Register_all(eng);
        eng.Load_scene("Game");
        eng.Apply_pending_load();
        eng.Frame(0);
        Inter::S->start_win->Set_active(false);
    }
};

TEST_F(Covered, every_panel_over_the_game_screen_draws_the_same_pixels) {
    struct Screen {
        const char* name;
        std::function<void(Game&)> open;
        bool covers;   // a panel over the screen: something is left out
    };
    const Screen screens[] = {
        {"game screen", [](Game&) {}, false},
        {"slaves", [](Game&) { Slave_pan::S->Open_pan(); }, true},
        {"market", [](Game&) { Trade_pan::S->Open_pan(); }, true},
        {"summary", [](Game&) { Summ_pan::S->Open_pan(); }, true},
        {"business", [](Game&) { Biz_pan::S->Open_pan(); }, true},
        {"enterprises", [](Game&) { Ent_pan::S->Open_pan(); }, true},
        {"research", [](Game&) { Tech_pan::S->Open_pan(); }, true},
        {"history of 600 months",
         [](Game& g) {
             for (int32_t m = 1; m <= History::keep; ++m) {
                 History_row row;
                 row.month = m;
                 row.figures.money = 15000 + m * m * 7 - (m % 37) * 900;
                 row.figures.progress = 10 + float(m % 90) * 0.9f;
                 row.balance = (m % 50) * 40 - 700;
                 row.rebels = 5 + float(m % 120) / 6;
                 g.prefs.Append_row(m, History_text(row), History::keep);
             }
             ASSERT_TRUE(g.prefs.Commit());
             Hist_pan::S->Open_pan();
         },
         true},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        Game g;
        s.open(g);
        g.eng.Frame(0);
        for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2400}, {540, 960}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            const Frame all = Draw(*g.eng.Root(), w, h, false);
            const Frame skipped = Draw(*g.eng.Root(), w, h, true);
            EXPECT_EQ(First_difference(all, skipped), -1);
            EXPECT_EQ(First_difference(all, Draw(*g.eng.Root(), w, h, true, true)), -1) << "written into the frame";
            if (s.covers) {
                EXPECT_GT(skipped.left_out, 20u);
            }
        }
    }
}

}  // namespace
