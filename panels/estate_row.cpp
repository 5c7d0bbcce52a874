/*
 * Holds the steps that the business and enterprise panels share. Callers work out idle counts,
 * caps and prices and pass the save's own fields by reference; a helper checks, plays a sound and
 * changes the field. A false result means nothing changed, so the caller redraws only after true.
 */
#include "panels/estate_row.h"

#include "core/data.h"
#include "core/to_int.h"
#include "panels/move_step.h"
#include "shell/inter.h"
#include "shell/refusal_line.h"
#include "text/txt.h"

void Estate_pan::Awake() {
    data = Data::S;
    save = data->save.get();
}

void Estate_var::Icon_info(int32_t number) { data->Icon_info(number); }

namespace estate_row {

namespace {

constexpr int text_manager = 2;   // "Manager"

}  // namespace

void Show_pan(Data& data, engine::Object& pan) {
    data.Play_touch();
    pan.Set_active(true);
    if (Inter::S) Inter::S->Stop_for_pan();
}

void Hide_pan(Data& data, engine::Object& pan) {
    data.Play_touch();
    pan.Set_active(false);
    if (Inter::S) Inter::S->Resume_for_pan();
}

void Flip_manager(Data& data, bool& manager, int info_text) {
    data.Play_touch();
    manager = !manager;
    if (manager) data.Info_win(Txt::wrd[text_manager], Txt::wrd[size_t(info_text)]);
}

bool Place_step(Data& data, int32_t idle, int32_t cap, int32_t placed, int32_t& cell) {
    if (idle <= 0 || placed >= cap) {
        // With nobody idle and no places left, the missing workers are the reason given.
        Refuse(data, idle <= 0 ? Refusal::nobody_idle : Refusal::no_places);
        return false;
    }
    data.Play_touch();
    // Idle 2000 gives a step of 100; with cap 530 and 500 placed, only 30 go in.
    int32_t k = Move_step(idle);
    // In 64 bits: places and placed counts reach the 32-bit limits.
    if (int64_t(placed) + k > cap) k = int32_t(int64_t(cap) - placed);
    cell = Sat_add(cell, k);
    return true;
}

bool Take_step(Data& data, int32_t& cell) {
    if (cell <= 0) {
        Refuse(data, Refusal::nobody_placed);
        return false;
    }
    data.Play_touch();
    // The step is at most the cell, so it ends at exactly 0: 120, 70, 20, 0.
    cell -= Move_step(cell);
    return true;
}

bool Buy_level(Data& data, Save& save, int32_t price, int32_t& lvl) {
    if (save.money < price) {
        Refuse(data, Refusal::money);
        return false;
    }
    data.Play_build();
    // Money equal to the price is enough and leaves 0.
    save.money -= price;
    lvl = Sat_add(lvl, 1);
    return true;
}

void Show_places(engine::Text_label& max_txt, int32_t cap, int32_t placed) {
    max_txt.Set_text(Data::Num(cap));
    max_txt.Set_color(placed < cap ? colors::white : colors::red);
}

void Show_price(engine::Text_label& price_txt, int32_t price, int32_t money) {
    price_txt.Set_text(Data::Num(price));
    price_txt.Set_color(money < price ? colors::red : colors::white);
}

}  // namespace estate_row
