// The controller's creation, the records and their stored form, the balance tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/vocabulary.h"

#include "core/data.h"
#include "core/records.h"
#include "core/save_transfer.h"
#include "core/time_text.h"
#include "formulas/frm.h"
#include "support/headless.h"
#include "support/save_keys.h"
#include "text/txt.h"

namespace {

// Gives each test its own headless engine and store, and puts the statics of Data back to a plain
// Medium game. The statics outlive scene loads and so would also outlive a test: a difficulty,
// add-on list or notice left by one test would change what the next one creates or counts, which
// is why they are cleared on both sides of the test.
struct Core : ::testing::Test {
    Headless h;
    void SetUp() override {
        Data::diff_num = 1;
        Data::target = 0;
        Data::mods.reset();
        Data::notices.clear();
    }
    void TearDown() override {
        Data::diff_num = 1;
        Data::mods.reset();
        Data::notices.clear();
    }
    // Looks in the committed store, so a test that asks this after a save also checks that the
    // save was committed and not just set.
    bool Stored(const std::string& key) { return h.prefs.committed.count(key) != 0; }
};

// Keeps the order in which the parsed object yields its members, so a comparison with a written
// list checks the order of the stored fields as well as their names. Only the top level is walked.
std::vector<std::string> Member_names(const std::string& json_text) {
    std::vector<std::string> names;
    Record_json j = Record_json::parse(json_text);
    for (auto& [k, v] : j.items()) names.push_back(k);
    return names;
}

// A player record as the game starts one.
std::string Good_player() {
    // Sets just the two fields whose new-player values the tests rely on: a full-length list of
    // closed add-ons and the advertisement target. The rest stay at the struct's defaults.
    Save_main m;
    m.mods_open.assign(mod_count, false);
    m.ads_target_num = New_player::ads_target_num;
    return Save_text(m);
}

// A run record as the game stores it, with `member` set to `value`.
std::string Good_run_with(const char* member, const Record_json& value) {
    // The fields are given fixed values inside the ranges the loader accepts, so that `member` is
    // the one thing a load can object to. Rivals get constants in place of random draws (10 within
    // 3 to 15, 20 within 15 to 40), which keeps the text the same on each call.
    Save s;
    Size_new_run_arrays(s, {10, 20, 40});
    s.time = 1;
    s.money = 15000;
    s.mount_for_bankrot = 24;
    s.liber_global = 10;
    s.tax = 0.45f;
    s.diff_num = 1;
    for (float& r : s.biz_rival) r = 10;
    for (float& r : s.ent_rival) r = 20;
    s.last_time = "2025-12-22T10:40:00+00:00";
    // The member is set on the JSON and not on the struct, so it may have a type the field could
    // not hold or a name the record does not know.
    Record_json j = To_json(s);
    j[member] = value;
    return j.dump();
}

}  // namespace

TEST_F(Core, first_start_in_the_menu_creates_and_stores_only_the_player_record) {
    h.Load("Main");
    ASSERT_NE(Data::S, nullptr);
    EXPECT_EQ(Data::S->scene_num, 0);
    EXPECT_EQ(Data::S->save, nullptr);
    EXPECT_TRUE(Data::S->slave_quan.Empty());
    EXPECT_EQ(Frm::data, Data::S);
    EXPECT_TRUE(Stored("Save_main"));
    EXPECT_FALSE(Stored("Save"));
    // The grids belong to a run, and the menu has none, so not even the first cell may appear in
    // the store.
    EXPECT_FALSE(Stored("Slave_quan0"));
    EXPECT_EQ(Data::S->m_save->ads_target_num, 40);
    EXPECT_EQ(Data::S->m_save->mods_open, std::vector<bool>(4, false));
    EXPECT_EQ(Txt::slave_title.size(), 3u) << "the text tables are built at creation";
    ASSERT_FALSE(h.audio.played.empty()) << "a music track starts";
    // Either of the two tracks is accepted, since the test does not fix which one is picked.
    EXPECT_TRUE(h.audio.played[0] == "music_0" || h.audio.played[0] == "music_1");

    // Going to the background in the menu stores only the player record.
    Data::S->m_save->prem_val = 12;
    // The test commits nothing itself, so finding 12 in the store afterwards shows that the pause
    // both writes the player record and commits it.
    h.engine->Pause(true);
    EXPECT_FALSE(Stored("Save"));
    EXPECT_EQ(Member_names(std::get<std::string>(h.prefs.committed["Save_main"])).front(), "game_time");
    EXPECT_NE(std::get<std::string>(h.prefs.committed["Save_main"]).find("\"prem_val\":12"), std::string::npos);
}

// A component of the scene that wakes after the controller finds everything
// the creation sequence promises.
class Reader_probe : public engine::Component {
public:
    // Starts false, so a probe that never woke fails the test just as one that found something
    // missing.
    bool saw_all = false;
    void Awake() override {
        // The pointers are tested first because the later terms go through them; the chain stops
        // at the first one that is null. The last term depends on the tall 1080 by 2400 screen
        // that the test sets before loading.
        saw_all = Data::S && Data::S->save && Data::S->m_save && Frm::save == Data::S->save.get() &&
                  Txt::build_title.size() == 9 && Data::S->slave_price(2, 2) == 330 &&
                  Data::S->canvases[0]->canvas()->Match() == 0;
    }
};

TEST_F(Core, the_controller_is_complete_before_any_other_component_wakes) {
    h.screen = Fixed_screen(1080, 2400);
    h.engine->Register_scene("Probe", 7, [](engine::Object& root) {
        // The game is built first and the probe added after it. The other way round the probe
        // could wake before the controller and the test would prove nothing about the order.
        scenes::Build_game(root);
        root.Add_child("probe").Add<Reader_probe>();
    });
    h.Load("Probe");
    EXPECT_TRUE(h.engine->Root()->Find("probe")->Get<Reader_probe>()->saw_all);
}

TEST_F(Core, scene_loads_rebuild_the_controller_and_keep_the_statics) {
    h.Load("Main");
    // Good only until the next scene load, which destroys this controller; after that the test
    // goes through Data::S again.
    Data* menu = Data::S;
    // These three statics carry the choices from the menu into the game scene: the new run copies
    // them into its own record, where the checks below look for them.
    Data::diff_num = 3;
    Data::target = 1;
    Data::mods = std::vector<bool>{false, true, false, false};
    menu->build_char(0, 1) = 999;   // a change in memory dies with the scene
    h.engine->Load_scene("Game");
    h.engine->Frame(0);
    ASSERT_NE(Data::S, nullptr);
    EXPECT_EQ(Data::S->scene_num, 1);
    // The new controller fills its tables afresh, so the cell is back at 15 and the 999 is gone.
    EXPECT_EQ(Data::S->build_char(0, 1), 15);
    EXPECT_EQ(Data::S->save->diff_num, 3);
    EXPECT_EQ(Data::S->save->target, 1);
    EXPECT_EQ(Data::S->save->mods, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Frm::save, Data::S->save.get());
    EXPECT_TRUE(Stored("Save")) << "a new run is stored at once";
}

TEST_F(Core, new_run_values_by_difficulty_and_add_on) {
    // The expected amounts are written as products of floats, the same arithmetic the game does,
    // so they can be compared exactly. Easy gives 10 * 0.7 = 7 and 0.45 * 0.7 = 0.315; the hardest
    // gives 15 and 0.675. The Emperor add-on changes only the money, from 15000 to 500000.
    struct Case { int diff; bool emperor; int money; float liber; float tax; };
    for (Case c : {Case{0, false, 15000, 10 * 0.7f, 0.45f * 0.7f}, {1, false, 15000, 10, 0.45f},
                   {2, false, 15000, 10 * 1.2f, 0.45f * 1.2f}, {3, false, 15000, 15, 0.45f * 1.5f},
                   {0, true, 500000, 7, 0.45f * 0.7f}, {3, true, 500000, 15, 0.45f * 1.5f}}) {
        // The store has to be empty for each case. With the previous case's run still in it, the
        // scene would go on with that run and its difficulty instead of creating one.
        h.prefs.Delete_all();
        h.prefs.Commit();
        Data::diff_num = c.diff;
        Data::mods = std::vector<bool>{false, false, false, c.emperor};
        h.Load("Game");
        const Save& s = *Data::S->save;
        SCOPED_TRACE("difficulty " + std::to_string(c.diff) + (c.emperor ? " with Emperor" : ""));
        EXPECT_EQ(s.money, c.money);
        EXPECT_EQ(s.liber_global, c.liber);
        EXPECT_EQ(s.tax, c.tax);
        EXPECT_EQ(s.time, 1);
        EXPECT_EQ(s.mount_for_bankrot, 24);
        EXPECT_EQ(s.employ_price, (std::vector<float>{10, 20, 40}));
        // Rivals are drawn at random, so only the bounds of the draw and the number of values can
        // be checked.
        for (float r : s.biz_rival) EXPECT_TRUE(r >= 3 && r <= 15);
        for (float r : s.ent_rival) EXPECT_TRUE(r >= 15 && r <= 40);
        EXPECT_EQ(s.biz_rival.size(), 9u);
        EXPECT_EQ(s.ent_rival.size(), 5u);
        // Exact equality works because the clock of the headless engine stands still between the
        // creation of the run and this check.
        EXPECT_EQ(s.last_time, Format_local_time(h.clock.now));
    }
    // Looks at the last case of the loop, the hardest difficulty. 0.67499995 is the shortest text
    // that reads back as the float 0.45f * 1.5f; a tax computed or printed as a double would give
    // other digits.
    EXPECT_EQ(Save_text(*Data::S->save).find("\"tax\":0.67499995") != std::string::npos, true)
        << Save_text(*Data::S->save);
}

TEST_F(Core, grids_are_stored_cell_by_cell_and_read_back) {
    h.Load("Game");
    Data& d = *Data::S;
    EXPECT_EQ(d.slave_quan(0, 0), 500);
    // The current prices start as a copy of the base table and drift apart from it later.
    EXPECT_EQ(d.slave_price, d.slave_price_base);
    d.slave_price(0, 0) = 95;   // market drift must not touch the base table
    EXPECT_EQ(d.slave_price_base(0, 0), 80);
    d.slave_quan(1, 2) = 7;
    d.slave_to_build(8, 2) = 3;
    d.employ_to_ent(4, 1) = 2;
    d.Save_data();

    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_quan0"]), 500);
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_quan5"]), 7);   // [1, 2] -> 3 * 1 + 2
    // The cell number is the row times three plus the column: [8, 2] gives 26, the last of the 27
    // cells, and below [4, 1] gives 13.
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_to_build26"]), 3);
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Employ_to_ent13"]), 2);
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_price0"]), 95);
    // Counts by prefix and not by a list of names, so a stray or misnumbered key would show. The
    // sum is three slave types by three levels, nine businesses by three, the prices, and five
    // enterprises by three: 60 keys.
    int grid_keys = 0;
    for (auto& [k, v] : h.prefs.committed)
        if (k.rfind("Slave_", 0) == 0 || k.rfind("Employ_", 0) == 0) ++grid_keys;
    EXPECT_EQ(grid_keys, 9 + 27 + 9 + 15);
    // Neither key may exist: 9 is one past the last cell, and 01 is what joining row and column
    // digits would give.
    EXPECT_FALSE(Stored("Slave_quan9"));
    EXPECT_FALSE(Stored("Slave_quan01"));

    // A copy is needed because the restart replaces the controller and its record; `d` must not be
    // used after it.
    Save before = *d.save;
    h.Boot();
    h.Load("Game");
    EXPECT_EQ(Data::S->slave_quan(1, 2), 7);
    EXPECT_EQ(Data::S->slave_to_build(8, 2), 3);
    EXPECT_EQ(Save_text(*Data::S->save), Save_text(before)) << "the record reads back identically";
}

// Each case spoils cells of a good run's grids in the store: the run loads
// with them put back (a missing or text cell to a new run's value, a cell
// below the grid's lowest to it), the player is told once with the records'
// notice, the cells as stored are kept beside the record's copy and the
// repaired ones stored at once.
TEST_F(Core, grid_faults_are_repaired_told_once_and_the_cells_kept) {
    h.Load("Game");
    // Copied, not referenced, because the loop below empties and rewrites the store for each case.
    const auto good = h.prefs.committed;
    using Value = engine::Prefs::Value;
    struct Case {
        std::vector<std::string> keys;   // all take `stored`
        std::optional<Value> stored;     // none: the keys are deleted
        int32_t repaired;                // what the first key loads as
        const char* phrase;
    };
    // Losing all nine cells is treated differently from losing one. A single missing cell takes
    // the new run's value for its own place, as Slave_quan3 does with 0, while the whole grid is
    // reported in one phrase and starts again with 500 in its first cell.
    std::vector<std::string> all_slaves;
    for (int c = 0; c < 9; ++c) all_slaves.push_back("Slave_quan" + std::to_string(c));
    // The lowest value depends on the grid: counts may fall to 0, but a price stays at 1 or more,
    // so 0 in Slave_price4 is already a fault. A text cell is not read as a number even when it
    // looks like one: "12" becomes the new run's 0, not 12, and "cheap" becomes the base price 80.
    const Case cases[] = {
        {{"Employ_to_ent0"}, Value(-50), 0, "Employ_to_ent0 -50 -> 0"},
        {{"Slave_quan0"}, Value(-1000), 0, "Slave_quan0 -1000 -> 0"},
        {{"Slave_to_build26"}, Value(INT32_MIN), 0, "Slave_to_build26 -2147483648 -> 0"},
        {{"Slave_price4"}, Value(0), 1, "Slave_price4 0 -> 1"},
        {{"Slave_price8"}, Value(-80), 1, "Slave_price8 -80 -> 1"},
        {{"Slave_to_build5"}, Value(std::string("12")), 0, "Slave_to_build5 \"12\" -> 0"},
        {{"Slave_price0"}, Value(std::string("cheap")), 80, "Slave_price0 \"cheap\" -> 80"},
        {{"Slave_quan3"}, std::nullopt, 0, "Slave_quan3 missing -> 0"},
        {{"Slave_price5"}, std::nullopt, 350, "Slave_price5 missing -> 350"},
        {all_slaves, std::nullopt, 500, "Slave_quan0..8 missing -> a new run's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The store is rebuilt from the good copy, which also removes the backups of the case
        // before. Otherwise the search for a backup below could find an old one.
        h.prefs.Delete_all();
        for (const auto& [k, v] : good) {
            if (std::find(c.keys.begin(), c.keys.end(), k) != c.keys.end()) {
                // A missing cell is made by leaving its key out while everything else is copied.
                if (!c.stored) continue;
                if (std::holds_alternative<int32_t>(*c.stored)) h.prefs.Set_int(k, std::get<int32_t>(*c.stored));
                else h.prefs.Set_string(k, std::get<std::string>(*c.stored));
            } else if (std::holds_alternative<int32_t>(v)) {
                h.prefs.Set_int(k, std::get<int32_t>(v));
            } else {
                h.prefs.Set_string(k, std::get<std::string>(v));
            }
        }
        h.prefs.Commit();
        Data::notices.clear();
        h.Boot();
        h.Load("Game");

        const std::string& first = c.keys.front();
        std::string backup;
        for (auto& [k, v] : h.prefs.committed)
            if (k.rfind("Save_repaired_", 0) == 0) backup = k;
        ASSERT_FALSE(backup.empty());
        ASSERT_EQ(Data::notices.size(), 1u);
        // The whole notice is compared, so a repair beyond the one in the phrase would fail here.
        EXPECT_EQ(Data::notices[0], Txt::Fill_in(Txt::own[5].View(), {"Save", c.phrase, backup}));
        EXPECT_EQ(h.prefs.committed.at(first), Value(c.repaired)) << "stored repaired at once";
        // Cutting the four letters of "Save" from the backup's name leaves the suffix shared by
        // everything kept aside in the same load, so for Slave_quan0 the key is "Slave_quan0"
        // followed by "_repaired_" and the rest.
        const std::string kept = first + backup.substr(4);
        if (c.stored) EXPECT_EQ(h.prefs.committed.at(kept), *c.stored) << "the cell as it was";
        else EXPECT_EQ(h.prefs.committed.count(kept), 0u) << "a missing cell is not invented";
        // Everything else is the run as it was.
        EXPECT_EQ(h.prefs.committed.at("Save"), good.at("Save"));
        // Each cell the case did not spoil must be as stored, which rules out a repair that resets
        // the whole grid because of one bad cell.
        for (const std::string& k : Grid_keys()) {
            if (std::find(c.keys.begin(), c.keys.end(), k) != c.keys.end()) continue;
            EXPECT_EQ(h.prefs.committed.at(k), good.at(k)) << k;
        }

        // A second start without a notice shows that the repaired cells are accepted as they were
        // stored; a repair made only in memory would be told again at each start.
        Data::notices.clear();
        h.Boot();
        h.Load("Game");
        EXPECT_TRUE(Data::notices.empty());
    }
    EXPECT_EQ(Data::S->slave_quan(0, 0), 500) << "the last case: a run whose slaves were all lost starts again with a new run's";
}

TEST_F(Core, json_members_keep_field_order_and_floats_round_trip) {
    Save s;
    // These values test the writing only. Some lie outside what the loader accepts, such as 0.1
    // where the lowest liber_global is 5, so they are replaced before anything is read back.
    s.liber_global = 0.1f;
    s.tax = 0.45f * 1.5f;
    s.progress = 1e-7f;
    // An ordinary value, the largest finite float and negative zero, whose sign has to survive in
    // the text.
    s.employ_price = {10.5f, 3.4028235e38f, -0.0f};
    s.last_time = "2026-12-22T20:38:39+01:00";
    std::string text = Save_text(s);
    EXPECT_EQ(Member_names(text),
              (std::vector<std::string>{"time", "money", "target", "prev_run", "prev_train_1", "prev_train_2",
                                        "terror", "diff_num", "time_minutes", "mount_for_bankrot",
                                        "liber_global", "tax", "progress", "build_lvl", "secur", "barracs_lvl",
                                        "train_lvl", "food_lvl", "employ", "ent_lvl", "tech_lvl", "employ_price",
                                        "ent_rival", "biz_rival", "mods", "slave_free", "rez_done", "biz_manag",
                                        "ent_manag", "last_time"}));
    // The comma after the number is part of the search, so extra digits such as those of 0.1f
    // widened to a double would not match.
    EXPECT_NE(text.find("\"liber_global\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"tax\":0.67499995,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"employ_price\":[10.5,3.4028235e+38,-0.0]"), std::string::npos) << text;

    // Read back within the valid ranges, the shortest texts give the same floats.
    s.time = 1;
    s.liber_global = 5.1f;
    // The last two values lie near what the base prices 40 and 10 reach at the limits of their
    // drift, 40 * 1.7 = 68 and 10 / 1.7 = 5.88, and both need eight digits to read back as the
    // same float.
    s.employ_price = {10.5f, 68.000008f, 5.8823533f};
    text = Save_text(s);
    Save back;
    // Gives the receiving array room for the three values. The other arrays are left as they are
    // in `s`, so the two records can be compared as text at the end.
    back.employ_price.assign(3, 0);
    std::string why;
    ASSERT_TRUE(Read_record(text, back, why, [](bool, int) { return 0.0f; })) << why;
    EXPECT_EQ(back.tax, s.tax);
    EXPECT_EQ(back.progress, s.progress);
    EXPECT_EQ(back.employ_price, s.employ_price);
    // Writing the record again must give the same text, so loading and saving over and over cannot
    // make the numbers creep.
    EXPECT_EQ(Save_text(back), text);

    EXPECT_EQ(Member_names(Save_text(Save_main{})),
              (std::vector<std::string>{"game_time", "prem_val", "review_status", "share_status", "inst_status",
                                        "ads_target_num", "ads_num", "start_mess_done", "learn_done",
                                        "mods_open"}));
}

TEST_F(Core, an_older_record_takes_new_run_values_for_what_it_lacks) {
    // Set to differ from the record's own difficulty of 2. If the loader took the missing
    // liber_global from this static it would get 15 instead of 12.
    Data::diff_num = 3;
    // The record has no grid cells beside it and a build_lvl of two values, so one load has to
    // cope with missing members, a short array and a missing grid together.
    h.prefs.Set_string("Save", R"({"money": 777, "diff_num": 2, "build_lvl": [1, 2], "tech_lvl": [1,1,1,1,1,1,1],
                                  "mods": [false, false, false, true]})");
    h.prefs.Commit();
    h.Load("Game");
    const Save& s = *Data::S->save;
    EXPECT_EQ(s.money, 777);
    EXPECT_EQ(s.diff_num, 2);
    EXPECT_EQ(s.build_lvl, (std::vector<int32_t>{1, 2, 0, 0, 0, 0, 0, 0, 0})) << "padded";
    EXPECT_EQ(s.tech_lvl, std::vector<int32_t>(7, 1));
    // Nothing is filled in silently: one notice names each member and its value.
    ASSERT_EQ(Data::notices.size(), 1u);
    const std::string& notice = Data::notices[0];
    // The semicolon ends each phrase and so pins the whole value: "-> 1;" does not match a 12. The
    // rivals are random, so their phrase stops at the opening bracket.
    for (const char* phrase : {"time missing -> 1;", "liber_global missing -> 12.0;", "mount_for_bankrot missing -> 24;",
                               "ent_rival missing -> [", "Slave_quan0..8 missing -> a new run's"})
        EXPECT_NE(notice.find(phrase), std::string::npos) << phrase << " in " << notice;
    EXPECT_EQ(notice.find("money missing"), std::string::npos) << "the record has it";
    // Takes the fixed beginning of the notice by filling it with nothing where the phrases and the
    // backup go. This needs at least 40 characters before the first of those places; if the text
    // gets shorter than that, the number here has to come down.
    const std::string opening = Txt::Fill_in(Txt::own[5].View(), {"Save", "", ""}).substr(0, 40);
    EXPECT_EQ(notice.rfind(opening, 0), 0u) << notice;
    EXPECT_EQ(s.mount_for_bankrot, 24);
    EXPECT_EQ(s.liber_global, 10 * 1.2f) << "from the record's own difficulty";
    EXPECT_EQ(s.employ_price, (std::vector<float>{10, 20, 40}));
    ASSERT_EQ(s.biz_rival.size(), 9u);
    for (float r : s.biz_rival) EXPECT_TRUE(r >= 3 && r <= 15);
    EXPECT_EQ(s.time, 1);
}

// A record nested far deeper than any record is; the members after the deep
// one make the parser move it as the object grows, which is where building
// it overflowed the stack.
std::string Deep_record(const char* member, int depth) {
    // The brackets are balanced, so the text is valid JSON and depth is the only ground for
    // refusing it as a whole. The object itself counts as a level: a depth of 7 makes 8 levels,
    // which is still allowed, and a depth of 8 makes 9, which is one too many.
    return std::string("{\"") + member + "\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') +
           R"(, "a": 1, "b": 2, "c": 3, "d": 4})";
}

TEST_F(Core, an_unreadable_record_is_kept_aside_and_the_game_goes_on) {
    struct Case { const char* key; std::string text; const char* why; };
    // Each case fails for a single reason, and the reasons come at different stages. 3000000000 is
    // an integer but above 2147483647; 1e40 fits a double but not a float; 1 and 0 are not taken
    // for booleans. The bare number 1e39 is refused for its size before the question of its being
    // an object comes up.
    for (const Case& c : {Case{"Save", "{not json", "not valid JSON"},
                          {"Save", R"({"money": "lots"})", "\"money\" is not a 32-bit integer"},
                          {"Save", R"({"money": 3000000000})", "\"money\" is not a 32-bit integer"},
                          {"Save", R"({"mods": [1, 0]})", "\"mods\" is not an array of the right kind"},
                          {"Save", "[1,2]", "not a JSON object"},
                          {"Save", R"({"tax": 1e300})", "\"tax\" is out of range"},
                          {"Save", R"({"liber_global": 1e40})", "\"liber_global\" is out of range"},
                          {"Save", R"({"employ_price": [10, 1e308, 40]})", "\"employ_price\" is out of range"},
                          {"Save", "1e39", "a number out of range"},
                          {"Save", Deep_record("money", 200000), "nested deeper than 8 levels"},
                          {"Save", Deep_record("money", 8), "nested deeper than 8 levels"},
                          {"Save_main", Deep_record("game_time", 200000), "nested deeper than 8 levels"},
                          {"Save_main", R"({"prem_val": 1.5})", "\"prem_val\" is not a 32-bit integer"},
                          {"Save_main", "", "not valid JSON"}}) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.text.substr(0, 60));
        // Also removes the copies kept by earlier cases, so that the search by prefix below can
        // find only this case's copy.
        h.prefs.Delete_all();
        h.prefs.Commit();
        h.prefs.Set_string(c.key, c.text);
        // With a good player record beside it, the bad run is the only thing to tell the player
        // about. When the player record is the bad one, no run is stored and the game simply
        // creates one.
        if (std::string(c.key) == "Save") h.prefs.Set_string("Save_main", Good_player());
        h.prefs.Commit();
        Data::notices.clear();
        h.Load("Game");
        ASSERT_NE(Data::S->save, nullptr);
        EXPECT_EQ(Data::S->save->money, 15000) << "a new run";
        ASSERT_EQ(Data::notices.size(), 1u) << "told once";
        std::string backup;
        for (auto& [k, v] : h.prefs.committed)
            if (k.rfind(std::string(c.key) + "_unreadable_", 0) == 0) backup = k;
        ASSERT_FALSE(backup.empty());
        // The copy must be the exact text that was stored, not a parsed and rewritten form of it.
        EXPECT_EQ(std::get<std::string>(h.prefs.committed[backup]), c.text);
        EXPECT_EQ(Data::notices[0], Txt::Fill_in(Txt::own[1].View(), {c.key, c.why, backup}));
        // The next start finds a good record and says nothing.
        Data::notices.clear();
        // Starts again on what the first load left in the store, so a bad record left in place
        // under its old key would be told a second time.
        h.Boot();
        h.Load("Game");
        EXPECT_TRUE(Data::notices.empty());
    }
}

TEST_F(Core, a_record_seven_levels_deep_is_still_read_as_json) {
    // Depth 8 in all (the object and seven arrays): only the member's type is wrong.
    std::string why;
    Save_main m;
    // Both a record that is too deep and one of the wrong type are refused, so the result alone
    // would not tell them apart; the reason shows that the depth was accepted.
    EXPECT_FALSE(Read_record(Deep_record("game_time", 7), m, why));
    EXPECT_EQ(why, "\"game_time\" is not a 32-bit integer");
}

// The run's grids go aside with its record, under the record's suffix, before
// the new run overwrites them.
TEST_F(Core, an_unreadable_run_keeps_its_grids_aside) {
    h.prefs.Set_string("Save_main", Good_player());
    h.prefs.Set_string("Save", "garbage");
    // One cell from each of the four grids, three of them the last cell of their grid (26, 8 and
    // 14), so a copy loop that stops one short is noticed.
    h.prefs.Set_int("Slave_quan0", 1234);
    h.prefs.Set_int("Slave_to_build26", 7);
    h.prefs.Set_int("Slave_price8", 300);
    h.prefs.Set_int("Employ_to_ent14", 2);
    h.prefs.Commit();
    h.Load("Game");
    std::string suffix;
    for (auto& [k, v] : h.prefs.committed)
        if (k.rfind("Save_unreadable_", 0) == 0) suffix = k.substr(4);
    ASSERT_FALSE(suffix.empty());
    // Gives -1 for a key that was not copied, a value none of the cells in this test has. It reads
    // with the suffix of the first copy, also after the second load.
    auto kept = [&](const std::string& key) {
        auto it = h.prefs.committed.find(key + suffix);
        return it == h.prefs.committed.end() ? -1 : std::get<int32_t>(it->second);
    };
    EXPECT_EQ(kept("Slave_quan0"), 1234);
    EXPECT_EQ(kept("Slave_to_build26"), 7);
    EXPECT_EQ(kept("Slave_price8"), 300);
    EXPECT_EQ(kept("Employ_to_ent14"), 2);
    EXPECT_EQ(kept("Slave_quan1"), -1) << "a key the run did not have is not invented";
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_quan0"]), 500) << "the new run";

    // A second unreadable run on the same second takes its own suffix and
    // leaves the first copy as it was.
    h.prefs.Set_string("Save", "garbage again");
    h.prefs.Commit();
    h.Load("Game");
    EXPECT_EQ(kept("Slave_quan0"), 1234);
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_quan0" + suffix + "_2"]), 500);
    EXPECT_EQ(std::get<std::string>(h.prefs.committed["Save" + suffix + "_2"]), "garbage again");
}

namespace {

// Searches the run's table and then the player's, comparing the text of the names and not the
// pointers. An unknown name is recorded as a failure, and the 0 returned then only lets the test
// run on.
double Hi(const char* member) {
    for (auto table : {Valid_ranges_of_run(), Valid_ranges_of_player()})
        for (const Valid_range& r : table)
            if (std::string_view(r.member) == member) return r.hi;
    ADD_FAILURE() << member << " has no range";
    return 0;
}

}  // namespace

// Each case sets one member of a good stored record to a value the game
// cannot produce, or takes it out (`stored` null). On load the record goes
// on with that member put back (`repaired` null: the member is dropped) and
// everything else as stored, the player is told once and the text as stored
// is kept aside. An import of the same records is refused with the reason.
TEST_F(Core, out_of_range_and_missing_members_are_repaired_on_load_and_refused_on_import) {
    // Loads a game once so that the store holds a complete run with all its grid cells, which each
    // case below then starts from.
    h.Load("Game");
    const auto good_store = h.prefs.committed;
    const Record_json good_run = Record_json::parse(std::get<std::string>(good_store.at("Save")));
    const Record_json good_player = Record_json::parse(Good_player());
    using J = Record_json;
    // The level bounds are read from the table, so the expected repairs follow when a bound is
    // changed.
    const int32_t build_hi = int32_t(Hi("build_lvl"));
    const int32_t ent_hi = int32_t(Hi("ent_lvl"));
    const int32_t food_hi = int32_t(Hi("food_lvl"));
    // Null has two meanings here: in `stored` it takes the member out of the record, and in
    // `repaired` it means that the loader drops the member.
    struct Case {
        const char* key;
        const char* member;
        J stored;
        J repaired;
        std::string phrase;
        std::string refused = {};   // the import's reason when not the phrase's
    };
    // Most numbers out of range go to the nearer bound, so a terror of 13 becomes 12. Where the
    // nearest value would be a different choice, a fixed one is used: difficulty 99 becomes 1 and
    // not the hardest, and target 2 becomes 0 and not 1. Arrays are repaired value by value and
    // cut when too long.
    const Case cases[] = {
        {"Save", "diff_num", 99, 1, "diff_num 99 -> 1"},   // read as Medium
        {"Save", "diff_num", -1, 1, "diff_num -1 -> 1"},
        {"Save", "target", 2, 0, "target 2 -> 0"},   // read as the Tyrant's
        {"Save", "target", -7, 0, "target -7 -> 0"},
        {"Save", "time", -3, 1, "time -3 -> 1"},
        {"Save", "prev_run", -4, 0, "prev_run -4 -> 0"},
        {"Save", "prev_train_1", -1, 0, "prev_train_1 -1 -> 0"},
        {"Save", "prev_train_2", -2147483648, 0, "prev_train_2 -2147483648 -> 0"},
        {"Save", "terror", 13, 12, "terror 13 -> 12"},
        {"Save", "time_minutes", -60, 0, "time_minutes -60 -> 0"},
        {"Save", "time_minutes", 2147483647, 22192000, "time_minutes 2147483647 -> 22192000"},
        {"Save", "mount_for_bankrot", 99, 24, "mount_for_bankrot 99 -> 24"},
        {"Save", "mount_for_bankrot", -3, 0, "mount_for_bankrot -3 -> 0"},
        {"Save", "liber_global", -1e30f, 5.0f, "liber_global -1e+30 -> 5.0"},
        {"Save", "tax", 1.5f, 0.7f, "tax 1.5 -> 0.7"},
        {"Save", "tax", -0.5f, 0.3f, "tax -0.5 -> 0.3"},
        {"Save", "progress", -2.5f, 0.0f, "progress -2.5 -> 0.0"},
        {"Save", "progress", 1e20f, 125.0f, "progress 1e+20 -> 125.0"},
        {"Save", "build_lvl", {1, -2, 0, 0, 0, 0, 0, 0, 3}, {1, 0, 0, 0, 0, 0, 0, 0, 3}, "build_lvl[1] -2 -> 0"},
        {"Save", "build_lvl", {2147483647, 0, 0, 0, 0, 0, 0, 0, 0}, {build_hi, 0, 0, 0, 0, 0, 0, 0, 0},
         "build_lvl[0] 2147483647 -> " + std::to_string(build_hi)},
        {"Save", "secur", {0, 0, -10}, {0, 0, 0}, "secur[2] -10 -> 0"},
        {"Save", "barracs_lvl", {-1, 2, 0}, {0, 2, 0}, "barracs_lvl[0] -1 -> 0"},
        {"Save", "train_lvl", {0, -1, 0}, {0, 0, 0}, "train_lvl[1] -1 -> 0"},
        {"Save", "food_lvl", {0, 0, 2147483647}, {0, 0, food_hi}, "food_lvl[2] 2147483647 -> " + std::to_string(food_hi)},
        {"Save", "employ", {-5, 1, 1}, {0, 1, 1}, "employ[0] -5 -> 0"},
        {"Save", "ent_lvl", {0, 0, 0, 0, 2147483647}, {0, 0, 0, 0, ent_hi},
         "ent_lvl[4] 2147483647 -> " + std::to_string(ent_hi)},
        {"Save", "tech_lvl", {0, 0, 0, 0, 0, 0, -9}, {0, 0, 0, 0, 0, 0, 0}, "tech_lvl[6] -9 -> 0"},
        {"Save", "tech_lvl", {12, 0, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0, 0}, "tech_lvl[0] 12 -> 11"},
        {"Save", "tech_lvl", {1, 1, 1, 1, 1, 1, 1, 9, 9}, {1, 1, 1, 1, 1, 1, 1}, "tech_lvl cut from 9 to 7 values"},
        {"Save", "employ_price", {-1e9f, 20.0f, 40.0f}, {5.0f, 20.0f, 40.0f}, "employ_price[0] -1e+09 -> 5.0"},
        {"Save", "employ_price", {10.0f, 20.0f, 1e9f}, {10.0f, 20.0f, 70.0f}, "employ_price[2] 1e+09 -> 70.0"},
        {"Save", "biz_rival", {1.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f},
         {3.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f}, "biz_rival[0] 1.0 -> 3.0"},
        {"Save", "ent_rival", {20.0f, 20.0f, 20.0f, 20.0f, 90.0f}, {20.0f, 20.0f, 20.0f, 20.0f, 85.0f},
         "ent_rival[4] 90.0 -> 85.0"},
        {"Save", "slave_free", {true, false, false, true}, {true, false, false}, "slave_free cut from 4 to 3 values"},
        {"Save", "gold", 5, nullptr, "unknown member \"gold\" dropped"},
        {"Save", "money", nullptr, 15000, "money missing -> 15000", "\"money\" is missing in \"Save\""},
        {"Save", "tax", nullptr, 0.45f, "tax missing -> 0.45", "\"tax\" is missing in \"Save\""},
        {"Save", "build_lvl", nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "build_lvl missing -> [0,0,0,0,0,0,0,0,0]",
         "\"build_lvl\" is missing in \"Save\""},
        {"Save_main", "prem_val", -2147483648, 0, "prem_val -2147483648 -> 0"},
        {"Save_main", "prem_val", 2147483647, 525960000, "prem_val 2147483647 -> 525960000"},
        {"Save_main", "game_time", -1, 0, "game_time -1 -> 0"},
        {"Save_main", "review_status", -1, 0, "review_status -1 -> 0"},
        {"Save_main", "share_status", 3, 2, "share_status 3 -> 2"},
        {"Save_main", "inst_status", -3, 0, "inst_status -3 -> 0"},
        {"Save_main", "ads_target_num", -40, 15, "ads_target_num -40 -> 15"},
        {"Save_main", "ads_target_num", 41, 40, "ads_target_num 41 -> 40"},
        {"Save_main", "ads_num", -1, 0, "ads_num -1 -> 0"},
        {"Save_main", "mods_open", {true, true, false, false, true}, {true, true, false, false},
         "mods_open cut from 5 to 4 values"},
        {"Save_main", "diamonds", {1, 2}, nullptr, "unknown member \"diamonds\" dropped"},
        {"Save_main", "prem_val", nullptr, 0, "prem_val missing -> 0", "\"prem_val\" is missing in \"Save_main\""},
    };
    for (const Case& c : cases) {
        const bool run = std::string(c.key) == "Save";
        Record_json stored = run ? good_run : good_player;
        // The expected record starts from the same good one and changes in the same member, which
        // keeps the member's place in the order. The two can then be compared as text, even for a
        // member that was taken out and has to come back where it was.
        Record_json expected = stored;
        if (c.stored.is_null()) stored.erase(c.member);
        else stored[c.member] = c.stored;
        if (c.repaired.is_null()) expected.erase(c.member);
        else expected[c.member] = c.repaired;
        SCOPED_TRACE(std::string(c.key) + ": " + c.phrase);

        h.prefs.Delete_all();
        // Takes over only the integers, which are the grid cells; the two records are written
        // separately just below, one of them spoiled.
        for (const auto& [k, v] : good_store)
            if (std::holds_alternative<int32_t>(v)) h.prefs.Set_int(k, std::get<int32_t>(v));
        h.prefs.Set_string("Save_main", run ? good_player.dump() : stored.dump());
        h.prefs.Set_string("Save", run ? stored.dump() : good_run.dump());
        h.prefs.Commit();
        // Saved before the restart, because the load repairs the store and the import has to see
        // the spoiled records.
        const auto spoiled_store = h.prefs.committed;

        // The import of these records is refused, with the reason.
        Memory_prefs from;
        from.committed = spoiled_store;
        std::string text, why;
        // The export passes the spoiled records on without complaint; it is reading the exported
        // text that refuses them.
        ASSERT_TRUE(Save_transfer::Export(from, text, why)) << why;
        Save_transfer::Content content;
        EXPECT_FALSE(Save_transfer::Read(text, content, why));
        // Most refusals wrap the same phrase the loader shows the player, also for arrays that are
        // too long and for unknown members. Missing members have a wording of their own, given in
        // the case.
        const std::string reason = !c.refused.empty()
                                       ? c.refused
                                       : "a value is out of range in \"" + std::string(c.key) + "\" (" + c.phrase + ")";
        EXPECT_EQ(why, reason);

        Data::notices.clear();
        h.Boot();
        h.Load("Game");
        // Compares the whole record in memory, so a repair that touched a second member would fail
        // too.
        EXPECT_EQ(run ? Save_text(*Data::S->save) : Save_text(*Data::S->m_save), expected.dump());

        std::string backup;
        int kept = 0;
        // Counts the copies of the records alone: the grid cells are kept under the same suffix,
        // and the tests on the first letters leave out both the Slave_ and the Employ_ keys. The
        // increment stands last in the condition so that it runs only for a match, and as it is
        // never 0 there it does not change the outcome.
        for (auto& [k, v] : h.prefs.committed)
            if (k.find("_repaired_") != std::string::npos && k.rfind("S", 0) == 0 && k.rfind("Slave", 0) != 0 &&
                ++kept)
                backup = k;
        ASSERT_EQ(kept, 1) << "only the repaired record is kept aside";
        // Tells the two records apart: a copy of Save_main does not begin with "Save_repaired_".
        EXPECT_EQ(backup.rfind(std::string(c.key) + "_repaired_", 0), 0u) << backup;
        EXPECT_EQ(std::get<std::string>(h.prefs.committed[backup]), stored.dump()) << "kept as it was stored";
        ASSERT_EQ(Data::notices.size(), 1u);
        EXPECT_EQ(Data::notices[0], Txt::Fill_in(Txt::own[5].View(), {c.key, c.phrase, backup}));

        // The repaired record is stored at once: the next start reads it as
        // it is and tells nobody.
        EXPECT_EQ(std::get<std::string>(h.prefs.committed[c.key]), expected.dump());
        Data::notices.clear();
        h.Boot();
        h.Load("Game");
        EXPECT_TRUE(Data::notices.empty());
    }
}

TEST_F(Core, several_repairs_make_one_notice_and_the_run_keeps_its_grids) {
    h.Load("Game");   // the grids of a run
    Record_json run = Record_json::parse(Good_run_with("diff_num", 99));
    // The lone odd value that is no fault: debts are part of the game, so it must come through
    // unchanged and unmentioned.
    run["money"] = -50;
    run["secur"] = {-1, 0, -2};
    // An object as the value, to show that an unknown member is dropped whole whatever it holds.
    run["extra"] = {{"a", 1}};
    h.prefs.Set_string("Save", run.dump());
    // Cell 4 is [1, 1], since 3 * 1 + 1 = 4; 1234 cannot be mistaken for a new run's count.
    h.prefs.Set_int("Slave_quan4", 1234);
    h.prefs.Commit();
    Data::notices.clear();
    h.Boot();
    h.Load("Game");
    const Save& s = *Data::S->save;
    EXPECT_EQ(s.diff_num, 1) << "an unknown difficulty reads as Medium";
    EXPECT_EQ(s.money, -50) << "money may be negative";
    EXPECT_EQ(s.secur, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Data::S->slave_quan(1, 1), 1234) << "the run goes on with its grids";
    std::string backup;
    for (auto& [k, v] : h.prefs.committed)
        if (k.rfind("Save_repaired_", 0) == 0) backup = k;
    ASSERT_FALSE(backup.empty());
    // No cell was faulty, yet the grids are copied as well, so the run kept aside is complete and
    // not just its record.
    EXPECT_EQ(std::get<int32_t>(h.prefs.committed["Slave_quan4" + backup.substr(4)]), 1234);
    ASSERT_EQ(Data::notices.size(), 1u);
    // The repairs share a single notice, parted by semicolons: members in the record's order,
    // array values by index, and unknown members last.
    EXPECT_EQ(Data::notices[0],
              Txt::Fill_in(Txt::own[5].View(),
                           {"Save", "diff_num 99 -> 1; secur[0] -1 -> 0; secur[2] -2 -> 0; unknown member \"extra\" dropped",
                            backup}));
}

// The clock reads `last_time` and tells the player itself when it is not a
// date; the loader only keeps the record as it was.
TEST_F(Core, a_last_time_that_is_not_a_date_is_kept_aside_for_the_clock) {
    h.Load("Game");   // the grids of a run
    Record_json run = Record_json::parse(Good_run_with("last_time", "not a date"));
    // Differs from a new run's 15000, so the check on the money shows that the run itself was
    // kept.
    run["money"] = 77;
    const std::string stored = run.dump();
    h.prefs.Set_string("Save", stored);
    h.prefs.Commit();
    Data::notices.clear();
    h.Boot();
    h.Load("Game");
    EXPECT_EQ(Data::S->save->money, 77);
    // Unlike a number out of range, the bad text stays in the record. Replacing it here would
    // leave the clock nothing to notice.
    EXPECT_EQ(Data::S->save->last_time, "not a date");
    EXPECT_TRUE(Data::notices.empty());
    std::string backup;
    for (auto& [k, v] : h.prefs.committed)
        if (k.rfind("Save_repaired_", 0) == 0) backup = k;
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(std::get<std::string>(h.prefs.committed[backup]), stored);
}

TEST_F(Core, after_the_result_only_the_player_record_is_stored) {
    h.Load("Game");
    Data& d = *Data::S;
    // Marks the run as finished. From here Save_data has to leave the run out and store the player
    // record alone.
    d.save->rez_done = true;
    d.save->money = 1;
    // Taken out first, so that a Save_data which still wrote the run would bring the key back and
    // be caught.
    h.prefs.Delete("Save");
    d.m_save->prem_val = 40;
    d.Save_data();
    EXPECT_FALSE(Stored("Save"));
    EXPECT_NE(std::get<std::string>(h.prefs.committed["Save_main"]).find("\"prem_val\":40"), std::string::npos);
    // With the run key deleted the next game scene starts a new run.
    h.Boot();
    h.Load("Game");
    EXPECT_EQ(Data::S->save->money, 15000);
    EXPECT_FALSE(Data::S->save->rez_done);
}

TEST_F(Core, quitting_stores_the_run) {
    h.Load("Game");
    Data::S->save->money = 4242;
    Data::S->slave_quan(2, 1) = 11;
    // Nothing is saved by the test itself, so the values can reach the next start only through the
    // quit.
    h.engine->Quit();
    h.Boot();
    h.Load("Game");
    EXPECT_EQ(Data::S->save->money, 4242);
    EXPECT_EQ(Data::S->slave_quan(2, 1), 11);
}

// What must hold of the tables, whatever their figures: their shapes follow
// the counts, a higher level is always worth more, the top level works at 100
// percent, and each slave type serves three businesses in a row. The figures
// themselves are pinned by the worked results of the formula tests.
// The bounds stand where the game's own caps put them: a repair inside its
// range, the calendar still a date at the time's end, every bought level's
// price and every free level's bill already the whole purse at its end, the
// salaries and rivals' bounds around what the month's steps allow.
TEST_F(Core, the_valid_ranges_follow_from_the_games_caps) {
    for (auto table : {Valid_ranges_of_run(), Valid_ranges_of_player()})
        for (const Valid_range& r : table) {
            EXPECT_LE(r.lo, r.hi) << r.member;
            // NaN marks a range with no repair value of its own. It has to be singled out because
            // every ordering comparison with NaN is false and the check would fail for those rows.
            if (!std::isnan(r.repair)) { EXPECT_TRUE(r.repair >= r.lo && r.repair <= r.hi) << r.member; }
        }

    h.Load("Game");
    Data& d = *Data::S;
    Save& s = *d.save;
    const double minutes = Hi("time_minutes");
    // With a whole catch-up and the header's part hour on top, the date reads.
    const std::string date = Frm::Int_to_time_date(int32_t(minutes + 24 * 60 + 59) / 2);
    EXPECT_EQ(date.size(), 11u) << date;
    EXPECT_GT(std::stoi(date.substr(0, 5)), 31000) << date;
    EXPECT_EQ(Hi("terror"), 12);
    // Terror can fall by one each month, and the bound on the minutes allows 22192000 / 60, about
    // 369867 months, so the lower bound must be at least that far below zero.
    for (const Valid_range& r : Valid_ranges_of_run())
        if (std::string_view(r.member) == "terror") { EXPECT_LE(r.lo, -minutes / 60) << "one off a month, for every month"; }

    s.diff_num = Difficulty::Easy;   // the cheapest prices and bills
    // With one slave in the cheapest difficulty the bills are as small as they get. If the bound
    // fills the purse even here, it does so for any larger run, and a level cut down to the bound
    // costs the player nothing that could have been paid for.
    d.slave_quan = Grid(3, 3);
    d.slave_quan(0, 0) = 1;          // a single slave
    s.build_lvl[0] = int32_t(Hi("build_lvl"));
    s.barracs_lvl[0] = int32_t(Hi("barracs_lvl"));
    s.ent_lvl[0] = int32_t(Hi("ent_lvl"));
    s.food_lvl[0] = int32_t(Hi("food_lvl")) / 2;
    s.train_lvl[0] = int32_t(Hi("train_lvl")) / 2;
    EXPECT_EQ(Frm::Biz_update_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Barr_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Ent_update_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Food_consum(0), INT32_MAX) << "half the bound already bills the whole purse";
    EXPECT_EQ(Frm::Train_consum(0), INT32_MAX);
    EXPECT_EQ(Hi("tech_lvl"), tech_max_lvl);

    for (const Valid_range& r : Valid_ranges_of_run()) {
        const std::string_view m = r.member;
        // One pair of bounds serves all three levels, so it has to hold for the smallest base
        // price divided by 1.7 (10 gives 5.88, above 5) as well as for the largest times 1.7 (40
        // gives 68, below 70).
        if (m == "employ_price")
            for (float base : d.employ_price_base) {
                EXPECT_LE(r.lo, base / 1.7f);
                EXPECT_GE(r.hi, base * 1.7f);
            }
        if (m == "biz_rival") { EXPECT_TRUE(r.lo <= New_run::biz_rival_min && r.hi >= 80); }
        if (m == "ent_rival") { EXPECT_TRUE(r.lo <= 5 && r.hi >= New_run::ent_rival_max && r.hi >= 85); }
        // The starting tax must fit at both ends of the difficulty scale: 0.315 on Easy and 0.675
        // on the hardest, inside 0.3 to 0.7.
        if (m == "tax") { EXPECT_TRUE(r.lo <= New_run::tax * 0.7f && r.hi >= New_run::tax * 1.5f); }
        // The upper bound has to cover the highest start of 15 and a rise of 0.6 in each month the
        // clock allows: 15 + 0.6 * 22192000 / 60 comes to about 221935.
        if (m == "liber_global") { EXPECT_TRUE(r.lo <= New_run::liber_global * 0.7f && r.hi >= 15 + 0.6 * minutes / 60); }
    }
}

TEST(Balance_tables, have_their_shapes_and_rise_with_the_level) {
    Data d;
    // No scene is loaded here; filling the tables is enough, as nothing in this test needs a run.
    d.Ini_numbers();
    // The shapes are asserted and not just expected, because the loops below index the grids by
    // these counts.
    ASSERT_EQ(d.build_char.Rows(), build_count);
    ASSERT_EQ(d.build_eff.Rows(), build_count);
    ASSERT_EQ(d.build_eff.Cols(), level_count);
    ASSERT_EQ(d.slave_price_base.Rows(), slave_type_count);
    ASSERT_EQ(d.slave_price_base.Cols(), level_count);
    ASSERT_EQ(d.ent_eff.Rows(), enterprise_count);
    ASSERT_EQ(d.ent_eff.Cols(), level_count);
    EXPECT_EQ(d.ent_profit.size(), size_t(enterprise_count));
    EXPECT_EQ(d.employ_price_base.size(), size_t(level_count));
    EXPECT_EQ(d.slave_type_agressive.size(), size_t(slave_type_count));
    EXPECT_EQ(d.tech_step.size(), size_t(tech_count));
    EXPECT_EQ(d.mods_price.size(), size_t(mod_count));
    EXPECT_EQ(d.exp_to_update.size(), size_t(level_count));

    // Strict: two equal neighbours already fail, so a level that adds nothing is caught. The
    // profits further down are held to less, since is_sorted accepts equal values.
    auto rising = [](const Grid& g, int row) {
        for (int l = 1; l < g.Cols(); ++l)
            if (g(row, l) <= g(row, l - 1)) return false;
        return true;
    };
    for (int b = 0; b < build_count; ++b) {
        EXPECT_TRUE(rising(d.build_eff, b)) << "business " << b;
        EXPECT_EQ(d.build_eff(b, level_count - 1), 100) << "business " << b;
    }
    for (int e = 0; e < enterprise_count; ++e) {
        EXPECT_TRUE(rising(d.ent_eff, e)) << "enterprise " << e;
        EXPECT_EQ(d.ent_eff(e, level_count - 1), 100) << "enterprise " << e;
    }
    for (int t = 0; t < slave_type_count; ++t) EXPECT_TRUE(rising(d.slave_price_base, t)) << "type " << t;
    for (int l = 1; l < level_count; ++l) EXPECT_GT(d.employ_price_base[size_t(l)], d.employ_price_base[size_t(l - 1)]);
    EXPECT_TRUE(std::is_sorted(d.ent_profit.begin(), d.ent_profit.end()));
    // Experience leads from level 1 to 2 and 2 to 3; the top level trains no further.
    EXPECT_GT(d.exp_to_update[0], 0);
    EXPECT_GT(d.exp_to_update[1], d.exp_to_update[0]);
    EXPECT_EQ(d.exp_to_update[2], 0);

    // The constants are single-precision values, not doubles rounded later.
    EXPECT_EQ(double(d.slave_type_agressive[1]), 1.2999999523162842);
    EXPECT_EQ(double(d.slave_type_agressive[2]), 0.699999988079071);
    EXPECT_EQ(double(d.tech_step[Tech::Policy]), 0.004000000189989805);

    // Each slave type works three businesses in a row, better paid by rank.
    for (int type = 0; type < slave_type_count; ++type) {
        std::vector<int> served;
        for (int b = 0; b < build_count; ++b)
            if (d.build_char(b, 0) == type) served.push_back(b);
        // The businesses are numbered so that the workers have the first three, the gladiators the
        // last three and the remaining type the middle.
        EXPECT_EQ(served, (type == Slave::Workers      ? std::vector<int>{0, 1, 2}
                           : type == Slave::Gladiators ? std::vector<int>{6, 7, 8}
                                                       : std::vector<int>{3, 4, 5}));
        for (size_t k = 1; k < served.size(); ++k)
            EXPECT_GT(d.build_char(served[k], 1), d.build_char(served[k - 1], 1)) << "business " << served[k];
    }
}

TEST(Balance_tables, difficulty_factor_research_strength_and_array_utilities) {
    Data d;
    d.Ini_numbers();
    Save s;
    // Frm works on whatever records it was last given, so it is pointed at these local ones. The
    // research levels are sized before that, as Tech_factor reads them by index.
    Save_main m;
    s.tech_lvl.assign(7, 0);
    Frm::Ini(&d, &s, &m);
    struct Case { int diff; float factor; };
    // A difficulty outside 0 to 3 counts as Medium, with a factor of 1.
    for (Case c : {Case{0, 0.7f}, {1, 1.0f}, {2, 1.2f}, {3, 1.5f}, {4, 1.0f}, {-1, 1.0f}}) {
        s.diff_num = c.diff;
        EXPECT_EQ(Frm::Diff(), c.factor) << "difficulty " << c.diff;
    }
    EXPECT_EQ(double(0.7f), 0.699999988079071);
    EXPECT_EQ(Frm::Tech_factor(Tech::Policy), 0.0f);
    s.tech_lvl[Tech::Policy] = 3;
    EXPECT_EQ(Frm::Tech_factor(Tech::Policy), 0.004f * 3.0f);
    EXPECT_NEAR(Frm::Tech_factor(Tech::Policy), 0.012f, 1e-9);

    // The fraction is cut toward zero, neither rounded nor floored: 1.5 becomes 1 and -1.5 becomes
    // -1.
    EXPECT_EQ(Data::Massiv_factor(std::vector<int32_t>{3, -3}, 0.5f), (std::vector<int32_t>{1, -1}));
    // 2000000000 * 4 is beyond 32 bits and stops at the largest value instead of wrapping round to
    // a negative one.
    EXPECT_EQ(Data::Massiv_factor(std::vector<int32_t>{2000000000}, 4.0f), (std::vector<int32_t>{2147483647}));
    // The product has to be rounded to a float before it is cut. 0.7f lies just under 0.7, so in
    // doubles 10 * 0.7f is 6.9999999 and would be cut to 6; as a float it rounds to 7.
    EXPECT_EQ(Data::Massiv_factor(Grid{{10, 20}, {30, 40}}, 0.7f), (Grid{{7, 14}, {21, 28}}));
    EXPECT_EQ(Data::Massiv_factor(std::vector<float>{1.5f}, 2.0f), std::vector<float>{3.0f});
    EXPECT_EQ(Data::Char_massiv(d.build_eff, 2), (std::vector<int32_t>{15, 40, 100}));
    Grid3 cube(2, 2, 3);
    cube(1, 0, 2) = 9;
    // Fixing the first two indices gives the values along the third, so the 9 at [1, 0, 2] comes
    // out last.
    EXPECT_EQ(Data::Char_massiv(cube, 1, 0), (std::vector<int32_t>{0, 0, 9}));
    // The formulas would otherwise keep pointers to `d`, `s` and `m`, which die at the end of this
    // test.
    Frm::Ini(nullptr, nullptr, nullptr);
}

TEST(Local_time_text, round_trips_and_refuses_what_it_cannot_read) {
    // The cases cover the zero time, offsets on both sides of UTC with one of half an hour
    // (-05:30), a time long before zero, and the last second of the UTC year 9999. With 14 hours
    // added, that one falls in the local year 10000, so a year of five digits has to be read back
    // as well.
    for (engine::Local_time t : {engine::Local_time{0, 0}, {1766435919, 3600}, {1766435919, -5 * 3600 - 1800},
                                 {-11676096000, 0}, {253402300799, 14 * 3600}}) {
        std::string text = Format_local_time(t);
        auto back = Parse_local_time(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->unix_seconds, t.unix_seconds) << text;
        EXPECT_EQ(back->utc_offset_seconds, t.utc_offset_seconds) << text;
    }
    // The text shows the local time with the offset after it: the seconds stand for 20:38:39 in
    // UTC, and one hour is added to give 21:38:39.
    EXPECT_EQ(Format_local_time({1766435919, 3600}), "2025-12-22T21:38:39+01:00");
    EXPECT_EQ(Format_local_time({-11676096000, 0}), "1600-01-01T00:00:00+00:00");
    // Among these are another date style, a day that February does not have, a time without an
    // offset, a letter left over at the end and an hour of 25. The parser must accept the whole
    // text or nothing; half an answer would give the clock a wrong time.
    for (const char* bad : {"", "12/22/2026 8:38:39 PM", "2026-02-30T00:00:00+00:00", "2026-12-22T20:38:39",
                            "2026-12-22T20:38:39+01:00x", "2026-12-22T25:00:00+00:00"})
        EXPECT_FALSE(Parse_local_time(bad)) << bad;
}
