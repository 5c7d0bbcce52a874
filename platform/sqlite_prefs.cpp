#include "platform/sqlite_prefs.h"
#include "platform/sqlite_backups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value as it was
// bound: an integer stays an integer and the text "12" stays text.
constexpr const char* create_table_sql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// The run's history, one row a game month; the row's text is the game's.
constexpr const char* create_history_sql =
    "CREATE TABLE IF NOT EXISTS history ("
    " month INTEGER PRIMARY KEY NOT NULL,"
    " row TEXT NOT NULL"
    ")";

// Another copy of the game holding the file, a full disk or a failing device
// say nothing about the file's content: such a store is reported, never moved
// aside. Anything else that stops it being read means the file is damaged.
bool Passing_trouble(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_FULL:
        case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_INTERRUPT:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

enum class Outcome { ok, damaged, failed };

struct Attempt {
    Outcome outcome = Outcome::ok;
    std::string why;
    bool made = false;   // the store was new: no file, or an empty one
};

bool Path_taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Creates the missing folders of the path one by one, so that a failure part
// way can take back the ones already made.
std::string Make_folders(const std::string& folder) {
    std::error_code ec;
    fs::path target(folder);
    std::vector<fs::path> missing;
    for (fs::path p = target; !p.empty(); p = p.parent_path()) {
        auto st = fs::status(p, ec);
        if (fs::exists(st)) {
            if (!fs::is_directory(st)) {
                return p == target ? "The data folder " + folder + " is not a folder"
                                   : "Cannot create the data folder " + folder + ": " +
                                         p.string() + " is not a folder";
            }
            break;
        }
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && ec) {
            std::string why = ec.message();
            // Take back the folders made here, deepest first.
            for (auto made = it.base(); made != missing.end(); ++made) {
                std::error_code ignore;
                fs::remove(*made, ignore);
            }
            return "Cannot create the data folder " + folder + ": " + why;
        }
    }
    return {};
}

// Root can write through any permission bits, so the folder is judged by
// really creating (and removing) a file in it.
std::string Check_writable(const std::string& folder) {
    std::string probe = (fs::path(folder) / ".chainhold-write-check-XXXXXX").string();
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return "Cannot write to the data folder " + folder + ": " + std::strerror(errno);
    close(fd);
    unlink(name.data());
    return {};
}

std::string Time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames the database with its -wal and -shm files to one free damaged-name,
// keeping the -wal beside its database so the old file can still be opened.
// All three move or none.
std::string Move_aside(const std::string& path, std::string& moved_to, const char* kind = "damaged") {
    std::string base = path + "." + kind + "-" + Time_stamp();
    std::string dest = base;
    for (int n = 2; Path_taken(dest) || Path_taken(dest + "-wal") || Path_taken(dest + "-shm"); ++n)
        dest = base + "-" + std::to_string(n);

    std::vector<std::pair<std::string, std::string>> done;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix, to = dest + suffix;
        if (!Path_taken(from)) continue;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            std::string why = std::strerror(errno);
            for (auto& [f, t] : done) std::rename(t.c_str(), f.c_str());
            return "The store " + path + " could not be moved aside to " + dest +
                   ": " + why;
        }
        done.emplace_back(from, to);
    }
    moved_to = dest;
    return {};
}

// The empty stores moved aside beside `path` ("<file>.empty-YYYYMMDD-HHMMSS",
// "-N" added when the second was taken), each with its -wal and -shm, beyond
// the newest `keep`. One is left by every crash during a restore and every
// start whose restore failed; none holds anything a player could lose.
// `just_made` (the one the notice names) is one of those kept, whatever the
// clock said; a name of any other shape is not the game's to delete.
void Prune_empty_kept(const std::string& path, const std::string& just_made, size_t keep) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + ".empty-";
    const std::string made = fs::path(just_made).filename().string();
    struct Kept { std::string stamp; unsigned long n; std::string name; };
    std::vector<Kept> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        for (std::string_view suffix : {"-wal", "-shm"})
            if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
        const std::string rest = name.substr(prefix.size());
        auto digits = [&](size_t from, size_t to) {
            return from < to && to <= rest.size() &&
                   std::all_of(rest.begin() + long(from), rest.begin() + long(to),
                               [](char c) { return c >= '0' && c <= '9'; });
        };
        if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 15)) continue;
        unsigned long n = 1;
        if (rest.size() > 15) {
            if (rest[15] != '-' || rest.size() > 22 || !digits(16, rest.size())) continue;
            n = std::stoul(rest.substr(16));
        }
        if (name == made || std::any_of(found.begin(), found.end(), [&](const Kept& k) { return k.name == name; }))
            continue;
        found.push_back({rest.substr(0, 15), n, name});
    }
    std::sort(found.begin(), found.end(), [](const Kept& a, const Kept& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.n > b.n;
    });
    for (size_t i = keep - 1; i < found.size(); ++i)
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder / (found[i].name + suffix), ec);
}

}  // namespace

// A WAL needs memory shared between the store's connections, which a web
// page's file system lacks; there the store keeps a rollback journal, gone
// once each commit ends, so the copy the page keeps in IndexedDB after a
// commit is the database file alone, whole.
#if defined(__EMSCRIPTEN__)
constexpr const char* journal_mode = "delete";
#else
constexpr const char* journal_mode = "wal";
#endif

// SQLite's own threshold for checkpointing the WAL after a commit.
constexpr int wal_checkpoint_pages = 1000;

// The steps of opening that touch the class's insides.
struct Store_opener {
    static void Close(Sqlite_prefs& p) {
        for (sqlite3_stmt** s : {&p.begin_, &p.commit_, &p.rollback_, &p.put_, &p.erase_, &p.erase_all_,
                                &p.put_row_, &p.erase_rows_, &p.trim_rows_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close_v2(p.db_);
        p.db_ = nullptr;
        p.committed_.clear();
        p.rows_ = {};
    }

    // No file and an empty one are a new store alike.
    static bool Is_new(const std::string& path) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        return ec ? !Path_taken(path) : size == 0;
    }

    static Attempt Try_open(Sqlite_prefs& p) {
        auto trouble = [&](int rc) {
            return Attempt{Passing_trouble(rc) ? Outcome::failed : Outcome::damaged,
                           p.db_ ? sqlite3_errmsg(p.db_) : sqlite3_errstr(rc)};
        };
        // A new store (no file, or an empty one) holds nothing a crash could
        // lose: it is made without a sync, and synced once before its first
        // commit returns (Commit).
        const bool fresh = Is_new(p.path_);
        int rc = sqlite3_open_v2(p.path_.c_str(), &p.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return trouble(rc);
        // Closing normally checkpoints the WAL into the database; a damaged file
        // must be kept as it was found, so that waits until the checks pass.
        sqlite3_db_config(p.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(p.db_, 250);

        sqlite3_stmt* s = nullptr;
        // An empty file has nothing to check.
        if (!fresh) {
            rc = sqlite3_prepare_v2(p.db_, "PRAGMA quick_check", -1, &s, nullptr);
            if (rc != SQLITE_OK) return trouble(rc);
            rc = sqlite3_step(s);
            std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
            sqlite3_finalize(s);
            if (rc != SQLITE_ROW) return trouble(rc);
            if (verdict != "ok") {
                // The check heads its findings with "*** in database main ***" and
                // may list a hundred; the first says enough.
                if (verdict.rfind("***", 0) == 0 && verdict.find('\n') != std::string::npos)
                    verdict.erase(0, verdict.find('\n') + 1);
                return {Outcome::damaged, "integrity check: " + verdict.substr(0, verdict.find('\n'))};
            }
        }

        if (fresh && (rc = sqlite3_exec(p.db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return trouble(rc);
        rc = sqlite3_prepare_v2(p.db_, (std::string("PRAGMA journal_mode=") + journal_mode).c_str(), -1, &s, nullptr);
        if (rc != SQLITE_OK) return trouble(rc);
        rc = sqlite3_step(s);
        std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW) return trouble(rc);
        if (mode != journal_mode)
            return {Outcome::failed, std::string("the file system does not allow a ") + journal_mode + " journal (" + mode + ")"};

        // Both tables in one transaction: a new store is one write.
        for (const char* sql : {"BEGIN", create_table_sql, create_history_sql, "COMMIT", "PRAGMA synchronous=FULL"}) {
            rc = sqlite3_exec(p.db_, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return trouble(rc);
        }
        p.file_unsynced_ = fresh;

        rc = sqlite3_prepare_v2(p.db_, "SELECT key, value FROM prefs", -1, &s, nullptr);
        if (rc != SQLITE_OK) return trouble(rc);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
                int64_t v = std::clamp<int64_t>(sqlite3_column_int64(s, 1), std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
                p.committed_.emplace(std::move(key), static_cast<int32_t>(v));
            } else {
                const unsigned char* text = sqlite3_column_text(s, 1);
                p.committed_.emplace(std::move(key),
                                     std::string(reinterpret_cast<const char*>(text),
                                                 static_cast<size_t>(sqlite3_column_bytes(s, 1))));
            }
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return trouble(rc);

        rc = sqlite3_prepare_v2(p.db_, "SELECT month, row FROM history", -1, &s, nullptr);
        if (rc != SQLITE_OK) return trouble(rc);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int64_t month = sqlite3_column_int64(s, 0);
            const unsigned char* text = sqlite3_column_text(s, 1);
            if (month < std::numeric_limits<int32_t>::min() || month > std::numeric_limits<int32_t>::max() || !text)
                continue;   // never written by the game; the next trim takes it
            p.rows_.Load(int32_t(month), std::string(reinterpret_cast<const char*>(text),
                                                     static_cast<size_t>(sqlite3_column_bytes(s, 1))));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return trouble(rc);

        if (!p.checks_later_ && (rc = Prepare(p)) != SQLITE_OK) return trouble(rc);
        sqlite3_db_config(p.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {Outcome::ok, {}, fresh};
    }

    // The statements a commit runs, made once; SQLITE_OK or the first failure
    // (the connection's message says what).
    static int Prepare(Sqlite_prefs& p) {
        struct Prepared { sqlite3_stmt** stmt; const char* sql; };
        for (Prepared st : {Prepared{&p.begin_, "BEGIN IMMEDIATE"}, {&p.commit_, "COMMIT"},
                            {&p.rollback_, "ROLLBACK"},
                            {&p.put_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
                            {&p.erase_, "DELETE FROM prefs WHERE key = ?1"},
                            {&p.erase_all_, "DELETE FROM prefs"},
                            {&p.put_row_, "INSERT OR REPLACE INTO history (month, row) VALUES (?1, ?2)"},
                            {&p.erase_rows_, "DELETE FROM history"},
                            {&p.trim_rows_, "DELETE FROM history WHERE month < ?1"}}) {
            if (*st.stmt) continue;
            if (int rc = sqlite3_prepare_v3(p.db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
                rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

    // A store can read whole and still refuse every write (its header marks
    // it read-only, or the file system or SQLite turns writes away while file
    // and folder are writable): one real commit at open finds out. A new
    // store needs none: the commit that made its tables was one. A busy,
    // full or failing store says nothing about the file: false only for a
    // refusal that will not pass, with its reason.
    //
    // The check changes nothing, so it is not synced: it costs no wait on the
    // disk before the first frame, and the next real commit's sync covers its
    // frames in the WAL. With no checkpoint allowed meanwhile, an unsynced
    // checkpoint can never reach the database file.
    static bool Refuses_writes(Sqlite_prefs& p, std::string& why) {
        sqlite3_wal_autocheckpoint(p.db_, 0);
        int rc = sqlite3_exec(p.db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(p.db_,
                              "BEGIN IMMEDIATE;"
                              "INSERT OR REPLACE INTO prefs (key, value) VALUES ('.write-check', 0);"
                              "DELETE FROM prefs WHERE key = '.write-check';"
                              "COMMIT",
                              nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(p.db_);
            if (!sqlite3_get_autocommit(p.db_)) sqlite3_exec(p.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // Every later commit is synced again; a store that cannot be set back
        // is not played at all.
        const int back = sqlite3_exec(p.db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(p.db_, wal_checkpoint_pages);
        if (back != SQLITE_OK) {
            if (rc == SQLITE_OK) why = sqlite3_errmsg(p.db_);
            rc = back;
        }
        if (rc == SQLITE_OK) return false;
        switch (rc & 0xff) {
            case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_FULL: case SQLITE_IOERR:
            case SQLITE_INTERRUPT:
                return false;
            default:
                // A file the player made read-only is theirs to change back.
                return access(p.path_.c_str(), W_OK) == 0;
        }
    }

    static const std::map<std::string, engine::Prefs::Value>& Rows(const Sqlite_prefs& p) { return p.committed_; }

    // A fresh store at `path` holding `rows` and `months`, committed and closed;
    // false with the reason.
    static bool Write_copy(const std::string& path, const std::map<std::string, engine::Prefs::Value>& rows,
                           const std::vector<engine::Prefs::Row>& months, std::string& why) {
        std::unique_ptr<Sqlite_prefs> copy(new Sqlite_prefs);
        copy->path_ = path;
        Attempt a = Store_opener::Try_open(*copy);
        if (a.outcome != Outcome::ok) {
            why = a.why;
            return false;
        }
        if (!copy->Replace_all(rows, months)) {
            why = copy->Last_error();
            return false;
        }
        return true;
    }
};

namespace {

void Remove_store_files(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

bool Sync_folder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

}  // namespace

Sqlite_prefs::Opened Sqlite_prefs::Open(const std::string& data_folder, bool make_later, bool checks_later) {
    using Kind = engine::Store_recovery::Kind;
    Opened out;
    if (out.error = Make_folders(data_folder); !out.error.empty()) return out;
    if (out.error = Check_writable(data_folder); !out.error.empty()) return out;

    std::string path = (fs::path(data_folder) / file_name).string();
    // A copy a crash cut short is of no use: the store it was made from is
    // still in place.
    const std::string copy_path = path + ".copy";
    Remove_store_files(copy_path);
    std::unique_ptr<Sqlite_prefs> prefs(new Sqlite_prefs);
    prefs->path_ = path;
    prefs->checks_later_ = checks_later;
    auto reopen = [&] {
        prefs.reset(new Sqlite_prefs);
        prefs->path_ = path;
        prefs->checks_later_ = checks_later;
        return Store_opener::Try_open(*prefs);
    };
    // The newest generation that reads whole and holds a run (those stamped
    // in the future come last), into the store just opened, in one commit.
    auto fill_from_backup = [&](bool need_run) {
        for (const engine::Backup_copy& c : Sqlite_backups::List_in(data_folder)) {
            if (need_run && !c.rows.count(run_key)) continue;
            if (!prefs->Replace_all(c.rows, c.history)) return false;
            out.recovery.restored_from = (fs::path(data_folder) / Sqlite_backups::folder_name / c.name).string();
            return true;
        }
        return false;
    };
    auto keep_aside = [&](const char* kind) {
        Store_opener::Close(*prefs);
        std::string moved_to;
        if (out.error = Move_aside(path, moved_to, kind); !out.error.empty()) return false;
        out.damaged_path = out.recovery.kept_at = moved_to;
        return true;
    };

    // Nothing to read and nothing to restore: the store starts empty, its
    // file made when first needed (the same file the open would make now).
    if (make_later && Store_opener::Is_new(path) && !Sqlite_backups::Any_in(data_folder)) {
        out.prefs = std::move(prefs);
        return out;
    }
    Attempt a = Store_opener::Try_open(*prefs);
    std::string refused;
    if (a.outcome == Outcome::damaged) {
        out.recovery.why = a.why;
        if (!keep_aside("damaged")) return out;
        out.recovery.kind = Kind::damaged_new;
        a = reopen();
        if (a.outcome == Outcome::ok && fill_from_backup(false)) out.recovery.kind = Kind::damaged_restored;
    } else if (a.outcome == Outcome::ok && !a.made && !checks_later &&
               Store_opener::Refuses_writes(*prefs, refused)) {
        // What it holds is read already: a copy of it goes on in its place,
        // made beside it first, so a crash at any step leaves one of the two.
        out.recovery.why = refused;
        const auto rows = Store_opener::Rows(*prefs);
        const std::vector<Row> months = prefs->Rows();
        std::string why;
        const bool copied = Store_opener::Write_copy(copy_path, rows, months, why);
        if (!copied) Remove_store_files(copy_path);
        if (!keep_aside("damaged")) return out;
        if (copied && std::rename(copy_path.c_str(), path.c_str()) == 0) {
            Sync_folder(data_folder);
            out.recovery.kind = Kind::unwritable_copied;
            a = reopen();
        } else {
            out.recovery.kind = Kind::unwritable_new;
            a = reopen();
            if (a.outcome == Outcome::ok && fill_from_backup(false)) out.recovery.kind = Kind::unwritable_restored;
        }
    } else if (a.outcome == Outcome::ok && !prefs->Has(run_key) && !prefs->Has(player_key) &&
               !prefs->Has(cleared_key)) {
        // A store with neither a run nor a player (a new or emptied file, or a
        // crash after a damaged one was moved aside) beside the backups of a
        // run gets the run back. A clear on purpose leaves its mark.
        const auto copies = Sqlite_backups::Any_in(data_folder) ? Sqlite_backups::List_in(data_folder)
                                                                 : std::vector<engine::Backup_copy>{};
        if (std::any_of(copies.begin(), copies.end(), [](auto& c) { return c.rows.count(run_key) > 0; })) {
            if (!keep_aside("empty")) return out;
            a = reopen();
            if (a.outcome == Outcome::ok && fill_from_backup(true)) out.recovery.kind = Kind::empty_restored;
            Prune_empty_kept(path, out.recovery.kept_at, empty_kept);
        }
    }
    if (a.outcome != Outcome::ok) {
        out.error = "Cannot open the store " + path + " (" + a.why + ")";
        return out;   // prefs' destructor closes whatever was opened
    }
    // A store made here (new, or in place of one moved aside) was written
    // by the commit that made its tables.
    prefs->write_check_due_ = checks_later && !a.made;
    out.notice = Notice(out.recovery);
    out.restored_from = out.recovery.restored_from;
    out.prefs = std::move(prefs);
    return out;
}

std::string Sqlite_prefs::Notice(const engine::Store_recovery& r) {
    using Kind = engine::Store_recovery::Kind;
    switch (r.kind) {
        case Kind::none: break;
        case Kind::damaged_new:
            return "Your saved game could not be read (" + r.why + "), so a new one has been started. "
                   "The damaged file is kept at " + r.kept_at + ".";
        case Kind::damaged_restored:
            return "Your saved game could not be read (" + r.why + "), so the newest backup, " +
                   r.restored_from + ", has been restored. The damaged file is kept at " + r.kept_at + ".";
        case Kind::empty_restored:
            return "Your saved game was empty, so the newest backup, " + r.restored_from +
                   ", has been restored. The empty file is kept at " + r.kept_at + ".";
        case Kind::unwritable_copied:
            return "Your saved game could not be written (" + r.why +
                   "), so the game goes on from a copy of it. The old file is kept at " + r.kept_at + ".";
        case Kind::unwritable_restored:
            return "Your saved game could not be written or copied (" + r.why + "), so the newest backup, " +
                   r.restored_from + ", has been restored. The old file is kept at " + r.kept_at + ".";
        case Kind::unwritable_new:
            return "Your saved game could not be written or copied (" + r.why +
                   "), so a new one has been started. The old file is kept at " + r.kept_at + ".";
    }
    return {};
}

Sqlite_prefs::~Sqlite_prefs() { Store_opener::Close(*this); }

const engine::Prefs::Value* Sqlite_prefs::Find(const std::string& key) const {
    if (auto it = held_.find(key); it != held_.end()) return it->second ? &*it->second : nullptr;
    if (clear_all_) return nullptr;
    auto it = committed_.find(key);
    return it == committed_.end() ? nullptr : &it->second;
}

bool Sqlite_prefs::Has(const std::string& key) const { return Find(key) != nullptr; }

int32_t Sqlite_prefs::Get_int(const std::string& key, int32_t fallback) const {
    auto* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
}

std::string Sqlite_prefs::Get_string(const std::string& key, const std::string& fallback) const {
    auto* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

// A write of what the file already holds is no write: a run stored again
// unchanged leaves nothing pending, and its commit touches no disk.
void Sqlite_prefs::Hold(const std::string& key, Value value) {
    if (!clear_all_)
        if (auto it = committed_.find(key); it != committed_.end() && it->second == value) {
            held_.erase(key);
            return;
        }
    held_[key] = std::move(value);
}
void Sqlite_prefs::Set_int(const std::string& key, int32_t value) { Hold(key, Value(value)); }
void Sqlite_prefs::Set_string(const std::string& key, const std::string& value) { Hold(key, Value(value)); }
void Sqlite_prefs::Delete(const std::string& key) { held_[key] = std::nullopt; }

void Sqlite_prefs::Delete_all() {
    held_.clear();
    clear_all_ = true;
    rows_.Clear();
}

void Sqlite_prefs::Append_row(int32_t month, const std::string& text, int32_t keep) {
    rows_.Append(month, text, keep);
}
std::vector<engine::Prefs::Row> Sqlite_prefs::Rows() const { return rows_.Rows(); }
void Sqlite_prefs::Delete_rows() { rows_.Clear(); }

std::map<std::string, engine::Prefs::Value> Sqlite_prefs::All() const {
    std::map<std::string, Value> out = clear_all_ ? std::map<std::string, Value>{} : committed_;
    for (auto& [k, v] : held_) {
        if (v) out[k] = *v;
        else out.erase(k);
    }
    return out;
}

bool Sqlite_prefs::Make_file() {
    if (db_) return true;
    const engine::Row_log held_rows = rows_;
    Attempt a = Store_opener::Try_open(*this);
    if (a.outcome == Outcome::ok) return true;
    Store_opener::Close(*this);
    rows_ = held_rows;
    last_error_ = "Cannot open the store " + path_ + " (" + a.why + ")";
    return false;
}

bool Sqlite_prefs::Check_writes(engine::Store_recovery& recovery, std::string& notice) {
    if (!db_) return true;
    if (write_check_due_) {
        std::string refused;
        if (Store_opener::Refuses_writes(*this, refused)) {
            // As Open does: a copy of what the store holds is made beside it,
            // the store moved aside, the copy put in its place. The held
            // writes are not the file's; they stay held over the swap.
            const std::string copy_path = path_ + ".copy";
            std::string why;
            if (!Store_opener::Write_copy(copy_path, committed_, rows_.Committed(), why)) {
                Remove_store_files(copy_path);
                last_error_ = "The store " + path_ + " refuses writes (" + refused + ") and could not be copied: " + why;
                return false;
            }
            const engine::Row_log rows = rows_;
            std::map<std::string, Value> committed = committed_;
            Store_opener::Close(*this);
            std::string moved_to;
            std::string fault = Move_aside(path_, moved_to, "damaged");
            if (fault.empty() && std::rename(copy_path.c_str(), path_.c_str()) != 0) {
                fault = "The copy " + copy_path + " could not take the place of " + path_ + ": " + std::strerror(errno);
                std::rename(moved_to.c_str(), path_.c_str());   // the store back as it was
            }
            if (fault.empty()) Sync_folder(fs::path(path_).parent_path().string());
            else Remove_store_files(copy_path);
            const Attempt a = Store_opener::Try_open(*this);
            rows_ = rows;
            if (a.outcome != Outcome::ok) {
                // Neither file opens now: what was read stays, held writes too,
                // and each commit tries the file again (Make_file).
                Store_opener::Close(*this);
                committed_ = std::move(committed);
                rows_ = rows;
                if (fault.empty()) fault = "Cannot open the store " + path_ + " (" + a.why + ")";
            }
            if (!fault.empty()) {
                last_error_ = fault;
                return false;
            }
            recovery = {};
            recovery.kind = engine::Store_recovery::Kind::unwritable_copied;
            recovery.why = refused;
            recovery.kept_at = moved_to;
            notice = Notice(recovery);
        }
        write_check_due_ = false;
    }
    if (!begin_ && Store_opener::Prepare(*this) != SQLITE_OK) {
        last_error_ = std::string("Cannot prepare the store's writes: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool Sqlite_prefs::Commit() {
    if (!Pending()) return true;
    if (!Make_file()) {
        last_error_ = "Could not save to " + path_ + ": " + last_error_;
        return false;
    }
    if (!begin_ && Store_opener::Prepare(*this) != SQLITE_OK) {
        last_error_ = "Could not save to " + path_ + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // A new store's file was written unsynced; a commit in its WAL must not
    // outlive it (a database file left empty by a power cut drops its WAL).
    if (file_unsynced_) {
        sqlite3_file* f = nullptr;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods ||
            f->pMethods->xSync(f, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
            last_error_ = "Could not save to " + path_ + ": the new file could not be synced";
            return false;
        }
        file_unsynced_ = false;
    }

    // Steps one statement and leaves it reset with its bindings cleared; false
    // with the connection's message kept when it did not run to the end.
    std::string fault;
    auto run = [&](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fault = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return fault.empty();
    };
    auto bind_text = [](sqlite3_stmt* s, int i, const std::string& t) {
        return sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC) == SQLITE_OK;
    };

    bool ok = run(begin_);
    if (ok && clear_all_) ok = run(erase_all_);
    for (auto it = held_.begin(); ok && it != held_.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            ok = bind_text(erase_, 1, key) && run(erase_);
            continue;
        }
        bool bound = bind_text(put_, 1, key);
        if (bound && std::holds_alternative<int32_t>(*value))
            bound = sqlite3_bind_int(put_, 2, std::get<int32_t>(*value)) == SQLITE_OK;
        else if (bound)
            bound = bind_text(put_, 2, std::get<std::string>(*value));
        if (!bound) fault = sqlite3_errmsg(db_);
        ok = bound && run(put_);
    }
    // The history lands in the same transaction as the keys: a run and its
    // months are never stored apart.
    if (ok && rows_.Clearing()) ok = run(erase_rows_);
    for (auto it = rows_.Held().begin(); ok && it != rows_.Held().end(); ++it) {
        bool bound = sqlite3_bind_int(put_row_, 1, it->month) == SQLITE_OK && bind_text(put_row_, 2, it->text);
        if (!bound) fault = sqlite3_errmsg(db_);
        ok = bound && run(put_row_);
    }
    if (ok && rows_.Pending()) {
        if (std::optional<int32_t> first = rows_.First_kept()) {
            bool bound = sqlite3_bind_int(trim_rows_, 1, *first) == SQLITE_OK;
            if (!bound) fault = sqlite3_errmsg(db_);
            ok = bound && run(trim_rows_);
        }
    }
    if (ok) ok = run(commit_);
    if (!ok) {
        if (fault.empty()) fault = sqlite3_errmsg(db_);
        // A failed COMMIT can leave the transaction open; take it back whole.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        last_error_ = "Could not save to " + path_ + ": " + fault;
        return false;
    }

    if (clear_all_) committed_.clear();
    for (auto& [k, v] : held_) {
        if (v) committed_[k] = std::move(*v);
        else committed_.erase(k);
    }
    held_.clear();
    clear_all_ = false;
    rows_.Settle();
    last_error_.clear();
    return true;
}

bool Sqlite_prefs::Copy_to(const std::string& path, std::string& why) {
    if (!Make_file()) {
        why = last_error_;
        return false;
    }
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& w) {
        why = w;
        sqlite3_close_v2(dest);
        return false;
    };
    if (rc != SQLITE_OK) return fail(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main");
    if (!b) return fail(sqlite3_errmsg(dest));
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return fail(sqlite3_errstr(rc));
    // The copy carries the store's WAL mark; a rollback journal lets it be
    // read as one file. FULL syncs the file before the change returns.
    for (const char* sql : {"PRAGMA synchronous=FULL", "PRAGMA journal_mode=DELETE"})
        if (sqlite3_exec(dest, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(dest));
    if (sqlite3_close_v2(dest) != SQLITE_OK) return fail("could not close the copy");
    dest = nullptr;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) != 0) {
        if (fd >= 0) close(fd);
        return fail(std::string("could not sync the copy: ") + std::strerror(errno));
    }
    close(fd);
    return true;
}

bool Sqlite_prefs::Replace_all(const std::map<std::string, Value>& rows, const std::vector<Row>& months) {
    auto held = std::move(held_);
    const bool clear_all = clear_all_;
    const engine::Row_log log = rows_;
    held_.clear();
    clear_all_ = true;
    for (const auto& [k, v] : rows) held_[k] = v;
    // The months as the copy kept them: all of them (the copy was trimmed
    // when it was the store).
    rows_.Clear();
    for (const Row& r : months) rows_.Append(r.month, r.text, std::numeric_limits<int32_t>::max());
    if (Commit()) return true;
    held_ = std::move(held);
    clear_all_ = clear_all;
    rows_ = log;
    return false;
}

}  // namespace platform
