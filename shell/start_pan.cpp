/*
 * Sets up a new run: taps change the static choices in Data, and Up_pan redraws the labels and
 * button colours from them. Awake must run first, since it fetches the pointers the other methods
 * use. A row's Change switches an unlocked add-on itself; for a locked one it leaves the number in
 * asked_mod and opens a question, and Unlock_asked later takes that number up and charges the
 * diamonds. A switch made in a row reaches the main panel's texts when Close_mods_pan calls
 * Up_pan.
 */
#include "shell/start_pan.h"

#include <cassert>
#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "text/names.h"
#include "shell/main_menu.h"
#include "shell/refusal_line.h"
#include "text/txt.h"

namespace {

// The goals' titles and descriptions.
constexpr int text_tyrant = 26, text_tyrant_info = 27;
constexpr int text_liberator = 28, text_liberator_info = 29;

// The list gets one entry per title, so a number checked against Txt::mod_title fits it too.
void All_mods_off() { Data::mods = std::vector<bool>(Txt::mod_title.size(), false); }

// Data::mods may hold no list yet, which reads as off. A negative number turns into a huge size_t
// and fails the size check, so it reads as off too.
bool Mod_on(int32_t num) { return Data::mods && size_t(num) < Data::mods->size() && (*Data::mods)[size_t(num)]; }

}  // namespace

Start_pan::~Start_pan() {
    Unpublish();
}

void Start_pan::Awake() {
    Publish();
    data = Data::S;
    m_save = data->m_save.get();
}

void Start_pan::Open_pan() {
    data->Play_touch();
    start_pan->Set_active(true);
    // Comes before Up_pan, or the money goal and the list of chosen add-ons would still show the
    // previous choice.
    All_mods_off();
    Up_pan();
}

void Start_pan::Up_pan() {
    const std::string diamonds = Data::Num(m_save->prem_val);
    diam_main_txt->Set_text(diamonds);
    diam_mods_txt->Set_text(diamonds);
    if (Data::target == Goal::Tyrant) {
        target_title->Set_text(Txt::wrd[text_tyrant]);
        target_info->Set_text(Txt::wrd[text_tyrant_info]);
    } else if (Data::target == Goal::Liberator) {
        target_title->Set_text(Txt::wrd[text_liberator]);
        target_info->Set_text(Txt::wrd[text_liberator_info]);
    }
    if (goal_money_txt && goal_money_obj) {
        // The liberator's goal is the bar, not a sum.
        goal_money_obj->Set_active(Data::target == Goal::Tyrant);
        // The sum depends on the difficulty and on the Emperor add-on, so it is out of date until
        // Up_pan runs after a change to either.
        goal_money_txt->Set_text(Txt::Fill_in(Txt::own[Own_text::goal_money].View(),
                                              {Data::Num(Frm::Target_money_for(Data::diff_num, Mod_on(Mod::Emperor)))}));
    }
    for (size_t i = 0; i < target_but_im.size(); ++i)
        target_but_im[i]->Set_color(int32_t(i) == Data::target ? colors::green : colors::white);
    for (size_t i = 0; i < diff_but_im.size(); ++i)
        diff_but_im[i]->Set_color(int32_t(i) == Data::diff_num ? colors::green : colors::white);
    if (mods_chosen_txt) {
        std::string chosen;
        for (size_t i = 0; i < Txt::mod_title.size(); ++i)
            if (Mod_on(int32_t(i))) chosen += (chosen.empty() ? "" : ", ") + Txt::mod_title[i].Str();
        mods_chosen_txt->Set_text(chosen.empty() ? "\xE2\x80\x94" : chosen);   // an em dash for none
    }
}

void Start_pan::Chose_diff(int32_t diff_num) {
    data->Play_touch();
    Data::diff_num = diff_num;
    Up_pan();
}

void Start_pan::Chose_target(int32_t tar_num) {
    data->Play_touch();
    Data::target = tar_num;
    Up_pan();
}

void Start_pan::Start_game() { Main_screen::S->New_game(); }

void Start_pan::Open_mods_pan() {
    data->Play_touch();
    mods_pan->Set_active(true);
    // The rows are built anew at each opening, so their prices and colours start from the diamonds
    // and add-ons of that moment.
    data->Clear_area(*mods_area_obj);
    for (size_t i = 0; i < Txt::mod_title.size(); ++i) {
        engine::Object& row = data->Inst_in_parent_return(mod_var_template, *mods_area_obj);
        row.name = "Mod_var_" + std::to_string(i);   // so the console can reach each row
        Mod_var* m = row.Get_in_children<Mod_var>();
        assert(m);
        m->Ini(int32_t(i));
    }
}

// Going back does not return to the choice held when the sub-panel opened: add-ons that were
// already on then are switched off as well.
void Start_pan::Close_mods_pan(bool enter) {
    data->Play_touch();
    mods_pan->Set_active(false);
    // Unlocks and the diamonds spent on them stay either way.
    if (!enter) All_mods_off();
    Up_pan();
}

void Start_pan::Unlock_asked() {
    const int32_t num = asked_mod;
    // Reset before any check, so a second Yes finds -1 and buys nothing.
    asked_mod = -1;
    if (num < 0 || size_t(num) >= Txt::mod_title.size() || m_save->mods_open[size_t(num)]) return;
    const int32_t p = data->mods_price[size_t(num)];
    // Change compared the balance when the question opened; it is compared again at the moment of
    // paying, so prem_val cannot drop below 0 here. At a price of 50, a balance of 50 buys and
    // leaves 0, while 49 is refused.
    if (m_save->prem_val < p) {
        data->Play_error();
        return;
    }
    if (!Data::mods) All_mods_off();
    data->Play_money();
    m_save->prem_val -= p;
    m_save->mods_open[size_t(num)] = true;
    (*Data::mods)[size_t(num)] = true;   // buying switches it on
    for (const auto& row : mods_area_obj->Children())
        if (Mod_var* m = row->Get_in_children<Mod_var>(); m && m->num == num) m->Up();
    Up_pan();
}

void Start_pan::Close_pan() {
    data->Play_touch();
    start_pan->Set_active(false);
}

// ---- Mod_var ----

void Mod_var::Ini(int32_t _num) {
    data = Data::S;
    m_save = data->m_save.get();
    start_pan = Start_pan::S;
    num = _num;
    // The same number indexes the descriptions, prices and unlock flags without a check of their
    // own, so those tables must be at least as long as the titles. Only the pictures may be fewer.
    assert(num >= 0 && size_t(num) < Txt::mod_title.size());
    title->Set_text(Txt::mod_title[size_t(num)]);
    info->Set_text(Txt::mod_info[size_t(num)]);
    price->Set_text(Data::Num(data->mods_price[size_t(num)]));
    if (pic_im && size_t(num) < data->mod_sprites.size()) pic_im->Set_sprite(data->mod_sprites[size_t(num)]);
    Up();
}

void Mod_var::Up() {
    const bool open = m_save->mods_open[size_t(num)];
    price_obj->Set_active(!open);
    if (lock_obj) lock_obj->Set_active(!open);
    pan_im->Set_color(Mod_on(num) ? colors::green : colors::white);
    // What the player cannot yet afford reads red against the diamonds held.
    if (!open) price->Set_color(m_save->prem_val < data->mods_price[size_t(num)] ? colors::red : colors::white);
}

void Mod_var::Change() {
    if (!Data::mods) All_mods_off();
    if (m_save->mods_open[size_t(num)]) {
        data->Play_touch();
        (*Data::mods)[size_t(num)] = !(*Data::mods)[size_t(num)];
        Up();
        return;
    }
    const int32_t p = data->mods_price[size_t(num)];
    // Refused before asked_mod is touched, so the question opens only for an add-on the player can
    // pay for at that moment.
    if (m_save->prem_val < p) {
        Refuse(*data, Refusal::diamonds);
        return;
    }
    // Diamonds are never spent on one tap: the question names the price first.
    start_pan->asked_mod = num;
    data->Dialog_win(Dialog_type::Unlock_mod, Txt::mod_title[size_t(num)].Str(),
                     Txt::Fill_in(Txt::own[Own_text::unlock_mod].View(), {Data::Num(p)}));
}
