// The away report and the run's history: what a catch-up gathers, what it
// stores beside the run, and the history view's scales.

#include <gtest/gtest.h>

#include <string>

#include "core/data.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "panels/hist_pan.h"
#include "scenes/scenes.h"
#include "shell/inter.h"
#include "core/away.h"
#include "shell/rez_win.h"
#include "support/game_run.h"
#include "text/txt.h"

namespace {

// Advances a fake clock, lets Data catch up on the elapsed time, and checks that the results agree
// wherever they are kept. The live records, the away report, the window's cells and the committed
// history rows are compared with one another, so most expected values come from the run itself. A
// catch-up turns one real hour into one game month and stops at 24, which is why three days give
// 24 rows. Start() must have booted a game before Away() is called, and figures to compare have to
// be taken before the clock moves. The last test checks the chart scale on its own, without a
// game.
constexpr int64_t day = 86400;

class Away_history : public ::testing::Test, protected Game_doubles<Queued_random> {
protected:
    Away_history() : Game_doubles(11) {}
    void SetUp() override { Start(); }
    // The engine goes first, then the notices: they are static in Data, so they outlive the engine
    // and could otherwise reach the next test.
    void TearDown() override {
        eng.reset();
        Data::notices.clear();
    }
    // Difficulty and goal are static and are set before Boot(), so the run it starts can use them.
    // The function returns void because ASSERT_NE needs that. Tests also call it midway to begin
    // again with a new engine.
    void Start() {
        eng.reset();
        Data::diff_num = Difficulty::Medium;
        Data::target = Goal::Tyrant;
        Boot();
        ASSERT_NE(d, nullptr);
    }
    // A busy estate: every type owned, guards, rebels enough that a rebellion may come.
    void Busy_estate() {
        Save& s = *d->save;
        d->slave_quan(Slave::Workers, 0) = 900;
        d->slave_quan(Slave::Gladiators, 1) = 300;
        d->slave_quan(Slave::Pleasure, 2) = 150;
        s.secur[0] = 20;
        s.train_lvl[0] = 4;
        s.money = 200000;   // no debt ends the run inside the catch-up
    }
    // Moving the clock changes nothing by itself; Up_char_to_time() then plays the months that
    // have passed. Seconds are real time, so 2 * 3600 gives two months.
    void Away(int64_t seconds) {
        clock.Advance(seconds);
        d->Up_char_to_time();
    }
    // Adds up the live save in the shape the report uses: slaves per type over all levels, guards
    // over all entries of secur. Busy_estate() puts 300 gladiators at level 1, and they count
    // under their type whatever their level.
    Estate_figures Records() {
        Estate_figures f;
        f.money = d->save->money;
        for (int t = 0; t < slave_type_count; ++t)
            for (int l = 0; l < level_count; ++l) f.slaves[size_t(t)] += d->slave_quan(t, l);
        for (int32_t g : d->save->secur) f.guards += g;
        f.progress = d->save->progress;
        return f;
    }
    // Reads what has been committed, not what is still pending. A row that cannot be parsed fails
    // the test and is left out, so the row counts checked by the callers drop as well.
    std::vector<History_row> Committed() {
        std::vector<History_row> out;
        for (const auto& r : prefs.Committed_rows()) {
            auto h = Read_history_row(r);
            EXPECT_TRUE(h) << r.text;
            if (h) out.push_back(*h);
        }
        return out;
    }
};

TEST_F(Away_history, the_away_table_shows_the_records_before_and_after_the_catch_up) {
    Busy_estate();
    const Estate_figures before = Records();
    const int32_t game_time = d->m_save->game_time;
    Away(3 * day);
    const Estate_figures after = Records();
    const std::vector<History_row> rows = Committed();
    // Three days are 72 hours, but one catch-up plays no more than 24 months.
    ASSERT_EQ(rows.size(), 24u);

    const Away_report& r = d->away;
    EXPECT_EQ(r.before, before);
    EXPECT_EQ(r.after, after);
    EXPECT_EQ(r.months, d->m_save->game_time - game_time);
    int32_t escapes = 0, promotions = 0, debt = 0, rebellions = 0;
    for (const History_row& h : rows) {
        escapes += h.escapes;
        promotions += h.promotions;
        // The comparison adds 1 for a month that closed with money below zero and 0 otherwise, so
        // a month ending at exactly 0 is not in debt.
        debt += h.figures.money < 0;
        rebellions += h.rebellion;
    }
    EXPECT_EQ(r.escapes, escapes);
    EXPECT_GT(r.escapes, 0) << "the fixture lets slaves escape";
    EXPECT_EQ(r.promotions, promotions);
    EXPECT_GT(r.promotions, 0);
    EXPECT_EQ(r.months_in_debt, debt);
    EXPECT_LE(rebellions, 1) << "one rebellion a catch-up at most";
    // The report holds an outcome and the rows hold a flag, so this ties the two together: an
    // outcome other than none needs exactly one flagged month.
    EXPECT_EQ(r.rebellion != Away_report::Rebellion::none, rebellions == 1);

    // The window's cells say the same as the records.
    const Inter& in = *Inter::S;
    // Gives the before and after texts of one line of the table. Lines about events are checked by
    // their second cell alone.
    auto cell = [&](Inter::Away_line l) { return std::pair{in.away_cells[l].before->Text(), in.away_cells[l].after->Text()}; };
    EXPECT_EQ(cell(Inter::money), std::pair(Data::Num(before.money), Data::Num(after.money)));
    // The slave lines are reached as workers + t, so the lines in Inter::Away_line must stay in
    // the same order as the slave types.
    for (int t = 0; t < slave_type_count; ++t)
        EXPECT_EQ(cell(Inter::Away_line(Inter::workers + t)),
                  std::pair(Data::Num(before.slaves[size_t(t)]), Data::Num(after.slaves[size_t(t)])))
            << "type " << t;
    EXPECT_EQ(cell(Inter::guards), std::pair(Data::Num(before.guards), Data::Num(after.guards)));
    EXPECT_EQ(cell(Inter::progress), std::pair(Data::Numf(before.progress) + "%", Data::Numf(after.progress) + "%"));
    EXPECT_EQ(cell(Inter::escapes).second, Data::Num(escapes));
    EXPECT_EQ(cell(Inter::promotions).second, Data::Num(promotions));
    EXPECT_EQ(cell(Inter::months_in_debt).second, Data::Num(debt));
    const int outcome = r.rebellion == Away_report::Rebellion::none ? 31 : r.rebellion == Away_report::Rebellion::suppressed ? 32 : 33;
    EXPECT_EQ(cell(Inter::rebellion).second, Txt::own[size_t(outcome)].Str());
}

TEST_F(Away_history, a_24_month_catch_up_stores_24_rows_in_the_run_s_commit) {
    Busy_estate();
    // Booting may already have committed, so the count is taken here and the test looks at the
    // difference.
    const int commits = prefs.commits;
    Away(3 * day);
    EXPECT_EQ(prefs.commits, commits + 1) << "the rows and the run land in one commit";
    EXPECT_FALSE(prefs.Pending());
    const std::vector<History_row> rows = Committed();
    ASSERT_EQ(rows.size(), 24u);
    int64_t balance = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Months are numbered from 1, so row 0 is month 1 and row 23 is month 24.
        EXPECT_EQ(rows[i].month, int32_t(i) + 1);
        balance += rows[i].balance;
    }
    EXPECT_EQ(balance, d->profit_money) << "the months' balances add up to the period's income";
    EXPECT_EQ(rows.back().figures, Records());
    // A month is 60 game minutes, so after 24 months the save stands at 1440.
    EXPECT_EQ(rows.back().month * 60, d->save->time_minutes);

    // A second catch-up goes on from the month after.
    Away(2 * 3600);
    ASSERT_EQ(Committed().size(), 26u);
    EXPECT_EQ(Committed().back().month, 26);
}

TEST_F(Away_history, the_store_keeps_the_newest_600_months) {
    // Each pass adds 24 months, 624 in total, which is 24 more than the store keeps. The oldest
    // row left is 624 - 600 + 1 = month 25.
    for (int i = 0; i < 26; ++i) {
        d->save->money = 1000000;   // no bankruptcy ends the run
        Away(3 * day);
    }
    const std::vector<History_row> rows = Committed();
    ASSERT_EQ(rows.size(), size_t(History::keep));
    EXPECT_EQ(rows.front().month, 26 * 24 - History::keep + 1);
    EXPECT_EQ(rows.back().month, 26 * 24);
}

TEST_F(Away_history, the_history_goes_with_the_run) {
    struct Case {
        const char* how;
        void (*end)(Data&);
    };
    for (Case c : {Case{"lost", [](Data& d) { d.Rezult(false); }},
                   {"result window to the menu", [](Data&) { Inter::S->rez_win->Menu(); }},
                   {"a new run", [](Data& d) { d.New_game(); }}}) {
        // The store is emptied before each case, so the 24 rows asserted below come from this
        // case's own catch-up.
        prefs.Delete_all();
        prefs.Commit();
        Start();
        Away(3 * day);
        ASSERT_EQ(prefs.Committed_rows().size(), 24u) << c.how;
        c.end(*d);
        // Committed_rows() does not show pending changes, so a removal that is still waiting has
        // to be committed before the check.
        prefs.Commit();
        EXPECT_TRUE(prefs.Committed_rows().empty()) << c.how;
    }
    // A finished run, kept in memory only, stores no more months.
    prefs.Delete_all();
    prefs.Commit();
    Start();
    d->Rezult(true);
    Away(3 * day);
    EXPECT_TRUE(prefs.Committed_rows().empty());
}

TEST_F(Away_history, a_stored_row_reads_back_and_a_foreign_one_is_left_out) {
    History_row r;
    r.month = 7;
    // Awkward values on purpose: a debt, the largest int32_t and a float that must come back bit
    // for bit, since the rows are compared for equality.
    r.figures = {-12, {3, 0, 2147483647}, 5, 0.67499995f};
    r.balance = -300;
    r.rebels = 13.333333f;
    r.escapes = 2;
    r.promotions = 15;
    r.rebellion = true;
    EXPECT_EQ(Read_history_row({7, History_text(r)}), r);
    // Each text breaks the format in its own way: empty, an array, missing fields, money that is
    // not whole, and two slave counts instead of three.
    for (const char* bad : {"", "[]", "{\"money\":1}", "{\"money\":1.5,\"balance\":0,\"slaves\":[0,0,0],\"guards\":0,"
                            "\"rebels\":0,\"escapes\":0,\"promotions\":0,\"progress\":0,\"rebellion\":false}",
                            "{\"money\":1,\"balance\":0,\"slaves\":[0,0],\"guards\":0,"
                            "\"rebels\":0,\"escapes\":0,\"promotions\":0,\"progress\":0,\"rebellion\":false}"})
        EXPECT_FALSE(Read_history_row({1, bad})) << bad;
}

TEST_F(Away_history, the_history_view_draws_the_stored_months) {
    Hist_pan& h = *Hist_pan::S;
    // Opened before a month has been stored, the view must show its empty notice in place of the
    // charts.
    h.Open_pan();
    EXPECT_TRUE(h.empty_obj->Active_self());
    EXPECT_FALSE(h.charts_obj->Active_self());
    h.Close_pan();
    d->save->money = 1000000;
    Away(3 * day);
    // The panel was closed before the catch-up and is opened again here, so the new rows are
    // picked up on opening.
    h.Open_pan();
    EXPECT_FALSE(h.empty_obj->Active_self());
    const std::vector<History_row> rows = Committed();
    const engine::Chart& money = *h.charts[Hist_pan::money].chart;
    ASSERT_EQ(money.Values().size(), rows.size());
    EXPECT_EQ(money.Values().back(), float(rows.back().figures.money));
    EXPECT_EQ(h.charts[Hist_pan::money].latest->Text(), Data::Num(rows.back().figures.money));
    EXPECT_EQ(h.charts[Hist_pan::rebels].latest->Text(), Data::Numf(rows.back().rebels) + "%");
    EXPECT_EQ(h.charts[Hist_pan::money].dates[0]->Text(), "1600.01.31");
    // The last date is that of the newest month: 24 months of 30 days, so 720.
    EXPECT_EQ(h.charts[Hist_pan::money].dates[2]->Text(), Frm::Int_to_time_date(24 * 30));
}

TEST(Chart_scale, holds_every_value_on_round_levels) {
    struct Case {
        const char* what;
        std::vector<float> values;
        float low, mid, high;
    };
    // The expected steps are 1, 2 or 5 times a power of ten, with the middle halfway between the
    // ends. Values from -350 to 120 need a step of 500, giving -500, 0 and 500; a flat line gets
    // one step on either side.
    for (const Case& c : {Case{"flat", {5, 5, 5}, 4, 5, 6},
                          Case{"flat at zero", {0, 0}, -1, 0, 1},
                          Case{"flat and large", {15000, 15000}, 10000, 15000, 20000},
                          Case{"rising", {0, 12, 40, 97}, 0, 50, 100},
                          Case{"rising by fractions", {0.5f, 1.25f, 3.9f}, 0, 2, 4},
                          Case{"negative to positive", {-350, -20, 120}, -500, 0, 500},
                          Case{"all negative", {-1900, -900, -11}, -2000, -1000, 0},
                          Case{"one month", {2359845}, 2000000, 2500000, 3000000}}) {
        const Chart_scale s = Scale_for(c.values);
        EXPECT_FLOAT_EQ(s.low, c.low) << c.what;
        EXPECT_FLOAT_EQ(s.levels[1], c.mid) << c.what;
        EXPECT_FLOAT_EQ(s.high, c.high) << c.what;
        for (float v : c.values) {
            EXPECT_LE(s.low, v) << c.what;
            EXPECT_GE(s.high, v) << c.what;
        }
        EXPECT_EQ(s.rules, std::vector<float>(s.levels.begin(), s.levels.end())) << c.what;
    }
}

}  // namespace
