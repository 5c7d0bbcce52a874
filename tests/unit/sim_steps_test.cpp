// The world step's bounds, the managers and the repair, the fights of a
// rebellion and the end of a run on the controller alone; the windows that
// show them, and a catch-up's rebellion window, in the "Game" scene.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "core/data.h"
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

// Boots the whole scene for each test, for those that look at windows. The queued draws let a test
// decide what chance brings.
class Steps : public ::testing::Test, protected Game_doubles<Queued_random> {
protected:
    Steps() : Game_doubles(5) {}
    void SetUp() override { Start_run(Difficulty::Medium, Goal::Tyrant); }
    void TearDown() override { End_run(); }
    void Start_run(int diff, int goal, std::vector<bool> mods = {}) {
        eng.reset();
        // Removes the old run and the player's record before the boot, so that neither is carried
        // into the next case.
        prefs.Delete_all();
        Choose_run(diff, goal, mods);
        Boot();
        ASSERT_NE(d, nullptr);
        // Draws made while booting are forgotten, so the positions tests look up in this list
        // count from their own first step.
        random.asked.clear();
    }
    Save& S() { return *d->save; }
    // Owned slaves and placements are emptied together. Idle slaves are the owned less the placed,
    // so clearing the owned alone would leave a deficit that no test asked for.
    void Clear_grids() {
        d->slave_quan = Grid(slave_type_count, level_count);
        d->slave_to_build = Grid(build_count, level_count);
    }
};

// The months, the fights and the results on the controller alone: what
// they report.
class Outcomes : public ::testing::Test, protected Controller_doubles<Queued_random> {
protected:
    Outcomes() : Controller_doubles(5) {}
    void SetUp() override { Start_run(Difficulty::Medium, Goal::Tyrant); }
    void TearDown() override { End_run(); }
    void Start_run(int diff, int goal, std::vector<bool> mods = {}) {
        eng.reset();
        prefs.Delete_all();
        Game_doubles<Queued_random>::Choose_run(diff, goal, mods);
        // No scene is loaded; fights and results are recorded in shown, where the tests read them.
        Boot_controller();
        ASSERT_NE(d, nullptr);
        random.asked.clear();
    }
    Save& S() { return *d->save; }
    // Every draw of one world step answers its range's middle-free value v
    // (floats) or n (ints), clamped by the double to the range.
    void Script_world(float v, int32_t n) {
        // Forty answers are more than one step takes: the longest step measured here makes 29
        // draws, both kinds together.
        random.floats.assign(40, v);
        random.ints.assign(40, n);
    }
    void Clear_grids() {
        d->slave_quan = Grid(slave_type_count, level_count);
        d->slave_to_build = Grid(build_count, level_count);
    }
};

// A month's steps on the controller alone: their records, grids and draws.
class Month : public Outcomes {};

TEST_F(Month, prices_and_salaries_stay_in_their_bands) {
    struct Case { int32_t price; int32_t draw; bool chaos; int32_t chaos_draw; int32_t expected; };
    // The band of this price is 47 to 136. A draw inside it is added as it is, 100 - 3 = 97, and
    // under chaos a second draw comes on top, 100 + 3 + 6 = 109. A price already outside, such as
    // 45 or 140, is brought back to the nearer edge.
    for (Case c : {Case{136, 3, false, 0, 136}, {45, 0, false, 0, 47}, {47, 0, false, 0, 47},
                   {100, -3, false, 0, 97}, {100, 3, true, 6, 109}, {100, -3, true, -6, 91}, {140, 3, true, 6, 136}}) {
        Start_run(Difficulty::Medium, Goal::Tyrant, {c.chaos, false, false, false});
        d->slave_price(0, 0) = c.price;
        random.floats.assign(40, 0.0f);
        // The queue has to follow the order of use: each of the nine prices takes its normal draw
        // and then, under chaos, its second one. Two separate blocks would hand the values to the
        // wrong prices.
        for (int cell = 0; cell < 9; ++cell) {
            random.ints.push_back(c.draw);
            if (c.chaos) random.ints.push_back(c.chaos_draw);
        }
        // Both salaries start outside their bands and the float draws are 0, so the limits alone
        // move them: 17.2 down to 17 and 5 up to 20 / 1.7, about 11.76.
        S().employ_price[0] = 17.2f;
        S().employ_price[1] = 5.0f;
        d->Up_global_char();
        EXPECT_EQ(d->slave_price(0, 0), c.expected) << c.price << " " << c.draw << " chaos " << c.chaos;
        EXPECT_EQ(S().employ_price[0], 17.0f);
        EXPECT_EQ(S().employ_price[1], 20.0f / 1.7f);
        size_t int_draws = 0;
        for (auto& a : random.asked) int_draws += !a.is_float;
        EXPECT_EQ(int_draws, c.chaos ? 18u : 9u);
    }
}

TEST_F(Month, the_world_draws_in_its_written_order) {
    S().biz_rival.assign(build_count, 3.0f);
    S().liber_global = 5.1f;
    Script_world(-1000, 0);   // every float draw at its low end
    d->Up_global_char();
    // The sum follows the order of the step: one draw at position 0, nine at 1 to 9, five at 10 to
    // 14, nine prices at 15 to 23, the progress at 24 and three salaries at 25 to 27. A draw added
    // or moved in the step shifts the positions tested here.
    ASSERT_EQ(random.asked.size(), 1u + 9 + 5 + 9 + 1 + 3);
    EXPECT_EQ(random.asked[0].a, -0.2f);
    EXPECT_EQ(random.asked[0].b, 0.4f);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(random.asked[size_t(i)].b, 0.5f);
    EXPECT_FALSE(random.asked[15].is_float) << "the prices after the competition";
    EXPECT_EQ(random.asked[24].a, -0.3f) << "the Tyrant's progress";
    EXPECT_EQ(random.asked[24].b, 0.5f);
    EXPECT_EQ(random.asked[25].b, 0.3f) << "then the salaries";
    // From 5.1 the lowest draw would lead below 5, where the value is held.
    EXPECT_EQ(S().liber_global, 5.0f);
    for (float r : S().biz_rival) EXPECT_EQ(r, 5.0f) << "a start value of 3 is lifted to 5";
    // The draw of -0.3 must not take the progress below 0.
    EXPECT_EQ(S().progress, 0.0f);
}

TEST_F(Month, the_liberators_resistance_bands_and_released_types) {
    struct Case { float progress; bool resists; float low; };
    // At 50 there is no resistance, at 60 it draws from -0.1 to 0, and at 80 from -0.25 to 0.
    for (Case c : {Case{50, false, 0}, {60, true, -0.1f}, {80, true, -0.25f}}) {
        Start_run(Difficulty::Medium, Goal::Liberator);
        S().progress = c.progress;
        Script_world(0, 0);
        d->Up_global_char();
        const auto& p = random.asked[24];
        EXPECT_EQ(p.a, -0.5f);
        EXPECT_EQ(p.b, 0.3f);
        // Resistance is one draw more, placed right after the progress, so it takes position 25
        // and the salaries move back by one.
        EXPECT_EQ(random.asked.size(), c.resists ? 29u : 28u) << c.progress;
        if (c.resists) {
            EXPECT_EQ(random.asked[25].a, c.low);
            EXPECT_EQ(random.asked[25].b, 0.0f);
        }
    }
    Start_run(Difficulty::Medium, Goal::Liberator);
    S().progress = 10;
    S().slave_free = {true, false, true};
    Script_world(0, 0);
    d->Up_global_char();
    // The draw is 0 and a progress of 10 meets no resistance, so the released types alone move it:
    // 10 + 2 * 0.05. The float comparison allows for rounding in the sum.
    EXPECT_FLOAT_EQ(S().progress, 10.1f) << "two released types, +0.05 each on Medium";
}

TEST_F(Month, a_tyrant_with_policy_is_held_at_zero) {
    S().tech_lvl[Tech::Policy] = 200;
    // With draws of 0 only the policy level acts, and its pull is greater than 0.3, so the result
    // shows the floor and not a small remainder.
    S().progress = 0.3f;
    Script_world(0, 0);
    d->Up_global_char();
    EXPECT_EQ(S().progress, 0.0f);
}

TEST_F(Month, managers_fill_free_posts_lowest_level_first) {
    Clear_grids();
    S().biz_manag = true;
    // Two workers' businesses (Plantation and Mine) with 250 posts each.
    S().build_lvl.assign(build_count, 0);
    S().build_lvl[0] = 1;
    S().build_lvl[1] = 1;
    ASSERT_EQ(d->build_char(0, 0), Slave::Workers);
    ASSERT_EQ(d->build_char(1, 0), Slave::Workers);
    d->slave_quan(Slave::Workers, 0) = 300;
    // Posts are filled business by business: the first takes 250 of the 300 workers and the second
    // gets the 50 left.
    d->Manag();
    EXPECT_EQ(d->slave_to_build(0, 0), 250);
    EXPECT_EQ(d->slave_to_build(1, 0), 50);

    Clear_grids();
    S().build_lvl[1] = 0;
    d->slave_quan(Slave::Workers, 0) = 100;
    d->slave_quan(Slave::Workers, 1) = 100;
    // Workers already placed stay where they are. The 150 free posts take all 100 of level 0 and
    // then 50 of level 1, so the other 50 of level 1 stay idle.
    d->slave_to_build(0, 2) = 100;   // 150 posts left
    // Matches the placement above, so that level 2 starts with nobody idle and no deficit.
    d->slave_quan(Slave::Workers, 2) = 100;
    d->Manag();
    EXPECT_EQ(d->slave_to_build(0, 0), 100);
    EXPECT_EQ(d->slave_to_build(0, 1), 50);
    EXPECT_EQ(d->slave_to_build(1, 0), 0) << "a business at level 0 has no posts";

    S().ent_manag = true;
    S().ent_lvl.assign(enterprise_count, 0);
    S().ent_lvl[2] = 1;
    // The same rule for employees: the 150 of the lowest level go first, and 50 of the next fill
    // the enterprise's remaining posts.
    S().employ = {150, 100, 0};
    d->Manag();
    EXPECT_EQ(d->employ_to_ent(2, 0), 150);
    EXPECT_EQ(d->employ_to_ent(2, 1), 50);
}

TEST_F(Month, the_repair_refills_from_the_next_level) {
    Clear_grids();
    // 15 of 500 placed level-0 workers rose to level 1.
    d->slave_quan(Slave::Workers, 0) = 485;
    d->slave_quan(Slave::Workers, 1) = 15;
    // 500 are placed at level 0 but 485 are owned there, a deficit of 15. It is taken from the
    // first business, whose 15 empty posts go to the 15 idle workers of level 1, so its total
    // stays at 300.
    d->slave_to_build(0, 0) = 300;
    d->slave_to_build(1, 0) = 200;
    d->Fix_biz();
    EXPECT_EQ(d->slave_to_build(0, 0), 285);
    EXPECT_EQ(d->slave_to_build(0, 1), 15);
    EXPECT_EQ(d->slave_to_build(1, 0), 200);

    // A deficit beyond every placement of the level empties that level only.
    Clear_grids();
    // No level-0 worker is owned, so the deficit of 50 covers both placements. The five of level 1
    // are all placed already, which leaves nobody to refill from.
    d->slave_to_build(0, 0) = 30;
    d->slave_to_build(1, 0) = 20;
    d->slave_to_build(1, 1) = 5;
    d->slave_quan(Slave::Workers, 1) = 5;
    d->Fix_biz();
    EXPECT_EQ(d->slave_to_build(0, 0), 0);
    EXPECT_EQ(d->slave_to_build(1, 0), 0);
    EXPECT_EQ(d->slave_to_build(1, 1), 5);
    // Exactly 0 and not negative: the repair removed as many placements as were missing.
    EXPECT_EQ(Frm::Idle_slave(Slave::Workers, 0), 0);
}

TEST(Bunt_fight, exchanges_stop_at_seventy_percent_or_the_last_guard) {
    struct Case { int32_t rebels, guards, killed, lost; };
    // 60 rebels give up at 42 dead, which is 70 percent. The losses are counted in whole
    // exchanges, so 95 guards can show 100 lost; capping that to the guards present is left to the
    // caller. With one side at 0 no exchange takes place.
    for (Case c : {Case{60, 5, 42, 0}, {500, 20, 200, 20}, {2000, 100, 1000, 100}, {500, 0, 0, 0},
                   {0, 10, 0, 0}, {2000, 95, 1000, 100}}) {
        Bunt_fight f = Fight_out(c.rebels, c.guards);
        EXPECT_EQ(f.killed_rebels, c.killed) << c.rebels << " against " << c.guards;
        EXPECT_EQ(f.killed_guards, c.lost) << c.rebels << " against " << c.guards;
    }
    std::vector<int32_t> secur = {10, 10, 10};
    // The arguments are the guards in all and the guards lost. Each type loses its share, 10 * 15
    // / 30 = 5. In the second call 12 of 10 are lost, so the shares exceed what is there and stop
    // at 0.
    Lose_guards(secur, 30, 15);
    EXPECT_EQ(secur, (std::vector<int32_t>{5, 5, 5}));
    secur = {3, 0, 7};
    Lose_guards(secur, 10, 12);
    EXPECT_EQ(secur, (std::vector<int32_t>{0, 0, 0})) << "an overshoot stops at 0";
}

TEST_F(Outcomes, rebels_without_guards_win_and_halve_every_count) {
    Clear_grids();
    d->slave_quan(Slave::Workers, 0) = 7;
    d->slave_quan(Slave::Gladiators, 2) = 100;
    S().secur.assign(slave_type_count, 0);
    // False means the rebels won.
    EXPECT_FALSE(d->Bunt());
    // The loss is half rounded down, 3 of 7, so a small group keeps the odd slave.
    EXPECT_EQ(d->slave_quan(Slave::Workers, 0), 4);
    EXPECT_EQ(d->slave_quan(Slave::Gladiators, 2), 50);
    ASSERT_EQ(shown.fights.size(), 1u);
    EXPECT_FALSE(shown.fights[0].held);
    EXPECT_EQ(shown.fights[0].guards_lost, 0);
}

TEST_F(Outcomes, guards_that_hold_calm_the_slaves_and_show_their_true_losses) {
    Clear_grids();
    d->slave_quan(Slave::Gladiators, 0) = 2000;
    S().liber_global = 20000;
    S().secur = {0, 95, 0};
    // One draw per slave type, in type order. The huge value is cut to the top of its range, so
    // the Gladiators join in full and the other two types send nobody.
    random.floats = {0.0f, 1e9f, 0.0f};   // every would-be escapee joins
    d->Bunt();
    ASSERT_EQ(shown.fights.size(), 1u);
    EXPECT_EQ(shown.fights[0].rebels, 2000);
    // The fight itself counts 100 for these numbers, as the table of fights above shows, so this
    // tests the cap.
    EXPECT_EQ(shown.fights[0].guards_lost, 95) << "at most the guards there were";
    EXPECT_EQ(S().secur[1], 0);
    EXPECT_GE(d->slave_quan(Slave::Gladiators, 0), 0);

    // 60 rebels (every worker: the desire is far above 100 %) against 5
    // guards: exchanges of one rebel kill no guard, so the guards hold.
    Clear_grids();
    d->slave_quan(Slave::Workers, 0) = 60;
    S().liber_global = 20000;
    S().secur = {5, 0, 0};
    // Set to 0 so that the whole rise of 12 after a held rebellion can be seen.
    S().terror = 0;
    // The full draw now comes first, as the Workers are the first type.
    random.floats = {1e9f, 0.0f, 0.0f};
    EXPECT_TRUE(d->Bunt());
    // The list keeps the earlier fight, so the new one is at index 1.
    ASSERT_EQ(shown.fights.size(), 2u);
    EXPECT_EQ(shown.fights[1].rebels, 60);
    EXPECT_EQ(shown.fights[1].killed_rebels, 42);
    EXPECT_EQ(shown.fights[1].guards_lost, 0);
    EXPECT_TRUE(shown.fights[1].held);
    EXPECT_EQ(S().terror, 12);
    EXPECT_EQ(S().secur[0], 5);
    EXPECT_EQ(d->slave_quan(Slave::Workers, 0), 18);
}

TEST_F(Outcomes, the_losses_shown_are_the_slaves_and_guards_removed) {
    // Each level and each type gives up a rounded-down part of the fight's dead.
    struct Case { std::array<int32_t, level_count> workers; std::vector<int32_t> secur; int32_t killed, lost; };
    // Of 60 rebels 42 fall, and the levels lose 7 * 42 / 60 = 4, again 4, and 46 * 42 / 60 = 32,
    // together 40. In the second case 11 of 21 guards fall, 7 * 11 / 21 = 3 from each type,
    // together 9. The report must give these sums, not the 42 and the 11.
    for (const Case& c : {Case{{7, 7, 46}, {5, 0, 0}, 40, 0},   // 42 fall in the fight
                          Case{{143, 0, 0}, {7, 7, 7}, 110, 9}}) {   // 11 guards fall
        Clear_grids();
        for (int l = 0; l < level_count; ++l) d->slave_quan(Slave::Workers, l) = c.workers[size_t(l)];
        S().liber_global = 20000;   // every worker rises
        S().secur = c.secur;
        S().terror = 0;
        random.floats = {1e9f, 0.0f, 0.0f};
        shown.fights.clear();
        // Taken before the fight, so that the reported losses are compared with what really left
        // the estate and not just with fixed numbers.
        const int32_t slaves = Frm::Slave_all(), guards = Frm::Secur_all();
        EXPECT_TRUE(d->Bunt());
        ASSERT_EQ(shown.fights.size(), 1u);
        const Fight_outcome& f = shown.fights[0];
        EXPECT_EQ(f.killed_rebels, slaves - Frm::Slave_all()) << c.workers[2];
        EXPECT_EQ(f.guards_lost, guards - Frm::Secur_all()) << c.workers[2];
        EXPECT_EQ(f.killed_rebels, c.killed);
        EXPECT_EQ(f.guards_lost, c.lost);
    }
}

TEST_F(Outcomes, targets_prizes_and_outcomes) {
    struct Case { int diff; int goal; std::vector<bool> mods; int32_t money; float progress; bool done; bool win;
                  int32_t prize; int info; };
    const std::vector<bool> none(4, false);
    // The pair of sums around 120000008 fixes the exact target on this difficulty. The third
    // modifier doubles the prize of 60 and the second cuts it to 6. A progress of 100 is victory
    // for a Liberator but defeat for a Tyrant, who still gets 5. In the last case both ends are
    // reached at once, and the money counts first.
    for (const Case& c : std::vector<Case>{
             {2, 0, none, 120000007, 0, false, false, 0, -1},
             {2, 0, none, 120000008, 0, true, true, 60, 9},
             {2, 0, {false, false, true, false}, 120000008, 0, true, true, 120, 9},
             {2, 0, {false, true, false, false}, 120000008, 0, true, true, 6, 9},
             {3, 0, {false, false, false, true}, 100000000, 0, true, true, 7, 9},
             {1, 1, none, 0, 99.99f, false, false, 0, -1},
             {1, 1, none, 0, 100, true, true, 50, 10},
             {1, 0, none, 1000, 100, true, false, 5, 12},
             {2, 0, none, 120000008, 100, true, true, 60, 9}}) {
        Start_run(c.diff, c.goal, c.mods);
        // The prize is measured as a difference, so the diamonds a player starts with do not
        // matter.
        const int32_t diamonds = d->m_save->prem_val;
        S().money = c.money;
        S().progress = c.progress;
        d->Exam_rezult();
        EXPECT_EQ(S().rez_done, c.done) << c.diff << " " << c.goal << " " << c.money;
        // A run still going has no result or prize to look at.
        if (!c.done) continue;
        EXPECT_EQ(d->m_save->prem_val - diamonds, c.prize);
        ASSERT_EQ(shown.results.size(), 1u);
        const Run_result& r = shown.results[0];
        EXPECT_EQ(r.win, c.win);
        EXPECT_EQ(r.prize, c.prize);
        EXPECT_EQ(r.difficulty, c.diff);
        // The window's text: 9 a tyrant's victory, 10 a liberator's, 12 a tyrant's defeat.
        EXPECT_EQ(r.goal == Goal::Liberator ? 10 : c.win ? 9 : 12, c.info);
        EXPECT_FALSE(r.bankrupt);
        EXPECT_FALSE(prefs.Has("Save")) << "gone without pressing the menu button";
    }
}

TEST_F(Outcomes, a_run_ends_once_and_an_odd_difficulty_reads_as_medium) {
    S().diff_num = 7;
    S().time_minutes = 720;
    const int32_t diamonds = d->m_save->prem_val;
    d->Rezult(false);
    // The second call must do nothing: the 5 diamonds below are the defeat's alone, with no
    // victory prize added.
    d->Rezult(true);
    EXPECT_EQ(d->m_save->prem_val - diamonds, 5);
    ASSERT_EQ(shown.results.size(), 1u) << "a run ends once";
    EXPECT_FALSE(shown.results[0].win);
    EXPECT_EQ(shown.results[0].difficulty, Difficulty::Medium);
    EXPECT_EQ(shown.results[0].time_minutes, 720);
    EXPECT_FALSE(prefs.Has("Save"));
}

// The windows draw what the controller reports, and the result window leads
// to the menu.
TEST_F(Steps, the_windows_show_a_reported_fight_and_result) {
    Bunt_win& b = *Inter::S->bunt_win;
    // The fields are the rebels, the guards, the dead rebels, the guards lost and whether the
    // guards held. Counts in the thousands are shown shortened, so 1400 becomes 1.4K.
    b.Show(Fight_outcome{2000, 95, 1400, 95, false});
    EXPECT_TRUE(b.bunt_win->Active_self());
    EXPECT_EQ(b.bunt_quan->Text(), "2K");
    EXPECT_EQ(b.secur_quan->Text(), "95");
    EXPECT_EQ(b.bunt_dead->Text(), "1.4K");
    EXPECT_EQ(b.secur_dead->Text(), "95");
    EXPECT_EQ(b.rez_title->Text(), Txt::wrd[6].Str());
    EXPECT_EQ(b.rez_title->Col(), colors::red);
    EXPECT_EQ(b.rez_info->Text(), Txt::wrd[7].Str());
    // The same window is shown again, so each text and the colour must replace those of the defeat
    // before it.
    b.Show(Fight_outcome{60, 5, 42, 0, true});
    EXPECT_EQ(b.bunt_quan->Text(), "60");
    EXPECT_EQ(b.bunt_dead->Text(), "42");
    EXPECT_EQ(b.secur_dead->Text(), "0");
    EXPECT_EQ(b.rez_title->Text(), Txt::wrd[4].Str());
    EXPECT_EQ(b.rez_title->Col(), colors::green);
    EXPECT_EQ(b.rez_info->Text(), Txt::wrd[5].Str());

    Rez_win_proxy& w = *Inter::S->rez_win;
    struct Case { bool win; int goal; bool bankrupt; const char* title; std::string info; };
    for (const Case& c : {Case{true, Goal::Tyrant, false, "win", Txt::wrd[9].Str()},
                          {true, Goal::Liberator, false, "win", Txt::wrd[10].Str()},
                          {false, Goal::Tyrant, false, "lose", Txt::wrd[12].Str()},
                          {false, Goal::Liberator, false, "lose", ""},
                          {false, Goal::Liberator, true, "lose", Txt::wrd[40].Str()}}) {
        // One window serves all the cases. The Liberator's plain defeat expects an empty text,
        // which fails if the line of the previous case is left standing.
        w.Show(Run_result{c.win, 720, Difficulty::Medium, c.goal, 60, c.bankrupt}, d->diff_sprites);
        EXPECT_TRUE(w.rez_win->Active_self());
        EXPECT_EQ(w.title->Text(), c.win ? Txt::wrd[8].Str() : Txt::wrd[11].Str()) << c.title;
        EXPECT_EQ(w.title->Col(), c.win ? colors::green : colors::red);
        EXPECT_EQ(w.info->Text(), c.info) << c.goal << c.bankrupt;
        EXPECT_EQ(w.diff_txt->Text(), Txt::diff_title[1].Str());
        EXPECT_EQ(w.diff_im->Sprite(), "diff_1");
        // 720 minutes are 12 months of 30 days, so 360 days: 334 for eleven months and 26 more.
        EXPECT_EQ(w.time->Text(), "0y. 11m. 26d.") << "the run's game time in days";
        EXPECT_EQ(w.priz->Text(), "60");
    }
}

TEST_F(Steps, the_result_window_leads_to_the_menu) {
    d->Rezult(false);
    // Ending the run has already removed the record. Putting one back shows that the menu button
    // deletes it as well, while the player's own record stays.
    prefs.Set_string("Save", "stale");
    Inter::S->rez_win->Menu();
    // One frame of zero length gives the change of scene a chance to happen before the name is
    // read.
    eng->Frame(0);
    EXPECT_FALSE(prefs.Has("Save"));
    EXPECT_TRUE(prefs.Has("Save_main"));
    EXPECT_EQ(eng->Scene_name(), "Main");
}

// No guards, every gladiator placed, and the rebels win early in a long
// absence: the placements then exceed what is owned for the months left.
// In the scene, as it checks the rebellion window is open.
TEST_F(Steps, over_placement_within_a_catch_up_never_drives_counts_negative) {
    Clear_grids();
    // With no guards the rebels are sure to win, and their victory halves the counts.
    S().secur.assign(slave_type_count, 0);
    for (int b = 0; b < build_count; ++b)
        if (d->build_char(b, 0) == Slave::Gladiators) {
            S().build_lvl[size_t(b)] = 4;
            d->slave_to_build(b, 0) = 1000;
            // Owned and placed are equal at first, so halving the owned leaves about twice as many
            // placed as exist.
            d->slave_quan(Slave::Gladiators, 0) += 1000;
        }
    S().liber_global = 300;
    random.floats.clear();
    for (int month = 0; month < 2; ++month) {
        // A month's step makes 19 float draws, its 28 draws less the nine whole-number prices, and
        // the 20th float is the rebellion's roll. The empty entries leave the step's draws to the
        // double's own answer.
        for (int i = 0; i < 19; ++i) random.floats.push_back(std::nullopt);
        random.floats.push_back(month == 0 ? 100.0f : 0.0f);   // the roll fires in month 2
    }
    // The longest catch-up is 24 months. The rebellion falls in the second, so 22 more are played
    // with too many placed.
    clock.Advance(24 * 3600);
    d->Up_char_to_time();
    EXPECT_TRUE(Inter::S->bunt_win->bunt_win->Active_self());
    for (int t = 0; t < slave_type_count; ++t) {
        for (int l = 0; l < level_count; ++l) {
            EXPECT_GE(d->slave_quan(t, l), 0);
            // Negative here would mean more placed than owned, so this shows that the repair ran
            // after the last month.
            EXPECT_GE(Frm::Idle_slave(t, l), 0) << "repaired at the end";
        }
        EXPECT_GE(Frm::Work_happy_middle(t), 0.0f);
        EXPECT_GE(S().secur[size_t(t)], 0);
    }
    // Escapes worked out from a negative idle count could themselves turn negative, which would
    // add slaves instead of removing them.
    EXPECT_GE(S().prev_run, 0);
}

}  // namespace
