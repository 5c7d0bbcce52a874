// The SQLite store on real files in temporary folders: round trips, held
// writes, damaged files, unusable folders, and saves cut off by SIGKILL.

#include "platform/sqlite_prefs.h"
#include "support/kill_mid_write.h"
#include "support/save_keys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Sqlite_prefs;
using Value = engine::Prefs::Value;
using Rows = std::map<std::string, Value>;

namespace {

std::string Read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class Sqlite_store : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "chainhold-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        dir = (root / "data").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "ro", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    // Opens the store and insists that it opened cleanly.
    std::unique_ptr<Sqlite_prefs> Open() {
        auto o = Sqlite_prefs::Open(dir);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.notice, "");
        return std::move(o.prefs);
    }
    Rows Stored() { return Open()->All(); }

    fs::path root;
    std::string dir;
};

TEST_F(Sqlite_store, values_round_trip_across_reopen_with_their_kind) {
    const Rows rows = {
        {"Land", std::string("en")},
        {"Save", std::string(R"({"time":1,"money":15000,"last_time":"12/22/2026 8:38:39 PM"})")},
        {"digits", std::string("12")},          // text that looks like a number stays text
        {"empty", std::string()},
        {"nul", std::string("a\0b", 3)},
        {"ru", std::string("Рабы и золото")},
        {"Slave_quan0", int32_t{0}},
        {"Slave_quan5", int32_t{-17}},
        {"max", INT32_MAX},
        {"min", INT32_MIN},
    };
    {
        auto p = Open();
        ASSERT_TRUE(p);
        for (auto& [k, v] : rows) {
            if (auto* i = std::get_if<int32_t>(&v)) p->Set_int(k, *i);
            else p->Set_string(k, std::get<std::string>(v));
        }
        ASSERT_TRUE(p->Commit()) << p->Last_error();
    }
    auto p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->All(), rows);
    EXPECT_EQ(p->Get_int("digits", -1), -1) << "a text key read as an integer gives the fallback";
    EXPECT_EQ(p->Get_string("max", "none"), "none");
    EXPECT_EQ(p->Get_int("absent", 7), 7);

    // A key may change kind from one save to the next.
    p->Set_string("max", "now text");
    ASSERT_TRUE(p->Commit());
    p.reset();
    EXPECT_EQ(Stored().at("max"), Value(std::string("now text")));
}

TEST_F(Sqlite_store, held_writes_are_read_at_once_but_reach_the_file_only_on_commit) {
    {
        auto p = Open();
        ASSERT_TRUE(p);
        p->Set_int("kept", 1);
        ASSERT_TRUE(p->Commit());
        p->Set_int("kept", 2);
        p->Set_string("Save", "{}");
        EXPECT_EQ(p->Get_int("kept"), 2);
        EXPECT_EQ(p->Get_string("Save"), "{}");
        EXPECT_EQ(p->All(), (Rows{{"Save", std::string("{}")}, {"kept", int32_t{2}}}));
        // Gone without a commit, as after a crash.
    }
    {
        auto p = Open();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->All(), (Rows{{"kept", int32_t{1}}}));
        EXPECT_TRUE(p->Commit()) << "nothing held";
        EXPECT_FALSE(p->Pending());
    }
}

TEST_F(Sqlite_store, delete_and_delete_all_apply_on_commit) {
    {
        auto p = Open();
        ASSERT_TRUE(p);
        p->Set_int("a", 1);
        p->Set_int("b", 2);
        p->Set_string("c", "3");
        ASSERT_TRUE(p->Commit());
        p->Delete("b");
        p->Delete("never_there");
        EXPECT_FALSE(p->Has("b"));
        ASSERT_TRUE(p->Commit());
    }
    EXPECT_EQ(Stored(), (Rows{{"a", int32_t{1}}, {"c", std::string("3")}}));

    auto p = Open();
    ASSERT_TRUE(p);
    p->Delete_all();
    p->Set_int("d", 4);   // written after the wipe, so it survives it
    EXPECT_FALSE(p->Has("a"));
    EXPECT_EQ(p->All(), (Rows{{"d", int32_t{4}}}));
    EXPECT_EQ(Stored(), (Rows{{"a", int32_t{1}}, {"c", std::string("3")}})) << "not committed yet";
    ASSERT_TRUE(p->Commit());
    p.reset();
    EXPECT_EQ(Stored(), (Rows{{"d", int32_t{4}}}));
}

// A write refused half-way through a commit: nothing of that commit may land,
// and the writes stay held so the next commit can land them.
TEST_F(Sqlite_store, failed_commit_lands_nothing_and_keeps_the_writes) {
    auto p = Open();
    ASSERT_TRUE(p);
    p->Set_int("a", 1);
    ASSERT_TRUE(p->Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(p->Path().c_str(), &other), SQLITE_OK);
    auto exec = [&](const char* sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); };
    ASSERT_EQ(exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b'"
                   " BEGIN SELECT RAISE(ABORT, 'refused by test'); END"), SQLITE_OK);

    p->Set_int("a", 2);   // sorted before "b": written first, must be rolled back
    p->Set_int("b", 3);
    p->Set_int("c", 4);
    EXPECT_FALSE(p->Commit());
    EXPECT_NE(p->Last_error().find("refused by test"), std::string::npos) << p->Last_error();
    EXPECT_NE(p->Last_error().find(p->Path()), std::string::npos) << p->Last_error();
    EXPECT_TRUE(p->Pending());
    EXPECT_EQ(p->Get_int("b"), 3);
    EXPECT_EQ(Stored(), (Rows{{"a", int32_t{1}}}));

    ASSERT_EQ(exec("DROP TRIGGER refuse"), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(p->Commit()) << p->Last_error();
    EXPECT_EQ(p->Last_error(), "");
    EXPECT_EQ(Stored(), (Rows{{"a", int32_t{2}}, {"b", int32_t{3}}, {"c", int32_t{4}}}));
}

TEST_F(Sqlite_store, damaged_file_is_moved_aside_whole_and_a_fresh_store_starts) {
    enum Damage { garbage, overwritten_pages, wrong_free_count };
    for (Damage d : {garbage, overwritten_pages, wrong_free_count}) {
        SCOPED_TRACE(d == garbage ? "garbage bytes" : d == overwritten_pages ? "overwritten pages"
                                                                              : "wrong free-page count");
        fs::remove_all(dir);
        fs::path db = fs::path(dir) / "chainhold.db";
        if (d == garbage) {
            fs::create_directories(dir);
            Write_file(db, "this is not a database, only some bytes \x01\x02\x03 in its place");
            Write_file(fs::path(dir) / "chainhold.db-wal", "stale journal");
        } else {
            {
                auto p = Open();
                ASSERT_TRUE(p);
                for (int i = 0; i < 400; ++i) p->Set_string("key" + std::to_string(i), std::string(100, 'x'));
                ASSERT_TRUE(p->Commit());
                if (d == wrong_free_count) {
                    // Free pages are never read by a scan of the rows: only the
                    // integrity check can find this.
                    for (int i = 0; i < 390; ++i) p->Delete("key" + std::to_string(i));
                    ASSERT_TRUE(p->Commit());
                }
            }   // closing checkpoints everything into the main file
            std::string bytes = Read_file(db);
            ASSERT_GT(bytes.size(), 3 * 4096u);
            if (d == overwritten_pages) std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
            else bytes[39] = static_cast<char>(bytes[39] + 3);   // header: total free pages
            Write_file(db, bytes);
        }
        const std::string damaged = Read_file(db);

        auto o = Sqlite_prefs::Open(dir);
        ASSERT_TRUE(o.prefs) << o.error;
        ASSERT_NE(o.damaged_path, "");
        EXPECT_EQ(fs::path(o.damaged_path).parent_path(), fs::path(dir));
        EXPECT_EQ(fs::path(o.damaged_path).filename().string().rfind("chainhold.db.damaged-", 0), 0u)
            << o.damaged_path;
        EXPECT_NE(o.notice.find(o.damaged_path), std::string::npos) << o.notice;
        EXPECT_EQ(Read_file(o.damaged_path), damaged) << "the old file is kept untouched";
        if (d == garbage) {
            EXPECT_EQ(Read_file(o.damaged_path + "-wal"), "stale journal");
        }

        EXPECT_EQ(o.prefs->All(), Rows{});
        o.prefs->Set_int("fresh", 1);
        ASSERT_TRUE(o.prefs->Commit()) << o.prefs->Last_error();
        o.prefs.reset();
        EXPECT_EQ(Stored(), (Rows{{"fresh", int32_t{1}}}));
    }
}

TEST_F(Sqlite_store, damaged_name_already_taken_gets_a_suffix) {
    fs::create_directories(dir);
    // Occupy the names of this second and the next two, so the clock cannot
    // step past them while the store opens.
    std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 3; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        Write_file(fs::path(dir) / (std::string("chainhold.db.damaged-") + stamp), "older");
    }
    Write_file(fs::path(dir) / "chainhold.db", "not a database either, but a different one");

    auto o = Sqlite_prefs::Open(dir);
    ASSERT_TRUE(o.prefs) << o.error;
    EXPECT_EQ(o.damaged_path.substr(o.damaged_path.size() - 2), "-2") << o.damaged_path;
    EXPECT_EQ(Read_file(o.damaged_path), "not a database either, but a different one");
    int older = 0;
    for (auto& e : fs::directory_iterator(dir)) older += Read_file(e.path()) == "older";
    EXPECT_EQ(older, 3) << "no earlier damaged file was overwritten";
}

TEST_F(Sqlite_store, folder_that_cannot_be_made_is_named_and_nothing_is_created) {
    fs::path file = root / "file";
    Write_file(file, "a regular file");
    for (std::string folder : {(file / "sub").string(), (file / "sub" / "deeper").string(), file.string()}) {
        auto o = Sqlite_prefs::Open(folder);
        EXPECT_FALSE(o.prefs);
        EXPECT_NE(o.error.find(folder), std::string::npos) << o.error;
    }
    EXPECT_EQ(Read_file(file), "a regular file");

    // A missing folder is made with all its parents.
    dir = (root / "a" / "b" / "c").string();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "chainhold.db"));
}

TEST_F(Sqlite_store, read_only_folder_is_named_and_nothing_is_created) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, where permission bits do not stop writes "
                        "(the path under a regular file covers the error)";
    fs::path ro = root / "ro";
    fs::create_directories(ro);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    for (fs::path folder : {ro, ro / "data"}) {
        auto o = Sqlite_prefs::Open(folder.string());
        EXPECT_FALSE(o.prefs);
        EXPECT_NE(o.error.find(folder.string()), std::string::npos) << o.error;
    }
    fs::permissions(ro, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(ro));
}

// One save is the run record, the player record and the 60 grid cells, all
// carrying the same counter.
std::string Save_json(int32_t n) { return R"({"time":1,"money":)" + std::to_string(n) + R"(,"rez_done":false})"; }
std::string Save_main_json(int32_t n) { return R"({"game_time":)" + std::to_string(n) + "}"; }

// Says it is ready once the store is open, so the kill comes a chosen time
// into the saving.
[[noreturn]] void Save_until_killed(const std::string& dir, const Child_ready& ready) {
    auto o = Sqlite_prefs::Open(dir);
    if (!o.prefs) _exit(3);
    ready();
    auto keys = Grid_keys();
    for (int32_t n = o.prefs->Get_int("Slave_quan0");;) {
        ++n;
        o.prefs->Set_string("Save", Save_json(n));
        o.prefs->Set_string("Save_main", Save_main_json(n));
        for (auto& k : keys) o.prefs->Set_int(k, n);
        if (!o.prefs->Commit()) _exit(4);
    }
}

TEST(Sqlite_store_crash, a_killed_save_leaves_one_whole_committed_state) {
    std::string tmpl = (fs::temp_directory_path() / "chainhold-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl + "/data";
    const auto keys = Grid_keys();
    ASSERT_EQ(keys.size() + 2, 62u);

    Kill_delays delays(6000);

    constexpr int kills = 250;
    int32_t last = 0;
    int empty_seen = 0;
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kills; ++i) {
        // One kill in eight comes at once, while the store may still be opening.
        const bool at_once = delays.rng() % 8 == 0;
        ASSERT_TRUE(Kill_mid_write([&](const Child_ready& ready) { Save_until_killed(dir, ready); }, !at_once,
                                   at_once ? std::chrono::microseconds(0) : delays.Next()))
            << "the saving child, kill " << i;

        auto o = Sqlite_prefs::Open(dir);
        ASSERT_TRUE(o.prefs) << o.error;
        ASSERT_EQ(o.notice, "") << "a cut-off save must never look like a damaged file";
        Rows rows = o.prefs->All();
        if (rows.empty()) {
            ASSERT_EQ(last, 0) << "the store emptied after kill " << i;
            ++empty_seen;
            continue;
        }
        ASSERT_EQ(rows.size(), 62u) << "kill " << i;
        const int32_t n = o.prefs->Get_int("Slave_quan0");
        ASSERT_EQ(o.prefs->Get_string("Save"), Save_json(n)) << "kill " << i;
        ASSERT_EQ(o.prefs->Get_string("Save_main"), Save_main_json(n)) << "kill " << i;
        for (auto& k : keys) ASSERT_EQ(o.prefs->Get_int(k, -1), n) << k << " after kill " << i;
        ASSERT_GE(n, last) << "the counter went back after kill " << i;
        last = n;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("saves_committed", last);
    // Unless saves really landed between kills, the checks above prove nothing.
    EXPECT_GT(last, kills / 10) << "only " << last << " saves in " << kills << " runs";
    EXPECT_LT(empty_seen, kills);
    std::printf("[          ] %d kills, %d saves committed, %.1f s\n", kills, last, seconds);
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace

TEST_F(Sqlite_store, history_rows_land_with_the_keys_keep_the_newest_and_go_with_delete_all) {
    using Row = engine::Prefs::Row;
    {
        auto p = Open();
        ASSERT_TRUE(p);
        for (int32_t m = 1; m <= 5; ++m) p->Append_row(m, "r" + std::to_string(m), 3);
        p->Set_string("Save", "run");
        EXPECT_EQ(p->Rows(), (std::vector<Row>{{3, "r3"}, {4, "r4"}, {5, "r5"}})) << "reads see held rows, trimmed";
        EXPECT_TRUE(p->Pending());
    }
    // Never committed: neither the key nor the rows were stored.
    {
        auto p = Open();
        EXPECT_TRUE(p->Rows().empty());
        EXPECT_FALSE(p->Has("Save"));
        for (int32_t m = 1; m <= 5; ++m) p->Append_row(m, "r" + std::to_string(m), 3);
        p->Set_string("Save", "run");
        ASSERT_TRUE(p->Commit()) << p->Last_error();
        p->Append_row(5, "again", 3);   // the same month replaces its row
        p->Append_row(6, "r6", 3);
        ASSERT_TRUE(p->Commit()) << p->Last_error();
    }
    {
        auto p = Open();
        EXPECT_EQ(p->Rows(), (std::vector<Row>{{4, "r4"}, {5, "again"}, {6, "r6"}}));
        EXPECT_EQ(p->Get_string("Save"), "run");
        p->Delete_rows();
        p->Append_row(1, "new run", 3);
        ASSERT_TRUE(p->Commit());
    }
    {
        auto p = Open();
        EXPECT_EQ(p->Rows(), (std::vector<Row>{{1, "new run"}}));
        p->Delete_all();
        EXPECT_TRUE(p->Rows().empty());
        ASSERT_TRUE(p->Commit());
    }
    EXPECT_TRUE(Open()->Rows().empty());
}

// Every sync the process asks for passes through here (this program's own
// definitions come before the C library's), counted by the file it is for.
namespace {
std::map<std::string, int> syncs_by_file;
int Count_sync(int fd, long call) {
    char path[64], target[4096];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(path, target, sizeof target - 1);
    if (n > 0) ++syncs_by_file[fs::path(std::string(target, size_t(n))).filename().string()];
    return int(syscall(call, fd));
}
}  // namespace
extern "C" int fsync(int fd) { return Count_sync(fd, SYS_fsync); }
extern "C" int fdatasync(int fd) { return Count_sync(fd, SYS_fdatasync); }

// Opening waits on the disk for nothing, a new store or a later one: a new
// file is synced by its first commit, before that commit returns, and the
// write check is not synced at all (a later commit's sync covers it).
TEST_F(Sqlite_store, opening_syncs_nothing_and_a_new_store_s_first_commit_syncs_its_file) {
    using Counts = std::map<std::string, int>;
    auto synced = [&](auto&& step) {
        syncs_by_file.clear();
        step();
        return syncs_by_file;
    };
    std::unique_ptr<Sqlite_prefs> p;
    EXPECT_EQ(synced([&] { p = Open(); }), Counts{}) << "a new store";
    p->Set_string("Save_main", "player");
    const Counts first = synced([&] { ASSERT_TRUE(p->Commit()) << p->Last_error(); });
    EXPECT_GE(first.count("chainhold.db"), 1u) << "the new file itself";
    EXPECT_GE(first.count("chainhold.db-wal"), 1u);
    p->Set_int("n", 1);
    const Counts second = synced([&] { ASSERT_TRUE(p->Commit()); });
    EXPECT_EQ(second.count("chainhold.db"), 0u) << "synced once is enough";
    EXPECT_GE(second.count("chainhold.db-wal"), 1u);
    p.reset();

    EXPECT_EQ(synced([&] { p = Open(); }), Counts{}) << "a later start, the write check included";
    EXPECT_EQ(p->Get_string("Save_main"), "player");
    p->Set_int("n", 2);
    const Counts later = synced([&] { ASSERT_TRUE(p->Commit()); });
    EXPECT_EQ(later.count("chainhold.db"), 0u);
    EXPECT_GE(later.count("chainhold.db-wal"), 1u);
    p.reset();
    EXPECT_EQ(Stored().at("n"), Value(2));
}

// A store made later (the web page's first visit) reads and writes no file
// before it is needed, and only where the open would have found nothing: no
// file or an empty one, and no backup to restore from. Anything else opens
// at once, as without it.
TEST_F(Sqlite_store, a_store_made_later_waits_for_its_first_need_only_where_there_is_nothing_to_read) {
    const fs::path store = fs::path(dir) / Sqlite_prefs::file_name;
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool made_at_open;
        const char* key_found;   // a key the opened store holds, or none
    };
    const std::vector<Case> cases{
        {"no file", [] {}, false, nullptr},
        {"an empty file", [&] { fs::create_directories(dir); Write_file(store, ""); }, false, nullptr},
        {"a stored record",
         [&] {
             auto p = Open();
             p->Set_string("Save_main", "player");
             ASSERT_TRUE(p->Commit());
         },
         true, "Save_main"},
        {"a run's backup beside no store",
         [&] {
             auto p = Open();
             p->Set_string(Sqlite_prefs::run_key, "run");
             ASSERT_TRUE(p->Commit());
             fs::create_directories(fs::path(dir) / "backups");
             std::string why;
             ASSERT_TRUE(p->Copy_to((fs::path(dir) / "backups" / "rot-20260101-120000.db").string(), why)) << why;
             p.reset();
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store.string() + suffix);
         },
         true, Sqlite_prefs::run_key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir, ec);
        c.setup();
        const bool had_file = fs::exists(store);
        auto o = Sqlite_prefs::Open(dir, true);
        ASSERT_TRUE(o.prefs) << o.error;
        Sqlite_prefs& p = *o.prefs;
        EXPECT_EQ(p.Made(), c.made_at_open);
        if (c.key_found) {
            EXPECT_TRUE(p.Has(c.key_found));
        }
        if (c.made_at_open) continue;
        EXPECT_TRUE(p.All().empty());
        EXPECT_EQ(fs::exists(store), had_file) << "nothing written before it is needed";
        if (had_file) {
            EXPECT_EQ(fs::file_size(store), 0u);
        }
        p.Set_int("n", 7);
        p.Append_row(1, "month one", 10);
        ASSERT_TRUE(p.Commit()) << p.Last_error();
        EXPECT_TRUE(p.Made());
        o.prefs.reset();
        auto again = Open();
        EXPECT_EQ(again->Get_int("n", 0), 7);
        ASSERT_EQ(again->Rows().size(), 1u);
        EXPECT_EQ(again->Rows()[0].text, "month one");
    }
}

// A store that cannot be made when first needed keeps every held write, its
// months too, and says why; the next commit makes it and lands them.
TEST_F(Sqlite_store, a_store_that_cannot_be_made_yet_keeps_its_writes_for_the_next_commit) {
    auto o = Sqlite_prefs::Open(dir, true);
    ASSERT_TRUE(o.prefs) << o.error;
    Sqlite_prefs& p = *o.prefs;
    const fs::path store = fs::path(dir) / Sqlite_prefs::file_name;
    fs::create_directory(store);   // where the file should go, a folder is in the way
    p.Set_string("Save_main", "player");
    p.Append_row(3, "month three", 10);
    EXPECT_FALSE(p.Commit());
    EXPECT_NE(p.Last_error().find(store.string()), std::string::npos) << p.Last_error();
    EXPECT_FALSE(p.Made());
    EXPECT_EQ(p.Get_string("Save_main"), "player");
    ASSERT_EQ(p.Rows().size(), 1u);
    std::string why;
    EXPECT_FALSE(p.Copy_to((fs::path(dir) / "copy.db").string(), why));
    EXPECT_NE(why, "");

    fs::remove(store);
    ASSERT_TRUE(p.Commit()) << p.Last_error();
    o.prefs.reset();
    auto again = Open();
    EXPECT_EQ(again->Get_string("Save_main"), "player");
    ASSERT_EQ(again->Rows().size(), 1u);
    EXPECT_EQ(again->Rows()[0].month, 3);
}
