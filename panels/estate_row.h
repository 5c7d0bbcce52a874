#pragma once
// What the business and enterprise panels have alike: the panel's and a
// row's common fields, showing and hiding the panel with the clock held,
// flipping a manager, and in a row placing a step of idle workers, taking a
// step out, buying the next level and showing the places and the price. The
// panels differ only in whose workers and which formulas, which they pass in.

#include <array>
#include <cstdint>

#include "core/vocabulary.h"
#include "engine/component.h"
#include "engine/object.h"

class Data;
struct Save;

// The fields Biz_pan and Ent_pan share; the layout binds them.
class Estate_pan : public engine::Component {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* manag_price_txt = nullptr;
    engine::Object* area_obj = nullptr;          // the list the rows go in
    engine::Object* manag_but_obj = nullptr;

    // Takes the controller and the run. The controller wakes first; the
    // guidance may open a panel before the first frame, so the references are
    // taken here rather than at start.
    void Awake() override;
};

// The fields Biz_var and Ent_var share; the layout binds them.
class Estate_var : public engine::Component {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    int32_t num = 0;
    engine::Text_label* title_txt = nullptr;
    engine::Text_label* lvl_txt = nullptr;
    engine::Text_label* max_txt = nullptr;
    engine::Text_label* profit_txt = nullptr;
    engine::Text_label* rival_txt = nullptr;
    engine::Text_label* profit_per_un_txt = nullptr;
    engine::Text_label* price_update_txt = nullptr;
    std::array<engine::Text_label*, level_count> eff_txt{};
    engine::Image* biz_im = nullptr;
    engine::Object* up_but_obj = nullptr;
    // The plus and minus buttons per level, so one that cannot act looks it.
    std::array<engine::Object*, level_count> plus_obj{}, minus_obj{};

    void Icon_info(int32_t number);
};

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
