// What a player changes is stored within a second of the tap, one commit for
// a burst of taps, at once when the window loses the focus, and never on a
// frame in which nothing changed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "support/headless.h"

namespace {

using Stored = std::map<std::string, engine::Prefs::Value>;

// Fixture that plays the game without a display. Open commits a ready save, loads a scene and
// stores the starting state. Tap and Seconds then drive the engine, and the tests judge the result
// by h.prefs, where commits counts the writes and committed holds what they left.
class Store_soon : public ::testing::Test {
protected:
    // Data's static fields outlive the engine, so they are put back by hand. Tests that loop over
    // cases also call this before each boot, so it must bear running several times in one test.
    void TearDown() override {
        h.engine.reset();
        Data::diff_num = 0;
        Data::target = 0;
        Data::mods.reset();
        Data::notices.clear();
    }
    // A player past the first-run guidance, so no window of it comes up
    // while the seconds pass.
    void Open(const std::string& scene, int goal = Goal::Tyrant) {
        Data::diff_num = Difficulty::Medium;
        Data::target = goal;
        h.prefs.Set_string(Keys::save_main, R"({"game_time":0,"prem_val":0,"review_status":0,"share_status":0,"inst_status":0,"ads_target_num":40,"ads_num":0,"start_mess_done":true,"learn_done":true,"mods_open":[false,false,false,false]})");
        h.prefs.Commit();
        h.Load(scene);
        h.engine->Frame(0);
        if (h.Shown("Windows/Info_win")) h.Tap("Windows/Info_win/panel/close");
        ASSERT_NE(Data::S, nullptr);
        if (scene == "Game") Data::S->save->money = 2'000'000'000;   // every purchase is affordable
        // Stores the setup itself, the money included, so that a commit counted later comes from a
        // tap and not from Open.
        Data::S->Save_data();
    }
    // The assertion leaves only this helper, so a test carries on after a failed tap; the path in
    // the message tells which one it was.
    void Tap(const std::string& path) { ASSERT_TRUE(h.Tap(path)) << path; }
    void Seconds(double s) { h.engine->Frame(s); }
    // Storing the records now would write nothing: what a restart finds is
    // what the game holds.
    bool Stored_as_held() {
        // Relies on Save_data committing only when something differs from what is stored. If
        // something does differ, this call stores it, so check the commit count before asking.
        const int commits = h.prefs.commits;
        Data::S->Save_data();
        return h.prefs.commits == commits;
    }

    Headless h;
};

struct Operation {
    const char* name;
    const char* scene;
    int goal;
    std::vector<std::string> taps;   // the last one changes the estate
};

// These prefixes must stay above operations: globals of one file are initialised in order, and
// that table builds its paths from them.
const std::string slaves = "Panels/Slave_pan/panel/body/";
const std::string market = "Panels/Trade_pan/panel/body/";
const std::string biz = "Panels/Biz_pan/panel/body/list/Biz_var_0/inner/";
const std::string ent = "Panels/Ent_pan/panel/body/list/Ent_var_0/inner/";
const std::string research = "Panels/Research/Tech_pan/panel/body/Tech_var_";

// Each row runs from a fresh boot, so it lists every tap from the opened scene onwards.
const std::vector<Operation> operations = {
    {"purchase", "Game", Goal::Tyrant, {"Canvas/Body/Market", market + "type_0/offer_0"}},
    {"sale", "Game", Goal::Tyrant, {"Canvas/Body/Market", market + "mode/sell", market + "type_0/offer_0"}},
    {"barracks level", "Game", Goal::Tyrant, {"Canvas/Body/Slaves", slaves + "barracks/buy"}},
    {"guards hired", "Game", Goal::Tyrant, {"Canvas/Body/Slaves", slaves + "guards/hire"}},
    {"training", "Game", Goal::Tyrant, {"Canvas/Body/Slaves", slaves + "training/stepper/plus"}},
    {"food", "Game", Goal::Tyrant, {"Canvas/Body/Slaves", slaves + "food/stepper/plus"}},
    {"business level", "Game", Goal::Tyrant, {"Canvas/Body/Business", biz + "top/upgrade"}},
    {"placement", "Game", Goal::Tyrant,
     {"Canvas/Body/Business", biz + "top/upgrade", biz + "levels/level_0/plus"}},
    {"enterprise level", "Game", Goal::Tyrant, {"Canvas/Body/Enterprises", ent + "top/upgrade"}},
    {"research unlocked", "Game", Goal::Tyrant,
     {"Canvas/Body/Research", research + std::to_string(Tech::Monopoly) + "/buy"}},
    {"bribe", "Game", Goal::Liberator, {"Canvas/Body/Summary", "Panels/Summary/Summ_pan/panel/body/progress/pay/Pay"}},
    {"release", "Game", Goal::Liberator,
     {"Canvas/Body/Slaves", slaves + "type/next", slaves + "release/button", "Windows/Dialog_win/panel/yes"}},
    {"sound setting", "Main", Goal::Tyrant, {"Canvas/Bottom/Sound"}},
    {"language", "Main", Goal::Tyrant, {"Canvas/Menu/Language", "Panels/Languages/panel/body/list/row_2/de"}},
};

TEST_F(Store_soon, every_operation_is_stored_within_a_second) {
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        TearDown();
        // Fresh prefs keep one row's stored records from reaching the next; the engine that used
        // the old ones is already gone by then.
        h.prefs = Memory_prefs();
        h.Boot();
        Open(op.scene, op.goal);
        // Runs all taps but the last. For "release", with four taps, three run here and the "yes"
        // is left to be measured.
        for (size_t i = 0; i + 1 < op.taps.size(); ++i) Tap(op.taps[i]);
        // Lets earlier changes land before the snapshot. In "placement" the upgrade already alters
        // the save, and without this wait its commit would pass for that of the plus tap.
        Seconds(1.0);
        const Stored before = h.prefs.committed;
        Tap(op.taps.back());
        Seconds(1.0);
        EXPECT_NE(h.prefs.committed, before) << "the operation changed nothing stored";
        EXPECT_TRUE(Stored_as_held());
    }
}

TEST_F(Store_soon, a_burst_of_taps_is_one_commit_and_idle_frames_none) {
    Open("Game");
    Tap("Canvas/Body/Slaves");
    const int commits = h.prefs.commits;
    const int32_t level = Data::S->save->barracs_lvl[0];
    for (int i = 0; i < 4; ++i) {
        // The four taps and their waits take 0.4 seconds, which must stay below
        // Clock::store_seconds for the next check to hold.
        Tap(slaves + "barracks/buy");
        Seconds(0.1);
    }
    EXPECT_EQ(h.prefs.commits, commits) << "nothing lands before the delay";
    Seconds(Clock::store_seconds);
    EXPECT_EQ(h.prefs.commits, commits + 1);
    // Shows that all four taps bought a level, so the single commit really covers four changes.
    EXPECT_EQ(Data::S->save->barracs_lvl[0], level + 4);
    EXPECT_TRUE(Stored_as_held());

    // Frames with no tap, and a tap that only opens a panel, store nothing.
    for (int i = 0; i < 30; ++i) Seconds(1.0);
    Tap("Canvas/Body/Market");
    Seconds(1.0);
    EXPECT_EQ(h.prefs.commits, commits + 1);
    // Only the clock's check is left to wake the window.
    ASSERT_TRUE(h.engine->Next_deadline());
    // A waiting flush would be due within store_seconds, so a later deadline belongs to something
    // else.
    EXPECT_GT(*h.engine->Next_deadline(), Clock::store_seconds) << "no flush left waiting";
}

TEST_F(Store_soon, losing_the_focus_or_pausing_stores_at_once) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "focus lost");
        TearDown();
        h.prefs = Memory_prefs();
        h.Boot();
        Open("Game");
        Tap("Canvas/Body/Slaves");
        Tap(slaves + "guards/hire");
        const int commits = h.prefs.commits;
        // No time passes between the tap and this call, so the commit counted next cannot come
        // from the delayed flush.
        if (pause) h.engine->Pause(true);
        else h.engine->Focus(false);
        EXPECT_EQ(h.prefs.commits, commits + 1);
        EXPECT_TRUE(Stored_as_held());
        Seconds(1.0);
        EXPECT_EQ(h.prefs.commits, commits + 1) << "the flush that was due finds nothing left";
    }
}

}  // namespace
