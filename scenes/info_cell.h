#pragma once
// A figure of a panel as one tile that opens its information window: a small
// "i", the caption beside it and the figure beneath. The whole tile takes the
// tap, so the target stays large while the caption keeps its width.

#include <functional>
#include <string>

#include "scenes/kit.h"

namespace scenes {

struct Info_cell {
    engine::Object* root = nullptr;
    engine::Text_label* caption = nullptr;
    engine::Text_label* value = nullptr;   // null for a caption-only cell
};
Info_cell Lay_out_info_cell(engine::Object& parent, const std::string& name, engine::Rect rect,
                            const kit::Text& caption, std::function<void()> on_info, bool with_value = true);

// Opens the information window of icon text `icon`.
std::function<void()> Icon_info(int icon);

}  // namespace scenes
