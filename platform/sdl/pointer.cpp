/*
 * Turns presses, moves and wheel steps into slider values, scroll positions, hover and pressed
 * marks, and clicks. Down decides what the press holds; Move slides, or scrolls once the press has
 * travelled past the threshold; Up clicks the button if it is still held and still under the
 * pointer. Object pointers kept between events may have gone stale, so each is looked up in the
 * current layout before it is followed.
 */
#include "platform/sdl/pointer.h"

#include <algorithm>
#include <cmath>

namespace platform {

engine::Object* Button_of(engine::Object* o) {
    for (; o; o = o->Parent()) {
        if (o->button()) return o;
        if (o->slider() || o->list()) return nullptr;   // a slider or list owns the press
    }
    return nullptr;
}

// Unlike Button_of, this passes through buttons and sliders, so a drag that starts on a button
// inside a list can still scroll the list.
engine::Object* List_of(engine::Object* o) {
    for (; o; o = o->Parent())
        if (o->list()) return o;
    return nullptr;
}

namespace {
engine::Object* Slider_of(engine::Object* o) {
    for (; o; o = o->Parent()) {
        if (o->slider()) return o;
        if (o->button() || o->list()) return nullptr;
    }
    return nullptr;
}

engine::Object* Target(const std::vector<Placed>& items, float x, float y) {
    const Placed* p = Hit(items, x, y);
    return p ? p->object : nullptr;
}

bool Takes_taps(const engine::Object* o) { return o && o->button() && o->button()->Interactable(); }
}  // namespace

void Pointer::Set_hover(const std::vector<Placed>& items, engine::Object* o) {
    // Only an object still in the layout may be touched: one destroyed since
    // the last event is gone from it.
    if (hovered_ && (!Find_placed(items, hovered_) || !hovered_->button())) hovered_ = nullptr;
    if (o == hovered_) return;
    if (hovered_) hovered_->button()->hovered = false;
    hovered_ = o;
    if (hovered_) hovered_->button()->hovered = true;
    engine::Mark_dirty();
}

void Pointer::Release_press(const std::vector<Placed>& items) {
    if (pressed_ && Find_placed(items, pressed_) && pressed_->button()) {
        pressed_->button()->pressed = false;
        engine::Mark_dirty();
    }
    pressed_ = nullptr;
}

// The box's width maps to the slider's range and the ends hold beyond it: with a range of 0 to 10
// and a box 200 wide at x 100, x 150 gives 2.5 and x 350 gives 10.
void Pointer::Slide(const std::vector<Placed>& items, float x) {
    const Placed* p = Find_placed(items, slider_);
    if (!p || p->box.w <= 0 || !slider_->slider()) {
        slider_ = nullptr;
        return;
    }
    engine::Slider& s = *slider_->slider();
    float t = std::clamp((x - p->box.x) / p->box.w, 0.f, 1.f);
    s.Set_value(s.Min() + (s.Max() - s.Min()) * t);
}

void Pointer::Down(const std::vector<Placed>& items, float x, float y) {
    held_ = true;
    dragging_ = false;
    down_x_ = x;
    down_y_ = y;
    last_y_ = y;
    engine::Object* hit = Target(items, x, y);
    pressed_ = nullptr;
    slider_ = Slider_of(hit);
    list_ = List_of(hit);
    if (slider_) {
        const Placed* p = Find_placed(items, slider_);
        // A dimmed slider does not move and the press looks for no button either, but list_ stays
        // set, so a drag can still scroll the list around it.
        if (p && p->dimmed) slider_ = nullptr;
        else Slide(items, x);
        return;
    }
    engine::Object* b = Button_of(hit);
    if (Takes_taps(b)) {
        pressed_ = b;
        b->button()->pressed = true;
        engine::Mark_dirty();
    }
}

void Pointer::Move(const std::vector<Placed>& items, float x, float y) {
    if (!held_) {
        engine::Object* b = Button_of(Target(items, x, y));
        Set_hover(items, Takes_taps(b) ? b : nullptr);
        return;
    }
    if (slider_) {
        Slide(items, x);
        return;
    }
    if (!dragging_ && std::hypot(x - down_x_, y - down_y_) > drag_threshold) {
        // Travelling too far turns a tap into a drag: the button lets go.
        dragging_ = true;
        Release_press(items);
        if (list_ && !Find_placed(items, list_)) list_ = nullptr;
    }
    if (dragging_ && list_) {
        const Placed* p = Find_placed(items, list_);
        if (!p || !list_->list()) {
            list_ = nullptr;
            return;
        }
        engine::List_area& l = *list_->list();
        // Scroll is in the list's own units, the box in scaled pixels: 1000 of content in a 600
        // pixel box at scale 2 shows 300 and scrolls up to 700, and a 10 pixel move scrolls by 5.
        float max_scroll = std::max(0.f, l.content_height - p->box.h / p->scale);
        l.Set_scroll(std::clamp(l.Scroll() - (y - last_y_) / p->scale, 0.f, max_scroll));
    }
    // Also kept up to date below the threshold, so the list does not jump by that distance when
    // the drag begins.
    last_y_ = y;
}

void Pointer::Up(const std::vector<Placed>& items, float x, float y) {
    if (!held_) return;
    held_ = false;
    slider_ = nullptr;
    list_ = nullptr;
    engine::Object* was = pressed_;
    Release_press(items);
    if (!dragging_ && was && Find_placed(items, was) && Button_of(Target(items, x, y)) == was &&
        was->button())
        was->button()->Click();
    dragging_ = false;
}

void Pointer::Wheel(const std::vector<Placed>& items, float x, float y, float lines) {
    engine::Object* l = List_of(Target(items, x, y));
    if (!l) return;
    const Placed* p = Find_placed(items, l);
    engine::List_area& a = *l->list();
    float max_scroll = std::max(0.f, a.content_height - p->box.h / p->scale);
    constexpr float reference_px_per_line = 120;
    a.Set_scroll(std::clamp(a.Scroll() - lines * reference_px_per_line, 0.f, max_scroll));
}

void Pointer::Leave(const std::vector<Placed>& items) {
    if (!held_) Set_hover(items, nullptr);
}

}  // namespace platform
