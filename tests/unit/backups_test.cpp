// Backup generations of the SQLite store on real files: the rotation (three
// kept, one a day for seven days), restoring one, a damaged store filled from
// the newest readable one, and copies cut off by SIGKILL.

#include "platform/sqlite_backups.h"
#include "platform/sqlite_prefs.h"
#include "core/vocabulary.h"
#include "support/kill_mid_write.h"
#include "support/save_keys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::Sqlite_backups;
using platform::Sqlite_prefs;
using Rows = std::map<std::string, engine::Prefs::Value>;

namespace {

struct Temp_dir {
    std::string root;
    Temp_dir() {
        root = (fs::temp_directory_path() / "chainhold-backups-XXXXXX").string();
        if (!mkdtemp(root.data())) throw std::runtime_error("mkdtemp");
    }
    ~Temp_dir() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Data() const { return root + "/data"; }
    std::string Backups() const { return Data() + "/backups"; }
};

// A store state stamped with one number everywhere, so a torn one shows.
void Write_state(Sqlite_prefs& p, int32_t n) {
    p.Set_string("Save", "{\"time\":" + std::to_string(n) + "}");
    p.Set_string("Save_main", "{\"game_time\":" + std::to_string(n) + "}");
    for (auto& k : Grid_keys()) p.Set_int(k, n);
    ASSERT_TRUE(p.Commit()) << p.Last_error();
}

// The number a whole state carries, or -1 when any row disagrees.
int32_t State_number(const Rows& rows) {
    auto keys = Grid_keys();
    if (rows.size() != keys.size() + 2) return -1;
    const int32_t n = std::get<int32_t>(rows.at(keys.front()));
    for (auto& k : keys)
        if (rows.at(k) != engine::Prefs::Value(n)) return -1;
    if (rows.at("Save") != engine::Prefs::Value("{\"time\":" + std::to_string(n) + "}")) return -1;
    if (rows.at("Save_main") != engine::Prefs::Value("{\"game_time\":" + std::to_string(n) + "}")) return -1;
    return n;
}

constexpr int64_t day = 86400;
constexpr engine::Local_time noon{1766404800, 3600};   // 2025-12-22 13:00 at +01:00

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path().filename().string());
    return out;
}

}  // namespace

TEST(Sqlite_backups, keep_three_rotating_and_one_a_day_for_seven_days) {
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(o.prefs) << o.error;
    Sqlite_backups b(*o.prefs, t.Data());

    // Five catch-ups on one day: the last three and the day's first are kept.
    for (int32_t n = 1; n <= 5; ++n) {
        Write_state(*o.prefs, n);
        // A held write is not committed, so no generation may carry it.
        o.prefs->Set_int("Slave_quan0", 999);
        ASSERT_TRUE(b.Keep({noon.unix_seconds + n * 3600, noon.utc_offset_seconds})) << b.Last_error();
        ASSERT_TRUE(o.prefs->Commit());
    }
    std::vector<engine::Backup_copy> list = b.List();
    std::vector<int32_t> numbers;
    for (auto& c : list) numbers.push_back(State_number(c.rows));
    EXPECT_EQ(numbers, (std::vector<int32_t>{5, 4, 3, 1})) << "newest first: three rotating, then the day's";
    EXPECT_EQ(list.front().name, "rot-20251222-180000.db");
    EXPECT_EQ(list.back().name, "day-20251222-140000.db");
    // Shown as the wall time it was made at.
    EXPECT_EQ(list.front().made.unix_seconds + list.front().made.utc_offset_seconds,
              noon.unix_seconds + 5 * 3600 + noon.utc_offset_seconds);

    // Twelve more days, one catch-up each: seven days remain, the newest three rotating.
    for (int32_t d = 1; d <= 12; ++d) {
        Write_state(*o.prefs, 100 + d);
        ASSERT_TRUE(b.Keep({noon.unix_seconds + d * day, noon.utc_offset_seconds})) << b.Last_error();
    }
    int days = 0, rots = 0;
    for (const std::string& n : Names(t.Backups())) {
        days += n.rfind("day-", 0) == 0;
        rots += n.rfind("rot-", 0) == 0;
    }
    EXPECT_EQ(days, 7);
    EXPECT_EQ(rots, 3);
    numbers.clear();
    for (auto& c : b.List()) numbers.push_back(State_number(c.rows));
    // The three newest are both rotating and a day's: listed once each.
    EXPECT_EQ(numbers, (std::vector<int32_t>{112, 111, 110, 109, 108, 107, 106}));
}

TEST(Sqlite_backups, restore_makes_the_store_hold_the_generation_exactly) {
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(o.prefs);
    Sqlite_backups b(*o.prefs, t.Data());
    Write_state(*o.prefs, 7);
    ASSERT_TRUE(b.Keep(noon));
    Write_state(*o.prefs, 8);
    o.prefs->Set_string("Extra", "a key the backup did not have");
    ASSERT_TRUE(o.prefs->Commit());

    const std::string name = b.List().front().name;
    ASSERT_TRUE(b.Restore(name)) << b.Last_error();
    EXPECT_EQ(State_number(o.prefs->All()), 7);
    EXPECT_FALSE(o.prefs->Has("Extra"));
    o.prefs.reset();
    auto again = Sqlite_prefs::Open(t.Data());
    EXPECT_EQ(State_number(again.prefs->All()), 7) << "the restore was committed";

    // Names outside the folder or of no generation are refused, the store unchanged.
    Sqlite_backups b2(*again.prefs, t.Data());
    for (const std::string bad : {"../chainhold.db", "rot-x.db", "chainhold.db", "rot-20251222-130000.db/.."}) {
        EXPECT_FALSE(b2.Restore(bad)) << bad;
        EXPECT_EQ(State_number(again.prefs->All()), 7) << bad;
    }
}

// The months of the run come back with its keys: a restored run never shows
// the history of the run it replaced.
TEST(Sqlite_backups, restore_brings_the_generations_history_rows) {
    using Months = std::vector<std::pair<int32_t, std::string>>;
    auto months = [](const engine::Prefs& p) {
        Months out;
        for (auto& r : p.Rows()) out.emplace_back(r.month, r.text);
        return out;
    };
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(o.prefs);
    Sqlite_backups b(*o.prefs, t.Data());
    for (int32_t m = 1; m <= 5; ++m) o.prefs->Append_row(m, "kept " + std::to_string(m), 4);
    Write_state(*o.prefs, 7);
    const Months kept = months(*o.prefs);
    ASSERT_EQ(kept.size(), 4u);
    ASSERT_TRUE(b.Keep(noon));
    // Later months, one of them over a month the copy has, then a new run's.
    for (int32_t m = 5; m <= 9; ++m) o.prefs->Append_row(m, "later " + std::to_string(m), 4);
    Write_state(*o.prefs, 8);
    o.prefs->Delete_rows();
    o.prefs->Append_row(1, "another run", 600);
    o.prefs->Append_row(40, "held, not committed", 600);

    const std::string name = b.List().front().name;
    EXPECT_EQ(b.List().front().history.size(), kept.size());
    ASSERT_TRUE(b.Restore(name)) << b.Last_error();
    EXPECT_EQ(months(*o.prefs), kept);
    o.prefs.reset();
    auto again = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(again.prefs);
    EXPECT_EQ(State_number(again.prefs->All()), 7);
    EXPECT_EQ(months(*again.prefs), kept) << "the months were committed with the keys";
    // The game's next month is trimmed to its own limit again.
    again.prefs->Append_row(6, "next", 4);
    ASSERT_TRUE(again.prefs->Commit());
    EXPECT_EQ(months(*again.prefs), (Months{{3, "kept 3"}, {4, "kept 4"}, {5, "kept 5"}, {6, "next"}}));

    // A damaged store filled from the newest generation gets its months too.
    again.prefs.reset();
    {
        std::ofstream f(t.Data() + "/chainhold.db", std::ios::binary | std::ios::trunc);
        f << std::string(8192, 'x');
    }
    fs::remove(t.Data() + "/chainhold.db-wal");
    fs::remove(t.Data() + "/chainhold.db-shm");
    auto filled = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(filled.prefs) << filled.error;
    ASSERT_FALSE(filled.restored_from.empty());
    EXPECT_EQ(months(*filled.prefs), kept);

    // A generation made before the store had a history table restores with no months.
    Sqlite_backups fb(*filled.prefs, t.Data());
    fb.Keep({noon.unix_seconds + 60, noon.utc_offset_seconds});
    const std::string older = fb.List().front().name;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((t.Backups() + "/" + older).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE history; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(fb.Restore(older)) << fb.Last_error();
    EXPECT_TRUE(filled.prefs->Rows().empty());
    EXPECT_EQ(State_number(filled.prefs->All()), 7);
}

TEST(Sqlite_backups, a_damaged_store_is_filled_from_the_newest_readable_generation) {
    Temp_dir t;
    {
        auto o = Sqlite_prefs::Open(t.Data());
        Sqlite_backups b(*o.prefs, t.Data());
        Write_state(*o.prefs, 1);
        ASSERT_TRUE(b.Keep(noon));
        Write_state(*o.prefs, 2);
        ASSERT_TRUE(b.Keep({noon.unix_seconds + 60, noon.utc_offset_seconds}));
        Write_state(*o.prefs, 3);
    }
    // The newest generation is itself damaged; a half-made copy lies beside it.
    const std::string newest = t.Backups() + "/rot-20251222-130100.db";
    ASSERT_TRUE(fs::exists(newest));
    {
        std::fstream f(newest, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(0);
        f << "this is no database header";
    }
    fs::copy_file(t.Backups() + "/rot-20251222-130000.db", t.Backups() + "/.making-20251222-130200.db");
    {
        std::ofstream f(t.Data() + "/chainhold.db", std::ios::binary | std::ios::trunc);
        f << std::string(8192, 'x');
    }
    fs::remove(t.Data() + "/chainhold.db-wal");
    fs::remove(t.Data() + "/chainhold.db-shm");

    auto o = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(o.prefs) << o.error;
    EXPECT_EQ(State_number(o.prefs->All()), 1) << "the damaged newest copy is passed over";
    EXPECT_EQ(o.restored_from, t.Backups() + "/rot-20251222-130000.db");
    EXPECT_NE(o.notice.find("the newest backup, " + o.restored_from + ", has been restored"), std::string::npos)
        << o.notice;
    EXPECT_FALSE(o.damaged_path.empty());
    EXPECT_TRUE(fs::exists(o.damaged_path)) << "the damaged file is kept";

    // With no readable generation the store starts empty and says so as before.
    Temp_dir t2;
    fs::create_directories(t2.Data());
    {
        std::ofstream f(t2.Data() + "/chainhold.db", std::ios::binary);
        f << std::string(8192, 'x');
    }
    auto fresh = Sqlite_prefs::Open(t2.Data());
    ASSERT_TRUE(fresh.prefs);
    EXPECT_TRUE(fresh.prefs->All().empty());
    EXPECT_TRUE(fresh.restored_from.empty());
    EXPECT_NE(fresh.notice.find("a new one has been started"), std::string::npos) << fresh.notice;
}

TEST(Sqlite_backups, a_copy_cut_short_is_never_read_as_a_generation) {
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    Sqlite_backups b(*o.prefs, t.Data());
    Write_state(*o.prefs, 4);
    ASSERT_TRUE(b.Keep(noon));
    const std::string whole = t.Backups() + "/rot-20251222-130000.db";
    const auto size = fs::file_size(whole);
    // A copy of every length short of whole under a generation's name.
    for (auto cut : {size_t(0), size_t(100), size_t(size / 2), size_t(size - 1)}) {
        const std::string p = t.Backups() + "/rot-20251221-000000.db";
        fs::copy_file(whole, p, fs::copy_options::overwrite_existing);
        fs::resize_file(p, cut);
        std::string why;
        EXPECT_FALSE(Sqlite_backups::Read_copy(p, why)) << "cut at " << cut << " of " << size;
        fs::remove(p);
    }
    // Stale temporary copies are never listed and go at the next keep.
    fs::copy_file(whole, t.Backups() + "/.making-20251221-000000.db");
    EXPECT_EQ(b.List().size(), 1u);
    ASSERT_TRUE(b.Keep({noon.unix_seconds + 60, noon.utc_offset_seconds}));
    EXPECT_FALSE(fs::exists(t.Backups() + "/.making-20251221-000000.db"));
}

namespace {

// What the child does until it is killed; it says it is ready once the store
// is open.
[[noreturn]] void Back_up_until_killed(const std::string& dir, const Child_ready& ready) {
    auto o = Sqlite_prefs::Open(dir);
    if (!o.prefs) _exit(3);
    Sqlite_backups b(*o.prefs, dir);
    ready();
    engine::Local_time when = noon;
    for (int32_t n = o.prefs->Get_int("Slave_quan0");;) {
        ++n;
        when.unix_seconds += 1801;   // days pass too, so day copies come and go
        if (!b.Keep(when)) _exit(4);
        o.prefs->Set_string("Save", "{\"time\":" + std::to_string(n) + "}");
        o.prefs->Set_string("Save_main", "{\"game_time\":" + std::to_string(n) + "}");
        for (auto& k : Grid_keys()) o.prefs->Set_int(k, n);
        if (!o.prefs->Commit()) _exit(6);
    }
}

}  // namespace

TEST(Sqlite_backups_crash, a_killed_backup_leaves_the_store_whole_and_no_half_copy_readable) {
    Temp_dir t;
    {
        auto o = Sqlite_prefs::Open(t.Data());
        Write_state(*o.prefs, 0);
    }
    // A generation takes tens of milliseconds (two syncs), so the kills are
    // spread wider than a save's.
    Kill_delays delays(150000);
    constexpr int kills = 200;
    int32_t last = 0;
    int temp_seen = 0;
    for (int i = 0; i < kills; ++i) {
        ASSERT_TRUE(Kill_mid_write([&](const Child_ready& ready) { Back_up_until_killed(t.Data(), ready); }, true,
                                   delays.Next()))
            << "the backing-up child, kill " << i;

        for (const std::string& n : Names(t.Backups())) temp_seen += n.rfind(".making-", 0) == 0;
        // Every file a restore would take is a whole state.
        for (const engine::Backup_copy& c : Sqlite_backups::List_in(t.Data()))
            ASSERT_GE(State_number(c.rows), 0) << c.name << " after kill " << i;
        auto o = Sqlite_prefs::Open(t.Data());
        ASSERT_TRUE(o.prefs) << o.error;
        ASSERT_EQ(o.notice, "") << "kill " << i;
        const int32_t n = State_number(o.prefs->All());
        ASSERT_GE(n, last) << "kill " << i;
        last = n;
    }
    EXPECT_GT(last, kills / 10) << "only " << last << " rounds in " << kills << " runs";
    std::printf("[          ] %d kills, %d backups and saves, %d times a half-made copy was left\n", kills, last,
                temp_seen);
}

namespace {

// A data folder whose backups hold a run (state 5) and whose store is then
// left in `step`'s shape.
enum class Step { zero_bytes, emptied, moved_aside, reopened_not_filled };

void Leave_store(const Temp_dir& t, Step step) {
    const std::string db = t.Data() + "/chainhold.db";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
    switch (step) {
        case Step::zero_bytes: std::ofstream(db, std::ios::binary).close(); break;
        case Step::emptied: {
            auto o = Sqlite_prefs::Open(t.Data());
            o.prefs->Delete_all();
            o.prefs->Delete_rows();
            ASSERT_TRUE(o.prefs->Commit());
            break;
        }
        case Step::moved_aside: break;   // killed after the rename
        case Step::reopened_not_filled: {
            // Killed after the fresh store was made, before its commit.
            sqlite3* d = nullptr;
            ASSERT_EQ(sqlite3_open(db.c_str(), &d), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(d, "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                                      " value NOT NULL) WITHOUT ROWID", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(d);
            break;
        }
    }
}

void Back_up_a_run(const Temp_dir& t) {
    auto o = Sqlite_prefs::Open(t.Data());
    Sqlite_backups b(*o.prefs, t.Data());
    Write_state(*o.prefs, 4);
    ASSERT_TRUE(b.Keep(noon));
    Write_state(*o.prefs, 5);
    ASSERT_TRUE(b.Keep({noon.unix_seconds + 60, noon.utc_offset_seconds}));
}

}  // namespace

// A store with no run and no player beside a run's backups (a 0-byte or
// emptied file, or a crash at any step of a restore) gets the run back.
TEST(Sqlite_backups, an_empty_store_is_filled_from_the_newest_copy_of_a_run) {
    using Kind = engine::Store_recovery::Kind;
    for (Step step : {Step::zero_bytes, Step::emptied, Step::moved_aside, Step::reopened_not_filled}) {
        SCOPED_TRACE(int(step));
        Temp_dir t;
        Back_up_a_run(t);
        Leave_store(t, step);
        auto o = Sqlite_prefs::Open(t.Data());
        ASSERT_TRUE(o.prefs) << o.error;
        EXPECT_EQ(State_number(o.prefs->All()), 5);
        EXPECT_EQ(o.recovery.kind, Kind::empty_restored);
        EXPECT_EQ(o.recovery.restored_from, t.Backups() + "/rot-20251222-130100.db");
        EXPECT_NE(o.notice.find(o.recovery.restored_from), std::string::npos) << o.notice;
        EXPECT_TRUE(fs::exists(o.recovery.kept_at)) << "the empty file is kept aside";
        EXPECT_EQ(fs::path(o.recovery.kept_at).filename().string().rfind("chainhold.db.empty-", 0), 0u);
        o.prefs.reset();
        auto again = Sqlite_prefs::Open(t.Data());
        EXPECT_EQ(State_number(again.prefs->All()), 5) << "in one commit";
        EXPECT_EQ(again.recovery.kind, Kind::none);
    }

    // A store cleared on purpose, or holding the player only, stays as it is.
    struct Kept { const char* what; const char* key; };
    for (Kept k : {Kept{"cleared on purpose", Sqlite_prefs::cleared_key}, {"a player and no run", "Save_main"}}) {
        SCOPED_TRACE(k.what);
        Temp_dir t;
        Back_up_a_run(t);
        {
            auto o = Sqlite_prefs::Open(t.Data());
            o.prefs->Delete_all();
            o.prefs->Set_int(k.key, 1);
            ASSERT_TRUE(o.prefs->Commit());
        }
        auto o = Sqlite_prefs::Open(t.Data());
        EXPECT_EQ(o.recovery.kind, Kind::none);
        EXPECT_EQ(o.prefs->All(), (Rows{{k.key, int32_t{1}}}));
    }
}

// Each crash during a restore (or each start whose restore fails) leaves one
// empty store aside: the newest few stay, the one just moved always among them.
TEST(Sqlite_backups, only_the_newest_empty_stores_kept_aside_stay) {
    Temp_dir t;
    Back_up_a_run(t);
    const std::string db = "chainhold.db";
    // By name: "-10" is newer than "-2" of the same second, a stamp from a
    // clock that ran ahead ranks newest; other names are not the game's to take.
    for (const char* name : {".empty-29991231-000000", ".empty-20240101-000000-10", ".empty-20240101-000000-2",
                             ".empty-20240101-000000-2-wal", ".empty-20230101-000000", ".empty-20230101-000000-shm",
                             ".empty-20220101-000000-wal", ".empty-kept-by-hand", ".damaged-20200101-000000"})
        std::ofstream(t.Data() + "/" + db + name).close();
    Leave_store(t, Step::zero_bytes);
    auto o = Sqlite_prefs::Open(t.Data());
    ASSERT_EQ(o.recovery.kind, engine::Store_recovery::Kind::empty_restored);
    const std::string just_made = fs::path(o.recovery.kept_at).filename().string();
    static_assert(Sqlite_prefs::empty_kept == 3);
    EXPECT_EQ(Names(t.Data()), (std::set<std::string>{db, db + "-wal", db + "-shm", "backups", just_made,
                                                     db + ".empty-29991231-000000", db + ".empty-20240101-000000-10",
                                                     db + ".empty-kept-by-hand", db + ".damaged-20200101-000000"}));
    EXPECT_EQ(State_number(o.prefs->All()), 5);
}

TEST(Sqlite_backups, copies_stamped_in_the_future_rank_below_the_present) {
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    Sqlite_backups b(*o.prefs, t.Data());
    // Made while the clock was years ahead (of the real one too, which the
    // store's own open reads).
    const engine::Local_time ahead{noon.unix_seconds + 3650 * day, noon.utc_offset_seconds};
    Write_state(*o.prefs, 9);
    ASSERT_TRUE(b.Keep(ahead));
    for (int32_t n = 1; n <= 2; ++n) {
        Write_state(*o.prefs, n);
        ASSERT_TRUE(b.Keep({noon.unix_seconds + n * 3600, noon.utc_offset_seconds}));
    }
    const engine::Local_time now{noon.unix_seconds + 3 * 3600, noon.utc_offset_seconds};
    std::vector<int32_t> numbers;
    for (auto& c : Sqlite_backups::List_in(t.Data(), now)) numbers.push_back(State_number(c.rows));
    EXPECT_EQ(numbers, (std::vector<int32_t>{2, 1, 9})) << "the future copy last";

    // A damaged store is filled from a copy of the present.
    o.prefs.reset();
    {
        std::ofstream f(t.Data() + "/chainhold.db", std::ios::binary | std::ios::trunc);
        f << std::string(8192, 'x');
    }
    fs::remove(t.Data() + "/chainhold.db-wal");
    fs::remove(t.Data() + "/chainhold.db-shm");
    auto filled = Sqlite_prefs::Open(t.Data());
    ASSERT_TRUE(filled.prefs);
    EXPECT_EQ(State_number(filled.prefs->All()), 2);

    // Pruned by count: two more copies of the present push the future
    // rotating one out; its day's copy counts among the seven days.
    Sqlite_backups fb(*filled.prefs, t.Data());
    for (int32_t n = 3; n <= 4; ++n) {
        Write_state(*filled.prefs, n);
        ASSERT_TRUE(fb.Keep({noon.unix_seconds + (n + 1) * 3600, noon.utc_offset_seconds}));
    }
    std::set<std::string> rots;
    for (const std::string& n : Names(t.Backups()))
        if (n.rfind("rot-", 0) == 0) rots.insert(n);
    EXPECT_EQ(rots, (std::set<std::string>{"rot-20251222-150000.db", "rot-20251222-170000.db",
                                           "rot-20251222-180000.db"}));
    for (int32_t d = 1; d <= 7; ++d) {
        Write_state(*filled.prefs, 10 + d);
        ASSERT_TRUE(fb.Keep({noon.unix_seconds + d * day, noon.utc_offset_seconds}));
    }
    numbers.clear();
    for (auto& c : Sqlite_backups::List_in(t.Data(), {noon.unix_seconds + 7 * day, noon.utc_offset_seconds}))
        numbers.push_back(State_number(c.rows));
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 9), 0) << "the future day's copy went first";
    EXPECT_EQ(numbers.front(), 17);
}

TEST(Sqlite_backups, copies_of_a_store_without_a_run_keep_the_newest_run) {
    Temp_dir t;
    auto o = Sqlite_prefs::Open(t.Data());
    Sqlite_backups b(*o.prefs, t.Data());
    Write_state(*o.prefs, 7);
    ASSERT_TRUE(b.Keep(noon));
    o.prefs->Delete("Save");
    ASSERT_TRUE(o.prefs->Commit());
    for (int n = 1; n <= 12; ++n)
        ASSERT_TRUE(b.Keep({noon.unix_seconds + n * day, noon.utc_offset_seconds})) << b.Last_error();
    int with_run = 0;
    for (auto& c : b.List()) with_run += State_number(c.rows) == 7;
    EXPECT_EQ(with_run, 1) << "the run's copy is still there";
    EXPECT_LE(b.List().size(), size_t(Sqlite_backups::days + Sqlite_backups::rotating));
}

// A store that reads but refuses writes is kept aside and the game goes on
// from a copy of it that stores again: found at the open, or (checks_later,
// the page's) by Check_writes after a first frame that only read it, with the
// writes held meanwhile kept for the copy.
TEST(Sqlite_backups, a_store_that_refuses_writes_goes_on_from_a_copy) {
    enum Refusal { header_read_only, trigger };
    for (bool later : {false, true})
    for (Refusal r : {header_read_only, trigger}) {
        SCOPED_TRACE(r == header_read_only ? "header byte 18" : "a trigger refusing writes");
        SCOPED_TRACE(later ? "checked later" : "checked at the open");
        Temp_dir t;
        {
            auto o = Sqlite_prefs::Open(t.Data());
            for (int32_t m = 1; m <= 3; ++m) o.prefs->Append_row(m, "month " + std::to_string(m), 600);
            Write_state(*o.prefs, 6);
        }
        const std::string db = t.Data() + "/chainhold.db";
        if (r == header_read_only) {
            std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(18);
            f.put('\x03');
        } else {
            sqlite3* d = nullptr;
            ASSERT_EQ(sqlite3_open(db.c_str(), &d), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(d, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
                                   nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(d);
        }
        std::ifstream in(db, std::ios::binary);
        const std::string before{std::istreambuf_iterator<char>(in), {}};

        auto o = Sqlite_prefs::Open(t.Data(), false, later);
        ASSERT_TRUE(o.prefs) << o.error;
        if (later) {
            EXPECT_EQ(o.recovery.kind, engine::Store_recovery::Kind::none) << "nothing written before the check";
            EXPECT_EQ(State_number(o.prefs->All()), 6);
            o.prefs->Set_string("held", "over the copy");
            o.prefs->Append_row(4, "month 4", 600);
            EXPECT_FALSE(o.prefs->Commit()) << "a commit before the check finds the refusal itself";
            ASSERT_TRUE(o.prefs->Check_writes(o.recovery, o.notice)) << o.prefs->Last_error();
            EXPECT_EQ(o.prefs->Get_string("held"), "over the copy");
            EXPECT_EQ(o.prefs->Rows().size(), 4u);
            ASSERT_TRUE(o.prefs->Commit()) << "the copy stores: " << o.prefs->Last_error();
            o.prefs->Delete("held");
            ASSERT_TRUE(o.prefs->Commit()) << o.prefs->Last_error();
        }
        EXPECT_EQ(o.recovery.kind, engine::Store_recovery::Kind::unwritable_copied);
        EXPECT_NE(o.notice.find(o.recovery.kept_at), std::string::npos) << o.notice;
        std::ifstream kept(o.recovery.kept_at, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before) << "kept aside untouched";
        EXPECT_EQ(State_number(o.prefs->All()), 6);
        EXPECT_EQ(o.prefs->Rows().size(), later ? 4u : 3u) << "the months come with it";
        Write_state(*o.prefs, 8);   // stores again
        o.prefs.reset();
        auto again = Sqlite_prefs::Open(t.Data());
        EXPECT_EQ(again.recovery.kind, engine::Store_recovery::Kind::none);
        EXPECT_EQ(State_number(again.prefs->All()), 8);
        EXPECT_FALSE(fs::exists(db + ".copy"));
    }
}

static_assert(std::string_view(Sqlite_prefs::run_key) == Keys::save);
static_assert(std::string_view(Sqlite_prefs::player_key) == Keys::save_main);
static_assert(std::string_view(Sqlite_prefs::cleared_key) == Keys::cleared);

// A restore of an empty store killed anywhere: the next start has the run.
TEST(Sqlite_backups_crash, a_killed_restore_of_an_empty_store_comes_back_with_the_run) {
    Temp_dir t;
    Back_up_a_run(t);
    Kill_delays delays(40000);
    constexpr int kills = 60;
    int restored_by_child = 0, told = 0;
    for (int i = 0; i < kills; ++i) {
        Leave_store(t, Step::zero_bytes);
        // No ready call: the kill may come before the store is even open.
        ASSERT_TRUE(Kill_mid_write(
            [&](const Child_ready&) {
                auto o = Sqlite_prefs::Open(t.Data());
                for (;;) pause();
            },
            false, delays.Next()))
            << "the starting child, kill " << i;
        auto o = Sqlite_prefs::Open(t.Data());
        ASSERT_TRUE(o.prefs) << o.error;
        ASSERT_EQ(State_number(o.prefs->All()), 5) << "kill " << i;
        if (o.recovery.kind == engine::Store_recovery::Kind::empty_restored) ++told;
        else ++restored_by_child;
    }
    std::printf("[          ] %d kills: %d restored here with a notice, %d already by the killed start\n", kills,
                told, restored_by_child);
}
