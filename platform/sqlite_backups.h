#pragma once
// Backup generations of the SQLite store in the data folder's "backups/":
// the last three kept ("rot-<made>.db") and the first of each day for seven
// days ("day-<made>.db"). Each is made with SQLite's online backup API from
// the store's open connection (a plain copy of a live database can catch it
// half-written), into a temporary name that only a finished, synced copy
// leaves by rename, so a crash never leaves a file under a name that is read.
// Copies stamped in the future (made while the clock was ahead) rank below
// every copy of the present: listed and restored last, pruned first.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"

namespace platform {

class Sqlite_prefs;

class Sqlite_backups : public engine::Backups {
public:
    static constexpr const char* folder_name = "backups";
    static constexpr int rotating = 3;
    static constexpr int days = 7;

    Sqlite_backups(Sqlite_prefs& store, std::string data_folder);

    bool Keep(const engine::Local_time& now) override;
    std::vector<engine::Backup_copy> List() const override;
    bool Restore(const std::string& name) override;
    std::string Last_error() const override { return last_error_; }

    // The generations in `data_folder` that read whole, newest first and
    // those stamped after `now` (the clock was ahead) last; used before any
    // store is open, when the store itself is damaged or empty. Without
    // `now`, the engine's clock or, before one runs, the system's.
    static std::vector<engine::Backup_copy> List_in(const std::string& data_folder);
    static std::vector<engine::Backup_copy> List_in(const std::string& data_folder, const engine::Local_time& now);
    // Whether `data_folder` holds any generation, by name alone (none is read).
    static bool Any_in(const std::string& data_folder);
    // The rows of one copy, when it is a whole database of the store's shape,
    // and its history rows into `history` when given (none in a copy older
    // than the history table).
    static std::optional<std::map<std::string, engine::Prefs::Value>> Read_copy(
        const std::string& path, std::string& why, std::vector<engine::Prefs::Row>* history = nullptr);

private:
    Sqlite_prefs& store_;
    std::string folder_;   // the backups folder
    std::string last_error_;
};

}  // namespace platform
