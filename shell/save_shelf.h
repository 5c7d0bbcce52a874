#pragma once
// The menu's save shelf: the backups list with its restore, the export and
// import of a save, and the settings (number notation, sound and music
// volumes). It builds no objects; scenes/save_shelf_layout.cpp lays out the
// three panels and binds the fields below.

#include <functional>
#include <string>
#include <vector>

#include "core/save_transfer.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;

class Save_shelf : public engine::Component, public engine::Published<Save_shelf> {
public:
    Data* data = nullptr;

    // ---- Bound by the layout ----
    engine::Object* backups_panel = nullptr;
    engine::Object* backups_empty = nullptr;   // its text, shown when there is none
    // One slot a generation (three rotating, seven days), hidden when unused.
    struct Slot {
        engine::Object* root = nullptr;
        engine::Text_label* made = nullptr;
        engine::Text_label* game_date = nullptr;
        engine::Text_label* money = nullptr;
    };
    std::vector<Slot> slots;
    engine::Object* transfer_panel = nullptr;
    engine::Text_label* transfer_info = nullptr;
    engine::Object* settings_panel = nullptr;
    engine::Text_label* sound_value = nullptr;
    engine::Text_label* music_value = nullptr;
    // Makes the notation in use stand out (a look, so the layout's).
    std::function<void(int32_t notation)> mark_notation;

    // ---- Lifecycle ----
    ~Save_shelf() override;
    void Awake() override;

    // ---- Backups ----
    void Open_backups();    // lists the generations that read whole, newest first
    void Close_backups();
    void Pick_backup(int slot);   // asks before the restore
    // ---- Export and import ----
    void Open_transfer();
    void Close_transfer();
    void Export();               // to the clipboard and the data folder's file
    void Import_clipboard();
    void Import_file();
    void Import_text(const std::string& text);   // refuses a bad text, asks before replacing a run
    // ---- Settings ----
    void Open_settings();
    void Close_settings();
    void Set_notation(int32_t n);
    void Sound_step(int32_t sign);   // one step up (+1) or down (-1)
    void Music_step(int32_t sign);

    // The dialog's Yes of a restore or an import.
    void Confirmed(int32_t dialog_type);

    std::string File_path() const;   // where an export is written and an import read

private:
    void Up_settings();
    void Apply_import();
    std::vector<std::string> listed_;   // the names shown in the slots, in order
    std::string chosen_;                // the generation a restore asks about
    Save_transfer::Content pending_;    // an import waiting for its Yes
};
