#pragma once
// What the business and enterprise panels do alike: show and hide the panel
// with the clock held, flip a manager, and in a row place a step of idle
// workers, take a step out, buy the next level and show the places and the
// price. The panels differ only in whose workers and which formulas, which
// they pass in.

#include <cstdint>

#include "engine/object.h"

class Data;
struct Save;

namespace estate_row {

void Show_pan(Data& data, engine::Object& pan);   // and the clock holds
void Hide_pan(Data& data, engine::Object& pan);   // and the clock runs again
// Flips a manager; switched on, its information window says what it does.
void Flip_manager(Data& data, bool& manager, int info_text);

// Each returns false, having played the refusal, when nothing could change.
bool Place_step(Data& data, int32_t idle, int32_t cap, int32_t placed, int32_t& cell);
bool Take_step(Data& data, int32_t& cell);
bool Buy_level(Data& data, Save& save, int32_t price, int32_t& lvl);

// The places, red when full; the price, red out of reach (the button stays bright).
void Show_places(engine::Text_label& max_txt, int32_t cap, int32_t placed);
void Show_price(engine::Text_label& price_txt, int32_t price, int32_t money);

}  // namespace estate_row
