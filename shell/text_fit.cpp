/*
 * Resizes a popup's panel to the height its text takes on the current screen. Fit measures in
 * screen pixels, turns the result back into reference pixels and moves the panel's top and bottom
 * offsets about their old centre. It also records the screen size and metrics generation it used;
 * Refit_if_resized compares against that record and does nothing before a first Fit.
 */
#include "shell/text_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

float Text_fit::Fit() {
    if (!panel || !text) return 0;
    const engine::Screen& screen = *engine::Sv().screen;
    fitted_w_ = screen.Width_px();
    fitted_h_ = screen.Height_px();
    fitted_generation_ = engine::Sv().text_metrics->Generation();
    const engine::Canvas* canvas = nullptr;
    // The nearest canvas up the tree sets the scale; without one, reference and screen pixels
    // count as equal.
    for (const engine::Object* o = panel; o && !canvas; o = o->Parent()) canvas = o->canvas();
    const float scale = canvas ? canvas->Scale(fitted_w_, fitted_h_) : 1;
    // Measured at the sizes the window draws at: the font rounded as drawn,
    // the width a pixel short of the box, whose edges round either way.
    const int font_px = std::max(1, int(std::lround(float(text->Font_size()) * scale)));
    const int width_px = std::max(1, int(std::floor(text_width * scale)) - 1);
    const int text_px = engine::Sv().text_metrics->Wrapped_height_px(text->Text(), width_px, font_px, text->Bold());
    // One reference pixel more for the box's own rounding.
    const float text_h = std::ceil(float(text_px) / scale) + 1;
    const float visible_h = fitted_h_ > 0 ? float(fitted_h_) / scale : 0;
    // The max keeps the clamp's upper bound from falling below its lower one on a very low screen.
    // With 600 visible and a margin of 40 the limit is 520, so chrome 120 plus text 500 gives 520,
    // not 620.
    const float most = std::max(min_height, visible_h - 2 * margin);
    const float height = std::clamp(chrome + text_h, min_height, most);
    engine::Rect r = panel->rect;
    const float centre = (r.offset_min.y + r.offset_max.y) / 2;
    r.offset_min.y = centre - height / 2;
    r.offset_max.y = centre + height / 2;
    if (!(r.offset_min == panel->rect.offset_min && r.offset_max == panel->rect.offset_max)) {
        panel->rect = r;
        engine::Mark_dirty();
    }
    return height;
}

void Text_fit::Refit_if_resized() {
    const engine::Screen& screen = *engine::Sv().screen;
    if (fitted_w_ == 0 || (screen.Width_px() == fitted_w_ && screen.Height_px() == fitted_h_ &&
                           engine::Sv().text_metrics->Generation() == fitted_generation_))
        return;
    Fit();
}
