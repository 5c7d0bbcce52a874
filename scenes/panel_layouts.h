#pragma once
// The management panels, each laid out under the game scene's "Panels"
// layer. Each function builds its panel's objects with the kit, hidden, and
// returns the component that holds the panel's behaviour.

#include "engine/object.h"

class Data;

// ---- Summ_pan, Tech_pan ----
class Summ_pan;
class Tech_pan;

namespace scenes {

Summ_pan& Lay_out_summ_pan(engine::Object& panels, Data& d);
// Also sets the research pictures (Data::tech_char_sprites).
Tech_pan& Lay_out_tech_pan(engine::Object& panels, Data& d);

}  // namespace scenes
