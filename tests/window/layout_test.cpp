// Where objects land and what a pointer does to them, without a window.

#include <gtest/gtest.h>

#include "engine/object.h"
#include "platform/sdl/pointer.h"
#include "platform/tree_layout.h"

using engine::Object;
using engine::Rect;
using platform::Lay_out;
using platform::Placed;

namespace {

// Finds a placed object by its path, which leaves out the root's name, as in "Low/Band". The
// reference points into `items`, so the vector must outlive it and must not be reassigned while it
// is in use.
const Placed& At(const std::vector<Placed>& items, const std::string& path) {
    for (auto& p : items)
        if (p.object->Path() == path) return p;
    // A reference cannot stand for "not found", so a missing path ends the test and names itself
    // in the message.
    throw std::runtime_error("not placed: " + path);
}

}  // namespace

TEST(Canvas_scale, fits_the_reference_to_each_screen_shape) {
    struct Case { int w, h; float match, scale; };
    // Match 1 scales by height over 1920 and match 0 by width over 1080. The 1080x2400 screen
    // tells them apart: 2400 / 1920 = 1.25 against 1080 / 1080 = 1. At 1440x2560 both ratios are
    // 4/3, so a match of 0.5 gives the same.
    for (Case c : {Case{1080, 1920, 1, 1}, {1080, 2400, 0, 1}, {540, 960, 1, 0.5f}, {720, 1280, 1, 0.6666667f},
                   {1080, 2400, 1, 1.25f}, {1440, 2560, 0.5f, 1.3333334f}}) {
        engine::Canvas cv;
        cv.Set_match(c.match);
        EXPECT_NEAR(platform::Canvas_scale(cv, c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST(Lay_out, anchors_offsets_and_canvas_order) {
    Object root("Scene");
    Object& top = root.Add_child("Top");
    top.Add_canvas().sort_order = 5;
    top.Add_child("Box", Rect::At({1, 1}, {-200, -100}, {100, 50})).Add_image();
    Object& low = root.Add_child("Low");
    low.Add_canvas().Set_match(1);
    low.Add_child("Band", Rect::Row(100, 200, 20)).Add_image();
    root.Add_child("Loose").Add_image();   // outside every canvas: not drawn
    low.Add_child("Hidden").Set_active(false);

    auto items = Lay_out(root, 540, 960);   // scale 0.5 either way
    // The two canvases count as items along with Band and Box, while Loose and Hidden add nothing.
    // Each canvas comes just before its own child, which puts Top at index 2.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].object->name, "Low");   // lower sort order first
    EXPECT_EQ(items[2].object->name, "Top");
    const Placed& band = At(items, "Low/Band");
    // Offsets and sizes are halved by the scale: the side margin 20 becomes 10, the top 100
    // becomes 50, and the width is 540 - 2 * 10 = 520.
    EXPECT_FLOAT_EQ(band.box.x, 10);
    EXPECT_FLOAT_EQ(band.box.y, 50);
    EXPECT_FLOAT_EQ(band.box.w, 520);
    EXPECT_FLOAT_EQ(band.box.h, 100);
    const Placed& box = At(items, "Top/Box");
    // The anchor {1, 1} is the bottom right corner, so the offset counts back from it: 540 - 200 *
    // 0.5 = 440 across and 960 - 100 * 0.5 = 910 down.
    EXPECT_FLOAT_EQ(box.box.x, 440);
    EXPECT_FLOAT_EQ(box.box.y, 910);
    EXPECT_FLOAT_EQ(box.box.w, 50);
}

// A list of ten 100-high rows with 10 spacing and 20 padding in a 300-high box.
struct List_fixture : ::testing::Test {
    Object root{"Scene"};
    Object* list = nullptr;
    std::vector<int> clicked;
    void SetUp() override {
        Object& c = root.Add_child("C");
        c.Add_canvas().Set_match(1);
        list = &c.Add_child("List", Rect::At({0, 0}, {0, 100}, {1080, 300}));
        auto& l = list->Add_list();
        l.spacing = 10;
        l.padding = 20;
        for (int i = 0; i < 10; ++i) {
            Object& row = list->Add_child("R" + std::to_string(i), Rect::Row(0, 100));
            row.Add_image();
            // The index is captured by value, so each row records its own number.
            row.Add_button().on_click = [this, i] { clicked.push_back(i); };
        }
    }
    std::vector<Placed> Items() { return Lay_out(root, 1080, 1920); }
};

TEST_F(List_fixture, rows_stack_scroll_and_clip) {
    // The layout pass has to run before `content_height` is read.
    auto items = Items();
    EXPECT_FLOAT_EQ(list->list()->content_height, 20 + 10 * 100 + 9 * 10 + 20);
    EXPECT_FLOAT_EQ(At(items, "C/List/R0").box.y, 120);
    // Two rows with their spacing lie above: 100 + 20 + 2 * 110 = 340. The row would end at 440,
    // so its clip stops at the list's bottom edge, 400.
    EXPECT_FLOAT_EQ(At(items, "C/List/R2").box.y, 340);
    EXPECT_FLOAT_EQ(At(items, "C/List/R2").clip.y + At(items, "C/List/R2").clip.h, 400);

    list->list()->Set_scroll(5000);   // beyond the end: held at the last row
    // Boxes in the old vector keep their places from before the scroll, so the tree is laid out
    // again.
    items = Items();
    EXPECT_FLOAT_EQ(list->list()->Scroll(), 1130 - 300);
    const Placed& last = At(items, "C/List/R9");
    EXPECT_FLOAT_EQ(last.box.y + last.box.h, 400 - 20);

    // A row scrolled out of the box is not hit, even where it would lie.
    EXPECT_EQ(platform::Hit(items, 500, 150)->object->name, "R7");
    // At scroll 830 row 7 spans 60 to 160, so y 90 is within its box but above the list's top edge
    // at 100.
    EXPECT_EQ(platform::Hit(items, 500, 90), nullptr);
}

TEST_F(List_fixture, tap_clicks_drag_scrolls_wheel_scrolls) {
    platform::Pointer p;
    auto items = Items();
    p.Down(items, 500, 150);   // row 0
    EXPECT_TRUE(list->Find("R0")->button()->pressed);
    // A shift of 5 pixels each way between press and release still counts as a tap.
    p.Up(items, 505, 155);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_FALSE(list->Find("R0")->button()->pressed);

    // A drag upwards scrolls by the pointer's travel and clicks nothing.
    p.Down(items, 500, 350);
    // The press at 350 lands on row 2, and the two moves of 50 add up to the scroll of 100 checked
    // below.
    p.Move(items, 500, 300);
    p.Move(items, 500, 250);
    EXPECT_FALSE(list->Find("R2")->button()->pressed);
    p.Up(items, 500, 250);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_FLOAT_EQ(list->list()->Scroll(), 100);

    // The wheel: up scrolls back, and never before the top.
    items = Items();
    // Three notches up would go back further than the 100 scrolled so far, so the list stops at 0.
    // One notch down then moves it by 120.
    p.Wheel(items, 500, 200, 3);
    EXPECT_FLOAT_EQ(list->list()->Scroll(), 0);
    p.Wheel(items, 500, 200, -1);
    EXPECT_FLOAT_EQ(list->list()->Scroll(), 120);
    p.Wheel(items, 500, 900, -1);   // not over the list
    EXPECT_FLOAT_EQ(list->list()->Scroll(), 120);
}

struct Buttons : ::testing::Test {
    Object root{"Scene"};
    int a = 0, b = 0;
    Object *ba = nullptr, *bb = nullptr, *cover = nullptr;
    void SetUp() override {
        Object& c = root.Add_child("C");
        c.Add_canvas().Set_match(1);
        ba = &c.Add_child("A", Rect::At({0, 0}, {0, 0}, {200, 200}));
        ba->Add_image();
        ba->Add_button().on_click = [this] { ++a; };
        Object& label = ba->Add_child("Label");   // text on a button does not take the tap
        label.Add_text().Set_text("A");
        bb = &c.Add_child("B", Rect::At({0, 0}, {300, 0}, {200, 200}));
        bb->Add_image();
        bb->Add_button().on_click = [this] { ++b; };
        Object& layer = root.Add_child("Windows");
        layer.Add_canvas().sort_order = 10;
        // Spans x 250 to 650, which covers all of B (300 to 500) and leaves A (0 to 200) free. It
        // has a picture but no button.
        cover = &layer.Add_child("Dim", Rect::At({0, 0}, {250, 0}, {400, 400}));
        cover->Add_image();
    }
    // Lays the tree out anew for press and release, so each sees the current state, and uses a
    // fresh pointer so that nothing carries over between taps.
    void Tap(float x, float y) {
        platform::Pointer p;
        p.Down(platform::Lay_out(root, 1080, 1920), x, y);
        p.Up(platform::Lay_out(root, 1080, 1920), x, y);
    }
};

TEST_F(Buttons, a_tap_reaches_only_the_topmost_interactable_button) {
    Tap(100, 100);
    EXPECT_EQ(a, 1);
    Tap(400, 100);   // under the panel's picture: the panel takes it
    EXPECT_EQ(b, 0);
    cover->Set_active(false);
    Tap(400, 100);
    EXPECT_EQ(b, 1);
    ba->button()->Set_interactable(false);
    Tap(100, 100);
    EXPECT_EQ(a, 1);
    // The label has no button of its own; it is dimmed through its parent, which was just
    // disabled.
    EXPECT_TRUE(platform::Find_placed(platform::Lay_out(root, 1080, 1920), ba->Find("Label"))->dimmed);
}

TEST_F(Buttons, release_elsewhere_or_after_the_button_is_gone_clicks_nothing) {
    platform::Pointer p;
    p.Down(platform::Lay_out(root, 1080, 1920), 100, 100);
    p.Up(platform::Lay_out(root, 1080, 1920), 100, 900);
    EXPECT_EQ(a, 0);

    p.Down(platform::Lay_out(root, 1080, 1920), 100, 100);
    // The release hits the same spot as the press, so only the button's absence from the new
    // layout can stop the click.
    ba->Set_active(false);   // the button's panel closed while it was held
    p.Up(platform::Lay_out(root, 1080, 1920), 100, 100);
    EXPECT_EQ(a, 0);
}

TEST_F(Buttons, hover_follows_the_pointer) {
    // With the cover shown, the point (400, 100) would fall on it and not on B.
    cover->Set_active(false);
    platform::Pointer p;
    p.Move(platform::Lay_out(root, 1080, 1920), 100, 100);
    EXPECT_TRUE(ba->button()->hovered);
    p.Move(platform::Lay_out(root, 1080, 1920), 400, 100);
    EXPECT_FALSE(ba->button()->hovered);
    EXPECT_TRUE(bb->button()->hovered);
    p.Leave(platform::Lay_out(root, 1080, 1920));
    EXPECT_FALSE(bb->button()->hovered);
}

TEST(Slider_drag, follows_the_pointer_within_its_range) {
    Object root("Scene");
    Object& c = root.Add_child("C");
    c.Add_canvas().Set_match(1);
    Object& s = c.Add_child("S", Rect::At({0, 0}, {100, 100}, {800, 80}));
    auto& sl = s.Add_slider();
    sl.Set_range(0, 10);
    sl.whole_numbers = true;
    float seen = -1;
    sl.on_change = [&](float v) { seen = v; };
    platform::Pointer p;
    auto items = Lay_out(root, 1080, 1920);
    // The track runs from x 100 to 900, so 500 is halfway: (500 - 100) / 800 * 10 = 5.
    p.Down(items, 500, 140);
    EXPECT_FLOAT_EQ(sl.Value(), 5);
    p.Move(items, 2000, 140);
    EXPECT_FLOAT_EQ(sl.Value(), 10);
    EXPECT_FLOAT_EQ(seen, 10);
    // The point is also well below the slider, whose box ends at y 180; a held slider keeps
    // following x and stops at the low end of its range.
    p.Move(items, 0, 500);
    EXPECT_FLOAT_EQ(sl.Value(), 0);
    p.Up(items, 0, 500);
    p.Move(items, 900, 140);   // no longer held
    EXPECT_FLOAT_EQ(sl.Value(), 0);
}
