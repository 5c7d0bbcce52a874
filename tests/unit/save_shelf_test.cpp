// The menu's save shelf: export and import of a save (the text's form, the
// round trip, every kind of bad text refused with nothing changed, imports
// cut off by SIGKILL), the backups list and its restore, and the settings.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include <unistd.h>

#include "core/data.h"
#include "core/records.h"
#include "core/save_transfer.h"
#include "core/vocabulary.h"
#include "platform/sqlite_prefs.h"
#include "shell/save_shelf.h"
#include "shell/settings.h"
#include "support/headless.h"
#include "support/kill_mid_write.h"
#include "support/scene_test.h"
#include "support/save_keys.h"
#include "text/txt.h"

namespace fs = std::filesystem;
using Rows = std::map<std::string, engine::Prefs::Value>;

namespace {

// The text of any JSON document in the export's form, for texts the game
// would never write.
std::string Pack(const std::string& json, int version = Save_transfer::version) {
    uLongf size = compressBound(uLong(json.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(json.data()), uLong(json.size()), 9);
    z.resize(size);
    static constexpr char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < z.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(z[i])) << 16;
        if (i + 1 < z.size()) n |= uint32_t(uint8_t(z[i + 1])) << 8;
        if (i + 2 < z.size()) n |= uint32_t(uint8_t(z[i + 2]));
        out += b64[(n >> 18) & 63];
        out += b64[(n >> 12) & 63];
        out += i + 1 < z.size() ? b64[(n >> 6) & 63] : '=';
        out += i + 2 < z.size() ? b64[n & 63] : '=';
    }
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08lx", crc32(0L, reinterpret_cast<const Bytef*>(z.data()), uInt(z.size())));
    return "chainhold-save:" + std::to_string(version) + ":" + sum + ":" + out;
}

// The records and grids a played run leaves in the store.
Rows Played_store(int32_t money) {
    Headless h;
    h.Load("Game");
    h.clock.Advance(3 * 3600);
    h.engine->Frame(61);   // a catch-up of three months
    Data::S->save->money = money;
    Data::S->m_save->prem_val = 77;
    Data::S->Save_data();
    return h.prefs.committed;
}

Memory_prefs Store_of(const Rows& rows) {
    Memory_prefs p;
    p.committed = rows;
    return p;
}

Record_json Doc_of(const Rows& rows) {
    Record_json doc = Record_json::object();
    doc["Save_main"] = Record_json::parse(std::get<std::string>(rows.at(Keys::save_main)));
    doc["Save"] = Record_json::parse(std::get<std::string>(rows.at(Keys::save)));
    for (auto [key, cells] : {std::pair{"Slave_quan", 9}, {"Slave_to_build", 27}, {"Slave_price", 9}, {"Employ_to_ent", 15}}) {
        Record_json a = Record_json::array();
        for (int i = 0; i < cells; ++i) a.push_back(std::get<int32_t>(rows.at(key + std::to_string(i))));
        doc[key] = a;
    }
    return doc;
}

}  // namespace

TEST(Save_transfer, export_then_import_gives_identical_records_and_grids) {
    const Rows played = Played_store(123456);
    Memory_prefs from = Store_of(played);
    std::string text, why;
    ASSERT_TRUE(Save_transfer::Export(from, text, why)) << why;
    EXPECT_EQ(text.rfind("chainhold-save:1:", 0), 0u) << text.substr(0, 40);

    Memory_prefs to;
    to.committed[Keys::land] = std::string("de");   // not part of a save: stays
    Save_transfer::Content c;
    ASSERT_TRUE(Save_transfer::Read(text, c, why)) << why;
    ASSERT_TRUE(Save_transfer::Apply(c, to));
    for (const auto& key : Grid_keys()) EXPECT_EQ(to.committed.at(key), played.at(key)) << key;
    EXPECT_EQ(to.committed.at(Keys::save), played.at(Keys::save));
    EXPECT_EQ(to.committed.at(Keys::save_main), played.at(Keys::save_main));
    EXPECT_EQ(to.committed.at(Keys::land), engine::Prefs::Value(std::string("de")));
    EXPECT_NE(std::get<std::string>(played.at(Keys::save)).find("\"money\":123456"), std::string::npos);

    // A player between runs carries the player record alone; importing it ends the stored run.
    Memory_prefs between = Store_of(played);
    between.committed.erase(Keys::save);
    ASSERT_TRUE(Save_transfer::Export(between, text, why));
    ASSERT_TRUE(Save_transfer::Read(text, c, why)) << why;
    EXPECT_FALSE(c.has_run);
    ASSERT_TRUE(Save_transfer::Apply(c, to));
    EXPECT_FALSE(to.Has(Keys::save));
    EXPECT_FALSE(to.Has("Slave_quan0"));
    EXPECT_EQ(to.committed.at(Keys::save_main), played.at(Keys::save_main));
}

TEST(Save_transfer, every_bad_text_is_refused_with_its_reason_and_nothing_changes) {
    const Rows played = Played_store(5000);
    Memory_prefs from = Store_of(played);
    std::string good, why;
    ASSERT_TRUE(Save_transfer::Export(from, good, why));
    const Record_json doc = Doc_of(played);
    auto with = [&](auto change) {
        Record_json d = doc;
        change(d);
        return Pack(d.dump());
    };
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string flipped_sum = good;
    flipped_sum[17] = flipped_sum[17] == '0' ? '1' : '0';

    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a saved game of Chainhold"},
        {"truncated", good.substr(0, good.size() - 7), "damaged"},
        {"truncated to its header", good.substr(0, 30), "damaged"},
        {"flipped byte", flipped, "damaged (the checksum does not match)"},
        {"flipped checksum", flipped_sum, "damaged (the checksum does not match)"},
        {"newer version", Pack(doc.dump(), 2), "newer version of the game (save version 2"},
        {"not JSON inside", Pack("{\"Save_main\": [1, 2"), "damaged (its contents are not readable)"},
        {"nested deep inside", Pack(std::string(5000, '[') + std::string(5000, ']')), "damaged (it cannot be unpacked)"},
        {"missing record", with([](Record_json& d) { d.erase("Save_main"); }), "\"Save_main\" is missing"},
        {"missing member", with([](Record_json& d) { d["Save"].erase("money"); }), "\"money\" is missing in \"Save\""},
        {"missing grid", with([](Record_json& d) { d.erase("Slave_price"); }), "\"Slave_price\" is missing"},
        {"NaN", with([](Record_json& d) { d["Save"]["tax"] = std::numeric_limits<float>::quiet_NaN(); }),
         "\"tax\" is not a number in \"Save\""},
        {"infinity", Pack([&] {
             std::string s = doc.dump();
             const std::string from = "\"liber_global\":";
             size_t p = s.find(from) + from.size();
             return s.substr(0, p) + "1e999" + s.substr(s.find(',', p));
         }()),
         "a number in it is out of range"},
        {"2^40 in money", with([](Record_json& d) { d["Save"]["money"] = int64_t(1) << 40; }),
         "\"money\" is not a 32-bit integer in \"Save\""},
        {"2^40 in a grid", with([](Record_json& d) { d["Slave_quan"][4] = int64_t(1) << 40; }),
         "\"Slave_quan\"[4] is not a count"},
        {"negative count", with([](Record_json& d) { d["Employ_to_ent"][0] = -1; }), "\"Employ_to_ent\"[0] is not a count"},
        {"out of range", with([](Record_json& d) { d["Save"]["diff_num"] = 7; }),
         "a value is out of range in \"Save\" (diff_num 7 -> 1)"},
        {"price 0", with([](Record_json& d) { d["Slave_price"][3] = 0; }),
         "\"Slave_price\"[3] is not a price from 1 to 2147483647"},
        {"negative price", with([](Record_json& d) { d["Slave_price"][8] = -80; }), "\"Slave_price\"[8] is not a price"},
        {"text in a grid", with([](Record_json& d) { d["Slave_quan"][2] = "12"; }),
         "\"Slave_quan\"[2] is not a count from 0 to 2147483647"},
        {"fraction in a grid", with([](Record_json& d) { d["Slave_to_build"][1] = 1.5; }),
         "\"Slave_to_build\"[1] is not a count"},
        {"short array", with([](Record_json& d) { d["Save"]["build_lvl"].erase(0); }),
         "\"build_lvl\" has 8 values, not 9 in \"Save\""},
        {"short grid", with([](Record_json& d) { d["Slave_to_build"].erase(0); }), "\"Slave_to_build\" is not a list of 27"},
        {"wrong type", with([](Record_json& d) { d["Save_main"]["learn_done"] = 1; }),
         "\"learn_done\" is not true or false in \"Save_main\""},
        {"unknown member", with([](Record_json& d) { d["Cheat"] = 1; }), "does not know (\"Cheat\")"},
        {"bad date", with([](Record_json& d) { d["Save"]["last_time"] = "yesterday"; }), "\"last_time\" is not a date"},
    };
    for (const Case& c : cases) {
        Memory_prefs store = Store_of(played);
        Save_transfer::Content out;
        out.rows["marker"] = 1;
        std::string reason;
        EXPECT_FALSE(Save_transfer::Read(c.text, out, reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(out.rows.size(), 1u) << c.what << ": the content is untouched";
        EXPECT_EQ(store.All(), played) << c.what;
    }
    // The same document packed properly reads: the cases fail for their fault alone.
    Save_transfer::Content out;
    EXPECT_TRUE(Save_transfer::Read(Pack(doc.dump()), out, why)) << why;
    EXPECT_TRUE(Save_transfer::Read("  \n" + good + "\r\n", out, why)) << "spaces around a pasted text";
}

// The text carries no months: an import over a longer run takes that run's
// history with it in the same commit, and the months that follow are the
// imported run's alone.
TEST(Save_transfer, an_import_over_a_longer_run_leaves_only_the_imported_runs_months) {
    Memory_prefs from = Store_of(Played_store(5000));   // three months played
    std::string text, why;
    ASSERT_TRUE(Save_transfer::Export(from, text, why)) << why;
    Save_transfer::Content c;
    ASSERT_TRUE(Save_transfer::Read(text, c, why)) << why;

    Headless h;
    h.Load("Game");
    for (int32_t m = 1; m <= 96; ++m) h.prefs.Append_row(m, "{}", History::keep);
    ASSERT_TRUE(h.prefs.Commit());
    ASSERT_EQ(h.prefs.Committed_rows().size(), 96u);
    ASSERT_TRUE(Save_transfer::Apply(c, h.prefs));
    EXPECT_TRUE(h.prefs.Committed_rows().empty());

    h.Boot();
    h.Load("Game");
    h.clock.Advance(5 * 3600);   // the imported run was last seen 3 hours on
    h.engine->Frame(61);
    std::vector<int32_t> months;
    for (const auto& r : h.prefs.Committed_rows()) months.push_back(r.month);
    EXPECT_EQ(months, (std::vector<int32_t>{4, 5}));
}

// A grid cell the run never loaded since it went wrong is not exported as
// some number: the export says which.
TEST(Save_transfer, export_refuses_a_grid_cell_the_game_did_not_write) {
    for (auto [key, value] : {std::pair{"Slave_price2", engine::Prefs::Value(0)},
                              {"Slave_quan1", engine::Prefs::Value(std::string("many"))}}) {
        Memory_prefs p = Store_of(Played_store(5000));
        p.committed[key] = value;
        std::string text, why;
        EXPECT_FALSE(Save_transfer::Export(p, text, why)) << key;
        EXPECT_EQ(why, "the stored cell \"" + std::string(key) + "\" is not one the game wrote");
        p.committed.erase(key);
        EXPECT_FALSE(Save_transfer::Export(p, text, why)) << key << " missing";
    }
}

namespace {

[[noreturn]] void Import_until_killed(const std::string& dir, const Save_transfer::Content* contents,
                                     const Child_ready& ready) {
    auto o = platform::Sqlite_prefs::Open(dir);
    if (!o.prefs) _exit(3);
    ready();
    for (int i = 0;; ++i)
        if (!Save_transfer::Apply(contents[i % 2], *o.prefs)) _exit(4);
}

}  // namespace

TEST(Save_transfer_crash, a_killed_import_leaves_one_whole_save) {
    // Two saves that differ in every grid cell and in the run.
    Rows a = Played_store(1111), b = a;
    for (auto& k : Grid_keys()) b[k] = std::get<int32_t>(a[k]) + 1;
    {
        Record_json s = Record_json::parse(std::get<std::string>(a[Keys::save]));
        s["money"] = 2222;
        b[Keys::save] = s.dump();
    }
    Save_transfer::Content contents[2];
    for (int i = 0; i < 2; ++i) {
        Memory_prefs p = Store_of(i == 0 ? a : b);
        std::string text, why;
        ASSERT_TRUE(Save_transfer::Export(p, text, why));
        ASSERT_TRUE(Save_transfer::Read(text, contents[i], why)) << why;
    }
    std::string root = (fs::temp_directory_path() / "chainhold-import-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const std::string dir = root + "/data";

    Kill_delays delays(6000);
    constexpr int kills = 200;
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < kills; ++i) {
        ASSERT_TRUE(Kill_mid_write([&](const Child_ready& ready) { Import_until_killed(dir, contents, ready); },
                                   true, delays.Next()))
            << "the importing child, kill " << i;

        auto o = platform::Sqlite_prefs::Open(dir);
        ASSERT_TRUE(o.prefs) << o.error;
        ASSERT_EQ(o.notice, "");
        Rows rows = o.prefs->All();
        int which = rows.empty() ? 2 : rows == contents[0].rows ? 0 : rows == contents[1].rows ? 1 : -1;
        ASSERT_GE(which, 0) << "a torn import after kill " << i;
        ++seen[which];
    }
    EXPECT_GT(seen[0] + seen[1], kills / 2) << "imports must really land between kills";
    std::printf("[          ] %d kills: first save %d, second %d, empty %d\n", kills, seen[0], seen[1], seen[2]);
    std::error_code ec;
    fs::remove_all(root, ec);
}

// ---- The shelf in the menu ----

namespace {

class Shelf : public Scene_test {
protected:
    void SetUp() override {
        Reset_new_game();
        Data::notices.clear();
    }
    void TearDown() override {
        Settings::notation = Settings::suffixes;
        Data::notices.clear();
    }
    // A run in the store, then back in the menu.
    void Store_run(int32_t money) {
        h.Load("Game");
        Data::S->save->money = money;
        Data::S->Save_data();
        Menu_ready();
    }
    int32_t Stored_money() {
        Save s;
        std::string why;
        Read_record(std::get<std::string>(h.prefs.committed.at(Keys::save)), s, why, [](bool, int) { return 0.0f; });
        return s.money;
    }

    const std::string backups = "Panels/Save_shelf/Backups";
    const std::string transfer = "Panels/Save_shelf/Transfer/panel/body";
    const std::string settings = "Panels/Save_shelf/Settings/panel/body";
};

}  // namespace

TEST_F(Shelf, a_catch_up_keeps_the_state_before_it_and_the_menu_restores_it_after_a_yes) {
    h.Load("Game");
    Data::S->save->money = 4321;
    Data::S->Save_data();
    const Rows before = h.prefs.committed;
    h.clock.Advance(2 * 3600);
    h.engine->Frame(61);   // the next check counts two months
    ASSERT_EQ(h.backups.copies.size(), 1u) << "one generation per catch-up";
    EXPECT_EQ(h.backups.copies.front().rows, before) << "the committed state from before the catch-up";
    EXPECT_NE(h.prefs.committed, before);

    Menu_ready();
    EXPECT_TRUE(Tap("Canvas/Shelf/Backups"));
    ASSERT_TRUE(Shown(backups));
    EXPECT_TRUE(Shown(backups + "/panel/body/list/row_0"));
    EXPECT_FALSE(Shown(backups + "/panel/body/list/row_1"));
    EXPECT_FALSE(Shown(backups + "/panel/body/empty"));
    EXPECT_EQ(Text(backups + "/panel/body/list/row_0/pick/money"), Data::Num(4321));
    EXPECT_EQ(Text(backups + "/panel/body/list/row_0/pick/game_date"), "1600.01.01");
    EXPECT_EQ(Text(backups + "/panel/body/list/row_0/pick/made"), "2025.12.22 12:40");

    // No: nothing changes. Yes: the store is the generation's again.
    EXPECT_TRUE(Tap(backups + "/panel/body/list/row_0/pick"));
    ASSERT_TRUE(Shown("Windows/Dialog_win"));
    EXPECT_EQ(Text("Windows/Dialog_win/panel/title"), Txt::own[42].Str());
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/no"));
    EXPECT_NE(h.prefs.committed.at(Keys::save), before.at(Keys::save));
    EXPECT_TRUE(Tap(backups + "/panel/body/list/row_0/pick"));
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/yes"));
    EXPECT_EQ(h.prefs.committed, before);
    EXPECT_EQ(h.engine->Scene_name(), "Main");
    ASSERT_EQ(Data::notices.size(), 1u);
    EXPECT_EQ(Data::notices.front(), Txt::Fill_in(Txt::own[44].View(), {"2025.12.22 12:40"}));
}

TEST_F(Shelf, no_backups_says_so) {
    Menu_ready();
    EXPECT_TRUE(Tap("Canvas/Shelf/Backups"));
    EXPECT_TRUE(Shown(backups + "/panel/body/empty"));
    EXPECT_EQ(Text(backups + "/panel/body/empty"), Txt::own[41].Str());
    EXPECT_FALSE(Shown(backups + "/panel/body/list/row_0"));
}

TEST_F(Shelf, export_and_import_through_the_clipboard_and_the_file) {
    Store_run(9999);
    EXPECT_TRUE(Tap("Canvas/Shelf/Export_import"));
    EXPECT_TRUE(Tap(transfer + "/Export"));
    const std::string path = "/data/chainhold-save.txt";
    ASSERT_EQ(h.os.files.count(path), 1u);
    EXPECT_EQ(h.clipboard.text, h.os.files[path]);
    EXPECT_EQ(Text("Windows/Info_win/panel/info"), Txt::Fill_in(Txt::own[49].View(), {path}));
    Tap("Windows/Info_win/panel/close");
    const Rows exported = h.prefs.committed;

    // The run goes on and changes; a damaged clipboard text is refused, nothing changes.
    h.Load("Game");
    Data::S->save->money = 1;
    Data::S->Save_data();
    Menu_ready();
    const Rows later = h.prefs.committed;
    h.clipboard.text = h.os.files[path].substr(0, 60);
    Tap("Canvas/Shelf/Export_import");
    EXPECT_TRUE(Tap(transfer + "/Import_clipboard"));
    ASSERT_TRUE(Shown("Windows/Info_win"));
    EXPECT_NE(Text("Windows/Info_win/panel/info").find("damaged"), std::string::npos);
    EXPECT_EQ(h.prefs.committed, later);
    Tap("Windows/Info_win/panel/close");

    // The file's text: asked first, as a run is stored; No keeps the run, Yes replaces it.
    EXPECT_TRUE(Tap(transfer + "/Import_file"));
    ASSERT_TRUE(Shown("Windows/Dialog_win"));
    EXPECT_EQ(Text("Windows/Dialog_win/panel/title"), Txt::own[53].Str());
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/no"));
    EXPECT_EQ(Stored_money(), 1);
    EXPECT_TRUE(Tap(transfer + "/Import_file"));
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/yes"));
    EXPECT_EQ(Stored_money(), 9999);
    EXPECT_EQ(h.prefs.committed.at(Keys::save), exported.at(Keys::save));
    EXPECT_EQ(h.engine->Scene_name(), "Main");
    EXPECT_EQ(Data::notices, std::vector<std::string>{Txt::own[55].Str()});
}

// The web page's chooser answers between frames: the menu that asked may
// still store its own player record (a tap's due store, a pause) before the
// reload. The imported record must stay, and the new menu must read it.
TEST_F(Shelf, an_import_between_frames_is_not_overwritten_by_the_old_menu) {
    Menu_ready();
    Data::S->m_save->game_time = 123456;
    Data::S->Save_data();
    std::string text, why;
    ASSERT_TRUE(Save_transfer::Export(h.prefs, text, why)) << why;
    Data::S->m_save->game_time = 0;
    Data::S->Save_data();

    ASSERT_NE(Save_shelf::S, nullptr);
    Save_shelf::S->Import_text(text);   // no run stored: no question
    Data::S->Save_data();               // the old menu, before the reload
    h.engine->Frame(0);
    EXPECT_EQ(Data::S->m_save->game_time, 123456);
    Save_main stored;
    ASSERT_TRUE(Read_record(std::get<std::string>(h.prefs.committed.at(Keys::save_main)), stored, why)) << why;
    EXPECT_EQ(stored.game_time, 123456);
}

TEST_F(Shelf, settings_store_the_notation_and_the_volumes_and_apply_them) {
    Menu_ready();
    EXPECT_TRUE(Tap("Canvas/Shelf/Settings"));
    EXPECT_EQ(Text(settings + "/Sound/value"), "100%");
    EXPECT_TRUE(Tap(settings + "/Sound/minus"));
    EXPECT_TRUE(Tap(settings + "/Sound/minus"));
    EXPECT_TRUE(Tap(settings + "/Music/minus"));
    EXPECT_EQ(Text(settings + "/Sound/value"), "80%");
    EXPECT_FLOAT_EQ(h.audio.sound_volume, 0.8f);
    EXPECT_FLOAT_EQ(h.audio.music_volume, 0.9f);
    EXPECT_EQ(h.prefs.committed.at(Keys::sound_volume), engine::Prefs::Value(80));
    h.audio.played.clear();
    EXPECT_TRUE(Tap(settings + "/Music/plus"));
    EXPECT_TRUE(Tap(settings + "/Music/plus"));   // past 100: refused
    EXPECT_EQ(Text(settings + "/Music/value"), "100%");
    const auto& errors = Data::S->wave_error;
    ASSERT_FALSE(h.audio.played.empty());
    EXPECT_NE(std::find(errors.begin(), errors.end(), h.audio.played.back()), errors.end()) << "the refusal's sound";

    EXPECT_EQ(Data::Num(1234567), "1.23M");
    EXPECT_TRUE(Tap(settings + "/Notation/Scientific"));
    EXPECT_EQ(h.prefs.committed.at(Keys::notation), engine::Prefs::Value(Settings::scientific));
    struct Case { double v; const char* text; };
    for (Case c : {Case{1234567, "1.23e6"}, {999, "999"}, {1000, "1e3"}, {-45600, "-4.56e4"}, {9996000, "1e7"},
                   {2147483647, "2.15e9"}}) {
        EXPECT_EQ(Data::Num(c.v), c.text) << c.v;
    }
    EXPECT_EQ(Data::Numf(12345.6), "1.23e4") << "the rate texts go through the same helper";

    // A new start reads them back.
    h.Boot();
    Settings::notation = Settings::suffixes;
    h.audio.sound_volume = 1;
    Menu_ready();
    EXPECT_EQ(Settings::notation, Settings::scientific);
    EXPECT_FLOAT_EQ(h.audio.sound_volume, 0.8f);
    EXPECT_EQ(Data::Num(1234567), "1.23e6");
}
