/*
 * Shows the businesses as a panel of rows, built on the first opening and refreshed on later ones.
 * A row's Up rewrites its own figures and then calls the panel's Up_pan, so money and idle counts
 * follow a change made in any row. Clicks go through the estate_row helpers, and a row refreshes
 * only when its helper returns true.
 */
#include "panels/biz_pan.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "core/data.h"
#include "formulas/frm.h"
#include "panels/estate_row.h"
#include "text/txt.h"

namespace {

constexpr int text_manager_info = 3;   // what the business manager does

}  // namespace

Biz_pan::~Biz_pan() {
    Unpublish();
}

void Biz_pan::Awake() {
    Publish();
    Estate_pan::Awake();
}

void Biz_pan::Open_pan() {
    estate_row::Show_pan(*data, *biz_pan);
    if (biz_var_list.empty()) {
        for (int b = 0; b < int(Txt::build_title.size()); ++b) {
            engine::Object& row = data->Inst_in_parent_return(biz_var_template, *area_obj);
            row.name = "Biz_var_" + std::to_string(b);   // so the console can reach each row
            Biz_var* v = row.Get<Biz_var>();
            assert(v && "the row template carries a Biz_var");
            // Ini ends in Up, so a new row needs no separate refresh.
            v->Ini(b);
            biz_var_list.push_back(v);
        }
    } else {
        for (Biz_var* v : biz_var_list) v->Up();
    }
}

void Biz_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    // Pointers to the three label arrays let the slave type serve as an index.
    const std::array<engine::Text_label*, level_count>* idle[slave_type_count] = {
        &slave_quan_0_txt, &slave_quan_1_txt, &slave_quan_2_txt};
    for (int type = 0; type < slave_type_count; ++type)
        for (int lvl = 0; lvl < level_count; ++lvl)
            (*idle[type])[size_t(lvl)]->Set_text(Data::Num(Frm::Idle_slave(type, lvl)));
    data->Panel_act_col(*manag_but_obj, save->biz_manag);
    manag_price_txt->Set_text(Data::Num(Frm::Biz_manag_price()));
}

void Biz_pan::Close_pan() { estate_row::Hide_pan(*data, *biz_pan); }

// Only Up_pan shows the manager's state, so the rows are left alone.
void Biz_pan::Manager() {
    estate_row::Flip_manager(*data, save->biz_manag, text_manager_info);
    Up_pan();
}

// ---- Rows ----

void Biz_var::Ini(int32_t _num) {
    data = Data::S;
    save = data->save.get();
    biz_pan = Biz_pan::S;
    num = _num;
    // Column 0 of build_char is the slave type; Up shows columns 1 and 2. It must be set before
    // Up, which counts idle slaves by it.
    slave_type = data->build_char(num, 0);
    title_txt->Set_text(Txt::build_title[size_t(num)]);
    // The cast turns a negative index into a huge one, so this single test rejects both ends and
    // the image is left as it was.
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
    estate_row::Show_places(*max_txt, cap, placed);
    profit_txt->Set_text(Data::Num(Frm::Biz_profit(num)));
    happy_txt->Set_text(std::to_string(data->build_char(num, 2)) + "%");
    // Income per slave before efficiency, difficulty and competition: at 10, 40 slaves of 50%
    // efficiency bring 200 on Medium before competition.
    profit_per_un_txt->Set_text(std::to_string(data->build_char(num, 1)));
    estate_row::Show_price(*price_update_txt, Frm::Biz_update_price(num), save->money);
    for (int i = 0; i < int(eff_txt.size()); ++i) {
        eff_txt[size_t(i)]->Set_text(std::to_string(data->build_eff(num, i)) + "%");
        slave_quan_txt[size_t(i)]->Set_text(Data::Num(data->slave_to_build(num, i)));
    }
    biz_pan->Up_pan();
    data->Panel_act_col(object(), save->build_lvl[size_t(num)] != 0);
    // Active even at level 0, where buying a level is what builds the business.
    data->Panel_act_col(*up_but_obj, true);
    // A button that would only play the refusal sound looks it.
    for (int i = 0; i < level_count; ++i) {
        // Needs an idle slave of this level and a free place in the whole business: at level 2 the
        // cap is 500, so 500 placed turns off all three buttons.
        if (plus_obj[size_t(i)])
            data->Panel_act_col(*plus_obj[size_t(i)], Frm::Idle_slave(slave_type, i) > 0 && placed < cap);
        if (minus_obj[size_t(i)]) data->Panel_act_col(*minus_obj[size_t(i)], data->slave_to_build(num, i) > 0);
    }
}

// Limits are computed afresh at the click. The idle count is for this level alone, while the cap
// and the placed count cover all levels together.
void Biz_var::Slave_plus(int lvl) {
    if (estate_row::Place_step(*data, Frm::Idle_slave(slave_type, lvl), Frm::Max_slave_to_biz(num),
                               Frm::Slave_all_to_biz(num), data->slave_to_build(num, lvl)))
        Up();
}

void Biz_var::Slave_minus(int lvl) {
    if (estate_row::Take_step(*data, data->slave_to_build(num, lvl))) Up();
}

// The price is worked out before the call, from the level still held: 1500 at level 0, 2175 at
// level 1.
void Biz_var::Buy_update() {
    if (estate_row::Buy_level(*data, *save, Frm::Biz_update_price(num), save->build_lvl[size_t(num)])) Up();
}
