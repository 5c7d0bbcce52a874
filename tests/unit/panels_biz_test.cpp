// The business and enterprise panels in the real "Game" scene, headless:
// opening, the step sizes of moving slaves and employees, hiring and
// dismissing, upgrades, the managers, and what the labels show.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/back_key.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "shell/info_win.h"
#include "shell/inter.h"
#include "scenes/kit.h"
#include "support/headless.h"
#include "support/resolve.h"
#include "text/txt.h"

namespace {

// Tests change the run directly through d and S(), then call the panels' operations and compare
// data, labels and the last sound. A direct change reaches the labels only through an operation,
// an opening or Up(). After another scene load d must be set again, because S() and the helpers go
// through it.
class Panels_biz : public ::testing::Test {
protected:
    void SetUp() override {
        // These static choices are set before the load, because the new run is started from them.
        Data::diff_num = Difficulty::Medium;
        Data::target = Goal::Tyrant;
        Data::mods.reset();
        h.Load("Game");
        h.engine->Frame(0);
        d = Data::S;
        ASSERT_NE(d, nullptr);
        ASSERT_NE(Biz_pan::S, nullptr);
        ASSERT_NE(Ent_pan::S, nullptr);
        // Nothing owned, placed or hired unless a case says so.
        d->slave_quan = Grid(slave_type_count, level_count);
        d->slave_to_build = Grid(build_count, level_count);
        d->employ_to_ent = Grid(enterprise_count, level_count);
        S().employ.assign(level_count, 0);
    }
    // The notices are static and would otherwise carry over into the next test.
    void TearDown() override { Data::notices.clear(); }

    Save& S() { return *d->save; }
    engine::Object* Find(const std::string& path) { return h.engine->Root()->Find(path); }
    std::string Last_sound() const { return h.audio.played.empty() ? "" : h.audio.played.back(); }
    // The kind of the last interface sound: "touch", "error", "build" ...
    std::string Last_kind() const {
        std::string s = Last_sound();
        // Cuts the name at the first underscore. Without one, find returns npos and the whole name
        // is kept; with no sound played yet the kind is empty.
        return s.substr(0, s.find('_'));
    }
    // Rows exist only after the first opening, so the panel is opened on demand. Opening plays a
    // "touch" of its own and writes the figures, so values meant to show at once are set before
    // this call.
    Biz_var& Biz_row(int b) {
        if (Biz_pan::S->biz_var_list.empty()) Biz_pan::S->Open_pan();
        return *Biz_pan::S->biz_var_list[size_t(b)];
    }
    // Lists only rows that are visible, so a closed panel gives none. The pointers do not outlive
    // the next opening, which builds new rows.
    std::vector<Ent_var*> Ent_rows() {
        std::vector<Ent_var*> rows;
        for (auto& ch : Ent_pan::S->area_obj->Children())
            if (ch->Active_in_tree())
                if (auto* v = ch->Get<Ent_var>()) rows.push_back(v);
        return rows;
    }
    // Opens the panel only when no row is showing. While it stays open, the same rows are reused.
    Ent_var& Ent_row(int e) {
        if (Ent_rows().empty()) Ent_pan::S->Open_pan();
        return *Ent_rows()[size_t(e)];
    }
    // An object without an image never counts as dimmed.
    bool Dimmed(engine::Object& o) { return o.image() && o.image()->Col() == d->col_deact; }
    // Information windows open on the window layer (which also holds the
    // clock's, the rebellion's and the result's windows).
    size_t Windows_open() {
        size_t n = 0;
        for (auto& ch : d->canvas_for_inst->Children()) n += ch->Get<Info_win>() ? 1 : 0;
        return n;
    }
    // Returns the first information window, or null when there is none, so check the count or the
    // pointer before using it.
    Info_win* Open_window() {
        for (auto& ch : d->canvas_for_inst->Children())
            if (auto* w = ch->Get<Info_win>()) return w;
        return nullptr;
    }

    Headless h;
    Data* d = nullptr;
};

// ---- Business panel ----

TEST_F(Panels_biz, opening_builds_nine_rows_once_and_closing_refreshes_the_header) {
    engine::Object* root = Find("Panels/Biz_pan");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->Active_self());
    Biz_pan::S->Open_pan();
    EXPECT_TRUE(root->Active_self());
    EXPECT_EQ(Last_kind(), "touch");
    ASSERT_EQ(Biz_pan::S->biz_var_list.size(), size_t(build_count));
    // A copy of the row pointers, compared after reopening: equal pointers mean the same rows, not
    // new ones with equal contents.
    const std::vector<Biz_var*> first = Biz_pan::S->biz_var_list;
    for (int b = 0; b < build_count; ++b) {
        Biz_var& v = *first[size_t(b)];
        EXPECT_EQ(v.num, b);
        EXPECT_EQ(v.title_txt->Text(), Txt::build_title[size_t(b)].Str());
        EXPECT_EQ(v.slave_type, d->build_char(b, 0));
        EXPECT_EQ(v.biz_im->Sprite(), "biz_" + std::to_string(b));
        EXPECT_EQ(v.slave_type_im->Sprite(), "slave_icon_" + std::to_string(v.slave_type));
    }
    // Fixed expectations for two rows. The loop above compares with build_char, so a wrong value
    // in that table would pass there unnoticed.
    EXPECT_EQ(first[3]->slave_type, Slave::Pleasure);
    EXPECT_EQ(first[6]->slave_type, Slave::Gladiators);

    Biz_pan::S->Close_pan();
    EXPECT_FALSE(root->Active_self());
    // Changed behind the panel's back while it is closed, so both the reopened panel and the
    // header must read the money anew.
    S().money = 777;
    Biz_pan::S->Open_pan();
    EXPECT_EQ(Biz_pan::S->biz_var_list, first) << "later openings never rebuild the rows";
    EXPECT_EQ(Biz_pan::S->area_obj->Children().size(), size_t(build_count));
    EXPECT_EQ(Biz_pan::S->money_txt->Text(), "777");

    // The back key closes it like the close button; the header shows the money.
    ASSERT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_FALSE(root->Active_self());
    // Nothing else has refreshed the header since the money was set, so showing 777 is the work of
    // closing the panel.
    EXPECT_EQ(d->inter->money_txt->Text(), "777");
    Biz_pan::S->Open_pan();
    ASSERT_TRUE(Find("Panels/Biz_pan/panel/close")->button()->Click());
    EXPECT_FALSE(root->Active_self());
}

TEST_F(Panels_biz, a_plus_press_places_a_step_of_idle_slaves_cut_to_the_free_places) {
    struct Case {
        int32_t idle;
        int32_t lvl;          // business level: 250 places each
        int32_t placed_l1;    // already placed at level 2
        int32_t expected;     // placed at level 1 by one press
    };
    // A step is 50, or all idle if fewer, and above 1000 a twentieth cut to a whole number: 1001 /
    // 20 gives 50 and 2000 / 20 gives 100. The free places then limit it: level 1 has 250, and
    // with 200 taken only 50 of the 100 go in.
    for (Case c : {Case{49, 20, 0, 49}, {50, 20, 0, 50}, {1000, 20, 0, 50}, {1001, 20, 0, 50}, {2000, 20, 0, 100},
                   {2000, 1, 200, 50},    // 100 cut to the 50 free places
                   {49, 1, 240, 10},      // 49 cut to 10
                   {1000, 1, 249, 1},     // exactly one free place
                   {1, 20, 0, 1}}) {
        SCOPED_TRACE("idle " + std::to_string(c.idle) + ", placed " + std::to_string(c.placed_l1));
        d->slave_to_build = Grid(build_count, level_count);
        d->slave_quan = Grid(slave_type_count, level_count);
        S().build_lvl[0] = c.lvl;
        d->slave_quan(Slave::Workers, 0) = c.idle;
        // Owned counts include the placed ones. Giving level 2 as many owned as placed leaves none
        // idle there, so these slaves only take up places.
        d->slave_quan(Slave::Workers, 1) = c.placed_l1;
        d->slave_to_build(0, 1) = c.placed_l1;
        Biz_var& row = Biz_row(0);
        row.Slave_plus(0);
        EXPECT_EQ(Last_kind(), "touch");
        EXPECT_EQ(d->slave_to_build(0, 0), c.expected);
        EXPECT_EQ(row.slave_quan_txt[0]->Text(), Data::Num(c.expected));
        // The panel shows the idle rest, owned minus placed: 2000 idle with 100 placed leaves
        // 1900.
        EXPECT_EQ(Biz_pan::S->slave_quan_0_txt[0]->Text(), Data::Num(c.idle - c.expected));
    }
}

TEST_F(Panels_biz, a_plus_press_is_refused_without_idle_slaves_or_free_places) {
    struct Case {
        const char* what;
        int32_t lvl, owned, placed;
    };
    // Each case closes one way in. Level 4 has 1000 places, so the first two fail for want of idle
    // slaves; the full one has 150 idle but all 250 places taken. In the damaged grid 10 - 40
    // gives -30 idle, which must not be moved as a negative step.
    for (Case c : {Case{"no idle slave", 4, 0, 0},
                   {"all placed", 4, 300, 300},
                   {"business full", 1, 400, 250},
                   {"level 0: no places", 0, 500, 0},
                   {"damaged grid: more placed than owned", 4, 10, 40}}) {
        SCOPED_TRACE(c.what);
        d->slave_to_build = Grid(build_count, level_count);
        S().build_lvl[1] = c.lvl;
        d->slave_quan(Slave::Workers, 2) = c.owned;
        d->slave_to_build(1, 2) = c.placed;
        // The whole grid is compared afterwards, so a refusal may not touch another business or
        // level either.
        const Grid before = d->slave_to_build;
        Biz_row(1).Slave_plus(2);
        EXPECT_EQ(Last_kind(), "error");
        EXPECT_EQ(d->slave_to_build, before);
    }
}

TEST_F(Panels_biz, a_minus_press_takes_a_step_of_the_placed_slaves_out) {
    // Level 20 gives 5000 places, enough for the largest case of 2500 placed.
    S().build_lvl[6] = 20;
    // The step is taken from the number placed: 30 go out at once, 60 loses 50, 1001 loses 50 (a
    // twentieth, cut), and 2500 loses 125.
    for (auto [placed, left] : {std::pair{30, 0}, {60, 10}, {1000, 950}, {1001, 951}, {2500, 2375}}) {
        d->slave_quan(Slave::Gladiators, 1) = placed;
        d->slave_to_build(6, 1) = placed;
        Biz_row(6).Slave_minus(1);
        EXPECT_EQ(Last_kind(), "touch");
        EXPECT_EQ(d->slave_to_build(6, 1), left) << placed << " placed";
    }
    d->slave_to_build(6, 1) = 0;
    Biz_row(6).Slave_minus(1);
    EXPECT_EQ(Last_kind(), "error");
    EXPECT_EQ(d->slave_to_build(6, 1), 0);
}

TEST_F(Panels_biz, a_level_0_business_is_dimmed_with_its_upgrade_button_bright) {
    S().build_lvl[4] = 0;
    S().build_lvl[5] = 2;
    // Idle slaves for the built business, so that its plus is bright; the plus of the level 0
    // business stays dimmed for lack of places.
    d->slave_quan(Slave::Pleasure, 0) = 100;
    Biz_var& none = Biz_row(4);
    Biz_var& built = Biz_row(5);
    EXPECT_TRUE(Dimmed(none.object()));
    // The upgrade is the only way out of level 0, so its button must not be dimmed with the rest
    // of the row.
    EXPECT_FALSE(Dimmed(*none.up_but_obj));
    EXPECT_TRUE(Dimmed(*none.plus_obj[0])) << "a plus that can only refuse looks it";
    EXPECT_FALSE(Dimmed(built.object()));
    EXPECT_FALSE(Dimmed(*built.plus_obj[0]));
    EXPECT_TRUE(Dimmed(*built.minus_obj[0])) << "nothing placed to take out";
    EXPECT_EQ(none.max_txt->Text(), "0");
    for (int lvl = 0; lvl < level_count; ++lvl) {
        none.Slave_plus(lvl);
        EXPECT_EQ(Last_kind(), "error");
    }
    EXPECT_EQ(d->slave_to_build(4, 0), 0);
}

TEST_F(Panels_biz, an_upgrade_costs_its_price_and_is_refused_a_unit_short) {
    S().build_lvl[2] = 3;
    const int32_t p = Frm::Biz_update_price(2);
    // One unit short, set before the row is built so that the price is already red when first
    // shown.
    S().money = p - 1;
    Biz_var& row = Biz_row(2);
    EXPECT_EQ(row.price_update_txt->Text(), Data::Num(p));
    EXPECT_EQ(row.price_update_txt->Col(), colors::red) << "a price out of reach looks it";
    row.Buy_update();
    EXPECT_EQ(Last_kind(), "error");
    EXPECT_EQ(S().build_lvl[2], 3);
    EXPECT_EQ(S().money, p - 1);

    S().money = p;
    // The money was set directly, so the row has to be told to write its figures again before the
    // colour is checked.
    row.Up();
    EXPECT_EQ(row.price_update_txt->Col(), colors::white);
    row.Buy_update();
    EXPECT_EQ(Last_kind(), "build");
    EXPECT_EQ(S().money, 0);
    EXPECT_EQ(S().build_lvl[2], 4);
    EXPECT_EQ(row.lvl_txt->Text(), "4");
    // Four levels of 250 places each.
    EXPECT_EQ(row.max_txt->Text(), Data::Num(1000));
    // Upgrading raises the level, so the label must already show the price of the next one.
    EXPECT_EQ(row.price_update_txt->Text(), Data::Num(Frm::Biz_update_price(2)));
    EXPECT_EQ(Biz_pan::S->money_txt->Text(), "0");
}

TEST_F(Panels_biz, levels_and_placements_stop_at_the_32_bit_limit) {
    // A business of the highest level: its price and its places stop at INT32_MAX.
    S().build_lvl[0] = INT_MAX;
    // All of it is spent below, which shows that the price itself had stopped at INT_MAX.
    S().money = INT_MAX;
    Biz_var& row = Biz_row(0);
    row.Buy_update();
    EXPECT_EQ(Last_kind(), "build");
    EXPECT_EQ(S().build_lvl[0], INT_MAX) << "the level saturates instead of wrapping";
    EXPECT_EQ(S().money, 0);

    // Ten places left under the limit: a press of 2000 idle places ten.
    d->slave_quan(Slave::Workers, 1) = INT_MAX - 10;
    d->slave_to_build(0, 1) = INT_MAX - 10;
    d->slave_quan(Slave::Workers, 0) = 2000;
    row.Slave_plus(0);
    EXPECT_EQ(d->slave_to_build(0, 0), 10);
    EXPECT_EQ(Frm::Slave_all_to_biz(0), INT_MAX);
    EXPECT_EQ(row.max_txt->Col(), colors::red) << "full";
}

TEST_F(Panels_biz, the_competition_label_keeps_its_first_value_for_the_scene) {
    S().biz_rival[7] = 10;
    S().build_lvl[7] = 1;
    Biz_var& row = Biz_row(7);
    // Worked out now, since the changes further down alter what Biz_rival_real returns.
    const std::string first = Data::Numf(Frm::Biz_rival_real(7)) + "%";
    EXPECT_EQ(row.rival_txt->Text(), first);
    Biz_pan::S->Close_pan();

    S().biz_rival[7] = 25;
    // Competition, technology and level all change while the panel is closed, so every figure of
    // the row has a reason to differ.
    S().tech_lvl[Tech::Monopoly] = 3;
    S().build_lvl[7] = 2;
    Biz_pan::S->Open_pan();
    EXPECT_EQ(row.rival_txt->Text(), first) << "written once, when the row was built";
    EXPECT_EQ(row.lvl_txt->Text(), "2") << "every other figure is current";
    EXPECT_EQ(row.profit_txt->Text(), Data::Num(Frm::Biz_profit(7)));

    // A new scene builds the rows again, with the competition of now.
    d->Save_data();
    // The changed run was saved first, because the new scene starts from the store. The load
    // replaces Data::S, so d is set again right after it.
    h.Load("Game");
    d = Data::S;
    Biz_pan::S->Open_pan();
    EXPECT_EQ(Biz_pan::S->biz_var_list[7]->rival_txt->Text(), Data::Numf(Frm::Biz_rival_real(7)) + "%");
    // Proves that the changes do give another figure. Without it the unchanged label above could
    // have been a coincidence.
    EXPECT_NE(Biz_pan::S->biz_var_list[7]->rival_txt->Text(), first);
}

TEST_F(Panels_biz, row_and_panel_figures) {
    S().build_lvl[3] = 2;   // a brothel: pleasure slaves, 500 places
    d->slave_quan(Slave::Pleasure, 0) = 700;
    d->slave_quan(Slave::Pleasure, 2) = 30;
    d->slave_quan(Slave::Gladiators, 1) = 12;
    // Exactly the 500 places of level 2, so the business is full and its maximum turns red.
    d->slave_to_build(3, 0) = 500;
    S().money = 123456;
    Biz_var& row = Biz_row(3);
    EXPECT_EQ(row.lvl_txt->Text(), "2");
    EXPECT_EQ(row.max_txt->Text(), Data::Num(500));
    EXPECT_EQ(row.max_txt->Col().r, 1.0f);
    EXPECT_EQ(row.max_txt->Col().g, 0.0f) << "full: red";
    EXPECT_EQ(row.profit_txt->Text(), Data::Num(Frm::Biz_profit(3)));
    EXPECT_EQ(row.happy_txt->Text(), std::to_string(d->build_char(3, 2)) + "%");
    EXPECT_EQ(row.profit_per_un_txt->Text(), std::to_string(d->build_char(3, 1)));
    for (int l = 0; l < level_count; ++l)
        EXPECT_EQ(row.eff_txt[size_t(l)]->Text(), std::to_string(d->build_eff(3, l)) + "%");
    EXPECT_EQ(row.slave_quan_txt[0]->Text(), Data::Num(500));

    Biz_pan& p = *Biz_pan::S;
    EXPECT_EQ(p.money_txt->Text(), Data::Num(123456));
    // The idle pleasure slaves: 700 owned less 500 placed. The digit in the list's name is the
    // slave type, the index the level.
    EXPECT_EQ(p.slave_quan_2_txt[0]->Text(), "200");
    EXPECT_EQ(p.slave_quan_2_txt[2]->Text(), "30");
    EXPECT_EQ(p.slave_quan_1_txt[1]->Text(), "12");
    EXPECT_EQ(p.slave_quan_0_txt[0]->Text(), "0");
    EXPECT_EQ(p.manag_price_txt->Text(), Data::Num(Frm::Biz_manag_price()));

    // One place becomes free, and after Up() the maximum is white again; red means full, not
    // nearly full.
    d->slave_to_build(3, 0) = 499;
    row.Up();
    EXPECT_EQ(row.max_txt->Col(), colors::white);
}

TEST_F(Panels_biz, the_business_manager_switch) {
    Biz_pan& p = *Biz_pan::S;
    p.Open_pan();
    S().biz_manag = false;
    p.Manager();
    EXPECT_TRUE(S().biz_manag);
    ASSERT_EQ(Windows_open(), 1u);
    auto* w = Open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title->Text(), Txt::wrd[2].Str());
    EXPECT_EQ(w->info->Text(), Txt::wrd[3].Str());
    EXPECT_FALSE(Dimmed(*p.manag_but_obj));
    // Closed so that the count of 0 after switching off really means that no second window opened.
    w->Close();

    // Taken after switching on, so the last check covers only the press that switches the manager
    // off.
    const int32_t money = S().money;
    p.Manager();
    EXPECT_FALSE(S().biz_manag);
    EXPECT_EQ(Windows_open(), 0u) << "switching off says nothing";
    EXPECT_TRUE(Dimmed(*p.manag_but_obj));
    EXPECT_EQ(S().money, money) << "the fee is monthly, not on the switch";
}

// ---- Enterprise panel ----

TEST_F(Panels_biz, the_enterprise_rows_are_rebuilt_at_every_opening) {
    engine::Object* root = Find("Panels/Ent_pan");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->Active_self());
    S().ent_rival[1] = 20;
    Ent_pan::S->Open_pan();
    EXPECT_TRUE(root->Active_self());
    // Fetched again after each opening, since the pointers from the earlier one belong to rows
    // that no longer exist.
    std::vector<Ent_var*> rows = Ent_rows();
    ASSERT_EQ(rows.size(), size_t(enterprise_count));
    for (int e = 0; e < enterprise_count; ++e) {
        EXPECT_EQ(rows[size_t(e)]->num, e);
        EXPECT_EQ(rows[size_t(e)]->title_txt->Text(), Txt::enterprise_title[size_t(e)].Str());
        EXPECT_EQ(rows[size_t(e)]->biz_im->Sprite(), "ent_" + std::to_string(e));
    }
    EXPECT_EQ(rows[1]->rival_txt->Text(), Data::Numf(Frm::Ent_rival_real(1)) + "%");
    Ent_pan::S->Close_pan();
    EXPECT_FALSE(root->Active_self());

    S().ent_rival[1] = 33;
    Ent_pan::S->Open_pan();
    rows = Ent_rows();
    ASSERT_EQ(rows.size(), size_t(enterprise_count));
    // Children() also holds hidden objects, so this count shows that the old rows were removed and
    // not just switched off.
    EXPECT_EQ(Ent_pan::S->area_obj->Children().size(), size_t(enterprise_count)) << "the old rows are gone";
    EXPECT_EQ(rows[1]->rival_txt->Text(), Data::Numf(Frm::Ent_rival_real(1)) + "%") << "current competition";
    ASSERT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_FALSE(root->Active_self());
}

TEST_F(Panels_biz, hiring_adds_100_and_their_salaries_at_once) {
    Ent_pan& p = *Ent_pan::S;
    p.Open_pan();
    // Set directly, so the price label checked below is written by the hiring itself.
    S().employ_price[1] = 17.3f;
    const int32_t before = Frm::Employ_consum_all();
    p.Employ_plus(1);
    EXPECT_EQ(Last_kind(), "touch");
    EXPECT_EQ(S().employ[1], 100);
    EXPECT_EQ(p.employ_quan_txt[1]->Text(), "100");
    EXPECT_EQ(p.employ_price_txt[1]->Text(), Data::Numf(17.3f));
    const int32_t after = Frm::Employ_consum_all();
    // 100 times 17.3 is 1730, but 17.3f is not exact and the product is cut, so the difference may
    // be one off.
    EXPECT_NEAR(after - before, 1730, 1) << "each level's total is cut to a whole number";
    EXPECT_EQ(p.consum_txt->Text(), Data::Num(after));

    // Adding 100 to INT_MAX - 30 would overflow a 32-bit number; the count stops at the limit
    // instead.
    S().employ[2] = INT_MAX - 30;
    p.Employ_plus(2);
    EXPECT_EQ(S().employ[2], INT_MAX) << "hires saturate";
}

TEST_F(Panels_biz, dismissing_takes_up_to_100_idle_and_never_hires) {
    Ent_pan& p = *Ent_pan::S;
    p.Open_pan();
    struct Case {
        int32_t hired, placed, left;
    };
    // At most 100 go, and only idle ones: 250 becomes 150, while 330 with 300 placed loses just
    // 30. In the damaged case 50 - 80 gives -30 idle; subtracting that would raise the staff to
    // 80, so the count must stay at 50.
    for (Case c : {Case{30, 0, 0}, {250, 0, 150}, {0, 0, 0}, {300, 300, 300}, {330, 300, 300},
                   {50, 80, 50}}) {   // a damaged grid: 30 more placed than hired
        SCOPED_TRACE(std::to_string(c.hired) + " hired, " + std::to_string(c.placed) + " placed");
        S().employ[0] = c.hired;
        d->employ_to_ent(2, 0) = c.placed;
        p.Employ_minus(0);
        EXPECT_EQ(Last_kind(), "touch") << "dismissing never fails";
        EXPECT_EQ(S().employ[0], c.left);
        // Labels show idle employees, hired less placed. In the damaged case that is -30, shown as
        // it is, and the dismiss button is dimmed just as at 0.
        EXPECT_EQ(p.employ_quan_txt[0]->Text(), Data::Num(c.left - c.placed));
        EXPECT_EQ(Dimmed(*p.dismiss_obj[0]), c.left - c.placed <= 0);
    }
}

TEST_F(Panels_biz, placing_employees_moves_a_step_cut_to_the_free_places) {
    struct Case {
        int32_t idle, lvl, placed_other, expected;
    };
    // The same steps as for slaves, but an enterprise has 200 places a level: at level 1 with 150
    // taken, the step of 100 is cut to 50.
    for (Case c : {Case{49, 20, 0, 49}, {50, 20, 0, 50}, {1000, 20, 0, 50}, {1001, 20, 0, 50}, {2000, 20, 0, 100},
                   {2000, 1, 150, 50}, {1000, 1, 199, 1}}) {
        SCOPED_TRACE("idle " + std::to_string(c.idle));
        d->employ_to_ent = Grid(enterprise_count, level_count);
        S().ent_lvl[3] = c.lvl;
        S().employ[2] = c.idle;
        // Hired and placed in equal number, these employees of level 1 only fill places and leave
        // nobody idle there.
        S().employ[0] = c.placed_other;
        d->employ_to_ent(3, 0) = c.placed_other;
        Ent_var& row = Ent_row(3);
        row.Employ_plus(2);
        EXPECT_EQ(Last_kind(), "touch");
        EXPECT_EQ(d->employ_to_ent(3, 2), c.expected);
        EXPECT_EQ(row.employ_quan_txt[2]->Text(), Data::Num(c.expected));
        EXPECT_EQ(Ent_pan::S->employ_quan_txt[2]->Text(), Data::Num(c.idle - c.expected));
    }
    // Refusals: a level-0 enterprise, nobody idle, a full one.
    for (auto [lvl, hired, placed] : {std::tuple{0, 500, 0}, {3, 0, 0}, {1, 400, 200}}) {
        d->employ_to_ent = Grid(enterprise_count, level_count);
        S().ent_lvl[4] = lvl;
        S().employ[1] = hired;
        d->employ_to_ent(4, 1) = placed;
        const Grid before = d->employ_to_ent;
        Ent_row(4).Employ_plus(1);
        EXPECT_EQ(Last_kind(), "error") << "level " << lvl << ", " << hired << " hired";
        EXPECT_EQ(d->employ_to_ent, before);
    }
}

TEST_F(Panels_biz, removing_employees_takes_a_step_of_the_placed_ones) {
    S().ent_lvl[0] = 20;
    for (auto [placed, left] : {std::pair{30, 0}, {60, 10}, {2500, 2375}}) {
        S().employ[1] = placed;
        d->employ_to_ent(0, 1) = placed;
        Ent_row(0).Employ_minus(1);
        EXPECT_EQ(Last_kind(), "touch");
        EXPECT_EQ(d->employ_to_ent(0, 1), left) << placed << " placed";
        // Taking employees out of an enterprise only makes them idle again; dismissing on the
        // panel is what lowers the hired count.
        EXPECT_EQ(S().employ[1], placed) << "removed employees stay hired";
    }
    d->employ_to_ent(0, 1) = 0;
    Ent_row(0).Employ_minus(1);
    EXPECT_EQ(Last_kind(), "error");
}

TEST_F(Panels_biz, an_enterprise_upgrade_and_its_dimmed_level_0_row) {
    S().ent_lvl[2] = 0;
    const int32_t p = Frm::Ent_update_price(2);
    // Exactly the price, set before the opening that builds the rows.
    S().money = p;
    Ent_pan::S->Open_pan();
    Ent_var& row = Ent_row(2);
    EXPECT_TRUE(Dimmed(row.object()));
    EXPECT_FALSE(Dimmed(*row.up_but_obj));
    row.Buy_update();
    EXPECT_EQ(Last_kind(), "build");
    EXPECT_EQ(S().money, 0);
    EXPECT_EQ(S().ent_lvl[2], 1);
    EXPECT_FALSE(Dimmed(row.object()));
    EXPECT_EQ(row.max_txt->Text(), "200");
    // No Up() is called here: the purchase itself redraws the row, and with 0 left the next price
    // is out of reach.
    EXPECT_EQ(row.price_update_txt->Col(), colors::red);
    EXPECT_EQ(Ent_pan::S->money_txt->Text(), "0");
    row.Buy_update();
    EXPECT_EQ(Last_kind(), "error");
    EXPECT_EQ(S().ent_lvl[2], 1);
}

TEST_F(Panels_biz, enterprise_figures_and_manager) {
    S().ent_lvl[1] = 2;
    // One number per level. The placements below use 300 of the 400 places, all 50 of the third
    // level and 250 of the first, so 50 of the first remain idle.
    S().employ = {300, 0, 50};
    d->employ_to_ent(1, 0) = 250;
    d->employ_to_ent(1, 2) = 50;
    Ent_pan& p = *Ent_pan::S;
    p.Open_pan();
    Ent_var& row = Ent_row(1);
    EXPECT_EQ(row.lvl_txt->Text(), "2");
    EXPECT_EQ(row.max_txt->Text(), "400");
    EXPECT_EQ(row.profit_txt->Text(), Data::Num(Frm::Ent_profit(1)));
    EXPECT_EQ(row.profit_per_un_txt->Text(), std::to_string(d->ent_profit[1]));
    for (int l = 0; l < level_count; ++l)
        EXPECT_EQ(row.eff_txt[size_t(l)]->Text(), std::to_string(d->ent_eff(1, l)) + "%");
    EXPECT_EQ(row.employ_quan_txt[0]->Text(), "250");
    EXPECT_EQ(p.employ_quan_txt[0]->Text(), "50");
    EXPECT_EQ(p.profit_txt->Text(), Data::Num(Frm::Ent_profit_all()));
    EXPECT_EQ(p.manag_price_txt->Text(), Data::Num(Frm::Ent_manag_price()));

    S().ent_manag = false;
    p.Manager();
    EXPECT_TRUE(S().ent_manag);
    ASSERT_EQ(Windows_open(), 1u);
    auto* w = Open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->info->Text(), Txt::wrd[21].Str());
    EXPECT_FALSE(Dimmed(*p.manag_but_obj));
    w->Close();
    // The second press switches the manager off, which dims the button and opens no window.
    p.Manager();
    EXPECT_TRUE(Dimmed(*p.manag_but_obj));
    EXPECT_EQ(Windows_open(), 0u);
}

TEST_F(Panels_biz, the_buttons_of_the_layout_reach_the_operations) {
    S().build_lvl[0] = 1;
    d->slave_quan(Slave::Workers, 0) = 40;
    Biz_pan::S->Open_pan();
    // Pressed through the laid-out button rather than the method, so a button wired to the wrong
    // level or operation fails here. Forty idle are fewer than a step of 50, so one press places
    // all and one minus takes them all out.
    ASSERT_TRUE(Find("Panels/Biz_pan/panel/body/list/Biz_var_0/inner/levels/level_0/plus")->button()->Click());
    EXPECT_EQ(d->slave_to_build(0, 0), 40);
    ASSERT_TRUE(Find("Panels/Biz_pan/panel/body/list/Biz_var_0/inner/levels/level_0/minus")->button()->Click());
    EXPECT_EQ(d->slave_to_build(0, 0), 0);
    ASSERT_TRUE(Find("Panels/Biz_pan/panel/body/list/Biz_var_0/inner/figures/rival")->button()->Click());
    ASSERT_EQ(Windows_open(), 1u);
    EXPECT_EQ(Open_window()->title->Text(), Txt::icon_title[24].Str());
    // Each window is closed before the next press, because Open_window returns the first one it
    // finds.
    Open_window()->Close();
    ASSERT_TRUE(Find("Panels/Biz_pan/panel/body/Manager")->button()->Click());
    EXPECT_EQ(S().biz_manag, true);
    Open_window()->Close();
    Biz_pan::S->Close_pan();

    Ent_pan::S->Open_pan();
    ASSERT_TRUE(Find("Panels/Ent_pan/panel/body/hired/level_2/hire")->button()->Click());
    EXPECT_EQ(S().employ[2], 100);
    ASSERT_TRUE(Find("Panels/Ent_pan/panel/body/hired/level_2/dismiss")->button()->Click());
    EXPECT_EQ(S().employ[2], 0);
    // Exactly one upgrade's worth, so the money must end at 0.
    S().money = Frm::Ent_update_price(0);
    ASSERT_TRUE(Find("Panels/Ent_pan/panel/body/list/Ent_var_0/inner/top/upgrade")->button()->Click());
    EXPECT_EQ(S().ent_lvl[0], 1);
    EXPECT_EQ(S().money, 0);
}

// Size in reference pixels on a 1080 x 1920 canvas, from the rectangles up to the canvas.
engine::Vec2 Size(const engine::Object& o) {
    // The recursion ends at the canvas or at an object without a parent. Each level takes the
    // share of its parent between the anchors and adds the offset difference: anchors 0 and 1 with
    // offsets 20 and -20 give 1080 - 40 = 1040. With equal anchors the parent's size drops out and
    // the offsets alone count.
    if (!o.Parent() || o.canvas()) return {1080, 1920};
    const engine::Vec2 p = Size(*o.Parent());
    const engine::Rect& r = o.rect;
    return {p.x * (r.anchor_max.x - r.anchor_min.x) + r.offset_max.x - r.offset_min.x,
            p.y * (r.anchor_max.y - r.anchor_min.y) + r.offset_max.y - r.offset_min.y};
}

TEST_F(Panels_biz, every_button_of_the_open_panels_and_their_rows_takes_a_thumb) {
    Biz_pan::S->Open_pan();
    Ent_pan::S->Open_pan();
    for (const char* panel : {"Panels/Biz_pan", "Panels/Ent_pan"}) {
        int buttons = 0;
        Find(panel)->Visit([&](engine::Object& o) {
            // Hidden buttons cannot be pressed, so they are neither measured nor counted.
            if (!o.button() || !o.Active_in_tree()) return;
            ++buttons;
            const engine::Vec2 s = Size(o);
            EXPECT_GE(s.x, kit::touch_min) << o.Path();
            EXPECT_GE(s.y, kit::touch_min) << o.Path();
        });
        // The frame's close, the manager, and per row at least the upgrade,
        // the figures and two buttons per level.
        EXPECT_GT(buttons, 40) << panel;
    }
}

}  // namespace

TEST_F(Panels_biz, the_six_panels_share_one_frame_and_every_button_takes_a_thumb) {
    struct Case {
        const char* tile;
        const char* frame;   // the panel's frame under its root
    };
    const Case cases[] = {{"Slaves", "Panels/Slave_pan/panel"},        {"Market", "Panels/Trade_pan/panel"},
                          {"Summary", "Panels/Summary/Summ_pan/panel"}, {"Business", "Panels/Biz_pan/panel"},
                          {"Enterprises", "Panels/Ent_pan/panel"},      {"Research", "Panels/Research/Tech_pan/panel"}};
    // The reference canvases of the three screens (the canvas keeps the width).
    for (float canvas_h : {1920.0f, 2400.0f, 2560.0f * 1080 / 1440}) {
        // Declared inside the loop, so each canvas height has its own reference. The first tile
        // sets the four boxes and the other five panels are compared with them.
        std::optional<Box> first_frame, first_title, first_close, first_rule;
        for (const Case& c : cases) {
            // The panels are opened by their tiles on the game screen, so this also checks that
            // each tile leads to its own panel.
            engine::Object* tile = Find(std::string("Canvas/Body/") + c.tile);
            ASSERT_NE(tile, nullptr) << c.tile;
            ASSERT_TRUE(tile->button()->Click()) << c.tile;
            engine::Object* frame = Find(c.frame);
            ASSERT_NE(frame, nullptr) << c.frame;
            ASSERT_TRUE(frame->Active_in_tree()) << c.frame;
            const Box f = Resolve(*frame, 1080, canvas_h), t = Resolve(*frame->Find("title"), 1080, canvas_h),
                      x = Resolve(*frame->Find("close"), 1080, canvas_h), r = Resolve(*frame->Find("rule"), 1080, canvas_h);
            if (!first_frame) {
                first_frame = f, first_title = t, first_close = x, first_rule = r;
            } else {
                // Compared after resolving to canvas positions, so two panels may nest their
                // frames differently as long as they end up in the same place.
                for (auto [a, b, what] : {std::tuple{f, *first_frame, "frame"}, {t, *first_title, "title"},
                                          {x, *first_close, "close"}, {r, *first_rule, "rule"}}) {
                    EXPECT_FLOAT_EQ(a.x, b.x) << c.tile << " " << what << " at " << canvas_h;
                    EXPECT_FLOAT_EQ(a.y, b.y) << c.tile << " " << what << " at " << canvas_h;
                    // The summary and research titles leave room for the money beside them.
                    if (std::string(what) != "title") {
                        EXPECT_FLOAT_EQ(a.w, b.w) << c.tile << " " << what << " at " << canvas_h;
                    }
                    EXPECT_FLOAT_EQ(a.h, b.h) << c.tile << " " << what << " at " << canvas_h;
                }
            }
            EXPECT_EQ(frame->Find("title")->text()->Font_size(), kit::font_title) << c.tile;
            int buttons = 0;
            frame->Visit([&](engine::Object& o) {
                if (!o.button() || !o.Active_in_tree()) return;
                ++buttons;
                const Box b = Resolve(o, 1080, canvas_h);
                EXPECT_GE(b.w, kit::touch_min) << o.Path();
                EXPECT_GE(b.h, kit::touch_min) << o.Path();
            });
            // More than one, as the close button alone would say nothing about the panel's own
            // buttons.
            EXPECT_GT(buttons, 1) << c.tile;
            // Closes this panel before the next tile is pressed. A panel left open would fail the
            // check below.
            ASSERT_TRUE(engine::Press_back(*h.engine->Root())) << c.tile;
            EXPECT_FALSE(frame->Active_in_tree()) << c.tile << ": closed by the back key";
        }
    }
}
