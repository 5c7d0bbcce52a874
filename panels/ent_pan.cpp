/*
 * Draws the enterprise figures from the save and changes the save on each accepted press. The
 * panel hires and dismisses employees; a row moves idle ones in and out and buys its next level
 * through the estate_row helpers, which write to the save through references. A row's refresh ends
 * by refreshing the panel, because a move changes the idle count and a purchase changes the money.
 * The rows are made on opening, and Ini must run on a row before its buttons can work.
 */
#include "panels/ent_pan.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "core/data.h"
#include "core/to_int.h"
#include "formulas/frm.h"
#include "panels/estate_row.h"
#include "text/txt.h"

namespace {

constexpr int32_t hire_block = 100;   // employees one press hires or dismisses
constexpr int text_manager_info = 21;   // what the enterprise manager does

}  // namespace

Ent_pan::~Ent_pan() {
    Unpublish();
}

void Ent_pan::Awake() {
    Publish();
    Estate_pan::Awake();
}

void Ent_pan::Open_pan() {
    estate_row::Show_pan(*data, *ent_pan);
    // The old rows go first, or every opening would add another set to the list.
    data->Clear_area(*area_obj);
    for (int e = 0; e < int(Txt::enterprise_title.size()); ++e) {
        engine::Object& row = data->Inst_in_parent_return(ent_var_template, *area_obj);
        row.name = "Ent_var_" + std::to_string(e);   // so the console can reach each row
        Ent_var* v = row.Get<Ent_var>();
        assert(v && "the row template carries an Ent_var");
        // Ini ends in the row's Up, which calls Up_pan, so the panel's own figures need no
        // separate call here.
        v->Ini(e);
    }
}

void Ent_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    profit_txt->Set_text(Data::Num(Frm::Ent_profit_all()));
    consum_txt->Set_text(Data::Num(Frm::Employ_consum_all()));
    for (int lvl = 0; lvl < int(employ_quan_txt.size()); ++lvl) {
        const int32_t idle = Frm::Idle_employ(lvl);
        employ_quan_txt[size_t(lvl)]->Set_text(Data::Num(idle));
        employ_price_txt[size_t(lvl)]->Set_text(Data::Numf(save->employ_price[size_t(lvl)]));
        // Dismissing never fails, but with nobody idle it changes nothing.
        if (dismiss_obj[size_t(lvl)]) data->Panel_act_col(*dismiss_obj[size_t(lvl)], idle > 0);
    }
    data->Panel_act_col(*manag_but_obj, save->ent_manag);
    manag_price_txt->Set_text(Data::Num(Frm::Ent_manag_price()));
}

void Ent_pan::Close_pan() { estate_row::Hide_pan(*data, *ent_pan); }

void Ent_pan::Manager() {
    // The flag is flipped in the save itself, so the refresh that follows already colours the
    // button by the new state.
    estate_row::Flip_manager(*data, save->ent_manag, text_manager_info);
    Up_pan();
}

void Ent_pan::Employ_plus(int lvl) {
    data->Play_touch();
    int32_t& hired = save->employ[size_t(lvl)];
    hired = Sat_add(hired, hire_block);
    Up_pan();
}

void Ent_pan::Employ_minus(int lvl) {
    data->Play_touch();
    // A damaged grid can place more than are hired; the idle count is then
    // negative, and taking it away would hire instead of dismiss.
    const int32_t k = std::max(0, std::min(Frm::Idle_employ(lvl), hire_block));
    // Idle 250 gives k = 100, idle 30 gives 30 and idle -40 gives 0, so placed employees are not
    // dismissed.
    save->employ[size_t(lvl)] -= k;
    Up_pan();
}

// ---- Rows ----

void Ent_var::Ini(int32_t _num) {
    data = Data::S;
    save = data->save.get();
    ent_pan = Ent_pan::S;
    num = _num;
    title_txt->Set_text(Txt::enterprise_title[size_t(num)]);
    // With fewer sprites than titles the row keeps the image it has.
    if (size_t(num) < data->ent_sprites.size()) biz_im->Set_sprite(data->ent_sprites[size_t(num)]);
    // Set here and not in Up, so the figure stays as it was when the row was built.
    rival_txt->Set_text(Data::Numf(Frm::Ent_rival_real(num)) + "%");
    Up();
}

void Ent_var::Up() {
    lvl_txt->Set_text(std::to_string(save->ent_lvl[size_t(num)]));
    const int32_t cap = Frm::Max_employ_to_ent(num);
    const int32_t placed = Frm::Employ_all_to_ent(num);
    estate_row::Show_places(*max_txt, cap, placed);
    profit_txt->Set_text(Data::Num(Frm::Ent_profit(num)));
    profit_per_un_txt->Set_text(std::to_string(data->ent_profit[size_t(num)]));
    estate_row::Show_price(*price_update_txt, Frm::Ent_update_price(num), save->money);
    for (int i = 0; i < int(eff_txt.size()); ++i) {
        eff_txt[size_t(i)]->Set_text(std::to_string(data->ent_eff(num, i)) + "%");
        employ_quan_txt[size_t(i)]->Set_text(Data::Num(data->employ_to_ent(num, i)));
    }
    data->Panel_act_col(object(), save->ent_lvl[size_t(num)] != 0);
    // Comes after the row is dimmed at level 0: the purchase that raises it from 0 must still look
    // available.
    data->Panel_act_col(*up_but_obj, true);
    // A button that would only play the refusal sound looks it.
    for (int i = 0; i < level_count; ++i) {
        // The opposite of the refusal test in Place_step, so the two must change together.
        if (plus_obj[size_t(i)]) data->Panel_act_col(*plus_obj[size_t(i)], Frm::Idle_employ(i) > 0 && placed < cap);
        if (minus_obj[size_t(i)]) data->Panel_act_col(*minus_obj[size_t(i)], data->employ_to_ent(num, i) > 0);
    }
    ent_pan->Up_pan();
}

void Ent_var::Employ_plus(int lvl) {
    // Cap and placed count the whole enterprise, while idle and the cell are for one level. The
    // cell is passed by reference and changed in place; after a refusal nothing has changed, so
    // nothing is redrawn.
    if (estate_row::Place_step(*data, Frm::Idle_employ(lvl), Frm::Max_employ_to_ent(num), Frm::Employ_all_to_ent(num),
                               data->employ_to_ent(num, lvl)))
        Up();
}

void Ent_var::Employ_minus(int lvl) {
    if (estate_row::Take_step(*data, data->employ_to_ent(num, lvl))) Up();
}

void Ent_var::Buy_update() {
    if (estate_row::Buy_level(*data, *save, Frm::Ent_update_price(num), save->ent_lvl[size_t(num)])) Up();
}
