/*
 * Shows one slave type, picked by num, and applies the player's orders for it straight to the
 * save. An order is checked first and refused without any change, or else applied and followed by
 * Up_pan, which reads every figure afresh. Releasing a type takes two steps: Give_freedom only
 * asks, and Release_shown does the work on whatever type num then names, so Switch is blocked
 * while the question is open. Showing the panel holds the clock and closing it lets the clock run
 * again.
 */
#include "panels/slave_pan.h"

#include <string>
#include <vector>

#include "core/data.h"
#include "core/save.h"
#include "core/to_int.h"
#include "formulas/frm.h"
#include "shell/dialog_win.h"
#include "shell/inter.h"
#include "shell/refusal_line.h"
#include "text/txt.h"

namespace {

// Texts of the release question.
constexpr int text_release = 24, text_release_info = 25;

// Where the unrest figures turn yellow, then red.
constexpr float liber_warn = 10, liber_bad = 20;
constexpr float bunt_warn = 7, bunt_bad = 15;

void Percent_3_color(engine::Text_label& txt, float number, float bad, float warn) {
    // The coloured figure is written first, because the percent sign is added to the text it
    // leaves in the label.
    Data::Numf_3_color(txt, number, bad, warn);
    txt.Set_text(txt.Text() + "%");
}

// The ground of a control that would refuse: greyed, as the game dims a panel.
void Look_able(const Data& d, engine::Image* im, bool able) {
    // An image the layout has not bound is skipped.
    if (im) im->Set_color(able ? engine::white : d.col_deact);
}

}  // namespace

Slave_pan::~Slave_pan() {
    Unpublish();
}

void Slave_pan::Awake() {
    Publish();
    // The controller wakes first; a tap can open the panel before the first
    // frame has started the scene, so the references are taken here.
    data = Data::S;
    save = data->save.get();
}

void Slave_pan::Release_shown() {
    // Static, so it finds the panel through S and must allow for there being none.
    if (!S || !Data::S) return;
    Data& d = *Data::S;
    const int32_t t = S->num;
    // The flag is set before Up_pan runs, which is what makes the release button disappear.
    d.save->slave_free[size_t(t)] = true;
    for (int l = 0; l < level_count; ++l) d.slave_quan(t, l) = 0;
    S->Up_pan();
    // Released slaves leave their posts at once.
    d.Fix_biz();
}

void Slave_pan::Open_pan() {
    slave_pan->Set_active(true);
    data->Play_touch();
    if (Inter::S) Inter::S->Stop_for_pan();
    Up_pan();
}

void Slave_pan::Close_pan() {
    slave_pan->Set_active(false);
    if (Inter::S) Inter::S->Resume_for_pan();
}

void Slave_pan::Switch(int32_t a) {
    // The dialog's Yes releases the type shown when it is pressed; switching
    // under an open question would release a type the title does not name.
    if (Release_asked()) {
        data->Play_error();
        return;
    }
    data->Play_touch();
    num = Sat_add(num, a);
    // A step past either end lands on the opposite end, whatever its size: from type 0, a = -1
    // gives -1 and so the last type.
    if (num >= int32_t(Txt::slave_title.size())) num = 0;
    else if (num < 0) num = int32_t(Txt::slave_title.size()) - 1;
    Up_pan();
}

void Slave_pan::Buy_barr() {
    // Read before the level rises, so the player pays the price that was shown and not that of the
    // level after.
    const int32_t price = Frm::Barr_price(num);
    if (save->money < price) {
        Refuse(*data, Refusal::money);
        return;
    }
    data->Play_build();
    int32_t& lvl = save->barracs_lvl[size_t(num)];
    lvl = Sat_add(lvl, 1);
    save->money = Sat_add(save->money, -price);
    Up_pan();
}

void Slave_pan::Change_level(std::vector<int32_t>& lvl, int32_t delta) {
    // A reference into the save's list, so training and food share this code. At level 3 a step of
    // -5 is refused and the level stays 3; at level 5 it is accepted and gives 0.
    int32_t& l = lvl[size_t(num)];
    // Any step that would end below 0 is refused, not only a step down from 0.
    if (delta < 0 && int64_t(l) + delta < 0) {
        Refuse(*data, Refusal::lowest);
        return;
    }
    data->Play_touch();
    l = Sat_add(l, delta);
    Up_pan();
}

void Slave_pan::Change_train(int32_t delta) { Change_level(save->train_lvl, delta); }

void Slave_pan::Change_food(int32_t delta) { Change_level(save->food_lvl, delta); }

void Slave_pan::Change_secur(bool plus) {
    const int32_t price = Frm::Secur_price(num);
    int32_t& g = save->secur[size_t(num)];
    if (plus) {
        if (save->money < price) {
            Refuse(*data, Refusal::money);
            return;
        }
        data->Play_money();
        save->money = Sat_add(save->money, -price);
        g = Sat_add(g, Frm::Secur_plus_quan(num));
    } else {
        data->Play_touch();
        // Dismisses a tenth, rounded down: 100 becomes 90 and 50 becomes 45. From 49 down all go
        // at once, since a tenth of fewer than 10 is 0 and the last guards would never leave. No
        // money comes back.
        g = g <= 49 ? 0 : g - g / 10;
    }
    Up_pan();
}

void Slave_pan::Give_freedom() {
    data->Dialog_win(Dialog_type::Release, Txt::wrd[text_release] + " " + Txt::slave_title[size_t(num)],
                     Txt::wrd[text_release_info]);
}

bool Slave_pan::Release_asked() const {
    // The open question is found by looking through the canvas's direct children, so no flag has
    // to be kept in step with the dialog. Without a controller or canvas there can be no question,
    // and the answer is false.
    if (!data || !data->canvas_for_inst) return false;
    for (auto& w : data->canvas_for_inst->Children())
        if (auto* d = w->Get<Dialog_win>(); d && d->type == Dialog_type::Release) return true;
    return false;
}

void Slave_pan::Up_pan() {
    const size_t t = size_t(num);
    title_txt->Set_text(Txt::slave_title[t]);
    barr_lvl_txt->Set_text(std::to_string(save->barracs_lvl[t]));
    barr_price_txt->Set_text(Data::Num(Frm::Barr_price(num)));
    train_lvl_txt->Set_text(std::to_string(save->train_lvl[t]));
    food_lvl_txt->Set_text(std::to_string(save->food_lvl[t]));
    secur_txt->Set_text(Data::Num(save->secur[t]));
    secur_price_txt->Set_text(Data::Num(Frm::Secur_price(num)));
    secur_plus_quan_txt->Set_text(Data::Num(Frm::Slave_all_type(num) / 100));

    const int32_t all = Frm::Slave_all_type(num);
    const int32_t most = Frm::Max_slave(num);
    slave_max_txt->Set_text(Data::Num(most));
    // Red once the barracks are full or overfull.
    slave_max_txt->Set_color(all < most ? colors::white : colors::red);
    money_txt->Set_text(Data::Num(save->money));
    slave_all_txt->Set_text(Data::Num(all));
    for (int i = 0; i < level_count; ++i) slave_quan_txt[size_t(i)]->Set_text(Data::Num(data->slave_quan(num, i)));
    slave_icon->Set_sprite(data->slave_icon_sprites[t]);
    slave_im->Set_sprite(data->slave_pic_sprites[t]);
    money_consum_txt->Set_text(Data::Num(Frm::Consum_all_to_slave_type(num)));
    slave_plus_lvl_txt->Set_text(Data::Numf(Frm::Train_exp(num)));

    const float liber = Frm::Liber_to_type(num);
    const float bunt = Frm::Slave_bunt(num);
    Percent_3_color(*liber_txt, liber, liber_bad, liber_warn);
    // The total unrest splits into runaways and revolt, so this share is the remainder: 18 in
    // total with a revolt figure of 6 leaves 12, which shows yellow. It uses the total's limits,
    // while revolt has lower ones of its own.
    Percent_3_color(*run_txt, liber - bunt, liber_bad, liber_warn);
    Percent_3_color(*bunt_txt, bunt, bunt_bad, bunt_warn);

    free_but_obj->Set_active(save->target == Goal::Liberator && !save->slave_free[t]);
    if (free_but_txt) free_but_txt->Set_text(Txt::wrd[text_release] + " " + Txt::slave_title[t]);

    // The same money tests as in Buy_barr and Change_secur, so a greyed control is one whose press
    // would be refused.
    Look_able(*data, barr_buy_im, save->money >= Frm::Barr_price(num));
    Look_able(*data, secur_hire_im, save->money >= Frm::Secur_price(num));
    // At level 0 any step down is refused by Change_level.
    Look_able(*data, train_minus_im, save->train_lvl[t] > 0);
    Look_able(*data, food_minus_im, save->food_lvl[t] > 0);
}
