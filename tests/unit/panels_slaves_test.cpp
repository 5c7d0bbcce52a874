// The slaves panel, the slave market and the release dialog in the real
// "Game" scene, pressed as a player would: records, grids, label texts and
// colours, and the sounds each press plays.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/back_key.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "panels/slave_pan.h"
#include "panels/trade_pan.h"
#include "scenes/scenes.h"
#include "shell/dialog_win.h"
#include "shell/inter.h"
#include "support/game_run.h"
#include "text/txt.h"

namespace {

// Fixture that boots a complete game for a test and then drives the two panels through their
// objects. SetUp starts a Medium run with the Tyrant goal; a test that needs another difficulty or
// goal calls Start_run again, which replaces the engine. Pointers taken from the scene before such
// a call, including sp and tp, must not be used after it, which is why Start_run reads both again.
class Panels : public ::testing::Test, protected Game_doubles<Queued_random> {
protected:
    Panels() : Game_doubles(5) {}
    void SetUp() override { Start_run(Difficulty::Medium, Goal::Tyrant); }
    void TearDown() override {
        eng.reset();
        Data::mods.reset();
    }
    // The engine goes before the stored preferences are replaced, so nothing of an earlier run is
    // carried into the new one. An ASSERT that fails here leaves only this function: called from a
    // test body, the test goes on unless it checks for fatal failures itself.
    void Start_run(int diff, int goal) {
        eng.reset();
        prefs = Memory_prefs();
        Choose_run(diff, goal);
        Boot();
        ASSERT_NE(d, nullptr);
        sp = Slave_pan::S;
        tp = Trade_pan::S;
        ASSERT_TRUE(sp && tp);
        // Sounds played while booting are dropped, so Last_sound reports only what the test's own
        // presses caused.
        audio.played.clear();
    }
    Save& S() { return *d->save; }
    engine::Object* Find(const std::string& path) { return eng->Root()->Find(path); }
    // Throws instead of using ASSERT, because gtest's fatal assertions need a function returning
    // void and this one returns a reference. The message carries the path, so a renamed object is
    // easy to trace.
    engine::Text_label& Text(const std::string& path) {
        engine::Object* o = Find(path);
        if (!o || !o->text()) throw std::runtime_error("no label at " + path);
        return *o->text();
    }
    // Taps a button as the window would: only a shown, interactable one.
    void Tap(const std::string& path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->Active_in_tree()) << path;
        ASSERT_TRUE(o->button()->Click()) << path;
        // One frame runs after the click, so the checks that follow see the scene after an update
        // and not midway through a press.
        eng->Frame(0);
    }
    // The kind of the last sound played: "touch", "error", "money", "build".
    std::string Last_sound() {
        if (audio.played.empty()) return "";
        const std::string& c = audio.played.back();
        // Cuts the clip name at its first underscore, so numbered variants of a sound compare
        // equal. A name without an underscore comes back whole, since substr accepts npos as a
        // length. Only the newest entry counts: a press that plays nothing leaves the previous
        // sound to be read again.
        return c.substr(0, c.find('_'));
    }
    // Writes the three levels each time, so an omitted argument sets that level to 0:
    // Set_workers(300) also clears levels 1 and 2. It bypasses the purchase checks and leaves
    // posts in slave_to_build as they are.
    void Set_workers(int32_t lvl0, int32_t lvl1 = 0, int32_t lvl2 = 0) {
        d->slave_quan(Slave::Workers, 0) = lvl0;
        d->slave_quan(Slave::Workers, 1) = lvl1;
        d->slave_quan(Slave::Workers, 2) = lvl2;
    }
    // Everything a refused press must leave as it was.
    struct Snapshot {
        // A copy by value, so later changes to the live save do not reach the snapshot.
        Save save;
        Grid quan, placed;
        int32_t lot;
        // Compares only the fields named here, not the whole Save. If a press gains the power to
        // change another field, that field has to be added, or a refusal that alters it would
        // still compare equal.
        bool operator==(const Snapshot& o) const {
            return save.money == o.save.money && save.barracs_lvl == o.save.barracs_lvl &&
                   save.train_lvl == o.save.train_lvl && save.food_lvl == o.save.food_lvl &&
                   save.secur == o.save.secur && save.slave_free == o.save.slave_free && quan == o.quan &&
                   placed == o.placed && lot == o.lot;
        }
    };
    // Aggregate initialisation: the values must stay in the order in which Snapshot declares its
    // members.
    Snapshot Snap() { return {S(), d->slave_quan, d->slave_to_build, tp->lot}; }

    Slave_pan* sp = nullptr;
    Trade_pan* tp = nullptr;
};

// Both prefixes end in a slash so that child names can be appended directly.
const std::string slaves = "Panels/Slave_pan/panel/";
const std::string market = "Panels/Trade_pan/panel/";

// ---- The slaves panel ----

TEST_F(Panels, the_panels_start_hidden_and_open_and_close_over_the_game) {
    EXPECT_FALSE(Find("Panels/Slave_pan")->Active_self());
    EXPECT_FALSE(Find("Panels/Trade_pan")->Active_self());
    EXPECT_EQ(Find("Panels")->canvas()->sort_order, 5);

    sp->Open_pan();
    EXPECT_TRUE(Find("Panels/Slave_pan")->Active_in_tree());
    EXPECT_EQ(Last_sound(), "touch");
    EXPECT_EQ(Text(slaves + "title").Text(), Txt::slave_title[0].Str());
    // A backdrop under the panel takes every tap meant for the game beneath.
    ASSERT_NE(Find("Panels/Slave_pan/backdrop"), nullptr);
    EXPECT_NE(Find("Panels/Slave_pan/backdrop")->button(), nullptr);

    // Money spent in the panel shows in the header once it closes.
    S().money = 123456;
    Tap(slaves + "close");
    EXPECT_FALSE(Find("Panels/Slave_pan")->Active_self());
    EXPECT_EQ(d->inter->money_txt->Text(), Data::Num(123456));

    tp->Open_pan();
    S().money = 7000;
    // Goes through the back key instead of the close button, and expects the same result: the
    // panel hidden, the touch sound and the header's money refreshed.
    ASSERT_TRUE(engine::Press_back(*eng->Root()));
    EXPECT_FALSE(Find("Panels/Trade_pan")->Active_self());
    EXPECT_EQ(Last_sound(), "touch");
    EXPECT_EQ(d->inter->money_txt->Text(), Data::Num(7000));
}

TEST_F(Panels, your_slaves_is_the_markets_caption_not_the_slaves_panels) {
    tp->Open_pan();
    EXPECT_TRUE(Find(market + "body/owned/caption")->Active_in_tree());
    EXPECT_EQ(Text(market + "body/owned/caption").Text(), Txt::loc_plus[25].Str());
    // Compares the sprites of two separate objects, so changing the glyph in one place of the
    // layout and not the other fails here.
    EXPECT_EQ(Find(market + "body/owned/glyph")->image()->Sprite(), Find(market + "body/type_0/offer_0/owned/glyph")->image()->Sprite())
        << "the key shows the glyph the offers count beside";
    sp->Open_pan();
    EXPECT_EQ(Find(slaves + "body/type/all/label"), nullptr) << "the type's total under its own picture";
    EXPECT_TRUE(Find(slaves + "body/type/all/value")->Active_in_tree());
}

TEST_F(Panels, switching_types_wraps_both_ways) {
    sp->Open_pan();
    struct Case { int32_t from, step, to; };
    for (Case c : {Case{2, 1, 0}, {0, -1, 2}, {0, 1, 1}, {1, 1, 2}, {2, -1, 1}}) {
        // Sets the field without redrawing, so the title and both pictures checked below can be
        // right only if Switch itself refreshes them.
        sp->num = c.from;
        sp->Switch(c.step);
        EXPECT_EQ(sp->num, c.to) << c.from << " by " << c.step;
        EXPECT_EQ(Text(slaves + "title").Text(), Txt::slave_title[size_t(c.to)].Str());
        EXPECT_EQ(sp->slave_im->Sprite(), "slave_" + std::to_string(c.to));
        EXPECT_EQ(sp->slave_icon->Sprite(), "slave_icon_" + std::to_string(c.to));
        EXPECT_EQ(Last_sound(), "touch");
    }
    // The last case left num at 1, so next leads to 2 and prev back to 1.
    Tap(slaves + "body/type/next");
    EXPECT_EQ(sp->num, 2);
    Tap(slaves + "body/type/prev");
    EXPECT_EQ(sp->num, 1);
}

TEST_F(Panels, every_figure_of_the_type_is_written) {
    Set_workers(300, 150, 50);
    S().barracs_lvl[0] = 2;
    S().train_lvl[0] = 1;
    S().food_lvl[0] = 3;
    S().secur[0] = 17;
    S().money = 98765;
    sp->Open_pan();
    EXPECT_EQ(sp->barr_lvl_txt->Text(), "2");
    // Expected texts that come from Frm are computed after the state is set up. They check that
    // the panel shows the formula's result for the right type in the right format, not that the
    // formula itself is correct.
    EXPECT_EQ(sp->barr_price_txt->Text(), Data::Num(Frm::Barr_price(0)));
    EXPECT_EQ(sp->train_lvl_txt->Text(), "1");
    EXPECT_EQ(sp->food_lvl_txt->Text(), "3");
    EXPECT_EQ(sp->secur_txt->Text(), "17");
    EXPECT_EQ(sp->secur_price_txt->Text(), Data::Num(600));   // 5 hundreds x 120
    EXPECT_EQ(sp->secur_plus_quan_txt->Text(), "5");
    EXPECT_EQ(sp->slave_all_txt->Text(), "500");
    EXPECT_EQ(sp->slave_max_txt->Text(), Data::Num(Frm::Max_slave(0)));
    EXPECT_EQ(sp->money_txt->Text(), Data::Num(98765));
    EXPECT_EQ(sp->slave_quan_txt[0]->Text(), "300");
    EXPECT_EQ(sp->slave_quan_txt[1]->Text(), "150");
    EXPECT_EQ(sp->slave_quan_txt[2]->Text(), "50");
    EXPECT_EQ(sp->money_consum_txt->Text(), Data::Num(Frm::Consum_all_to_slave_type(0)));
    EXPECT_EQ(sp->slave_plus_lvl_txt->Text(), Data::Numf(Frm::Train_exp(0)));
    EXPECT_EQ(sp->liber_txt->Text(), Data::Numf(Frm::Liber_to_type(0)) + "%");
    // The runaway share is what remains of the desire for freedom once the rebels are taken off,
    // so this label and bunt_txt add up to liber_txt before rounding.
    EXPECT_EQ(sp->run_txt->Text(), Data::Numf(Frm::Liber_to_type(0) - Frm::Slave_bunt(0)) + "%");
    EXPECT_EQ(sp->bunt_txt->Text(), Data::Numf(Frm::Slave_bunt(0)) + "%");
    // Every figure sits where the layout bound it.
    EXPECT_EQ(&Text(slaves + "body/barracks/cell/value"), sp->barr_lvl_txt);
    EXPECT_EQ(&Text(slaves + "body/levels/lvl_2/value"), sp->slave_quan_txt[2]);
}

TEST_F(Panels, unrest_colours_turn_at_their_exact_thresholds) {
    // Idle workers at food 0 with one guard per 30: desire = 4/3 of the
    // national desire, rebels half of it, both exact in single precision.
    Set_workers(300);
    S().secur[0] = 10;
    S().food_lvl[0] = 0;
    struct Case { float liber_global; engine::Color liber, run, bunt; };
    // The comment after a row gives desire, runaways and rebels in percent. The three figures have
    // separate limits: 7 is still green for runaways but yellow for rebels, and 15 is yellow for
    // runaways but red for rebels. Desire is yellow at exactly 10 and red at exactly 20. The last
    // row, 7.49 x 4/3 = about 9.99, stays just under 10 and keeps green.
    for (Case c : {Case{7.5f, colors::yellow, colors::green, colors::green},    // 10, 5, 5
                   {10.5f, colors::yellow, colors::green, colors::yellow},      // 14, 7, 7
                   {15.0f, colors::red, colors::yellow, colors::yellow},        // 20, 10, 10
                   {22.5f, colors::red, colors::yellow, colors::red},           // 30, 15, 15
                   {7.49f, colors::green, colors::green, colors::green}}) {
        S().liber_global = c.liber_global;
        // The save was changed directly, so the labels keep their old colours until the panel is
        // redrawn.
        sp->Up_pan();
        EXPECT_EQ(sp->liber_txt->Col(), c.liber) << c.liber_global << " " << sp->liber_txt->Text();
        EXPECT_EQ(sp->run_txt->Col(), c.run) << c.liber_global << " " << sp->run_txt->Text();
        EXPECT_EQ(sp->bunt_txt->Col(), c.bunt) << c.liber_global << " " << sp->bunt_txt->Text();
    }
    S().liber_global = 15;
    sp->Up_pan();
    EXPECT_EQ(sp->liber_txt->Text(), "20%");
    EXPECT_EQ(sp->bunt_txt->Text(), "10%");
}

TEST_F(Panels, the_maximum_turns_red_when_reached_not_only_beyond) {
    sp->Open_pan();
    const int32_t most = Frm::Max_slave(0);
    // The count one above the maximum can be reached here only because Set_workers skips the
    // market's check.
    for (auto [count, colour] : {std::pair{most - 1, colors::white}, {most, colors::red}, {most + 1, colors::red}}) {
        Set_workers(count);
        sp->Up_pan();
        EXPECT_EQ(sp->slave_max_txt->Col(), colour) << count << " of " << most;
    }
}

TEST_F(Panels, a_barracks_level_is_bought_or_refused_whole) {
    sp->Open_pan();
    const int32_t price = Frm::Barr_price(0);
    EXPECT_EQ(price, 1500);
    // One coin short, 1499 against 1500. Together with the exact price further down, this pins the
    // comparison: money equal to the price is enough, and leaves 0.
    S().money = price - 1;
    sp->Up_pan();
    EXPECT_EQ(sp->barr_buy_im->Col(), d->col_deact);   // looks unable, still taps
    const Snapshot before = Snap();
    Tap(slaves + "body/barracks/buy");
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == before);

    S().money = price;
    sp->Up_pan();
    EXPECT_EQ(sp->barr_buy_im->Col(), engine::white);
    Tap(slaves + "body/barracks/buy");
    EXPECT_EQ(Last_sound(), "build");
    EXPECT_EQ(S().barracs_lvl[0], 1);
    EXPECT_EQ(S().money, 0);
    EXPECT_EQ(sp->barr_lvl_txt->Text(), "1");
    // Frm::Barr_price is asked again after the purchase, so the label must show the price at the
    // new level and not the 1500 just paid.
    EXPECT_EQ(sp->barr_price_txt->Text(), Data::Num(Frm::Barr_price(0)));
    EXPECT_EQ(sp->money_txt->Text(), "0");
}

TEST_F(Panels, training_and_food_never_go_below_zero) {
    sp->Open_pan();
    // Training and food follow the same rules, so the same steps run through a pointer to either
    // method.
    for (auto change : {&Slave_pan::Change_train, &Slave_pan::Change_food}) {
        // A reference into the live save: assigning lvl[0] below changes the game's own level, and
        // the checks read what the method wrote.
        std::vector<int32_t>& lvl = change == &Slave_pan::Change_train ? S().train_lvl : S().food_lvl;
        // std::invoke, not `(sp->*change)(...)`: inside a member function GCC
        // 10-12's -fsanitize=undefined checks a temporary that only the
        // virtual-call path sets, and reports a null or invalid object.
        const auto step = [&](int32_t delta) { std::invoke(change, sp, delta); };
        lvl[0] = 0;
        step(-1);
        EXPECT_EQ(Last_sound(), "error");
        EXPECT_EQ(lvl[0], 0);
        for (int i = 0; i < 25; ++i) step(1);   // no upper limit
        EXPECT_EQ(Last_sound(), "touch");
        EXPECT_EQ(lvl[0], 25);
        // A step that would pass 0 is refused whole, not only one from 0.
        lvl[0] = 1;
        // 1 - 2 would be -1. The step is refused and the level stays 1; it is not cut down to a
        // step that ends at 0.
        step(-2);
        EXPECT_EQ(Last_sound(), "error");
        EXPECT_EQ(lvl[0], 1);
        step(-1);
        EXPECT_EQ(lvl[0], 0);
    }
    // The buttons step by one; the minus looks unable at 0.
    S().train_lvl[0] = 0;
    // Redraws after the direct write, since the minus button's colour is set only when the panel
    // updates.
    sp->Up_pan();
    EXPECT_EQ(sp->train_minus_im->Col(), d->col_deact);
    Tap(slaves + "body/training/stepper/plus");
    EXPECT_EQ(S().train_lvl[0], 1);
    EXPECT_EQ(sp->train_lvl_txt->Text(), "1");
    EXPECT_EQ(sp->train_minus_im->Col(), engine::white);
    Tap(slaves + "body/food/stepper/plus");
    Tap(slaves + "body/food/stepper/minus");
    EXPECT_EQ(S().food_lvl[0], 0);
}

TEST_F(Panels, hiring_guards_buys_one_per_full_hundred) {
    sp->Open_pan();
    struct Case { int32_t workers, money, price, added; };
    // Guards hired are the workers divided by 100 with the remainder dropped, at 120 each: 1999
    // workers give 19 guards for 19 x 120 = 2280. With 99 workers nothing is added and the price
    // is 0, so the deal passes even without money.
    for (Case c : {Case{99, 0, 0, 0}, {500, 600, 600, 5}, {1999, 10000, 2280, 19}}) {
        Set_workers(c.workers);
        // Starting from 3 guards shows that hiring adds to the present number and does not replace
        // it.
        S().secur[0] = 3;
        S().money = c.money;
        Tap(slaves + "body/guards/hire");
        EXPECT_EQ(Last_sound(), "money") << c.workers;   // even for nothing, under 100
        EXPECT_EQ(S().money, c.money - c.price) << c.workers;
        EXPECT_EQ(S().secur[0], 3 + c.added) << c.workers;
    }
    Set_workers(500);
    // Five guards cost 600, so 599 is one short and the whole order is refused; no smaller number
    // is hired with what there is.
    S().money = 599;
    sp->Up_pan();
    EXPECT_EQ(sp->secur_hire_im->Col(), d->col_deact);
    const Snapshot before = Snap();
    Tap(slaves + "body/guards/hire");
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == before);
}

TEST_F(Panels, dismissing_takes_all_up_to_49_then_a_tenth) {
    sp->Open_pan();
    struct Case { int32_t from, to; };
    // From 50 upwards a tenth leaves, rounded down: 125 loses 12 and keeps 113, and 50 loses 5 and
    // keeps 45. Up to 49 the guards go at once, so repeated presses do reach 0 and do not stall
    // where a tenth rounds to nothing.
    for (Case c : {Case{0, 0}, {1, 0}, {49, 0}, {50, 45}, {125, 113}, {1000, 900}}) {
        S().secur[0] = c.from;
        S().money = 77;
        Tap(slaves + "body/guards/dismiss");
        EXPECT_EQ(S().secur[0], c.to) << c.from;
        EXPECT_EQ(S().money, 77) << "dismissing is free and returns nothing";
        EXPECT_EQ(Last_sound(), "touch");
        EXPECT_EQ(sp->secur_txt->Text(), Data::Num(c.to));
    }
}

TEST_F(Panels, the_release_control_shows_only_on_the_abolition_goal_for_a_kept_type) {
    sp->Open_pan();
    EXPECT_FALSE(Find(slaves + "body/release")->Active_self());

    // The goal is chosen when a run starts, so a second run is booted; sp now points to the new
    // run's panel.
    Start_run(Difficulty::Medium, Goal::Liberator);
    sp->Open_pan();
    EXPECT_TRUE(Find(slaves + "body/release")->Active_in_tree());
    EXPECT_EQ(sp->free_but_txt->Text(), Txt::wrd[24] + " " + Txt::slave_title[0]);
    // Type 1 is marked as released while the panel shows type 0. The first switch arrives at the
    // released type and hides the control; the second moves on to type 2, which is still kept, and
    // must bring it back.
    S().slave_free[1] = true;
    sp->Switch(1);
    EXPECT_FALSE(Find(slaves + "body/release")->Active_self());
    sp->Switch(1);
    EXPECT_TRUE(Find(slaves + "body/release")->Active_self());
}

// ---- The release dialog ----

TEST_F(Panels, yes_releases_the_type_the_panel_shows_and_frees_its_posts) {
    Start_run(Difficulty::Medium, Goal::Liberator);
    // Gladiators placed in the first business they work, and workers placed too.
    int glad_biz = -1;
    // Searches for a business whose first worker slot takes gladiators, so the test does not
    // depend on the order of the business table. The assertion below stops the test if there is
    // none, before -1 could be used as an index.
    for (int b = 0; b < build_count && glad_biz < 0; ++b)
        if (d->build_char(b, 0) == Slave::Gladiators) glad_biz = b;
    ASSERT_GE(glad_biz, 0);
    d->slave_quan(Slave::Gladiators, 0) = 200;
    d->slave_quan(Slave::Gladiators, 2) = 40;
    // 150 of 200 and 40 of 40 are placed, so one level has idle slaves left and the other none;
    // releasing must clear both.
    d->slave_to_build(glad_biz, 0) = 150;
    d->slave_to_build(glad_biz, 2) = 40;
    d->slave_to_build(0, 0) = 100;
    // A copy of the whole grid despite its name: the checks below use its rows for workers and for
    // pleasure slaves, to show that only the released type was emptied.
    const Grid workers_before = d->slave_quan;

    sp->Open_pan();
    sp->Switch(1);
    Tap(slaves + "body/release/button");
    engine::Object* w = Find("Windows/Dialog_win");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text("Windows/Dialog_win/panel/title").Text(), Txt::wrd[24] + " " + Txt::slave_title[1]);
    EXPECT_EQ(Text("Windows/Dialog_win/panel/info").Text(), Txt::wrd[25].Str());

    // The dialog is modal: the panel cannot switch to another type under it.
    sp->Switch(1);
    // The refused switch is heard as an error and changes neither num nor the title. If it went
    // through, the question on screen would name one type while the panel showed another.
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_EQ(sp->num, 1);
    EXPECT_EQ(Text(slaves + "title").Text(), Txt::slave_title[1].Str());

    Tap("Windows/Dialog_win/panel/yes");
    EXPECT_EQ(Find("Windows/Dialog_win"), nullptr);
    EXPECT_EQ(Last_sound(), "touch");
    EXPECT_EQ(S().slave_free, (std::vector<bool>{false, true, false}));
    for (int l = 0; l < level_count; ++l) {
        EXPECT_EQ(d->slave_quan(Slave::Gladiators, l), 0);
        EXPECT_EQ(d->slave_to_build(glad_biz, l), 0) << "released slaves keep no posts";
        EXPECT_EQ(d->slave_quan(Slave::Workers, l), workers_before(Slave::Workers, l));
        EXPECT_EQ(d->slave_quan(Slave::Pleasure, l), workers_before(Slave::Pleasure, l));
    }
    // Workers' posts in the first business stay as they were, so the release clears posts by type
    // and not across the board.
    EXPECT_EQ(d->slave_to_build(0, 0), 100);
    // The panel shows it at once.
    EXPECT_EQ(sp->slave_all_txt->Text(), "0");
    EXPECT_FALSE(Find(slaves + "body/release")->Active_self());
    // Once answered, the panel switches again.
    sp->Switch(1);
    EXPECT_EQ(sp->num, 2);
}

TEST_F(Panels, yes_marks_a_type_with_no_slaves_and_no_changes_nothing) {
    Start_run(Difficulty::Medium, Goal::Liberator);
    sp->Open_pan();
    sp->Switch(-1);   // pleasure slaves: none owned
    const Snapshot before = Snap();
    // Opens the dialog by calling the panel directly; the previous test covers the button that
    // leads here.
    sp->Give_freedom();
    Tap("Windows/Dialog_win/panel/no");
    EXPECT_EQ(Last_sound(), "touch");
    EXPECT_TRUE(Snap() == before);
    EXPECT_EQ(Find("Windows/Dialog_win"), nullptr);

    sp->Give_freedom();
    Tap("Windows/Dialog_win/panel/yes");
    EXPECT_EQ(S().slave_free, (std::vector<bool>{false, false, true}));
    // A released type can no longer be bought.
    tp->Open_pan();
    // Money is set to the largest value the field holds, so the refusal comes from the release and
    // not from a lack of funds.
    S().money = INT_MAX;
    const Snapshot kept = Snap();
    tp->Offer_slave_2(0);
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == kept);
    // Nor sold: there are none.
    tp->Change_buy_sell(false);
    // The mode is not part of Snapshot, so the earlier copy still serves after the change to
    // selling.
    tp->Offer_slave_2(0);
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == kept);
}

// ---- The market ----

TEST_F(Panels, the_lot_moves_by_its_step_or_a_tenth_of_itself) {
    tp->Open_pan();
    struct Case { int32_t from, delta, to; };
    // The lot moves by the larger of the button's step and a tenth of the lot rounded down, in the
    // direction of the sign. From 50, +1 moves 5 to 55, while +10 moves 10 to 60. From 15, -1
    // moves 1 to 14. A delta of 0 does not move it. The result is held between 0 and INT_MAX, so 5
    // - 10 gives 0 and INT_MAX - 5 + 100 stops at the limit instead of overflowing.
    for (Case c : {Case{50, 1, 55}, {50, -1, 45}, {50, 10, 60}, {50, 100, 150}, {50, -100, 0}, {15, -1, 14},
                   {5, -10, 0}, {10, 1, 11}, {11, 1, 12}, {0, 1, 1}, {0, -1, 0}, {50, 0, 50},
                   {INT_MAX - 5, 100, INT_MAX}, {INT_MAX, 1, INT_MAX}}) {
        tp->lot = c.from;
        tp->Change_lot(c.delta);
        EXPECT_EQ(tp->lot, c.to) << c.from << " by " << c.delta;
        EXPECT_EQ(Last_sound(), "touch");
        EXPECT_EQ(tp->lot_txt->Text(), Data::Num(c.to));
    }
    // The layout's six controls.
    tp->lot = 50;
    // Values run on from one press to the next. At 165 a tenth is 16, so minus_1 gives 149; at 149
    // a tenth is 14, more than the button's 10, so minus_10 gives 135; minus_100 then gives 35.
    for (auto [name, to] : {std::pair{"plus_1", 55}, {"plus_10", 65}, {"plus_100", 165}, {"minus_1", 149},
                            {"minus_10", 135}, {"minus_100", 35}}) {
        Tap(market + "body/lot/" + name);
        EXPECT_EQ(tp->lot, to) << name;
    }
}

TEST_F(Panels, buying_up_to_the_maximum_and_not_one_more) {
    tp->Open_pan();
    S().money = INT_MAX / 2;
    const int32_t most = Frm::Max_slave(0);
    // The lots below are worked out from 500 slaves owned at the start, so the test stops here if
    // the starting stock changes.
    ASSERT_EQ(Frm::Slave_all_type(0), 500);
    const int32_t price = d->slave_price(0, 1);

    // One more than the free room. The deal is refused as a whole and not trimmed to the number
    // that would fit.
    tp->lot = most - 500 + 1;
    const Snapshot before = Snap();
    Tap(market + "body/type_0/offer_1");
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == before);

    tp->lot = most - 500;
    Tap(market + "body/type_0/offer_1");
    EXPECT_EQ(Last_sound(), "money");
    EXPECT_EQ(d->slave_quan(0, 1), most - 500);
    EXPECT_EQ(S().money, INT_MAX / 2 - price * (most - 500));
    EXPECT_EQ(Frm::Slave_all_type(0), most);
    EXPECT_EQ(tp->slave_max_txt[0]->Col(), colors::red);
    EXPECT_EQ(tp->slave_quan_0[1]->Text(), Data::Num(most - 500));
    EXPECT_EQ(tp->money_txt->Text(), Data::Num(S().money));
}

TEST_F(Panels, a_deal_is_refused_in_order_money_room_release) {
    tp->Open_pan();
    tp->lot = 10;
    d->slave_price(1, 0) = 100;
    struct Case { int32_t money; int32_t owned; bool released; bool sold; };
    // The lot costs 10 x 100 = 1000. Each refused row breaks a single condition: 999 is one coin
    // short, a stock of the maximum less 9 would end one over, and the last row is a released
    // type. A stock of the maximum less 10 ends exactly full and is allowed.
    for (Case c : {Case{999, 0, false, false}, {1000, 0, false, true}, {1000, Frm::Max_slave(1) - 9, false, false},
                   {1000, Frm::Max_slave(1) - 10, false, true}, {1000, 0, true, false}}) {
        S().money = c.money;
        d->slave_quan(1, 0) = c.owned;
        S().slave_free[1] = c.released;
        tp->Up_pan();
        // The offer's colour and the outcome of pressing it are checked against the same flag, so
        // the display cannot promise a deal that the press refuses, or the reverse.
        EXPECT_EQ(tp->offer_im[1][0]->Col(), c.sold ? engine::white : d->col_deact) << c.money << " " << c.owned;
        const Snapshot before = Snap();
        tp->Offer_slave_1(0);
        EXPECT_EQ(Last_sound(), c.sold ? "money" : "error") << c.money << " " << c.owned;
        if (c.sold) {
            EXPECT_EQ(S().money, c.money - 1000);
            EXPECT_EQ(d->slave_quan(1, 0), c.owned + 10);
        } else {
            EXPECT_TRUE(Snap() == before) << c.money << " " << c.owned;
        }
    }
}

TEST_F(Panels, a_lot_whose_cost_passes_the_32_bit_range_is_refused) {
    tp->Open_pan();
    // With the room check out of the way and no workers owned, only the cost can decide the deal.
    S().barracs_lvl[0] = 80;   // room for any count
    ASSERT_EQ(Frm::Max_slave(0), INT_MAX);
    Set_workers(0);
    S().money = INT_MAX;
    d->slave_price(0, 0) = 1000;
    // 2147484 x 1000 = 2147484000: past the range, and wrapped it would be
    // negative and hand out slaves and money.
    tp->lot = 2147484;
    tp->Up_pan();
    // The label must show the true cost even though it does not fit in 32 bits, so the expected
    // value is given as a double.
    EXPECT_EQ(tp->slave_price_0[0]->Text(), Data::Num(2147484000.0));
    const Snapshot before = Snap();
    tp->Offer_slave_0(0);
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == before);
    // One slave fewer costs 2147483000, within the money.
    tp->lot = 2147483;
    tp->Offer_slave_0(0);
    EXPECT_EQ(Last_sound(), "money");
    // 2147483647 - 2147483000 leaves 647.
    EXPECT_EQ(S().money, INT_MAX - 2147483000);
    EXPECT_EQ(d->slave_quan(0, 0), 2147483);
}

TEST_F(Panels, a_lot_of_zero_deals_nothing_but_sounds_like_a_deal) {
    tp->Open_pan();
    tp->lot = 0;
    for (bool buying : {true, false}) {
        tp->Change_buy_sell(buying);
        const Snapshot before = Snap();
        // None of this type are owned at the start, so in selling mode this is 0 out of 0, which
        // still counts as enough.
        tp->Offer_slave_1(2);
        EXPECT_EQ(Last_sound(), "money");
        EXPECT_TRUE(Snap() == before);
    }
}

TEST_F(Panels, a_sale_credits_the_truncated_single_precision_product) {
    struct Case { int diff; int32_t price; int32_t credit; float shown; };
    // Medium pays 3300 for 50 x 120 = 6000, a share of 0.55; Easy pays 0.685 and Hard 0.46. In
    // single precision 6000 x 0.46 comes out as 2759.9998, so the credit is 2759 and not 2760.
    // Computing in double or rounding the result would change these credits.
    for (Case c : {Case{Difficulty::Medium, 120, 3300, 3300.0f}, {Difficulty::Easy, 120, 4110, 4110.0f},
                   {Difficulty::Hard, 120, 2759, 2759.9998f}, {Difficulty::Hard, 12, 275, 275.99997f}}) {
        Start_run(c.diff, Goal::Tyrant);
        tp->Open_pan();
        tp->Change_buy_sell(false);
        // Exactly one lot of 50, so the sale is allowed and leaves none.
        Set_workers(50);
        S().money = 1000;
        d->slave_price(0, 0) = c.price;
        tp->Up_pan();
        // The label shows the product before truncation.
        EXPECT_EQ(tp->Lot_sale(0, 0), c.shown) << "difficulty " << c.diff;
        EXPECT_EQ(tp->slave_price_0[0]->Text(), Data::Num(c.shown));
        EXPECT_EQ(tp->slave_price_0[0]->Col(), colors::green);
        Tap(market + "body/type_0/offer_0");
        EXPECT_EQ(Last_sound(), "money");
        EXPECT_EQ(S().money, 1000 + c.credit) << "difficulty " << c.diff;
        EXPECT_EQ(d->slave_quan(0, 0), 0);
    }
    // 275.99997 reads "276" while 275 is credited.
    EXPECT_EQ(Data::Num(275.99997f), "276");
}

TEST_F(Panels, a_sale_takes_placed_slaves_off_their_posts_at_once) {
    tp->Open_pan();
    tp->Change_buy_sell(false);
    Set_workers(80);
    d->slave_to_build(0, 0) = 60;   // 60 of the 80 at work
    S().money = 0;
    tp->Offer_slave_0(0);           // a lot of 50
    EXPECT_EQ(d->slave_quan(0, 0), 30);
    // Only 20 of the 80 were idle, so a lot of 50 has to reach into the posts. 30 workers remain,
    // and the 60 placed are cut to 30; otherwise more would be at work than are owned.
    EXPECT_EQ(d->slave_to_build(0, 0), 30);
    EXPECT_GE(Frm::Idle_slave(0, 0), 0);
    // Too few to sell another lot.
    const Snapshot before = Snap();
    tp->Offer_slave_0(0);
    EXPECT_EQ(Last_sound(), "error");
    EXPECT_TRUE(Snap() == before);
    // There is room for only 10 more coins, while 30 slaves at 1000 bring far more even at the
    // Medium share. The sum is capped at INT_MAX and does not wrap to a negative amount.
    S().money = INT_MAX - 10;   // and the credit stops at the limit
    tp->lot = 30;
    d->slave_price(0, 0) = 1000;
    tp->Offer_slave_0(0);
    EXPECT_EQ(S().money, INT_MAX);
}

TEST_F(Panels, the_mode_switch_marks_the_mode_and_colours_the_prices) {
    tp->Open_pan();
    eng->Frame(0);
    // The button of the current mode is the one that cannot be pressed; the two swap when the mode
    // changes.
    EXPECT_FALSE(tp->buy_but->Interactable());
    EXPECT_TRUE(tp->sell_but->Interactable());
    EXPECT_TRUE(Find(market + "body/mode/buy_on")->Active_self());
    EXPECT_FALSE(Find(market + "body/mode/sell_on")->Active_self());
    for (int t = 0; t < slave_type_count; ++t)
        for (int l = 0; l < level_count; ++l) {
            engine::Text_label& p = Text(market + "body/type_" + std::to_string(t) + "/offer_" + std::to_string(l) + "/price/value");
            // 50 is the lot a new scene starts with. The price is widened to double before
            // multiplying, in keeping with costs that may pass the 32-bit range.
            EXPECT_EQ(p.Text(), Data::Num(double(d->slave_price(t, l)) * 50));
            EXPECT_EQ(p.Col(), d->col_orange);
        }
    Tap(market + "body/mode/sell");
    EXPECT_FALSE(tp->buy);
    EXPECT_EQ(Last_sound(), "touch");
    EXPECT_TRUE(tp->buy_but->Interactable());
    EXPECT_FALSE(tp->sell_but->Interactable());
    EXPECT_FALSE(Find(market + "body/mode/buy_on")->Active_self());
    EXPECT_TRUE(Find(market + "body/mode/sell_on")->Active_self());
    EXPECT_EQ(tp->slave_price_2[1]->Col(), colors::green);
    // Only workers are owned at the start: the other types cannot be sold.
    EXPECT_EQ(tp->offer_im[0][0]->Col(), engine::white);
    EXPECT_EQ(tp->offer_im[1][0]->Col(), d->col_deact);
}

TEST_F(Panels, lot_and_mode_outlive_closing_but_not_the_scene) {
    tp->Open_pan();
    // 50 + 100 = 150, as the step of 100 is larger than a tenth of the lot.
    tp->Change_lot(100);
    tp->Change_buy_sell(false);
    tp->Close_pan();
    tp->Open_pan();
    EXPECT_EQ(tp->lot, 150);
    EXPECT_FALSE(tp->buy);
    EXPECT_EQ(tp->lot_txt->Text(), "150");

    d->Save_data();
    // Load_scene only requests the change; Apply_pending_load carries it out, and the frame lets
    // the new scene run. The old panel belongs to the scene that was replaced, so tp is read again
    // before it is used.
    eng->Load_scene("Game");
    eng->Apply_pending_load();
    eng->Frame(0);
    tp = Trade_pan::S;
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ(tp->lot, 50);
    EXPECT_TRUE(tp->buy);
}

}  // namespace
