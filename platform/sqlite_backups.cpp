#include "platform/sqlite_backups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine.h"
#include "platform/sqlite_prefs.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* temp_prefix = ".making-";
constexpr const char* rot_prefix = "rot-";
constexpr const char* day_prefix = "day-";
constexpr const char* suffix = ".db";
constexpr int stamp_length = 15;   // YYYYMMDD-HHMMSS

// The local wall time of a moment as "YYYYMMDD-HHMMSS".
std::string Stamp(const engine::Local_time& t) {
    using namespace std::chrono;
    const int64_t local = t.unix_seconds + t.utc_offset_seconds;
    const sys_days day = floor<days>(sys_seconds{seconds{local}});
    const int64_t secs = local - int64_t(day.time_since_epoch().count()) * 86400;
    const year_month_day ymd{day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u-%02lld%02lld%02lld", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), (long long)(secs / 3600), (long long)(secs / 60 % 60), (long long)(secs % 60));
    return buf;
}

// Days since 1970-01-01 of a stamp's date, for the seven-day window.
int64_t Day_number(const std::string& stamp) {
    using namespace std::chrono;
    const year_month_day ymd{year{std::stoi(stamp.substr(0, 4))}, month{unsigned(std::stoi(stamp.substr(4, 2)))},
                             day{unsigned(std::stoi(stamp.substr(6, 2)))}};
    return int64_t(sys_days{ymd}.time_since_epoch().count());
}

// A generation's stamp from its file name ("rot-<stamp>[-n].db"), or empty
// for any other file (temporary copies included).
std::string Stamp_of(const std::string& file) {
    for (const char* prefix : {rot_prefix, day_prefix}) {
        const size_t p = std::strlen(prefix);
        if (file.rfind(prefix, 0) != 0 || file.size() < p + stamp_length + std::strlen(suffix)) continue;
        if (file.compare(file.size() - std::strlen(suffix), std::string::npos, suffix) != 0) continue;
        std::string s = file.substr(p, stamp_length);
        bool shape = s[8] == '-';
        for (size_t i = 0; i < s.size(); ++i)
            if (i != 8 && (s[i] < '0' || s[i] > '9')) shape = false;
        if (shape) return s;
    }
    return {};
}

engine::Local_time Time_of(const std::string& stamp) {
    const int64_t day = Day_number(stamp);
    const int h = std::stoi(stamp.substr(9, 2)), mi = std::stoi(stamp.substr(11, 2)),
              s = std::stoi(stamp.substr(13, 2));
    // Shown as the local time it was made at: the offset is not kept, so the
    // moment is given as that wall time read at offset 0.
    return {day * 86400 + h * 3600 + mi * 60 + s, 0};
}

// The generations of one kind, oldest first (stamps sort as times do).
std::vector<fs::path> Files(const std::string& folder, const char* prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0 && !Stamp_of(n).empty()) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A stamp later than `now` by more than a minute was made while the clock
// was ahead: such a copy is no newer than the present, so it is listed last,
// restored last and pruned first.
bool Future(const std::string& stamp, const engine::Local_time& now) {
    return stamp > Stamp({now.unix_seconds + 60, now.utc_offset_seconds});
}

// Oldest first, the copies stamped in the future before all others.
void Sort_oldest_first(std::vector<fs::path>& files, const engine::Local_time& now) {
    std::stable_sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        const std::string sa = Stamp_of(a.filename().string()), sb = Stamp_of(b.filename().string());
        const bool fa = Future(sa, now), fb = Future(sb, now);
        return fa != fb ? fa : a < b;
    });
}

// Whether a copy holds a run, read without the full check: used only to
// spare the newest such copy from pruning.
bool Holds_run(const fs::path& p) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(s, 1, Sqlite_prefs::run_key, -1, SQLITE_STATIC) == SQLITE_OK)
            found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return found;
}

engine::Local_time Now() {
    if (engine::Engine::S) return engine::Sv().clock->Now();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {int64_t(t), int32_t(local.tm_gmtoff)};
}

bool Sync_path(const std::string& path, int flags) {
    int fd = open(path.c_str(), flags);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string Free_name(const std::string& folder, const std::string& prefix, const std::string& stamp) {
    std::string name = prefix + stamp + suffix;
    for (int n = 2; fs::exists(fs::path(folder) / name); ++n) name = prefix + stamp + "-" + std::to_string(n) + suffix;
    return name;
}

}  // namespace

Sqlite_backups::Sqlite_backups(Sqlite_prefs& store, std::string data_folder)
    : store_(store), folder_((fs::path(data_folder) / folder_name).string()) {}

bool Sqlite_backups::Keep(const engine::Local_time& now) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) {
        last_error_ = "Cannot create the backups folder " + folder_;
        return false;
    }
    // Copies a crash cut short are of no use to anyone.
    for (auto& e : fs::directory_iterator(folder_, ec))
        if (e.path().filename().string().rfind(temp_prefix, 0) == 0) fs::remove(e.path(), ec);

    const std::string stamp = Stamp(now);
    const std::string temp = (fs::path(folder_) / (temp_prefix + stamp + suffix)).string();
    std::string why;
    if (!store_.Copy_to(temp, why)) {
        fs::remove(temp, ec);
        last_error_ = "Could not make a backup in " + folder_ + ": " + why;
        return false;
    }
    const std::string today = stamp.substr(0, 8);
    bool have_today = false;
    for (auto& p : Files(folder_, day_prefix))
        if (Stamp_of(p.filename().string()).substr(0, 8) == today) have_today = true;
    // The day's generation is the same finished file under a second name.
    if (!have_today) {
        const std::string day = (fs::path(folder_) / Free_name(folder_, day_prefix, stamp)).string();
        if (link(temp.c_str(), day.c_str()) != 0) {
            const std::string link_error = std::strerror(errno);
            // A file system without hard links (a web page's) keeps a second
            // copy, finished under a temporary name before it takes the day's.
            const std::string day_temp = temp + ".day";
            if (!fs::copy_file(temp, day_temp, fs::copy_options::overwrite_existing, ec) ||
                std::rename(day_temp.c_str(), day.c_str()) != 0) {
                last_error_ = "Could not keep the day's backup " + day + ": " + link_error;
                fs::remove(day_temp, ec);
                fs::remove(temp, ec);
                return false;
            }
        }
    }
    const std::string rot = (fs::path(folder_) / Free_name(folder_, rot_prefix, stamp)).string();
    if (std::rename(temp.c_str(), rot.c_str()) != 0) {
        last_error_ = "Could not keep the backup " + rot + ": " + std::strerror(errno);
        fs::remove(temp, ec);
        return false;
    }
    Sync_path(folder_, O_RDONLY | O_DIRECTORY);

    // The newest copy that holds a run outlives the pruning, so the copies
    // of a store without one never push the run out.
    std::vector<fs::path> all = Files(folder_, rot_prefix);
    for (auto& p : Files(folder_, day_prefix)) all.push_back(p);
    Sort_oldest_first(all, now);
    fs::path spared;
    for (auto it = all.rbegin(); it != all.rend() && spared.empty(); ++it)
        if (Holds_run(*it)) spared = *it;
    auto prune = [&](const fs::path& p) {
        if (p != spared && !(fs::exists(spared) && fs::equivalent(p, spared, ec))) fs::remove(p, ec);
    };
    std::vector<fs::path> rots = Files(folder_, rot_prefix);
    Sort_oldest_first(rots, now);
    for (size_t i = 0; i + rotating < rots.size(); ++i) prune(rots[i]);
    const int64_t today_number = Day_number(stamp);
    std::vector<fs::path> kept_days;
    for (auto& p : Files(folder_, day_prefix)) {
        const std::string s = Stamp_of(p.filename().string());
        if (Future(s, now)) kept_days.push_back(p);
        else if (today_number - Day_number(s) >= days) prune(p);
        else kept_days.push_back(p);
    }
    // Copies stamped in the future count towards the days kept, and go first.
    Sort_oldest_first(kept_days, now);
    for (size_t i = 0; i + days < kept_days.size(); ++i) prune(kept_days[i]);
    last_error_.clear();
    return true;
}

bool Sqlite_backups::Any_in(const std::string& data_folder) {
    const std::string folder = (fs::path(data_folder) / folder_name).string();
    return !Files(folder, rot_prefix).empty() || !Files(folder, day_prefix).empty();
}

std::vector<engine::Backup_copy> Sqlite_backups::List_in(const std::string& data_folder) {
    return List_in(data_folder, Now());
}

std::vector<engine::Backup_copy> Sqlite_backups::List_in(const std::string& data_folder,
                                                         const engine::Local_time& now) {
    const std::string folder = (fs::path(data_folder) / folder_name).string();
    std::vector<fs::path> files = Files(folder, rot_prefix);
    for (auto& p : Files(folder, day_prefix)) files.push_back(p);
    std::vector<engine::Backup_copy> out;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const fs::path& p : files) {
        // The day's copy of a kept generation is the same file under a second
        // name: listed once.
        struct stat st{};
        if (stat(p.c_str(), &st) != 0) continue;
        if (std::find(seen.begin(), seen.end(), std::pair{st.st_dev, st.st_ino}) != seen.end()) continue;
        std::string why;
        std::vector<engine::Prefs::Row> history;
        auto rows = Read_copy(p.string(), why, &history);
        if (!rows) continue;
        seen.emplace_back(st.st_dev, st.st_ino);
        const std::string name = p.filename().string();
        out.push_back({name, Time_of(Stamp_of(name)), std::move(*rows), std::move(history)});
    }
    std::stable_sort(out.begin(), out.end(), [&](const engine::Backup_copy& a, const engine::Backup_copy& b) {
        const std::string sa = Stamp_of(a.name), sb = Stamp_of(b.name);
        if (Future(sa, now) != Future(sb, now)) return Future(sb, now);
        return sa != sb ? sa > sb : a.name > b.name;
    });
    return out;
}

std::vector<engine::Backup_copy> Sqlite_backups::List() const {
    return List_in(fs::path(folder_).parent_path().string());
}

bool Sqlite_backups::Restore(const std::string& name) {
    // Only a generation's own name: nothing outside the folder is read.
    if (Stamp_of(name).empty() || name.find('/') != std::string::npos) {
        last_error_ = "there is no backup \"" + name + "\"";
        return false;
    }
    std::string why;
    std::vector<engine::Prefs::Row> history;
    auto rows = Read_copy((fs::path(folder_) / name).string(), why, &history);
    if (!rows) {
        last_error_ = "the backup " + name + " cannot be read (" + why + ")";
        return false;
    }
    if (!store_.Replace_all(*rows, history)) {
        last_error_ = store_.Last_error();
        return false;
    }
    last_error_.clear();
    return true;
}

std::optional<std::map<std::string, engine::Prefs::Value>> Sqlite_backups::Read_copy(
    const std::string& path, std::string& why, std::vector<engine::Prefs::Row>* history) {
    sqlite3* db = nullptr;
    std::optional<std::map<std::string, engine::Prefs::Value>> out;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    auto fail = [&](const std::string& w) {
        why = w;
        sqlite3_finalize(s);
        sqlite3_close_v2(db);
        return std::nullopt;
    };
    if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
    if (sqlite3_step(s) != SQLITE_ROW) return fail(sqlite3_errmsg(db));
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    s = nullptr;
    if (verdict != "ok") return fail("integrity check: " + verdict.substr(0, verdict.find('\n')));
    // A copy cut short at a page's end can still pass the check: its pages
    // must all be there.
    int64_t pages = 0, page_size = 0;
    for (auto [sql, out] : {std::pair{"PRAGMA page_count", &pages}, {"PRAGMA page_size", &page_size}}) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK || sqlite3_step(s) != SQLITE_ROW)
            return fail(sqlite3_errmsg(db));
        *out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        s = nullptr;
    }
    std::error_code ec;
    const auto bytes = fs::file_size(path, ec);
    if (ec || pages < 1 || int64_t(bytes) != pages * page_size) return fail("the copy is not whole");
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    std::map<std::string, engine::Prefs::Value> rows;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), size_t(sqlite3_column_bytes(s, 0)));
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
            rows.emplace(std::move(key), int32_t(std::clamp<int64_t>(sqlite3_column_int64(s, 1),
                                                                   std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max())));
        } else {
            const unsigned char* text = sqlite3_column_text(s, 1);
            rows.emplace(std::move(key), std::string(reinterpret_cast<const char*>(text),
                                                     size_t(sqlite3_column_bytes(s, 1))));
        }
    }
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    s = nullptr;
    if (history) {
        history->clear();
        // A copy made before the store had a history table has no months.
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'history'", -1, &s,
                               nullptr) != SQLITE_OK)
            return fail(sqlite3_errmsg(db));
        rc = sqlite3_step(s);
        sqlite3_finalize(s);
        s = nullptr;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
        if (rc == SQLITE_ROW) {
            if (sqlite3_prepare_v2(db, "SELECT month, row FROM history ORDER BY month", -1, &s, nullptr) != SQLITE_OK)
                return fail(sqlite3_errmsg(db));
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                const int64_t month = sqlite3_column_int64(s, 0);
                const unsigned char* text = sqlite3_column_text(s, 1);
                if (month < std::numeric_limits<int32_t>::min() || month > std::numeric_limits<int32_t>::max() || !text)
                    continue;   // never written by the game, as when the store opens
                history->push_back({int32_t(month), std::string(reinterpret_cast<const char*>(text),
                                                                size_t(sqlite3_column_bytes(s, 1)))});
            }
            if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db));
            sqlite3_finalize(s);
            s = nullptr;
        }
    }
    sqlite3_close_v2(db);
    out = std::move(rows);
    return out;
}

}  // namespace platform
