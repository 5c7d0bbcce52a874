// The summary and research panels and the game screen's tiles, in the real
// "Game" scene, pressed as a player would.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/back_key.h"
#include "formulas/frm.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "shell/inter.h"
#include "shell/rez_win.h"
#include "support/headless.h"
#include "text/names.h"
#include "text/txt.h"

namespace {

// Loads the "Game" scene without a window and plays it through object paths: a test sets up a run,
// writes figures into the save, taps buttons or calls the panels, then reads back texts, colours,
// visibility and sounds. Start builds the run and must come before those writes, since it replaces
// the scene and save. Writing to the save does not redraw the screen, so a test then opens or
// updates a panel, or refreshes the header, before it looks. Many expected texts are built from
// Frm and Data::Num, so they check that the screen agrees with the formulas rather than the
// formulas themselves.
class Panels_summ : public ::testing::Test {
protected:
    void SetUp() override { Start(Goal::Tyrant); }
    void TearDown() override {
        // The scene goes first, then the static state that outlives it, so the next test inherits
        // neither modifiers nor notices.
        h.reset();
        Data::mods.reset();
        Data::notices.clear();
    }
    // Can be called again inside a test to change the goal or difficulty. Everything obtained from
    // the old scene (objects, d, summ, tech, references from S()) is dead after the reset, so
    // nothing may be kept across the call. A failed ASSERT here leaves only Start; when a test
    // body called it, that body goes on.
    void Start(int goal, int diff = Difficulty::Medium) {
        h.reset();
        Data::diff_num = diff;
        // Goal and difficulty are statics set before Load; the last check below confirms that the
        // goal has reached the save.
        Data::target = goal;
        Data::mods.reset();
        h.emplace();
        // Preferences are emptied before the scene loads, so that nothing stored in them can shape
        // the new run.
        h->prefs.Delete_all();
        h->Load("Game");
        h->engine->Frame(0);
        d = Data::S;
        ASSERT_NE(d, nullptr);
        summ = Summ_pan::S;
        tech = Tech_pan::S;
        ASSERT_NE(summ, nullptr);
        ASSERT_NE(tech, nullptr);
        ASSERT_EQ(S().target, goal);
    }
    Save& S() { return *d->save; }
    engine::Object* Find(const std::string& path) { return h->engine->Root()->Find(path); }
    // A missing object fails the test but still yields an empty string, so the remaining checks
    // run. An object without a text component gives the same empty string with no failure. The
    // fallback is static because a reference to it is returned; a test that compares a text across
    // a refresh keeps a copy.
    const std::string& Text(const std::string& path) {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        static const std::string none;
        return o && o->text() ? o->text()->Text() : none;
    }
    // A tap: refused (false) on a hidden or disabled button, as the window refuses it.
    bool Tap(const std::string& path) {
        engine::Object* o = Find(path);
        // A wrong path also gives false, which is why taps that must work are wrapped in
        // ASSERT_TRUE. Only visibility is tested here; whether an enabled button is needed is left
        // to Click, whose answer is passed on.
        if (!o || !o->Active_in_tree() || !o->button()) return false;
        return o->button()->Click();
    }
    // Being active in the tree needs every parent active too, so a row in a closed panel is not
    // shown though Find still reaches it. A path that leads nowhere is also "not shown".
    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->Active_in_tree();
    }
    size_t Sounds(const std::string& prefix) {
        size_t n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test. The list
        // grows over the whole run; tests that want the sounds of one tap clear it just before.
        for (auto& c : h->audio.played) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    std::string Row(int t) { return "Panels/Research/Tech_pan/panel/body/Tech_var_" + std::to_string(t); }

    // Optional, so that a test can destroy the scene and build another in its place; the three
    // pointers below are valid only until then.
    std::optional<Headless> h;
    Data* d = nullptr;
    Summ_pan* summ = nullptr;
    Tech_pan* tech = nullptr;
};

constexpr const char* summ_root = "Panels/Summary/Summ_pan";
constexpr int64_t hour = 3600;   // one game month
constexpr const char* tech_root = "Panels/Research/Tech_pan";

// ---- The tiles ----

TEST_F(Panels_summ, six_tiles_with_their_captions_each_opening_its_panel) {
    struct Case {
        const char* name;
        // Index of the caption in Txt::loc_plus.
        int title;
    };
    for (Case c : {Case{"Slaves", 16}, {"Market", 17}, {"Summary", 19}, {"Business", 14}, {"Enterprises", 15},
                   {"Research", 18}}) {
        const std::string tile = std::string("Canvas/Body/") + c.name;
        ASSERT_TRUE(Shown(tile)) << c.name;
        EXPECT_EQ(Text(tile + "/title"), Txt::loc_plus[size_t(c.title)].Str()) << c.name;
        EXPECT_TRUE(Find(tile)->button()->Interactable()) << c.name;
        EXPECT_FALSE(Find(tile + "/picture")->image()->Sprite().empty()) << c.name;
    }
    EXPECT_EQ(Find("Canvas/Body")->Children().size(), 7u);   // the wells under them, and the six
}

TEST_F(Panels_summ, a_tap_beside_a_panel_closes_it_and_a_window_over_it_stays) {
    struct Case {
        const char* tile;   // or the summary's history button
        const char* panel;
    };
    for (Case c : {Case{"Canvas/Body/Slaves", "Panels/Slave_pan"}, {"Canvas/Body/Market", "Panels/Trade_pan"},
                   {"Canvas/Body/Summary", "Panels/Summary/Summ_pan"}, {"Canvas/Body/Business", "Panels/Biz_pan"},
                   {"Canvas/Body/Enterprises", "Panels/Ent_pan"}, {"Canvas/Body/Research", "Panels/Research/Tech_pan"},
                   {"Panels/Summary/Summ_pan/panel/body/history/History", "Panels/History/Hist_pan"}}) {
        // The history button sits inside the summary panel, so the summary has to be open before
        // it can be tapped.
        if (std::string(c.panel) == "Panels/History/Hist_pan") {
            ASSERT_TRUE(Tap("Canvas/Body/Summary"));
        }
        ASSERT_TRUE(Tap(c.tile)) << c.tile;
        h->engine->Frame(0);
        ASSERT_TRUE(Shown(c.panel)) << c.panel;
        S().money = 4321;
        ASSERT_TRUE(Tap(std::string(c.panel) + "/backdrop")) << c.panel;
        h->engine->Frame(0);
        EXPECT_FALSE(Shown(c.panel)) << c.panel;
        // Closing the history leaves the summary open beneath it. It is closed here as well, so
        // the header is read with both gone and the next tile is tapped on a clear screen.
        if (Shown("Panels/Summary/Summ_pan")) {
            ASSERT_TRUE(Tap("Panels/Summary/Summ_pan/backdrop"));
        }
        EXPECT_EQ(Inter::S->money_txt->Text(), Data::Num(4321)) << c.panel << ": the header refreshed";
    }
    // A window stays until its own button closes it, whatever is beneath.
    ASSERT_TRUE(Tap("Canvas/Body/Slaves"));
    d->Info_win("title", "a window's text");
    // A new window is added as the last child of this canvas.
    engine::Object* win = d->canvas_for_inst->Children().back().get();
    ASSERT_NE(win->button(), nullptr) << "the window's own backdrop";
    win->button()->Click();
    h->engine->Frame(0);
    // Looked up afresh rather than through win, which would dangle if the tap had destroyed the
    // window.
    engine::Object* info = d->canvas_for_inst->Children().back()->Find("panel/info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text()->Text(), "a window's text");
    EXPECT_TRUE(Shown("Panels/Slave_pan"));
}

// Does not use the fixture, because Start already runs a frame. It therefore sets the statics
// itself.
TEST(Panels_first_frame, every_tile_opens_its_panel_before_the_scene_has_had_a_frame) {
    // A tap can land between the loading of the game screen and its first
    // frame (the console's next command does exactly that).
    struct Case {
        const char* tile;
        const char* panel;
    };
    for (Case c : {Case{"Slaves", "Panels/Slave_pan"}, {"Market", "Panels/Trade_pan"},
                   {"Summary", "Panels/Summary/Summ_pan"}, {"Business", "Panels/Biz_pan"},
                   {"Enterprises", "Panels/Ent_pan"}, {"Research", "Panels/Research/Tech_pan"}}) {
        Data::diff_num = Difficulty::Medium;
        Data::target = Goal::Tyrant;
        Data::mods.reset();
        // One scene per tile, destroyed at the end of the pass, so each tap is the first thing its
        // scene receives.
        Headless h;
        h.prefs.Delete_all();
        h.Load("Game");
        engine::Object* tile = h.engine->Root()->Find(std::string("Canvas/Body/") + c.tile);
        ASSERT_NE(tile, nullptr) << c.tile;
        tile->button()->Click();
        engine::Object* panel = h.engine->Root()->Find(c.panel);
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_TRUE(panel->Active_in_tree()) << c.tile;
        // Checked on both sides of the first frame: start-up work done in that frame must not
        // close a panel that is already open.
        h.engine->Frame(0);
        EXPECT_TRUE(panel->Active_in_tree()) << c.tile << ": the first frame leaves it open";
    }
    // Without the fixture's TearDown, the static notices have to be emptied by hand.
    Data::notices.clear();
}

TEST_F(Panels_summ, tiles_show_live_figures_refreshed_with_the_header) {
    EXPECT_EQ(Text("Canvas/Body/Slaves/figure"), Data::Num(Frm::Slave_all()));
    // Compared with the header's own text and colour, so the tile and the header cannot drift
    // apart.
    EXPECT_EQ(Text("Canvas/Body/Summary/figure"), Text("Canvas/Header/content/Balance/value"));
    EXPECT_EQ(Find("Canvas/Body/Summary/figure")->text()->Col(), Find("Canvas/Header/content/Balance/value")->text()->Col());
    // 77 is every level there is to buy: 7 research items with 11 levels each.
    EXPECT_EQ(Text("Canvas/Body/Research/figure"), "0/77");
    EXPECT_EQ(Text("Canvas/Body/Business/figure"), "0/9");
    EXPECT_EQ(Text("Canvas/Body/Enterprises/figure"), "0/5");
    EXPECT_EQ(Text("Canvas/Body/Market/figure"), Data::Num(d->slave_price(Slave::Workers, 0)));

    // A purchase in a panel shows on its tile once the panel closes.
    S().money = 1000000;
    ASSERT_TRUE(Tap("Canvas/Body/Research"));
    ASSERT_TRUE(Tap(Row(Tech::Monopoly) + "/buy"));
    EXPECT_EQ(Text("Canvas/Body/Research/figure"), "0/77");   // not yet: the header is not refreshed
    ASSERT_TRUE(Tap(std::string(tech_root) + "/panel/close"));
    EXPECT_EQ(Text("Canvas/Body/Research/figure"), "1/77");
    // The tile counts businesses with slaves in them, not the slaves: 10 in business 0 and 10 in
    // business 4 make 2 of 9.
    d->slave_to_build(0, 0) = 10;
    d->slave_to_build(4, 1) = 10;
    // The assignments above went straight to the save, so the tile needs this call before it can
    // show them.
    Inter::S->Up_main_screen();
    EXPECT_EQ(Text("Canvas/Body/Business/figure"), "2/9");
}

// ---- The summary panel ----

TEST_F(Panels_summ, opening_fills_the_account_and_back_closes_refreshing_the_header) {
    // Four different values, so that a figure shown in the wrong row is noticed. The two promotion
    // counts go to value_1 and value in that order, and 1500 also exercises the shortened form,
    // +1.5K.
    S().prev_run = 37;
    S().prev_train_1 = 12;
    S().prev_train_2 = 1500;
    S().liber_global = 12.5f;
    EXPECT_FALSE(Shown(summ_root));
    ASSERT_TRUE(Tap("Canvas/Body/Summary"));
    ASSERT_TRUE(Shown(summ_root));
    EXPECT_EQ(Sounds("touch"), 1u);
    const std::string b = std::string(summ_root) + "/panel/body/";
    // The panel has a single upkeep row for the slaves, which must hold the sum over all three
    // types.
    const int32_t upkeep = Frm::Consum_all_to_slave_type(0) + Frm::Consum_all_to_slave_type(1) +
                           Frm::Consum_all_to_slave_type(2);
    ASSERT_GT(upkeep, 0);
    EXPECT_EQ(Text(b + "account/slave_consum/value"), Data::Num(upkeep));
    EXPECT_EQ(Text(b + "account/slave_profit/value"), Data::Num(Frm::Biz_profit_all()));
    EXPECT_EQ(Text(b + "account/employ_consum/value"), Data::Num(Frm::Employ_consum_all()));
    EXPECT_EQ(Text(b + "account/employ_profit/value"), Data::Num(Frm::Ent_profit_all()));
    EXPECT_EQ(Text(b + "account/other_consum/value"), Data::Num(Frm::Other_consum()));
    EXPECT_EQ(Text(b + "account/all_profit/value"), Data::Numf_plus_minus(Frm::Profit_all()));
    EXPECT_EQ(Find(b + "account/all_profit/value")->text()->Col(), colors::red);   // a new run loses money
    EXPECT_EQ(Text(b + "unrest/liber/value"), "12.5%");
    EXPECT_EQ(Text(b + "unrest/run/value"), "37");
    EXPECT_EQ(Text(b + "unrest/train/value_1"), "+12");
    EXPECT_EQ(Text(b + "unrest/train/value"), "+1.5K");
    EXPECT_EQ(Text(b + "unrest/train_price/value"),
              Data::Num(Frm::Train_consum(0) + Frm::Train_consum(1) + Frm::Train_consum(2)));
    EXPECT_EQ(Text(std::string(summ_root) + "/panel/money/value"), "15K");
    EXPECT_EQ(Text(b + "account/slave_consum/caption"), Txt::loc_plus[29].Str());

    // Closing refreshes the header: money spent while the panel was open shows.
    S().money = 7000;
    // Shows that the header is still stale before the panel closes; otherwise the 7K read
    // afterwards would prove nothing.
    EXPECT_NE(Text("Canvas/Header/content/Money/value"), "7K");
    ASSERT_TRUE(engine::Press_back(*h->engine->Root()));
    EXPECT_FALSE(Shown(summ_root));
    EXPECT_EQ(Text("Canvas/Header/content/Money/value"), "7K");
    // The second touch sound comes from the back key, which closes the panel as audibly as the
    // tile opened it.
    EXPECT_EQ(Sounds("touch"), 2u);
}

TEST_F(Panels_summ, a_catch_up_of_three_months_shows_the_last_months_escapes_and_promotions) {
    // Many untrained workers, guarded and under terror so that they run
    // rather than rebel: every month has escapes and promotions.
    auto prepare = [&] {
        d->slave_quan(Slave::Workers, 0) = 40000;
        S().secur[size_t(Slave::Workers)] = 12000;
        S().terror = 10;
    };
    // Sums all levels, so that a worker promoted from one level to another is not counted as lost.
    auto owned = [&] {
        int32_t n = 0;
        for (int l = 0; l < level_count; ++l) n += d->slave_quan(Slave::Workers, l);
        return n;
    };
    // The third month's escapes and promotions: those of the slave step run
    // once more over the state that two months leave (the step draws nothing
    // at random, so nothing else of the third month changes them).
    prepare();
    h->clock.Advance(2 * hour);
    // One call works through both elapsed months.
    d->Up_char_to_time();
    ASSERT_EQ(d->m_save->game_time, 2);
    // Kept to show that the third month's promotions differ from the second's. If they were equal,
    // a panel stuck on the earlier month would pass too.
    const int32_t second_train_1 = S().prev_train_1;
    d->Up_pl_char();
    const int32_t run = S().prev_run, train_1 = S().prev_train_1, train_2 = S().prev_train_2;
    const int32_t left = owned();
    ASSERT_GT(run, 0);
    ASSERT_GT(train_2, 0);
    ASSERT_NE(train_1, second_train_1);

    // The same run from the beginning, this time with all three months in one catch-up. The
    // expected figures survive because they were copied into plain integers.
    Start(Goal::Tyrant);
    prepare();
    h->clock.Advance(3 * hour);
    d->Up_char_to_time();
    ASSERT_EQ(d->m_save->game_time, 3);
    ASSERT_EQ(owned(), left) << "no revolt, so the same three months";
    // Separates the last month's escapes from the total, so a panel that added up the months could
    // not show the expected number.
    ASSERT_GT(40000 - left, run) << "the catch-up's escapes in all are more than its last month's";
    ASSERT_TRUE(Tap("Canvas/Body/Summary"));
    const std::string b = std::string(summ_root) + "/panel/body/unrest/";
    EXPECT_EQ(Text(b + "run/value"), Data::Num(run));
    EXPECT_EQ(Text(b + "train/value_1"), "+" + Data::Num(train_1));
    EXPECT_EQ(Text(b + "train/value"), "+" + Data::Num(train_2));
}

TEST_F(Panels_summ, rebellion_chance_is_a_twelfth_of_the_rebels_share) {
    // No guards over 500 workers: some of them are rebels.
    const float rebels = Frm::Slave_bunt_middle();
    ASSERT_GT(rebels, 1.0f);
    summ->Open_pan();
    const std::string shown = Text(std::string(summ_root) + "/panel/body/unrest/bunt/value");
    EXPECT_EQ(shown, Data::Numf(rebels / 12) + "%");
    // Reads the text back as a number; stod stops at the percent sign. The margin of 0.006 is just
    // over half a hundredth, enough for a figure rounded to two decimals.
    EXPECT_NEAR(std::stod(shown), rebels / 12, 0.006);
}

TEST_F(Panels_summ, the_rebels_share_and_the_chance_read_at_most_100_percent) {
    S().liber_global = 1e6f;   // a desire for freedom far past every slave
    // The formula itself goes past the limit, so the cap must come from the display. Testing the
    // twelfth covers both figures: if it is above 100, the rebels' share is above 1200.
    ASSERT_GT(Frm::Slave_bunt_middle() / 12, 100.0f);
    Inter::S->Up_main_screen();
    EXPECT_EQ(Inter::S->bunt_txt->Text(), Data::Numf(100) + "%");
    EXPECT_EQ(Inter::S->bunt_txt->Col(), colors::red);
    summ->Open_pan();
    EXPECT_EQ(Text(std::string(summ_root) + "/panel/body/unrest/bunt/value"), Data::Numf(100) + "%");
}

TEST_F(Panels_summ, goal_texts_colours_and_the_money_target) {
    struct Case {
        int goal;
        int time_info, pay_info;
        engine::Color colour;
        bool money_line;
    };
    // The goal decides the two texts and the colour of the bar and its figure. Only the Tyrant has
    // a money line, so the Liberator's must be hidden, not merely empty.
    for (Case c : {Case{Goal::Tyrant, 30, 31, colors::red, true}, {Goal::Liberator, 32, 33, colors::green, false}}) {
        Start(c.goal);
        summ->Open_pan();
        const std::string p = std::string(summ_root) + "/panel/body/progress/";
        EXPECT_EQ(Text(p + "goal/text"), Txt::wrd[size_t(c.time_info)].Str()) << c.goal;
        EXPECT_EQ(Text(p + "pay/text"), Txt::wrd[size_t(c.pay_info)].Str()) << c.goal;
        EXPECT_EQ(summ->progres_bar_im->Col(), c.colour);
        EXPECT_EQ(summ->progres_txt->Col(), c.colour);
        EXPECT_EQ(Shown(p + "target"), c.money_line);
        if (c.money_line) {
            EXPECT_EQ(Text(p + "target/value"), "15K/" + Data::Num(Frm::Target_money()));
        }
        EXPECT_EQ(Text(p + "bar/value"), Data::Numf(S().progress) + "%");
        // The slider holds progress in percent, not as a fraction from 0 to 1.
        EXPECT_FLOAT_EQ(summ->progres_slider->Value(), S().progress);
        EXPECT_EQ(Text(p + "pay/Pay/caption"), Data::Num(Frm::Progress_pay_price()));
    }
}

// The strip under the header: the Tyrant's money against the run's target,
// the Liberator's progress against the bar's end, and the bar's share.
TEST_F(Panels_summ, the_goal_strip_shows_how_far_the_run_is_towards_its_goal) {
    struct Case {
        int goal, diff;
        bool emperor;
        int32_t money;
        float progress;
        const char* figure;
        float share;
        engine::Color colour;
    };
    // The Tyrant rows ignore progress: 15000 of 70M gives the share even with progress at 40. The
    // bar stays within 0 and 1 while the figure shows the real money, so -500 gives an empty bar
    // and 150M of 100M a full one. Debt turns the figure red for the Tyrant only; the Liberator
    // with -500 keeps a white one. The Liberator's figure is itself capped, with 101 shown as
    // 100%.
    const Case cases[] = {
        {Goal::Tyrant, Difficulty::Easy, false, 15000, 40, "15K/70M", 15000.0f / 70000000, colors::white},
        {Goal::Tyrant, Difficulty::Hard, false, 60000004, 0, "60M/120M", 0.5f, colors::white},
        {Goal::Tyrant, Difficulty::Impossible, true, -500, 0, "-500/100M", 0, colors::red},
        {Goal::Tyrant, Difficulty::Medium, false, 150000000, 0, "150M/100M", 1, colors::white},
        {Goal::Liberator, Difficulty::Medium, false, -500, 37.5f, "37.5%/100%", 0.375f, colors::white},
        {Goal::Liberator, Difficulty::Easy, false, 15000, 101, "100%/100%", 1, colors::white},
    };
    const std::string g = "Canvas/Goal/";
    for (const Case& c : cases) {
        // Must precede the writes below, which go into the save it creates.
        Start(c.goal, c.diff);
        S().money = c.money;
        S().progress = c.progress;
        // Sized to mod_count first, so that the index on the next line is valid and all other
        // modifiers are off.
        S().mods.assign(mod_count, false);
        S().mods[Mod::Emperor] = c.emperor;
        Inter::S->Up_main_screen();
        const std::string where = std::string(c.figure) + " on difficulty " + std::to_string(c.diff);
        EXPECT_EQ(Text(g + "caption"), Txt::own[c.goal == Goal::Tyrant ? Own_text::goal_wealth : Own_text::goal_abolition].Str())
            << where;
        EXPECT_EQ(Text(g + "value"), c.figure) << where;
        EXPECT_EQ(Find(g + "value")->text()->Col(), c.colour) << where;
        // The fill is drawn by moving its right anchor, so the anchor's x is the filled share of
        // the bar. The comparison allows four units in the last place, which 60000004 of 120M
        // needs to count as 0.5.
        EXPECT_FLOAT_EQ(Find(g + "bar/fill")->rect.anchor_max.x, c.share) << where;
    }
    // The Tyrant's target is the one the summary shows.
    Start(Goal::Tyrant, Difficulty::Hard);
    summ->Open_pan();
    EXPECT_EQ(Text(std::string(summ_root) + "/panel/body/progress/target/value"), Text(g + "value"));
    // A bribe shows on the strip once the summary closes.
    Start(Goal::Liberator);
    summ->Open_pan();
    summ->Pay_progres();
    // The bribe has already raised progress in the save, but the strip keeps its old text until
    // Close_pan refreshes the main screen.
    EXPECT_EQ(Text(g + "value"), "0%/100%");
    summ->Close_pan();
    EXPECT_EQ(Text(g + "value"), "1%/100%");
    EXPECT_FLOAT_EQ(Find(g + "bar/fill")->rect.anchor_max.x, 0.01f);
}

TEST_F(Panels_summ, bribes_accepted_and_refused) {
    struct Case {
        int goal;
        float progress_before;
        int32_t money_before;   // -1: exactly the price
        bool accepted;
        float progress_after;
    };
    // Covers the floor at 0, the exact price, too little money, and a step of one point down for
    // the Tyrant or up for the Liberator. The rich rows have 10M, which stays below the 100M a
    // Tyrant needs on Medium, so no bribe here ends the run by wealth.
    for (Case c : {Case{Goal::Tyrant, 0, 10000000, false, 0},      // nothing left to lower
                   {Goal::Tyrant, -3, 10000000, false, -3},       // a damaged record is not made worse
                   {Goal::Tyrant, 0.5f, 10000000, true, 0},       // 0, not -0.5
                   {Goal::Tyrant, 40, -1, true, 39},              // the last coin buys it
                   {Goal::Tyrant, 40, 100, false, 40},            // too poor
                   {Goal::Liberator, 0, 10000000, true, 1},
                   {Goal::Liberator, 42.25f, 10000000, true, 43.25f},
                   {Goal::Liberator, 10, 100, false, 10}}) {
        Start(c.goal);
        S().progress = c.progress_before;
        // Read after progress is set, because the price depends on it, and before the bribe, which
        // changes it.
        const int32_t price = Frm::Progress_pay_price();
        S().money = c.money_before < 0 ? price : c.money_before;
        const int32_t money = S().money;
        summ->Open_pan();
        // Cleared after opening, so that only the sounds of the bribe itself are counted.
        h->audio.played.clear();
        // The tap succeeds for refused bribes too: the button stays clickable, and the refusal
        // shows in the error sound and the untouched save.
        ASSERT_TRUE(Tap(std::string(summ_root) + "/panel/body/progress/pay/Pay"));
        const std::string what = "goal " + std::to_string(c.goal) + " from " + std::to_string(c.progress_before);
        EXPECT_EQ(S().progress, c.progress_after) << what;
        if (c.progress_after == 0) {
            // Needed beside the comparison above, because -0.0 equals 0 and would pass it.
            EXPECT_FALSE(std::signbit(S().progress)) << what;   // a plain 0, as the bar and the record show it
        }
        EXPECT_EQ(S().money, c.accepted ? money - price : money) << what;
        EXPECT_EQ(Sounds("money"), c.accepted ? 1u : 0u) << what;
        EXPECT_EQ(Sounds("error"), c.accepted ? 0u : 1u) << what;
        EXPECT_EQ(Text(std::string(summ_root) + "/panel/money/value"), Data::Num(S().money)) << what;
        EXPECT_FALSE(S().rez_done) << what;
    }
}

TEST_F(Panels_summ, each_liberator_bribe_adds_a_point_and_raises_the_price_about_8_percent) {
    Start(Goal::Liberator);
    S().money = 100000000;
    S().progress = 20;
    summ->Open_pan();
    const std::string price_path = std::string(summ_root) + "/panel/body/progress/pay/Pay/caption";
    // Carried from one pass to the next: the price read after a bribe is what the following one
    // must cost.
    int32_t price = Frm::Progress_pay_price();
    for (int i = 1; i <= 5; ++i) {
        const int32_t money = S().money;
        summ->Pay_progres();
        EXPECT_EQ(S().progress, 20.0f + float(i));
        EXPECT_EQ(S().money, money - price);
        const int32_t next = Frm::Progress_pay_price();
        // Prices are whole numbers, so the ratio can only come close to 1.08.
        EXPECT_NEAR(double(next) / price, 1.08, 0.001) << i;
        EXPECT_EQ(Text(price_path), Data::Num(next));
        EXPECT_EQ(summ->progres_slider->Value(), S().progress);
        price = next;
    }
}

TEST_F(Panels_summ, a_bribe_leaves_the_account_as_it_was_at_opening) {
    summ->Open_pan();
    const std::string profit = std::string(summ_root) + "/panel/body/account/slave_profit/value";
    // A copy, since it has to outlast the bribe's update of the panel.
    const std::string before = Text(profit);
    d->slave_to_build(0, 0) = 250;   // the plantation staffed after opening
    S().build_lvl[0] = 1;
    // Makes sure that the profit really has moved; otherwise an unchanged text would say nothing
    // about whether the bribe redrew the account.
    ASSERT_NE(Data::Num(Frm::Biz_profit_all()), before);
    S().progress = 30;
    S().money = 10000000;
    summ->Pay_progres();
    EXPECT_EQ(S().progress, 29.0f);
    EXPECT_EQ(Text(profit), before);
    // The money line does follow the bribe, though the account above it does not.
    EXPECT_EQ(Text(std::string(summ_root) + "/panel/money/value"), Data::Num(S().money));
}

TEST_F(Panels_summ, the_bribe_that_reaches_the_end_ends_the_run) {
    struct Case {
        int goal;
        float progress_before;
        float progress_after;
        bool win;
    };
    // A step is one point but stops at 101, so 100.5 ends there and not at 101.5. The Tyrant pays
    // to get from 101 down to 100, and 100 still loses the run.
    for (Case c : {Case{Goal::Liberator, 99, 100, true}, {Goal::Liberator, 100.5f, 101, true},   // 101, not 100
                   {Goal::Tyrant, 101, 100, false}}) {
        Start(c.goal);
        S().progress = c.progress_before;
        S().money = Frm::Progress_pay_price();   // short of the Tyrant's target, which would win first
        summ->Open_pan();
        summ->Pay_progres();
        EXPECT_EQ(S().progress, c.progress_after) << c.progress_before;
        EXPECT_TRUE(S().rez_done) << c.progress_before;
        EXPECT_TRUE(Shown("Windows/Result/Rez_win"));
        // Title 8 is for a won run, title 11 for a lost one.
        EXPECT_EQ(Text("Windows/Result/Rez_win/panel/title"), Txt::wrd[c.win ? 8 : 11].Str());
    }
}

// ---- The research panel ----

TEST_F(Panels_summ, research_rows_are_rebuilt_at_every_opening) {
    // Three openings, because rows left over from an earlier one would show up as 14 or 21
    // children instead of 7.
    for (int opening = 0; opening < 3; ++opening) {
        ASSERT_TRUE(Tap("Canvas/Body/Research"));
        ASSERT_TRUE(Shown(tech_root));
        EXPECT_EQ(Find(std::string(tech_root) + "/panel/body")->Children().size(), size_t(tech_count));
        ASSERT_EQ(tech->tech_var_list.size(), size_t(tech_count));
        for (int t = 0; t < tech_count; ++t) {
            EXPECT_EQ(tech->tech_var_list[size_t(t)]->num, t);
            EXPECT_EQ(Text(Row(t) + "/title"), Txt::tech_title[size_t(t)].Str());
            EXPECT_EQ(Text(Row(t) + "/info"), Txt::tech_info[size_t(t)].Str());
            EXPECT_EQ(Find(Row(t) + "/picture")->image()->Sprite(), "tech_" + std::to_string(t));
        }
        ASSERT_TRUE(engine::Press_back(*h->engine->Root()));
        EXPECT_FALSE(Shown(tech_root));
    }
}

TEST_F(Panels_summ, effect_labels_by_level_and_goal) {
    struct Case {
        int goal;
        int lvl;
        const char* label[tech_count];
    };
    // Each label is the level times a fixed step: 5, 6, 8, 5, 3, 3.5 and 0.004 percent. At level
    // 11 the third item gives 11 x 8 = 88%. The last item's sign depends on the goal, minus for
    // the Tyrant and plus for the Liberator, even at 0%.
    for (const Case& c :
         {Case{Goal::Tyrant, 0, {"-0%", "-0%", "-0%", "-0%", "-0%", "+0%", "-0%"}},
          Case{Goal::Liberator, 0, {"-0%", "-0%", "-0%", "-0%", "-0%", "+0%", "+0%"}},
          Case{Goal::Tyrant, 1, {"-5%", "-6%", "-8%", "-5%", "-3%", "+3.5%", "-0.004%"}},
          Case{Goal::Liberator, 3, {"-15%", "-18%", "-24%", "-15%", "-9%", "+10.5%", "+0.012%"}},
          Case{Goal::Liberator, 11, {"-55%", "-66%", "-88%", "-55%", "-33%", "+38.5%", "+0.044%"}}}) {
        Start(c.goal);
        for (int32_t& l : S().tech_lvl) l = c.lvl;
        tech->Open_pan();
        for (int t = 0; t < tech_count; ++t)
            EXPECT_EQ(Text(Row(t) + "/char"), c.label[t]) << "goal " << c.goal << " level " << c.lvl << " item " << t;
    }
}

// Beside each effect, what the next level gives; none at the top level.
TEST_F(Panels_summ, next_level_effect_beside_the_current_one) {
    struct Case {
        int goal;
        int lvl;
        const char* next[tech_count];
    };
    // The expected text is the effect of level + 1: from level 10 the third item promises 11 x 8 =
    // 88%. Level 10 is the last that has a next one.
    for (const Case& c :
         {Case{Goal::Tyrant, 0, {"-5%", "-6%", "-8%", "-5%", "-3%", "+3.5%", "-0.004%"}},
          Case{Goal::Liberator, 2, {"-15%", "-18%", "-24%", "-15%", "-9%", "+10.5%", "+0.012%"}},
          Case{Goal::Tyrant, 10, {"-55%", "-66%", "-88%", "-55%", "-33%", "+38.5%", "-0.044%"}}}) {
        Start(c.goal);
        for (int32_t& l : S().tech_lvl) l = c.lvl;
        tech->Open_pan();
        for (int t = 0; t < tech_count; ++t) {
            EXPECT_TRUE(Shown(Row(t) + "/next")) << t;
            // The escaped bytes are the UTF-8 form of a right arrow, followed by a space.
            EXPECT_EQ(Text(Row(t) + "/next"), std::string("\xE2\x86\x92 ") + c.next[t])
                << "goal " << c.goal << " level " << c.lvl << " item " << t;
        }
    }
    // Buying moves both on; the top level has no next.
    for (int32_t& l : S().tech_lvl) l = 0;
    // Close to the most that a 32-bit amount can hold (2147483647), so that money never decides
    // the outcome.
    S().money = 2000000000;
    tech->Open_pan();
    ASSERT_TRUE(Tap(Row(Tech::Monopoly) + "/buy"));
    EXPECT_EQ(Text(Row(Tech::Monopoly) + "/char"), "-5%");
    EXPECT_EQ(Text(Row(Tech::Monopoly) + "/next"), "\xE2\x86\x92 -10%");
    S().tech_lvl[Tech::Monopoly] = 10;
    // The level was written directly to the save, so the rows are brought up to date before the
    // next purchase.
    tech->Up_pan();
    ASSERT_TRUE(Tap(Row(Tech::Monopoly) + "/buy"));
    EXPECT_EQ(Text(Row(Tech::Monopoly) + "/char"), "-55%");
    EXPECT_FALSE(Shown(Row(Tech::Monopoly) + "/next"));
}

TEST_F(Panels_summ, policy_effect_uses_the_cultures_decimal_separator) {
    // Set before the panel opens, because the labels are composed at opening.
    h->os.separator = ",";
    S().tech_lvl[Tech::Policy] = 1;
    tech->Open_pan();
    EXPECT_EQ(Text(Row(Tech::Policy) + "/char"), "-0,004%");
}

TEST_F(Panels_summ, buying_to_the_top_level_hides_the_button_and_no_buy_passes_it) {
    S().money = 2000000000;
    S().tech_lvl[Tech::Punishments] = 10;
    tech->Open_pan();
    const std::string buy = Row(Tech::Punishments) + "/buy";
    ASSERT_TRUE(Shown(buy));
    // Taken before the tap, since the purchase itself raises the price.
    const int32_t price = Frm::Tech_up_price();
    ASSERT_TRUE(Tap(buy));
    EXPECT_EQ(S().tech_lvl[Tech::Punishments], 11);
    EXPECT_EQ(S().money, 2000000000 - price);
    EXPECT_FALSE(Shown(buy));
    EXPECT_FALSE(Tap(buy));   // hidden: no tap reaches it

    // Nor does a call past the hidden button, at 11 or beyond.
    for (int32_t lvl : {11, 12}) {
        S().tech_lvl[Tech::Punishments] = lvl;
        const int32_t money = S().money;
        h->audio.played.clear();
        // Calls the row's handler directly, past the hidden button that stopped the tap above.
        tech->tech_var_list[Tech::Punishments]->Buy_Update();
        EXPECT_EQ(S().tech_lvl[Tech::Punishments], lvl);
        EXPECT_EQ(S().money, money);
        EXPECT_EQ(Sounds("error"), 1u);
        EXPECT_EQ(Sounds("money"), 0u);
    }
}

TEST_F(Panels_summ, one_purchase_reprices_every_row_and_the_last_coin_buys) {
    const int32_t price = Frm::Tech_up_price();
    S().money = price;
    tech->Open_pan();
    for (int t = 0; t < tech_count; ++t) EXPECT_EQ(Text(Row(t) + "/buy/caption"), Data::Num(price)) << t;
    ASSERT_TRUE(Tap(Row(Tech::Food_supplies) + "/buy"));
    EXPECT_EQ(S().money, 0);
    EXPECT_EQ(S().tech_lvl[Tech::Food_supplies], 1);
    EXPECT_EQ(Sounds("money"), 1u);
    // All items share one price, so buying any of them makes every row dearer, not just its own.
    const int32_t next = Frm::Tech_up_price();
    EXPECT_GT(next, price);
    for (int t = 0; t < tech_count; ++t) EXPECT_EQ(Text(Row(t) + "/buy/caption"), Data::Num(next)) << t;
    EXPECT_EQ(Text(Row(Tech::Food_supplies) + "/char"), "-8%");
    EXPECT_EQ(Text(std::string(tech_root) + "/panel/money/value"), "0");

    // Now too poor: refused, nothing changes.
    h->audio.played.clear();
    // The tap itself goes through; the purchase is refused inside the handler, with the error
    // sound.
    ASSERT_TRUE(Tap(Row(Tech::Monopoly) + "/buy"));
    EXPECT_EQ(S().money, 0);
    EXPECT_EQ(S().tech_lvl[Tech::Monopoly], 0);
    EXPECT_EQ(Sounds("error"), 1u);
    EXPECT_EQ(Sounds("money"), 0u);
}

TEST_F(Panels_summ, a_price_out_of_reach_looks_it) {
    // One coin short, then exactly enough: the button must change colour at the same limit at
    // which a purchase is accepted.
    S().money = Frm::Tech_up_price() - 1;
    tech->Open_pan();
    EXPECT_EQ(Find(Row(0) + "/buy")->image()->Col(), d->col_deact);
    S().money += 1;
    tech->Up_pan();
    EXPECT_EQ(Find(Row(0) + "/buy")->image()->Col(), engine::white);

    // Here money is ample, so the dimmed colour can come only from progress already being at 0.
    S().progress = 0;   // the Tyrant cannot lower it further
    S().money = 10000000;
    summ->Open_pan();
    EXPECT_EQ(Find(std::string(summ_root) + "/panel/body/progress/pay/Pay")->image()->Col(), d->col_deact);
}

}  // namespace
