/*
 * Lists the research items and sells their levels. Opening empties the list area, builds one row
 * for each title in Txt::tech_title and lets Up_pan fill in the changing values. A row takes the
 * controller, the run and the panel in Ini, so Ini must precede Up and Buy_Update. A purchase
 * writes to the shared run and goes back through the panel's Up_pan, because money and the common
 * price show in every row.
 */
#include "panels/tech_pan.h"

#include <cstdio>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/inter.h"
#include "shell/refusal_line.h"
#include "text/txt.h"

// The %.7g format hides float noise and drops trailing zeros, so 0.012f reads "0.012". Negative
// zero would print as "-0" and is turned into a plain "0".
std::string Float_general_text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    std::string s = buf;
    if (s == "-0") return "0";
    const size_t dot = s.find('.');
    // With a comma as separator, "0.004" becomes "0,004"; whole numbers have no dot and pass
    // unchanged.
    if (dot != std::string::npos) s.replace(dot, 1, engine::Sv().os->Decimal_separator());
    return s;
}

// ---- Tech_pan ----

Tech_pan::~Tech_pan() {
    Unpublish();
}

void Tech_pan::Awake() {
    Publish();
    // The controller wakes first, so the run exists by now.
    data = Data::S;
    save = data->save.get();
}

void Tech_pan::Open_pan() {
    data->Play_touch();
    tech_pan->Set_active(true);
    if (Inter::S) Inter::S->Stop_for_pan();
    data->Clear_area(*area_obj);
    // Up_pan calls through these pointers, so those of the previous opening must go together with
    // their rows.
    tech_var_list.clear();
    for (int t = 0; t < int(Txt::tech_title.size()); ++t) {
        engine::Object& row = data->Inst_in_parent_return(tech_var_template, *area_obj);
        row.name = "Tech_var_" + std::to_string(t);   // so the console can reach each row
        // Used without a null check: the row template must carry a Tech_var.
        Tech_var* v = row.Get_in_children<Tech_var>();
        v->Ini(t);
        tech_var_list.push_back(v);
    }
    Up_pan();
}

void Tech_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    for (Tech_var* v : tech_var_list) v->Up();
}

void Tech_pan::Close_pan() {
    tech_pan->Set_active(false);
    data->Play_touch();
    if (Inter::S) Inter::S->Resume_for_pan();
}

// ---- Tech_var ----

void Tech_var::Ini(int _num) {
    data = Data::S;
    save = data->save.get();
    tech_pan = Tech_pan::S;
    num = _num;
    title_txt->Set_text(Txt::tech_title[size_t(num)]);
    info_txt->Set_text(Txt::tech_info[size_t(num)]);
    // Only the picture is bounds-checked; an item without a sprite keeps the template's image. The
    // title and info lists must both reach num.
    if (size_t(num) < data->tech_char_sprites.size()) im->Set_sprite(data->tech_char_sprites[size_t(num)]);
}

// The effect is the item's step times the level, and the sign is added as text only. For Policy
// with a step of 0.004, level 3 gives "+0.012%", or "-0.012%" when the goal is Tyrant.
std::string Tech_var::Effect_text(int32_t lvl) const {
    const float f = data->tech_step[size_t(num)] * float(lvl);
    // Policy's steps are thousandths: Numf would show them as 0.
    if (num == Tech::Policy) return (save->target != Goal::Tyrant ? "+" : "-") + Float_general_text(f) + "%";
    return (num == Tech::Advanced_technologies ? "+" : "-") + Data::Numf(f) + "%";
}

void Tech_var::Up() {
    const int32_t lvl = save->tech_lvl[size_t(num)];
    char_txt->Set_text(Effect_text(lvl));
    // What one more level would give, while there is one to buy.
    if (next_txt) {
        // Testing next_txt stands for both pointers, so a template that binds it must bind
        // next_obj too. At the top level the text is still written, but its object is hidden.
        next_obj->Set_active(lvl < tech_max_lvl);
        next_txt->Set_text("\xE2\x86\x92 " + Effect_text(lvl + 1));   // an arrow: now -> next
    }
    const int32_t price = Frm::Tech_up_price();
    price_txt->Set_text(Data::Num(price));
    const bool open = save->tech_lvl[size_t(num)] < tech_max_lvl;
    up_but_obj->Set_active(open);
    if (open) data->Panel_act_col(*up_but_obj, save->money >= price);
}

void Tech_var::Buy_Update() {
    const int32_t price = Frm::Tech_up_price();
    // The hidden button is not the only guard: an item never passes its top level.
    if (save->money < price || save->tech_lvl[size_t(num)] >= tech_max_lvl) {
        Refuse(*data, Refusal::money);
        return;
    }
    data->Play_money();
    save->money -= price;
    // The price was read before this increment, so the level is sold at the price shown when the
    // button was tapped.
    save->tech_lvl[size_t(num)] += 1;
    tech_pan->Up_pan();
}
