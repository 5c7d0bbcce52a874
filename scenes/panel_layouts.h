#pragma once
// The management panels of the game scene, each laid out under the scene's
// "Panels" layer with the kit. Each function builds the panel's objects
// (hidden until opened), attaches its component, binds the component's
// fields and wires its controls, and returns the component.

#include "engine/object.h"

class Data;

// ---- Slave_pan, Trade_pan ----
class Slave_pan;
class Trade_pan;

namespace scenes {

Slave_pan& Lay_out_slave_pan(engine::Object& panels, Data& d);
Trade_pan& Lay_out_trade_pan(engine::Object& panels, Data& d);

}  // namespace scenes

// ---- Summ_pan, Tech_pan, Hist_pan ----
class Summ_pan;
class Tech_pan;
class Hist_pan;

namespace scenes {

Summ_pan& Lay_out_summ_pan(engine::Object& panels, Data& d);
// The history view, opened from the summary panel; laid out above it.
Hist_pan& Lay_out_hist_pan(engine::Object& panels, Data& d);
// Also sets the research pictures (Data::tech_char_sprites).
Tech_pan& Lay_out_tech_pan(engine::Object& panels, Data& d);

}  // namespace scenes

// ---- Biz_pan, Ent_pan ----
class Biz_pan;
class Ent_pan;

namespace scenes {

Biz_pan& Lay_out_biz_pan(engine::Object& panels, Data& d);
Ent_pan& Lay_out_ent_pan(engine::Object& panels, Data& d);

}  // namespace scenes
