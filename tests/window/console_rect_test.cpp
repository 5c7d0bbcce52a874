/*
 * Starts the game's console at several screen sizes and checks the rectangles its "tree" command
 * reports against the layout and hit test that the window's pointer uses. Both sides describe one
 * object tree: the console answers with paths and rectangles, while the helpers lay out the same
 * tree through Engine::S. A console must therefore be started before Layout or Pressed is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "platform/sdl/pointer.h"
#include "platform/tree_layout.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

namespace {

using Json = nlohmann::ordered_json;

class Sized_screen : public engine::Screen {
public:
    Sized_screen(int w, int h) : w_(w), h_(h) {}
    int Width_px() const override { return w_; }
    int Height_px() const override { return h_; }
    bool Capture(const std::string&) override { return false; }

private:
    int w_, h_;
};

// The result points into `tree`, so the caller has to keep that Json alive while using it; null
// means no entry has the path.
const Json* Entry(const Json& tree, const std::string& path) {
    for (const Json& e : tree)
        if (e["path"] == path) return &e;
    return nullptr;
}

std::vector<platform::Placed> Layout(int w, int h) { return platform::Lay_out(*engine::Engine::S->Root(), w, h); }

// A rect is x, y, width, height: the canvas at 1080 by 1920, [0, 0, 1080, 1920], has its centre at
// 540, 960.
float Centre_x(const Json& rect) { return rect[0].get<float>() + rect[2].get<float>() / 2; }
float Centre_y(const Json& rect) { return rect[1].get<float>() + rect[3].get<float>() / 2; }

// The button a touch at the centre of `rect` would press, as the window's
// pointer reads the tree.
const engine::Object* Pressed(const Json& rect, int w, int h) {
    const auto items = Layout(w, h);
    const platform::Placed* hit = platform::Hit(items, Centre_x(rect), Centre_y(rect));
    return hit ? platform::Button_of(hit->object) : nullptr;
}

TEST(Console_tree, rects_are_in_screen_pixels_where_a_touch_reaches_the_object) {
    struct Case {
        int w, h;
    };
    // The second size halves the first at the same 9:16 shape; the third is taller, 9:20, so a
    // layout right only for one shape shows up.
    for (Case c : {Case{1080, 1920}, {540, 960}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Memory_prefs prefs;
        Fixed_os os;
        Silent_audio audio;
        Sized_screen screen(c.w, c.h);
        app::Console console(prefs, os, audio, screen, 1, engine::Local_time{1766435919, 3600});
        console.Start();
        bool done = false;
        const Json tree = console.Run("tree", done)["tree"];
        const Json* canvas = Entry(tree, "Canvas");
        ASSERT_TRUE(canvas);
        EXPECT_EQ((*canvas)["rect"], Json::array({0, 0, c.w, c.h}));

        // The first start's notice covers the menu: a touch at the menu's
        // buttons reaches none of them, one at its close button closes it.
        const Json* new_game = Entry(tree, "Canvas/Menu/New_game");
        ASSERT_TRUE(new_game && new_game->contains("rect"));
        EXPECT_NE(Pressed((*new_game)["rect"], c.w, c.h), engine::Engine::S->Root()->Find("Canvas/Menu/New_game"));
        const Json* x = Entry(tree, "Windows/Info_win/panel/close");
        ASSERT_TRUE(x && x->contains("rect"));
        platform::Pointer finger;
        finger.Down(Layout(c.w, c.h), Centre_x((*x)["rect"]), Centre_y((*x)["rect"]));
        finger.Up(Layout(c.w, c.h), Centre_x((*x)["rect"]), Centre_y((*x)["rect"]));
        // The tree is asked for only after a wait that follows the tap; an error answer then means
        // the window's path is no longer found.
        console.Run("wait 1", done);
        EXPECT_TRUE(console.Run("tree Windows/Info_win", done).contains("error")) << "the notice is still open";

        const Json menu = console.Run("tree Canvas/Menu", done)["tree"];
        int buttons = 0;
        for (const Json& e : menu) {
            if (!e.contains("interactable")) continue;
            ++buttons;
            EXPECT_EQ(Pressed(e["rect"], c.w, c.h), engine::Engine::S->Root()->Find(e["path"].get<std::string>()))
                << e["path"];
        }
        // Without this count the loop would also pass on a menu listing no buttons.
        EXPECT_GE(buttons, 4);
    }
}

}  // namespace
