#pragma once
// The services a web page gives differently from a desktop: links and
// shares through the browser, files the player downloads or chooses, the
// clipboard, and a store whose every commit is written to IndexedDB.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/system_services.h"

namespace platform {

// Writes the data folder to IndexedDB (one sync after another; see pre.js).
void Sync_data_folder();

// The page's OS: a link opens in a new tab; a share goes to the Web Share
// API with the file where the browser takes files, and is a download
// otherwise; a file the game offers the player (the export) is a download;
// a file to read is chosen by the player.
class Web_os : public Desktop_os {
public:
    Web_os(std::string data_folder, std::string assets_dir);
    bool Open_link(const std::string& url) override;
    bool Write_file(const std::string& path, const std::string& bytes) override;
    bool Offer_file(const std::string& path) override;
    std::string Shown_path(const std::string& path) const override;
    bool Share_kept_file() const override { return !shared_in_sheet_; }
    bool Share_file(const std::string& path, const std::string& subject, const std::string& message) override;
    bool Choose_file(std::function<void(std::string)> chosen) override;
    std::string System_language() const override;
    std::string Decimal_separator() const override;
    // The page hands over the chosen file's bytes.
    void Chosen(std::string bytes);

private:
    std::function<void(std::string)> chosen_;
    bool shared_in_sheet_ = false;
};

// Browsers read the clipboard only with a permission prompt, and only
// asynchronously: the text is written to the system's clipboard, and read
// back from the game's own copy.
class Web_clipboard : public engine::Clipboard {
public:
    bool Set_text(const std::string& text) override;
    std::optional<std::string> Text() const override;

private:
    std::string text_;
};

// The store as the game sees it, with each commit followed by a sync.
// While held, a commit is kept for Release: a first visit's store has no
// file yet, and making it is SQLite's costliest step, so the records a first
// start stores are landed at the browser's next frame, not before the first.
// (A commit on the page is kept only once synced, which follows either way.)
class Synced_prefs : public engine::Prefs {
public:
    explicit Synced_prefs(engine::Prefs& store) : store_(store) {}
    bool Has(const std::string& key) const override { return store_.Has(key); }
    int32_t Get_int(const std::string& key, int32_t fallback) const override { return store_.Get_int(key, fallback); }
    std::string Get_string(const std::string& key, const std::string& fallback) const override {
        return store_.Get_string(key, fallback);
    }
    void Set_int(const std::string& key, int32_t value) override { store_.Set_int(key, value); }
    void Set_string(const std::string& key, const std::string& value) override { store_.Set_string(key, value); }
    void Delete(const std::string& key) override { store_.Delete(key); }
    void Delete_all() override { store_.Delete_all(); }
    bool Commit() override;
    void Hold() { holding_ = true; }
    // Lands the commit asked while held (true when none was); commits go
    // straight to the store from then on.
    bool Release();
    std::string Last_error() const override { return store_.Last_error(); }
    std::map<std::string, Value> All() const override { return store_.All(); }
    void Append_row(int32_t month, const std::string& text, int32_t keep) override {
        store_.Append_row(month, text, keep);
    }
    std::vector<Row> Rows() const override { return store_.Rows(); }
    void Delete_rows() override { store_.Delete_rows(); }

private:
    engine::Prefs& store_;
    bool holding_ = false, held_commit_ = false;
};

// The backups, each one kept or restored followed by a sync.
class Synced_backups : public engine::Backups {
public:
    explicit Synced_backups(engine::Backups& backups) : backups_(backups) {}
    bool Keep(const engine::Local_time& now) override;
    std::vector<engine::Backup_copy> List() const override { return backups_.List(); }
    bool Restore(const std::string& name) override;
    std::string Last_error() const override { return backups_.Last_error(); }

private:
    engine::Backups& backups_;
};

}  // namespace platform
