#include "panels/biz_pan.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "core/data.h"
#include "core/to_int.h"
#include "formulas/frm.h"
#include "panels/move_step.h"
#include "shell/inter.h"
#include "text/txt.h"

Biz_pan* Biz_pan::S = nullptr;

namespace {

// The manager's information window: "Manager" and what it does.
constexpr int text_manager = 2;
constexpr int text_manager_info = 3;

}  // namespace

Biz_pan::~Biz_pan() {
    if (S == this) S = nullptr;
}

void Biz_pan::Awake() {
    S = this;
    // The controller wakes first; the guidance may open the panel before the
    // first frame, so the references are taken here rather than at start.
    data = Data::S;
    save = data->save.get();
}

void Biz_pan::Open_pan() {
    data->Play_touch();
    biz_pan->Set_active(true);
    if (Inter::S) Inter::S->Stop_for_pan();
    if (biz_var_list.empty()) {
        for (int b = 0; b < int(Txt::build_title.size()); ++b) {
            engine::Object& row = data->Inst_in_parent_return(biz_var_template, *area_obj);
            Biz_var* v = row.Get<Biz_var>();
            assert(v && "the row template carries a Biz_var");
            v->Ini(b);
            biz_var_list.push_back(v);
        }
    } else {
        for (Biz_var* v : biz_var_list) v->Up();
    }
}

void Biz_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    const std::array<engine::Text_label*, level_count>* idle[slave_type_count] = {
        &slave_quan_0_txt, &slave_quan_1_txt, &slave_quan_2_txt};
    for (int type = 0; type < slave_type_count; ++type)
        for (int lvl = 0; lvl < level_count; ++lvl)
            (*idle[type])[size_t(lvl)]->Set_text(Data::Num(Frm::Idle_slave(type, lvl)));
    data->Panel_act_col(*manag_but_obj, save->biz_manag);
    manag_price_txt->Set_text(Data::Num(Frm::Biz_manag_price()));
}

void Biz_pan::Close_pan() {
    data->Play_touch();
    biz_pan->Set_active(false);
    if (Inter::S) Inter::S->Resume_for_pan();
}

void Biz_pan::Manager() {
    data->Play_touch();
    save->biz_manag = !save->biz_manag;
    if (save->biz_manag) data->Info_win(Txt::wrd[text_manager], Txt::wrd[text_manager_info]);
    Up_pan();
}

// ---- Rows ----

void Biz_var::Ini(int32_t _num) {
    data = Data::S;
    save = data->save.get();
    biz_pan = Biz_pan::S;
    num = _num;
    slave_type = data->build_char(num, 0);
    title_txt->Set_text(Txt::build_title[size_t(num)]);
    if (size_t(num) < data->biz_sprites.size()) biz_im->Set_sprite(data->biz_sprites[size_t(num)]);
    if (size_t(slave_type) < data->slave_icon_sprites.size())
        slave_type_im->Set_sprite(data->slave_icon_sprites[size_t(slave_type)]);
    // Written here only: the row keeps the competition of its first opening.
    rival_txt->Set_text(Data::Numf(Frm::Biz_rival_real(num)) + "%");
    Up();
}

void Biz_var::Up() {
    lvl_txt->Set_text(std::to_string(save->build_lvl[size_t(num)]));
    const int32_t cap = Frm::Max_slave_to_biz(num);
    const int32_t placed = Frm::Slave_all_to_biz(num);
    max_txt->Set_text(Data::Num(cap));
    max_txt->Set_color(placed < cap ? colors::white : colors::red);
    profit_txt->Set_text(Data::Num(Frm::Biz_profit(num)));
    happy_txt->Set_text(std::to_string(data->build_char(num, 2)) + "%");
    profit_per_un_txt->Set_text(std::to_string(data->build_char(num, 1)));
    const int32_t price = Frm::Biz_update_price(num);
    price_update_txt->Set_text(Data::Num(price));
    // A price out of reach shows in the bad colour; the button stays bright.
    price_update_txt->Set_color(save->money < price ? colors::red : colors::white);
    for (int i = 0; i < int(eff_txt.size()); ++i) {
        eff_txt[size_t(i)]->Set_text(std::to_string(data->build_eff(num, i)) + "%");
        slave_quan_txt[size_t(i)]->Set_text(Data::Num(data->slave_to_build(num, i)));
    }
    biz_pan->Up_pan();
    data->Panel_act_col(object(), save->build_lvl[size_t(num)] != 0);
    data->Panel_act_col(*up_but_obj, true);
    // A button that would only play the refusal sound looks it.
    for (int i = 0; i < level_count; ++i) {
        if (plus_obj[size_t(i)])
            data->Panel_act_col(*plus_obj[size_t(i)], Frm::Idle_slave(slave_type, i) > 0 && placed < cap);
        if (minus_obj[size_t(i)]) data->Panel_act_col(*minus_obj[size_t(i)], data->slave_to_build(num, i) > 0);
    }
}

void Biz_var::Slave_plus(int lvl) {
    const int32_t a = Frm::Idle_slave(slave_type, lvl);
    const int32_t cap = Frm::Max_slave_to_biz(num);
    const int32_t placed = Frm::Slave_all_to_biz(num);
    if (a <= 0 || placed >= cap) {
        data->Play_error();
        return;
    }
    data->Play_touch();
    int32_t k = Move_step(a);
    // In 64 bits: places and placed counts reach the 32-bit limits.
    if (int64_t(placed) + k > cap) k = int32_t(int64_t(cap) - placed);
    int32_t& cell = data->slave_to_build(num, lvl);
    cell = Sat_add(cell, k);
    Up();
}

void Biz_var::Slave_minus(int lvl) {
    int32_t& n = data->slave_to_build(num, lvl);
    if (n <= 0) {
        data->Play_error();
        return;
    }
    data->Play_touch();
    n -= Move_step(n);
    Up();
}

void Biz_var::Buy_update() {
    const int32_t p = Frm::Biz_update_price(num);
    if (save->money < p) {
        data->Play_error();
        return;
    }
    data->Play_build();
    save->money -= p;
    int32_t& lvl = save->build_lvl[size_t(num)];
    lvl = Sat_add(lvl, 1);
    Up();
}

void Biz_var::Icon_info(int32_t number) { data->Icon_info(number); }
