#pragma once
// What a mouse or a finger does to the tree: a tap on a button clicks it when
// it is released over the same button; a drag scrolls the list under it or
// moves a slider; the wheel scrolls. The layout is re-read before every event,
// so an object destroyed since the last one is simply no longer found.

#include <vector>

#include "platform/tree_layout.h"

namespace platform {

class Pointer {
public:
    // Pixels a press may travel and still count as a tap.
    float drag_threshold = 12;

    void Down(const std::vector<Placed>& items, float x, float y);
    void Move(const std::vector<Placed>& items, float x, float y);
    void Up(const std::vector<Placed>& items, float x, float y);
    // `lines` > 0 scrolls up, as a wheel turned away from the player.
    void Wheel(const std::vector<Placed>& items, float x, float y, float lines);
    // The pointer left the window: nothing is hovered any more.
    void Leave(const std::vector<Placed>& items);

    bool Held() const { return held_; }

private:
    void Set_hover(const std::vector<Placed>& items, engine::Object* o);
    void Release_press(const std::vector<Placed>& items);
    void Slide(const std::vector<Placed>& items, float x);

    bool held_ = false, dragging_ = false;
    float down_x_ = 0, down_y_ = 0, last_y_ = 0;
    engine::Object* pressed_ = nullptr;   // the button under the press
    engine::Object* slider_ = nullptr;    // the slider being moved
    engine::Object* list_ = nullptr;      // the list a drag would scroll
    engine::Object* hovered_ = nullptr;
};

// The nearest object at or above `o` with a button / slider / list area.
engine::Object* Button_of(engine::Object* o);
engine::Object* List_of(engine::Object* o);

}  // namespace platform
