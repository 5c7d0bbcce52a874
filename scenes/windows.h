#pragma once
// Templates of the popup windows and the characteristic icon, copied by the
// controller under its window layer or a list; built from the layout kit.
//
//   Info_win        panel/title, panel/info, panel/close
//   Info_win_long   panel/title, panel/scroll/info (scrolls), panel/close
//   Dialog_win      panel/title, panel/info, panel/yes, panel/no (each with its "caption")
//   Char_icon       an image with one text label, "value"

#include "engine/object.h"

namespace scenes {

engine::Template Info_win_template();
engine::Template Info_win_long_template();
engine::Template Dialog_win_template();
engine::Template Char_template();
// The one line that says why a tap was refused, over the title of the panel
// open in `layer`: Refusal/line (hidden until a refusal).
void Lay_out_refusal_line(engine::Object& layer);

}  // namespace scenes
