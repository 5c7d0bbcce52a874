/*
 * Drives the game screen's header and the windows over it. Awake publishes the object and keeps
 * the controller and its save; Start picks a background and refreshes the header. Up_main_screen
 * works the figures out again from the save and the formulas, then updates the goal bar and the
 * tiles, so methods that follow a change in the estate end by calling it. Fights, results and
 * returns after an absence arrive as calls that fill a window.
 */
#include "shell/inter.h"

#include <algorithm>

#include "core/data.h"
#include "core/vocabulary.h"
#include "core/to_int.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/bunt_win.h"
#include "shell/estate_tiles.h"
#include "shell/rez_win.h"
#include "core/away.h"
#include "text/names.h"
#include "text/txt.h"

Inter::~Inter() {
    Unpublish();
    // Cleared only while it still points here, so a view set by another header is left alone.
    if (Data::S && Data::S->view == this) Data::S->view = nullptr;
}

void Inter::Awake() {
    Publish();
    // The controller wakes first, so the run exists by now; the clock's first
    // check, at the controller's start, already refreshes this header.
    data = Data::S;
    // A borrowed pointer: it holds only as long as data->save keeps the same object.
    save = data->save.get();
}

void Inter::Start() {
    if (fon_im && !data->fon_sprites.empty()) {
        // The bounds are the first and last index. An empty list would give 0 to -1, hence the
        // test above.
        int32_t i = engine::Sv().random->Range(0, int32_t(data->fon_sprites.size()) - 1);
        fon_im->Set_sprite(data->fon_sprites[size_t(i)]);
    }
    Up_main_screen();
}

void Inter::Up_main_screen() {
    money_txt->Set_text(Data::Num(save->money));
    money_txt->Set_color(save->money < 0 ? colors::red : colors::green);

    const int32_t g = Frm::Secur_all();
    const float b = Frm::Slave_bunt_middle();
    const int32_t n = Frm::Slave_all();
    // Each guard stands against ten rebels.
    const float r = b / 100 * float(n);
    const float guard_weight = 10 * float(g);
    secur_txt->Set_text(Data::Num(g));
    // Green needs a margin of 1.8. With 100 slaves at 30% there are 30 rebels: 6 guards weigh 60,
    // above 54, so green; 4 weigh 40, so yellow; 2 weigh 20, below 30, so red. With no rebels and
    // no guards neither test holds and it is yellow.
    secur_txt->Set_color(r * 1.8f < guard_weight ? colors::green : r > guard_weight ? colors::red : colors::yellow);

    // A share of the slaves: the formula's value passes 100 in a long run.
    Data::Numf_3_color(*bunt_txt, std::min(b, 100.0f), 12, 5);
    // The call above has written the number into the label, so the sign is added to the text found
    // there.
    bunt_txt->Set_text(bunt_txt->Text() + "%");
    Data::Numf_plus_minus_color(*profit_txt, float(Frm::Profit_all()));
    slaves_all_txt->Set_text(Data::Num(n));
    Up_goal();
    // The tiles under the header show figures of the same moment.
    if (Estate_tiles::S) Estate_tiles::S->Up();
}

void Inter::Up_goal() {
    if (!goal_txt) return;
    float share = 0;
    if (save->target == Goal::Liberator) {
        // The run is won at 100; a bribe may take the bar to 101.
        const float p = std::clamp(save->progress, 0.0f, 100.0f);
        goal_caption_txt->Set_text(Txt::own[Own_text::goal_abolition].Str());
        goal_txt->Set_text(Data::Numf(p) + "%/" + Data::Numf(100) + "%");
        share = p / 100;
    } else {
        const int32_t target = Frm::Target_money();
        goal_caption_txt->Set_text(Txt::own[Own_text::goal_wealth].Str());
        goal_txt->Set_text(Data::Num(save->money) + "/" + Data::Num(target));
        // Money 250 of 1000 fills a quarter. Debt is held at an empty bar, and a target of 0
        // counts as reached, which also avoids dividing by it.
        share = target > 0 ? std::clamp(float(save->money) / float(target), 0.0f, 1.0f) : 1.0f;
    }
    goal_txt->Set_color(save->money < 0 && save->target != Goal::Liberator ? colors::red : colors::white);
    // The bar's width is its right anchor, from 0 to 1. A redraw is asked for only when the share
    // has moved.
    if (goal_fill && goal_fill->rect.anchor_max.x != share) {
        goal_fill->rect.anchor_max.x = share;
        engine::Mark_dirty();
    }
}

void Inter::Menu() {
    data->Play_touch();
    data->Save_data();
    engine::Engine::S->Load_scene("Main");
}

void Inter::Speed(int) {}

void Inter::Stop_for_pan() {}

void Inter::Resume_for_pan() { Up_main_screen(); }

void Inter::Close_start_win() {
    data->Play_touch();
    start_win->Set_active(false);
    Up_main_screen();
}

namespace {
// Own texts of the away table.
constexpr int text_none = 31, text_suppressed = 32, text_successful = 33;
}  // namespace

void Inter::Show_away(const Away_report& r) {
    // Resets the colour to white each time, so the red and green below must be set after it. The
    // reset matters because Bonus_paid fills the same cells a second time.
    auto both = [&](Away_line line, const std::string& before, const std::string& after) {
        away_cells[line].before->Set_text(before);
        away_cells[line].after->Set_text(after);
        away_cells[line].after->Set_color(colors::white);
    };
    auto total = [&](Away_line line, int32_t n) { both(line, "", Data::Num(n)); };
    auto percent = [](float p) { return Data::Numf(p) + "%"; };
    both(money, Data::Num(r.before.money), Data::Num(r.after.money));
    away_cells[money].after->Set_color(r.after.money < 0 ? colors::red : colors::green);
    // Counts on the lines of the slave types following `workers` in Away_line, in type order.
    for (int t = 0; t < slave_type_count; ++t)
        both(Away_line(workers + t), Data::Num(r.before.slaves[size_t(t)]), Data::Num(r.after.slaves[size_t(t)]));
    both(guards, Data::Num(r.before.guards), Data::Num(r.after.guards));
    both(progress, percent(r.before.progress), percent(r.after.progress));
    total(escapes, r.escapes);
    total(promotions, r.promotions);
    total(months_in_debt, r.months_in_debt);
    if (r.months_in_debt > 0) away_cells[months_in_debt].after->Set_color(colors::red);
    const int outcome = r.rebellion == Away_report::Rebellion::none         ? text_none
                        : r.rebellion == Away_report::Rebellion::suppressed ? text_suppressed
                                                                            : text_successful;
    both(rebellion, "", Txt::own[size_t(outcome)].Str());
    if (r.rebellion == Away_report::Rebellion::suppressed) away_cells[rebellion].after->Set_color(colors::green);
    if (r.rebellion == Away_report::Rebellion::successful) away_cells[rebellion].after->Set_color(colors::red);
}

// The formula gets half the game minutes, rounded down: 61 gives 30.
void Inter::Date(int32_t game_minutes) { time_txt->Set_text(Frm::Int_to_time_date(game_minutes / 2)); }

void Inter::Income() { data->Play_money(); }

void Inter::Fight(const Fight_outcome& f) {
    bunt_win->Show(f);
    Up_main_screen();
}

void Inter::Debt_warning(int32_t months_left) {
    data->Info_win(Txt::wrd[Wrd_text::debts], Txt::wrd[Wrd_text::debts_info] + " " + std::to_string(months_left));
}

void Inter::Result(const Run_result& r) { rez_win->Show(r, data->diff_sprites); }

void Inter::Welcome_back(int32_t months, int32_t profit, const Away_report& r) {
    start_win->Set_active(true);
    Data::Numf_plus_minus_color(*start_win_profit, float(profit));
    start_win_time_real->Set_text(Txt::Fill_in(Txt::own[Own_text::away_for].View(), {Txt::wrd[Wrd_text::away].View(), std::to_string(months)}));
    // The game time of the months processed: a result may end the catch-up early.
    start_win_time_game->Set_text(Frm::Int_to_time(r.months * Clock::minutes_per_month / 2));
    // A loss or a zero profit gets no bonus offer.
    Offer_bonus(profit > 0);
    Show_away(r);
}

// Shows or hides the bonus button and moves the panel and the skip button to the matching layout.
// Without both of them only the bonus button changes.
void Inter::Offer_bonus(bool on) {
    start_win_x2_obj->Set_active(on);
    Start_win_fit& f = start_win_fit;
    if (!f.panel || !f.skip) return;
    f.panel->rect = on ? f.panel_with : f.panel_without;
    f.skip->rect = on ? f.skip_with : f.skip_without;
    engine::Mark_dirty();
}

void Inter::Bonus_paid(int32_t profit_shown, const Away_report& r) {
    // A gain still, so with its sign and colour as before the bonus.
    Data::Numf_plus_minus_color(*start_win_profit, float(profit_shown));
    Show_away(r);
    Offer_bonus(false);
    Up_main_screen();
}

// The bonus button's own active flag, set by Offer_bonus, is the record of the offer.
bool Inter::Bonus_on_offer() const { return start_win_x2_obj && start_win_x2_obj->Active_self(); }

void Inter::Estate_changed() { Up_main_screen(); }
