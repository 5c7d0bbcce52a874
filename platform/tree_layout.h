#pragma once
// Where every active object of the tree lands on the screen, in pixels, and
// which object a pointer touches. No SDL here: the window, the pointer and the
// tests share this one reading of the tree.

#include <vector>

#include "engine/object.h"

namespace platform {

struct Px_rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    Px_rect Intersect(const Px_rect& o) const;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// One object to draw: its box and the clip in force (a scrolling list clips
// its rows), the pixels per reference pixel of its canvas, and `dim` below 1
// inside a button that takes no taps.
struct Placed {
    engine::Object* object = nullptr;
    Px_rect box, clip;
    float scale = 1;
    bool dimmed = false;
};

// Pixels per reference pixel: the reference size is scaled to the screen by a
// blend of the width and height ratios in log space (match 0 width, 1 height).
float Canvas_scale(const engine::Canvas& c, int width_px, int height_px);

// The active objects under the scene's canvases, in drawing order: canvases by
// sort order (then tree order), parents before children. Lists stack their
// rows and get their content height and a scroll clamped to it.
std::vector<Placed> Lay_out(engine::Object& root, int width_px, int height_px);

// The topmost placed object under the point that takes pointer input (an
// image, button, slider or list area), or nullptr. Text does not block.
const Placed* Hit(const std::vector<Placed>& items, float x, float y);

// The placed entry of `o` in this layout, or nullptr once it is gone.
const Placed* Find_placed(const std::vector<Placed>& items, const engine::Object* o);

}  // namespace platform
