// The clock, the monthly steps, rebellion and the end of a run on a manual
// clock and queued draws: the months' figures on the controller alone, what
// the screens show and play in the real "Game" scene.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/data.h"
#include "core/records.h"
#include "core/time_text.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "scenes/scenes.h"
#include "shell/inter.h"
#include "shell/bunt_win.h"
#include "sim/rebellion.h"
#include "shell/rez_win.h"
#include "support/controller_run.h"
#include "support/game_run.h"
#include "text/txt.h"

namespace {

constexpr int64_t hour = 3600;

// Reads the record from the preferences, so a test can tell what was stored from what is held in
// memory. It uses EXPECT because a fatal assertion cannot stand in a function that returns a
// value.
Save Read_back_save(const Memory_prefs& prefs) {
    Save s;
    std::string why;
    EXPECT_TRUE(Read_record(prefs.Get_string("Save"), s, why, [](bool, int) { return 10.0f; })) << why;
    return s;
}

class Sim : public ::testing::Test, protected Game_doubles<Queued_random> {
protected:
    Sim() : Game_doubles(3) {}
    void SetUp() override { Start_run(Difficulty::Medium, Goal::Tyrant); }
    void TearDown() override { End_run(); }
    // The old engine is dropped before the next run is chosen and booted. A fatal assertion here
    // leaves just this function, so a test that calls it in its body goes on after a failure.
    void Start_run(int diff, int goal, std::vector<bool> mods = {}) {
        eng.reset();
        Choose_run(diff, goal, mods);
        Boot();
        ASSERT_NE(d, nullptr);
        // The scene object is fetched again after each boot, as the pointer from an earlier run
        // would refer to a scene that is gone.
        inter = Inter::S;
        ASSERT_NE(inter, nullptr);
    }
    // Moves the clock and then makes the one check that turns the elapsed time into months. Moving
    // the clock alone changes nothing in the run.
    void Away(int64_t seconds) {
        clock.Advance(seconds);
        d->Up_char_to_time();
    }
    Save& S() { return *d->save; }
    size_t Sounds(const std::string& prefix) {
        size_t n = 0;
        // rfind with position 0 matches at the start of the name only, so this counts sounds by
        // prefix.
        for (auto& c : audio.played) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    std::string Top_window_text() {
        // The last child is the window drawn on top. The result is empty when that window has no
        // info text, so a comparison fails instead of reading a null object.
        auto& kids = d->canvas_for_inst->Children();
        engine::Object* info = kids.back()->Find("panel/info");
        return info ? info->text()->Text() : "";
    }

    Inter* inter = nullptr;
};

// The controller alone, for the tests that check only the months' figures.
class Months : public ::testing::Test, protected Controller_doubles<Queued_random> {
protected:
    Months() : Controller_doubles(3) {}
    void SetUp() override { Start_run(Difficulty::Medium, Goal::Tyrant); }
    void TearDown() override { End_run(); }
    void Start_run(int diff, int goal) {
        eng.reset();
        Game_doubles<Queued_random>::Choose_run(diff, goal);
        Boot_controller();
        ASSERT_NE(d, nullptr);
    }
    void Away(int64_t seconds) {
        clock.Advance(seconds);
        d->Up_char_to_time();
    }
    Save& S() { return *d->save; }
};

TEST_F(Months, time_conversions_match_the_calendar) {
    struct Date { int32_t days; const char* date; const char* span; };
    // The two texts count differently. The date follows the real calendar, where 1600 is a leap
    // year, so day 59 is 29 February; the span uses a 365-day year with a 28-day February, so 59
    // days are already two months. Day 366 is therefore 1 January 1601 as a date but one year and
    // one day as a span.
    for (Date c : {Date{0, "1600.01.01", "0y. 0m. 0d."}, {30, "1600.01.31", "0y. 0m. 30d."},
                   {31, "1600.02.01", "0y. 1m. 0d."}, {45, "1600.02.15", "0y. 1m. 14d."},
                   {59, "1600.02.29", "0y. 2m. 0d."}, {60, "1600.03.01", "0y. 2m. 1d."},
                   {360, "1600.12.26", "0y. 11m. 26d."}, {366, "1601.01.01", "1y. 0m. 1d."},
                   {720, "1601.12.21", "1y. 11m. 21d."}}) {
        EXPECT_EQ(Frm::Int_to_time_date(c.days), c.date) << c.days;
        EXPECT_EQ(Frm::Int_to_time(c.days), c.span) << c.days;
    }
    EXPECT_EQ(Frm::Date_int(7), "07");
    EXPECT_EQ(Frm::Date_int(9), "09");
    EXPECT_EQ(Frm::Date_int(10), "10");
    struct Span { int64_t seconds; int32_t minutes; };
    // Whole minutes are counted, rounded down, with a floor of 0 for a clock gone back and a cap
    // of 1440, one day. The cap is what limits a single catch-up to 24 months.
    for (Span c : {Span{-7200, 0}, {0, 0}, {59, 0}, {3599, 59}, {3600, 60}, {86399, 1439}, {86400, 1440},
                   {3 * 86400, 1440}})
        EXPECT_EQ(Frm::Time_to_int(c.seconds), c.minutes) << c.seconds;
}

TEST_F(Sim, whole_hours_make_months_and_the_rest_is_dropped) {
    struct Case { int64_t away; int32_t months; const char* real; const char* game; };
    // One real hour is one month of 30 days. Three days of absence are cut to 24 hours, so 24
    // months or 720 days: 365 for the year and 355 more, which is 11 months and 21 days.
    for (Case c : {Case{59 * 60, 0, "", ""}, {hour, 1, "You were absent: 1h.", "0y. 0m. 30d."},
                   {90 * 60, 1, "You were absent: 1h.", "0y. 0m. 30d."},
                   {3 * 86400, 24, "You were absent: 24h.", "1y. 11m. 21d."}}) {
        // Without this the next case would find the record of the case before it.
        prefs.Delete_all();
        Start_run(Difficulty::Medium, Goal::Tyrant);
        const std::string stored = prefs.Get_string("Save");
        const std::string before = S().last_time;
        Away(c.away);
        EXPECT_EQ(d->m_save->game_time, c.months) << c.away;
        // The run's own time counts 60 minutes for each month played, not the real minutes away.
        EXPECT_EQ(S().time_minutes, c.months * 60);
        EXPECT_EQ(inter->start_win->Active_self(), c.months > 0);
        if (c.months == 0) {
            EXPECT_EQ(S().last_time, before) << "the minutes keep accumulating";
            EXPECT_EQ(prefs.Get_string("Save"), stored) << "nothing is stored";
            EXPECT_EQ(inter->time_txt->Text(), "1600.01.30") << "the date moves: 59 minutes are 29 days";
            continue;
        }
        EXPECT_EQ(inter->start_win_time_real->Text(), c.real);
        EXPECT_EQ(inter->start_win_time_game->Text(), c.game);
        EXPECT_EQ(S().last_time, Format_local_time(clock.now)) << "leftover minutes are lost";
        EXPECT_EQ(Read_back_save(prefs).last_time, S().last_time);
        // After 90 minutes the part beyond the hour is 30 minutes, which gives day 15 and the date
        // 1600.01.16; the month just earned is not in that date yet.
        EXPECT_EQ(inter->time_txt->Text(), Frm::Int_to_time_date(int32_t(c.away / 60 % 60) / 2))
            << "the date lags the catch-up by one check";
    }
}

TEST_F(Months, a_daylight_saving_change_neither_grants_nor_steals_an_hour) {
    // 01:30 +01:00, then one real hour later the clocks read 03:30 +02:00.
    clock.now = {1774744200, 3600};
    S().last_time = Format_local_time(clock.now);
    // The clock holds seconds in universal time and the local offset beside them. The local
    // reading jumps by two hours here, but the seconds differ by 3600, so one month is due.
    clock.now = {1774744200 + hour, 7200};
    d->Up_char_to_time();
    EXPECT_EQ(d->m_save->game_time, 1);
    EXPECT_EQ(S().last_time, "2026-03-29T03:30:00+02:00");
    // And back in autumn: 02:30 +02:00, one hour on 02:30 +01:00.
    clock.now = {1792891800, 7200};
    // The last visit is rewritten before the check, so the months between spring and autumn do not
    // count as an absence.
    S().last_time = Format_local_time(clock.now);
    clock.now = {1792891800 + hour, 3600};
    d->Up_char_to_time();
    // The total is 2 because the spring month is still in it. Local time reads 02:30 both before
    // and after, so a comparison of local readings would have found no time at all.
    EXPECT_EQ(d->m_save->game_time, 2);
}

// A last visit later than now (the clock went back, or was far ahead once)
// would freeze the run until the wall clock passed it: the run's clock starts
// again from now instead, with no month earned or lost.
TEST_F(Months, a_clock_gone_back_starts_the_run_again_from_now) {
    struct Case { const char* what; int64_t back; bool told; };
    // The limit lies between 60 and 61 seconds: a step back of up to a minute is ignored, a longer
    // one restarts the clock and tells the player.
    for (Case c : {Case{"a year", 365 * 86400, true}, {"five hours", 5 * hour, true}, {"61 seconds", 61, true},
                   {"a minute", 60, false}, {"30 seconds", 30, false}}) {
        SCOPED_TRACE(c.what);
        prefs.Delete_all();
        Start_run(Difficulty::Medium, Goal::Tyrant);
        S().money = 4321;
        const std::string first_visit = S().last_time;
        // The notices belong to the class and not to one run, so what the boot or an earlier case
        // left there must go before counting.
        Data::notices.clear();
        Away(-c.back);
        EXPECT_EQ(d->m_save->game_time, 0);
        EXPECT_EQ(S().money, 4321) << "nothing lost";
        if (c.told) {
            ASSERT_EQ(Data::notices.size(), 1u);
            EXPECT_EQ(Data::notices[0], Txt::own[60].Str());
            EXPECT_EQ(S().last_time, Format_local_time(clock.now));
            EXPECT_EQ(Read_back_save(prefs).last_time, S().last_time) << "stored";
        } else {
            EXPECT_TRUE(Data::notices.empty());
            EXPECT_EQ(S().last_time, first_visit) << "a small step back keeps the visit";
        }
        // An hour after now (a told case) or after the first visit, one month.
        Away(c.told ? hour : c.back + hour);
        // In the untold cases the clock first has to make up the step back: after a minute back,
        // 3660 seconds land exactly one hour past the first visit.
        EXPECT_EQ(d->m_save->game_time, 1);
        EXPECT_EQ(Data::notices.size(), c.told ? 1u : 0u) << "told once";
    }
}

TEST_F(Months, an_unreadable_last_time_keeps_the_run_and_restarts_the_clock) {
    S().money = 4321;
    // The day-first form cannot be read as a stored time, so there is no earlier moment to measure
    // the absence from.
    S().last_time = "22/12/2026 20:00";
    Data::notices.clear();
    Away(5 * hour);
    EXPECT_EQ(d->m_save->game_time, 0) << "no month for an absence that cannot be measured";
    EXPECT_EQ(S().money, 4321);
    EXPECT_EQ(S().last_time, Format_local_time(clock.now));
    EXPECT_EQ(Read_back_save(prefs).last_time, S().last_time) << "stored";
    ASSERT_EQ(Data::notices.size(), 1u);
    EXPECT_EQ(Data::notices[0], Txt::own[6].Str());
    Away(hour);
    EXPECT_EQ(d->m_save->game_time, 1);
    EXPECT_EQ(Data::notices.size(), 1u) << "told once";
}

TEST_F(Sim, the_first_month_of_a_medium_run) {
    // 500 idle workers, no business: only their food and training are paid.
    const int32_t balance = Frm::Profit_all();
    EXPECT_EQ(balance, -2700);
    Away(hour);
    EXPECT_EQ(S().prev_train_1, 15);
    EXPECT_EQ(S().prev_train_2, 0);
    EXPECT_EQ(d->slave_quan(Slave::Workers, 1), 15);
    // Escaped workers and the 15 who rose in training both leave level 0, so the two are
    // subtracted from the starting 500.
    EXPECT_EQ(d->slave_quan(Slave::Workers, 0), 500 - S().prev_run - 15);
    EXPECT_EQ(d->profit_money, balance);
    EXPECT_EQ(S().money, 15000 + balance);
    // One sound for the catch-up, not one for each change of money.
    EXPECT_EQ(Sounds("money_"), 1u);
}

TEST_F(Sim, the_debt_countdown_warns_at_the_last_month) {
    // A debt this deep cannot be earned back within the month, so the countdown must fall by one
    // from its full 24.
    S().money = -1000000;
    Away(hour);
    EXPECT_EQ(S().mount_for_bankrot, 23);
    EXPECT_EQ(Top_window_text(), Txt::wrd[38] + " 23");
    // Enough to clear any debt, yet below the sum at which a Medium Tyrant wins, so the run goes
    // on and the countdown can be seen to reset.
    S().money = 100000000 - 1;
    Away(hour);
    EXPECT_EQ(S().mount_for_bankrot, 24) << "money back at 0 or more resets the countdown";
}

// The month the countdown reaches 0 is the run's last: the catch-up stops
// there, the countdown shown is 0, and the result window is above the
// warning; later checks add no month to the ended run.
TEST_F(Sim, a_bankruptcy_ends_the_catch_up_in_its_month) {
    struct Case { int32_t countdown; int64_t away; int32_t months; };
    // In the first case 21 of the 24 hours are left unplayed. The last starts with a countdown
    // already at 0: one month is still played, and the countdown is expected at 0 rather than -1.
    for (Case c : {Case{3, 24 * hour, 3}, {3, 3 * hour, 3}, {1, 5 * hour, 1}, {0, 2 * hour, 1}}) {
        SCOPED_TRACE("countdown " + std::to_string(c.countdown) + ", " + std::to_string(c.away / hour) + " h");
        prefs.Delete_all();
        Start_run(Difficulty::Medium, Goal::Liberator);
        S().money = -1000000;
        S().mount_for_bankrot = c.countdown;
        // Counted before the absence, so that windows left by the boot do not enter into the
        // number of new ones.
        const size_t windows = d->canvas_for_inst->Children().size();
        Away(c.away);
        EXPECT_TRUE(S().rez_done);
        EXPECT_EQ(d->m_save->game_time, c.months);
        EXPECT_EQ(S().time_minutes, c.months * 60);
        EXPECT_EQ(d->away.months, c.months);
        EXPECT_EQ(inter->start_win_time_game->Text(), Frm::Int_to_time(c.months * 30));
        EXPECT_EQ(Inter::S->rez_win->time->Text(), Frm::Int_to_time(c.months * 30)) << "the run lasted the months it played";
        EXPECT_EQ(d->History().size(), 0u) << "the ended run's months go with it";
        EXPECT_EQ(S().mount_for_bankrot, 0);
        EXPECT_EQ(Inter::S->rez_win->info->Text(), Txt::wrd[40]);
        EXPECT_FALSE(prefs.Has("Save"));
        // This is a reference to the live list, so the size checked after the second absence
        // includes a window added by then.
        auto& kids = d->canvas_for_inst->Children();
        ASSERT_EQ(kids.size(), windows + 1) << "one warning, for the last month";
        EXPECT_EQ(kids.back().get(), Inter::S->rez_win->rez_win->Parent()) << "the result window is on top";
        EXPECT_TRUE(Inter::S->rez_win->rez_win->Active_in_tree());
        // The warning is one below the top, since the result window has been raised above it.
        engine::Object* warning = kids[kids.size() - 2]->Find("panel/info");
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->text()->Text(), Txt::wrd[38] + " 0");

        const int32_t money = S().money;
        Away(24 * hour);
        EXPECT_EQ(d->m_save->game_time, c.months) << "no month after the result";
        EXPECT_EQ(S().money, money);
        EXPECT_EQ(kids.size(), windows + 1);
    }
}

TEST_F(Months, a_long_catch_up_recovers_before_the_countdown_runs_out) {
    // A strong estate whose income pays the debt off within the absence.
    for (int b = 0; b < 3; ++b) {
        // The estate is set by hand: the 1500 workers owned below equal the three placements of
        // 500, so nobody is placed who is not owned.
        S().build_lvl[size_t(b)] = 2;
        d->slave_to_build(b, 0) = 0;
    }
    d->slave_quan(Slave::Workers, 0) = 1500;
    d->slave_to_build(0, 0) = 500;
    d->slave_to_build(1, 0) = 500;
    d->slave_to_build(2, 0) = 500;
    const int32_t p = Frm::Profit_all();
    ASSERT_GT(p, 1000);
    // The debt is one and a half months of income. With a steady income of 2000 the money goes
    // from -3000 to -1000, then 1000 and 3000, so the countdown falls from 2 to 1 and is reset
    // before it can reach 0.
    S().money = -p * 3 / 2;
    S().mount_for_bankrot = 2;   // one month in debt to 1, then paid off
    Away(3 * hour);
    EXPECT_FALSE(S().rez_done);
    EXPECT_EQ(d->m_save->game_time, 3);
    EXPECT_GE(S().money, 0);
    EXPECT_EQ(S().mount_for_bankrot, 24);
}

TEST_F(Sim, one_rebellion_per_catch_up) {
    S().liber_global = 20000;   // the rebels' share makes every roll succeed
    // The monthly roll draws from 0 to 100, so a share of at least 100 after the division fires
    // whatever is drawn. Without this the count of one below could be luck.
    ASSERT_GE(Frm::Slave_bunt_middle() / 12, 100.0f);
    Away(3 * 86400);
    EXPECT_EQ(d->m_save->game_time, 24);
    // All 24 months would fire, but a catch-up holds one rebellion at most.
    EXPECT_EQ(Sounds("bunt_"), 1u);
    EXPECT_TRUE(Inter::S->bunt_win->bunt_win->Active_self());
    Away(hour);
    EXPECT_EQ(Sounds("bunt_"), 2u) << "the next catch-up rolls again";
}

// The roll succeeds when the draw is not above the share, both ends included. A share of 0
// therefore still fires on a draw of exactly 0, and a draw of 100 meets a share of 100.
TEST_F(Months, a_rebel_share_of_zero_fires_only_on_a_draw_of_zero) {
    random.floats = {0.0f};
    EXPECT_TRUE(Data::Random(0));
    random.floats = {1e-6f};
    EXPECT_FALSE(Data::Random(0));
    random.floats = {100.0f};
    EXPECT_TRUE(Data::Random(100));
    EXPECT_FALSE(random.asked.empty());
    // The double records each range it was asked for, which shows that the draw spans 0 to 100
    // whatever the share.
    EXPECT_EQ(random.asked.back().a, 0.0f);
    EXPECT_EQ(random.asked.back().b, 100.0f);
}

TEST_F(Sim, the_bonus_is_half_the_income_and_offered_only_for_a_gain) {
    Away(hour);
    const Inter::Away_cells& money = inter->away_cells[Inter::money];
    const std::string before = money.before->Text();
    // Copied before the bonus is paid, as the expected sums below start from the closing money of
    // the report.
    const int32_t after = d->away.after.money;
    ASSERT_EQ(money.after->Text(), Data::Num(after));
    // Half of 101 is rounded down to 50, so the money rises by 50 and the window shows 151.
    d->profit_money = 101;   // as if the month had gained
    S().money = after;
    inter->start_win_x2_obj->Set_active(true);
    d->X2_profit();
    EXPECT_EQ(S().money, after + 50);
    EXPECT_EQ(inter->start_win_profit->Text(), "+151") << "still a gain, with its sign";
    EXPECT_EQ(inter->start_win_profit->Col(), colors::green);
    EXPECT_EQ(money.after->Text(), Data::Num(after + 50)) << "the report's closing money includes the bonus";
    EXPECT_EQ(money.before->Text(), before);
    EXPECT_FALSE(inter->start_win_x2_obj->Active_self());
    // The bonus goes to the money and the window, while the month's own profit keeps its value.
    EXPECT_EQ(d->profit_money, 101);

    Away(hour);   // a new run loses money in its first month
    ASSERT_LE(d->profit_money, 0);
    EXPECT_FALSE(inter->start_win_x2_obj->Active_self());
    EXPECT_EQ(inter->start_win_profit->Col(), colors::red);
}

TEST_F(Sim, money_and_the_prize_saturate) {
    d->profit_money = INT_MAX;
    // Just 5 remain below the limit, so adding half the profit would overflow an int. The shown
    // profit, one and a half times INT_MAX, has to stop at the limit too.
    S().money = INT_MAX - 5;
    d->X2_profit();
    EXPECT_EQ(S().money, INT_MAX);
    EXPECT_EQ(inter->start_win_profit->Text(), Data::Numf_plus_minus(float(INT_MAX)));

    S().money = INT_MIN + 10;
    // A full countdown keeps this month of debt from ending the run before the money is checked.
    S().mount_for_bankrot = 24;
    Away(hour);
    EXPECT_EQ(S().money, INT_MIN) << "a debt stops at the limit";

    Start_run(Difficulty::Easy, Goal::Tyrant);
    // One below the limit, so a prize of more than 1 diamond would overflow without the cap.
    d->m_save->prem_val = INT_MAX - 1;
    d->Rezult(true);
    EXPECT_EQ(d->m_save->prem_val, INT_MAX);
}

}  // namespace
