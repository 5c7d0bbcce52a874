// The game clock: one real hour is one game month, whether the game is open
// or not. Each check compares the wall clock with the end of the last
// catch-up and runs the months owed, at most 24.

#include <algorithm>
#include <cassert>
#include <string>

#include "core/data.h"
#include "core/backup_keeping.h"
#include "core/time_text.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "text/txt.h"
#include "text/names.h"

namespace {
constexpr int text_unreadable_last_time = 6, text_clock_went_back = 60;
}  // namespace

engine::Routine Data::Up_time() {
    for (;;) {
        Up_char_to_time();
        co_await engine::Wait_seconds{Clock::check_seconds};
    }
}

void Data::Up_char_to_time() {
    assert(save);
    // A run with its result is over: no month is added to it.
    if (save->rez_done) return;
    const engine::Local_time now = engine::Sv().clock->Now();
    const std::optional<engine::Local_time> last = Parse_local_time(save->last_time);
    // An absence that cannot be measured, or a last visit later than now (the
    // clock went back), counts for nothing: the run is kept as it is and its
    // clock starts again from now, so no month is earned or lost.
    const bool went_back = last && last->unix_seconds - now.unix_seconds > Clock::back_seconds;
    if (!last || went_back) {
        Screens().Date(save->time_minutes);
        save->last_time = Format_local_time(now);
        notices.push_back(Txt::own[went_back ? text_clock_went_back : text_unreadable_last_time].Str());
        Save_data();
        return;
    }
    // Both moments are absolute, so a change of time zone or of daylight-saving
    // time in between neither grants nor steals an hour.
    const int32_t m = Frm::Time_to_int(now.unix_seconds - last->unix_seconds);
    const int32_t months = m / Clock::minutes_per_month;

    // The date is written before time_minutes grows, so the header lags a
    // catch-up by one check.
    Screens().Date(Sat_add(save->time_minutes, m % Clock::minutes_per_month));
    if (months < 1) return;

    away = {};
    away.before = Figures();
    away.first_month = save->time_minutes / Clock::minutes_per_month + 1;
    profit_money = 0;
    bool rebelled = false;
    // Time grows month by month: a run that ends part way has lasted only
    // the months it played.
    for (int32_t i = 0; i < months; ++i) {
        save->time_minutes = Sat_add(save->time_minutes, Clock::minutes_per_month);
        if (!Up_month(i == months - 1, rebelled)) break;
    }

    Fix_biz();
    Exam_rezult();

    Screens().Welcome_back(months, profit_money, away);

    // Minutes beyond the last whole hour are not carried over.
    save->last_time = Format_local_time(now);
    Keep_backup_generation();   // the state before this catch-up
    Save_data();
    Screens().Estate_changed();
}

bool Data::Up_month(bool last, bool& rebelled) {
    Up_pl_char();
    Up_global_char();
    Manag();
    save->terror = Sat_add(save->terror, -1);
    m_save->game_time = Sat_add(m_save->game_time, 1);
    // The share is taken every month for the history; the roll only until
    // the catch-up's one rebellion.
    const float rebels = Frm::Slave_bunt_middle();
    bool rose = false;
    if (!rebelled && Random(rebels / 12)) {
        away.rebellion = Bunt() ? Away_report::Rebellion::suppressed : Away_report::Rebellion::successful;
        rebelled = rose = true;
    }
    Record_month(rebels, rose);
    if (save->money >= 0) {
        save->mount_for_bankrot = New_run::months_to_bankruptcy;
        return true;
    }
    // The countdown stops at 0: that month is the run's last, so a long
    // absence never runs on past a bankruptcy.
    save->mount_for_bankrot = std::max(Sat_add(save->mount_for_bankrot, -1), 0);
    const bool bankrupt = save->mount_for_bankrot == 0;
    // Only the last month of a catch-up warns.
    if (!last && !bankrupt) return true;
    Screens().Debt_warning(save->mount_for_bankrot);
    if (!bankrupt) return true;
    Rezult(false);
    return false;
}

Estate_figures Data::Figures() const {
    Estate_figures f;
    f.money = save->money;
    for (int t = 0; t < slave_type_count; ++t) f.slaves[size_t(t)] = Frm::Slave_all_type(t);
    f.guards = Frm::Secur_all();
    f.progress = save->progress;
    return f;
}

void Data::Record_month(float rebels, bool rebellion) {
    History_row row;
    row.month = Sat_add(away.first_month, away.months);
    row.figures = Figures();
    row.balance = month_profit;
    row.rebels = rebels;
    row.escapes = save->prev_run;
    row.promotions = Sat_add(save->prev_train_1, save->prev_train_2);
    row.rebellion = rebellion;

    // The report's closing figures are the last month's row: nothing is counted twice.
    away.after = row.figures;
    away.months = Sat_add(away.months, 1);
    away.escapes = Sat_add(away.escapes, row.escapes);
    away.promotions = Sat_add(away.promotions, row.promotions);
    if (save->money < 0) away.months_in_debt = Sat_add(away.months_in_debt, 1);
    // A finished run is no longer stored, nor is its history.
    if (!save->rez_done) engine::Sv().prefs->Append_row(row.month, History_text(row), History::keep);
}

std::vector<History_row> Data::History() const {
    std::vector<History_row> out;
    for (const engine::Prefs::Row& r : engine::Sv().prefs->Rows())
        if (std::optional<History_row> h = Read_history_row(r)) out.push_back(*h);
    return out;
}

bool Data::Skip_time(int32_t minutes) {
    if (!save || save->rez_done) return false;
    const engine::Local_time now = engine::Sv().clock->Now();
    // From the earlier of the two, so months already owed since the last
    // visit stay owed.
    engine::Local_time from = now;
    if (auto last = Parse_local_time(save->last_time); last && last->unix_seconds < now.unix_seconds) from = *last;
    from.unix_seconds -= int64_t(minutes) * 60;
    save->last_time = Format_local_time(from);
    Save_data();
    return true;
}

void Data::X2_profit() {
    const int32_t half = profit_money / 2;
    save->money = Sat_add(save->money, half);
    // The report's closing money is what the player holds once it is paid.
    away.after.money = Sat_add(away.after.money, half);
    Screens().Bonus_paid(Sat_add(profit_money, half), away);
}
