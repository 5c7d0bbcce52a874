/*
 * Fills the summary panel and carries out its bribe. Awake caches the controller and its run,
 * which the panel's operations dereference without a check, so it must come first. Opening
 * computes the monthly figures once, dresses the progress bar for the run's goal and ends in
 * Up_pan, which redraws only what a bribe changes. A bribe writes money and progress into the
 * shared run, redraws through Up_pan and then hands over to the controller's Exam_rezult.
 */
#include "panels/summ_pan.h"

#include <algorithm>

#include "core/data.h"
#include "core/vocabulary.h"
#include "formulas/frm.h"
#include "shell/inter.h"
#include "shell/refusal_line.h"
#include "text/txt.h"

namespace {

// What the goal asks, the bribe's direction, the bar's colour.
constexpr int text_tyrant_goal = 30, text_tyrant_bribe = 31, text_liberator_goal = 32, text_liberator_bribe = 33;

}  // namespace

Summ_pan::~Summ_pan() {
    Unpublish();
}

void Summ_pan::Awake() {
    Publish();
    // The controller wakes first, so the run exists by now.
    data = Data::S;
    // A borrowed pointer: the controller keeps ownership, so this is good only while that same run
    // object lives.
    save = data->save.get();
}

void Summ_pan::Open_pan() {
    data->Play_touch();
    summ_pan->Set_active(true);
    // Paired with Resume_for_pan in Close_pan; both calls are skipped when no Inter is published.
    if (Inter::S) Inter::S->Stop_for_pan();

    // Widening the first term makes the whole left-to-right sum 64-bit: three terms of
    // 1,000,000,000 give 3,000,000,000, past the 32-bit limit of 2,147,483,647.
    const int64_t upkeep = int64_t(Frm::Consum_all_to_slave_type(Slave::Workers)) +
                           Frm::Consum_all_to_slave_type(Slave::Gladiators) +
                           Frm::Consum_all_to_slave_type(Slave::Pleasure);
    slave_consum_txt->Set_text(Data::Num(double(upkeep)));
    slave_profit_txt->Set_text(Data::Num(Frm::Biz_profit_all()));
    employ_consum_txt->Set_text(Data::Num(Frm::Employ_consum_all()));
    employ_profit_txt->Set_text(Data::Num(Frm::Ent_profit_all()));
    other_consum_txt->Set_text(Data::Num(Frm::Other_consum()));
    Data::Numf_plus_minus_color(*all_profit_txt, float(Frm::Profit_all()));
    liber_txt->Set_text(Data::Numf(save->liber_global) + "%");
    const int64_t training = int64_t(Frm::Train_consum(Slave::Workers)) + Frm::Train_consum(Slave::Gladiators) +
                             Frm::Train_consum(Slave::Pleasure);
    train_price_txt->Set_text(Data::Num(double(training)));
    run_txt->Set_text(Data::Num(save->prev_run));
    lvl_1_txt->Set_text("+" + Data::Num(save->prev_train_1));
    lvl_2_txt->Set_text("+" + Data::Num(save->prev_train_2));
    // A chance: the formula's value passes 100 in a long run.
    bunt_txt->Set_text(Data::Numf(std::min(Frm::Slave_bunt_middle() / 12, 100.0f)) + "%");

    const bool tyrant = save->target == Goal::Tyrant;
    progres_time_info_txt->Set_text(Txt::wrd[size_t(tyrant ? text_tyrant_goal : text_liberator_goal)]);
    progres_pay_info_txt->Set_text(Txt::wrd[size_t(tyrant ? text_tyrant_bribe : text_liberator_bribe)]);
    const engine::Color bar = tyrant ? colors::red : colors::green;
    progres_bar_im->Set_color(bar);
    progres_slider->fill = bar;
    progres_txt->Set_color(bar);
    if (tyrant)
        progres_money_txt->Set_text(Data::Num(save->money) + "/" + Data::Num(Frm::Target_money()));
    // For the other goal the label was not filled above, so its object must be hidden or it would
    // show leftover text.
    progres_money_obj->Set_active(tyrant);

    Up_pan();
}

void Summ_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    progres_txt->Set_text(Data::Numf(save->progress) + "%");
    progres_pay_price_txt->Set_text(Data::Num(Frm::Progress_pay_price()));
    progres_slider->Set_value(save->progress);
    // The button is optional. The tint only mirrors Can_pay; Pay_progres makes the test again for
    // itself.
    if (progres_pay_but) data->Panel_act_col(*progres_pay_but, Can_pay());
}

// Money equal to the price is enough. A Tyrant run lowers progress, so at 0 there is nothing left
// to buy.
bool Summ_pan::Can_pay() const {
    if (save->money < Frm::Progress_pay_price()) return false;
    return !(save->target == Goal::Tyrant && save->progress <= 0);
}

// Reads the price once, before money or progress changes, so the test, the reason given and the
// charge all use one figure.
void Summ_pan::Pay_progres() {
    const int32_t price = Frm::Progress_pay_price();
    if (save->money < price || (save->target == Goal::Tyrant && save->progress <= 0)) {
        // When both conditions fail, the lack of money is the reason reported.
        Refuse(*data, save->money < price ? Refusal::money : Refusal::progress_zero);
        return;
    }
    data->Play_money();
    save->money -= price;
    save->progress = save->progress + (save->target == Goal::Tyrant ? -1.0f : 1.0f);
    // Progress can be fractional, so a whole point may overshoot: 0.5 less 1 gives -0.5, which is
    // brought back to 0.
    save->progress = std::clamp(save->progress, 0.0f, progress_top);
    Up_pan();
    // Comes last, so the result is examined with the price paid and the progress already clamped.
    data->Exam_rezult();
}

void Summ_pan::Close_pan() {
    data->Play_touch();
    summ_pan->Set_active(false);
    if (Inter::S) Inter::S->Resume_for_pan();
}
