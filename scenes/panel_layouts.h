#pragma once
// The management panels' layouts. Each builds its panel under the game
// scene's "Panels" layer, hidden, and returns the component it bound.

#include "engine/object.h"

class Data;

// ---- Business and enterprise panels (Biz_pan, Ent_pan) ----
class Biz_pan;
class Ent_pan;
namespace scenes {
Biz_pan& Lay_out_biz_pan(engine::Object& panels, Data& d);
Ent_pan& Lay_out_ent_pan(engine::Object& panels, Data& d);
}  // namespace scenes
