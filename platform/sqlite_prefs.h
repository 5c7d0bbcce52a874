#pragma once
// The persistent key-value store on one SQLite file, "chainhold.db", in the
// data folder. Every row is read into memory at open, so reads never touch the
// disk; writes are held until Commit, which lands all of them in one
// transaction or none (WAL journal, synchronous=FULL: a committed save survives
// a crash or a power cut).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/row_log.h"
#include "engine/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Sqlite_prefs : public engine::Prefs {
public:
    struct Opened {
        std::unique_ptr<Sqlite_prefs> prefs;   // null when the store could not be opened
        std::string error;                     // why not; names the folder or the file
        // Set when the old file was unreadable and was moved aside: a message for
        // the player saying where it is now, and that path itself.
        std::string notice;
        std::string damaged_path;
        // The backup generation the store was filled from after that; empty
        // when none could be read (the store then starts empty).
        std::string restored_from;
        // All of that as facts, for the game's notice in the player's language.
        engine::Store_recovery recovery;
    };

    // Opens (creating the folder and the file when missing) the store in
    // data_folder. A file that is not a readable database, or that reads but
    // refuses writes, is renamed, with its -wal and -shm files, to
    // "chainhold.db.damaged-YYYYMMDD-HHMMSS" (never deleted) and a fresh store
    // is started in its place: a copy of what the refusing file held, or else
    // the newest backup generation that reads whole. An empty store beside a
    // run's backups is moved aside as "chainhold.db.empty-..." and filled from
    // the newest generation that holds a run; of those moved aside, the
    // newest `empty_kept` stay.
    //
    // With `make_later`, a folder holding no store (no file, or an empty one)
    // and no backup generation gets one whose file is made only when it is
    // first needed — Make_file, a commit, a copy — so a first start reads
    // and writes nothing before its first frame. Until then it holds nothing.
    //
    // With `checks_later`, a store read whole is handed over before its write
    // check, and before the statements its commits run are made: both are
    // Check_writes's, or the first commit's. A store the first frame needs
    // only to read is then read and checked (quick_check) and nothing more.
    static Opened Open(const std::string& data_folder, bool make_later = false, bool checks_later = false);
    // What an open with `checks_later` left: the write check, then the
    // statements (nothing to do once done, or for a store not made yet). A
    // store that refuses writes goes on from a copy of what it holds, made
    // and put in its place as Open does, with `recovery` and `notice` set as
    // Open's (Kind::unwritable_copied); the held writes stay held for the
    // next commit. False with Last_error when it refuses and no copy could
    // be put in its place: the store stays as it was, and each commit says
    // it could not save.
    bool Check_writes(engine::Store_recovery& recovery, std::string& notice);
    // Makes the file of a store opened with `make_later` (nothing to do once
    // made); false with Last_error, and the next commit tries again.
    bool Make_file();
    bool Made() const { return db_ != nullptr; }

    static constexpr const char* file_name = "chainhold.db";
    // The keys the store looks at when it opens: a store with neither a run
    // nor a player record, and no mark of a clear on purpose, is filled from
    // the newest backup that holds a run.
    static constexpr const char* run_key = "Save";
    static constexpr const char* player_key = "Save_main";
    static constexpr const char* cleared_key = "Cleared";
    // How many empty stores moved aside are kept (the newest, at least one);
    // older ones are deleted.
    static constexpr size_t empty_kept = 3;

    ~Sqlite_prefs() override;
    Sqlite_prefs(const Sqlite_prefs&) = delete;
    Sqlite_prefs& operator=(const Sqlite_prefs&) = delete;

    bool Has(const std::string& key) const override;
    int32_t Get_int(const std::string& key, int32_t fallback = 0) const override;
    std::string Get_string(const std::string& key, const std::string& fallback = {}) const override;
    void Set_int(const std::string& key, int32_t value) override;
    void Set_string(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;
    void Delete_all() override;
    bool Commit() override;   // true at once when nothing is held
    std::string Last_error() const override { return last_error_; }
    std::map<std::string, Value> All() const override;
    // The history rows live in a table of their own in the same file.
    void Append_row(int32_t month, const std::string& text, int32_t keep) override;
    std::vector<Row> Rows() const override;
    void Delete_rows() override;

    const std::string& Path() const { return path_; }
    // A copy of the committed state (the held writes are not in it) made with
    // the online backup API into a new file at `path`, synced and in a
    // rollback journal, so it can be read without its own -wal file.
    bool Copy_to(const std::string& path, std::string& why);
    // Makes the store hold exactly `rows` and the history `months`, in one
    // commit; false with Last_error, the store and the held writes as they were.
    bool Replace_all(const std::map<std::string, Value>& rows, const std::vector<Row>& months);
    bool Pending() const { return !held_.empty() || clear_all_ || rows_.Pending(); }

private:
    Sqlite_prefs() = default;
    static std::string Notice(const engine::Store_recovery& r);
    const Value* Find(const std::string& key) const;
    void Hold(const std::string& key, Value value);

    sqlite3* db_ = nullptr;
    // Prepared once at open; a commit only binds and steps them.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* erase_all_ = nullptr;
    sqlite3_stmt* put_row_ = nullptr;
    sqlite3_stmt* erase_rows_ = nullptr;
    sqlite3_stmt* trim_rows_ = nullptr;
    std::string path_;
    std::map<std::string, Value> committed_;
    std::map<std::string, std::optional<Value>> held_;   // nullopt: deleted
    bool clear_all_ = false;
    engine::Row_log rows_;
    std::string last_error_;
    bool file_unsynced_ = false;   // a new store's file, synced by the first commit
    bool checks_later_ = false;    // statements made at the first commit
    bool write_check_due_ = false;

    friend struct Store_opener;

};

}  // namespace platform
