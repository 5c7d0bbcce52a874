/*
 * Runs the panels for backups, for moving a save out and in, and for the settings. Restoring and
 * importing take two steps: Pick_backup or Import_text keeps the choice in chosen_ or pending_ and
 * opens a question, and Confirmed carries it out according to the dialog's type. An import with no
 * stored run in the way skips the question. Both end alike when they succeed: Records_replaced, a
 * notice, then a new load of "Main".
 */
#include "shell/save_shelf.h"

#include <cstdio>

#include "core/data.h"
#include "core/records.h"
#include "core/time_text.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/settings.h"
#include "text/txt.h"

using engine::Sv;

namespace {

// The game's own texts of the shelf.
constexpr int text_notice = 0, text_store_failed = 2, text_no_backups = 41, text_restore_q = 42,
              text_restore_q_info = 43, text_restored = 44, text_restore_failed = 45, text_exported = 49,
              text_exported_file_only = 50, text_export_failed = 51, text_import_refused = 52, text_import_q = 53,
              text_import_q_info = 54, text_imported = 55, text_transfer_info = 59;

// A generation's moment as its wall time, "2026.12.22 20:00".
std::string Made_text(const engine::Local_time& t) {
    const Civil_time c = Civil_of(t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
    return buf;
}

std::string Volume_text(int32_t v) { return std::to_string(v) + "%"; }

}  // namespace

Save_shelf::~Save_shelf() {
    Unpublish();
}

void Save_shelf::Awake() {
    Publish();
    data = Data::S;
    if (transfer_info) transfer_info->Set_text(Txt::Fill_in(Txt::own[text_transfer_info].View(), {Sv().os->Shown_path(File_path())}));
    if (backups_empty) backups_empty->text()->Set_text(Txt::own[text_no_backups]);
}

// The real path, for reading and writing; most texts for the player pass it through Shown_path
// first. Export writes here and Import_file falls back to the same place, so a file exported
// earlier is found again.
std::string Save_shelf::File_path() const { return Sv().os->Data_folder() + "/" + Save_transfer::file_name; }

void Save_shelf::Open_backups() {
    data->Play_touch();
    std::vector<engine::Backup_copy> copies = Sv().backups->List();
    // Rebuilt in step with the slots, so listed_[i] names the copy shown in slots[i]. With three
    // copies and five slots, three rows are shown, two are hidden and listed_ has three names.
    // Copies beyond the last slot are not listed.
    listed_.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        s.root->Set_active(i < copies.size());
        if (i >= copies.size()) continue;
        const engine::Backup_copy& c = copies[i];
        listed_.push_back(c.name);
        s.made->Set_text(Made_text(c.made));
        // What the run was then; a copy from between runs has none.
        Save run;
        std::string why;
        auto it = c.rows.find(Keys::save);
        // A missing row, a row that is not text and a text Read_record refuses all count as having
        // no run: the line shows "-" and the copy can still be picked.
        const bool has_run = it != c.rows.end() && std::holds_alternative<std::string>(it->second) &&
                             Read_record(std::get<std::string>(it->second), run, why, [](bool, int) { return 0.0f; });
        s.game_date->Set_text(has_run ? Frm::Int_to_time_date(run.time_minutes / 2) : "-");
        s.money->Set_text(has_run ? Data::Num(run.money) : "-");
    }
    backups_empty->Set_active(copies.empty());
    backups_panel->Set_active(true);
}

void Save_shelf::Close_backups() {
    data->Play_touch();
    backups_panel->Set_active(false);
}

void Save_shelf::Pick_backup(int slot) {
    // A hidden slot has no entry in listed_, so its index is refused here before either array is
    // read.
    if (slot < 0 || size_t(slot) >= listed_.size()) return;
    chosen_ = listed_[size_t(slot)];
    data->Dialog_win(Dialog_type::Restore_backup, Txt::own[text_restore_q].Str(),
                     Txt::Fill_in(Txt::own[text_restore_q_info].View(), {slots[size_t(slot)].made->Text()}));
}

void Save_shelf::Open_transfer() {
    data->Play_touch();
    transfer_panel->Set_active(true);
}

void Save_shelf::Close_transfer() {
    data->Play_touch();
    transfer_panel->Set_active(false);
}

void Save_shelf::Export() {
    data->Play_touch();
    data->Save_data();   // the player record as it is now
    std::string text, why;
    if (!Save_transfer::Export(*Sv().prefs, text, why)) {
        data->Play_error();
        data->Info_win(Txt::own[text_notice].Str(), Txt::Fill_in(Txt::own[text_export_failed].View(), {why}));
        return;
    }
    // The clipboard and the file are tried independently, so one failing does not stop the other.
    // A written file counts as success, with a different text if the clipboard failed. The
    // clipboard alone is reported through the failure text, which says that it holds the save.
    const bool copied = Sv().clipboard->Set_text(text);
    const bool written = Sv().os->Write_file(File_path(), text);
    if (written) Sv().os->Offer_file(File_path());
    const std::string shown = Sv().os->Shown_path(File_path());
    if (written)
        data->Info_win(Txt::own[text_notice].Str(),
                       Txt::Fill_in(Txt::own[copied ? text_exported : text_exported_file_only].View(), {shown}));
    else if (copied)
        data->Info_win(Txt::own[text_notice].Str(),
                       Txt::Fill_in(Txt::own[text_export_failed].View(), {"the file " + shown + " could not be written; the clipboard holds the save"}));
    else
        data->Info_win(Txt::own[text_notice].Str(),
                       Txt::Fill_in(Txt::own[text_export_failed].View(), {"neither the clipboard nor " + shown + " could take it"}));
}

void Save_shelf::Import_clipboard() {
    // A clipboard without text is passed on as an empty string, so Import_text alone decides on
    // the content and words the answer.
    std::optional<std::string> t = Sv().clipboard->Text();
    Import_text(t ? *t : std::string());
}

void Save_shelf::Import_file() {
    // The shelf may be gone (another scene) when the player has chosen.
    if (Sv().os->Choose_file([](std::string text) {
            if (S) S->Import_text(text);
        }))
        return;
    // Reached only when Choose_file returns false; the file is then looked for at the fixed path
    // instead.
    std::optional<std::string> t = Sv().os->Read_file(File_path());
    if (!t) {
        data->Play_error();
        data->Info_win(Txt::own[text_notice].Str(),
                       Txt::Fill_in(Txt::own[text_import_refused].View(), {"the file " + File_path() + " cannot be read"}));
        return;
    }
    Import_text(*t);
}

void Save_shelf::Import_text(const std::string& text) {
    // Read into a local first, so a refused text leaves pending_ as it was.
    Save_transfer::Content c;
    std::string why;
    if (!Save_transfer::Read(text, c, why)) {
        data->Play_error();
        data->Info_win(Txt::own[text_notice].Str(), Txt::Fill_in(Txt::own[text_import_refused].View(), {why}));
        return;
    }
    pending_ = std::move(c);
    if (Sv().prefs->Has(Keys::save)) {
        data->Dialog_win(Dialog_type::Import, Txt::own[text_import_q].Str(), Txt::own[text_import_q_info].Str());
        return;
    }
    data->Play_touch();
    Apply_import();
}

void Save_shelf::Apply_import() {
    engine::Prefs& prefs = *Sv().prefs;
    // On failure the scene stays and neither Records_replaced nor the reload runs, so the player
    // remains in the menu with the reason in the notices.
    if (!Save_transfer::Apply(pending_, prefs)) {
        Data::notices.push_back(Txt::Fill_in(Txt::own[text_store_failed].View(), {prefs.Last_error()}));
        return;
    }
    data->Records_replaced();
    // The notices are a static list, not a window of this scene, so the text outlives the scene
    // that the next load replaces.
    Data::notices.push_back(Txt::own[text_imported].Str());
    // The menu's controller holds the old player record: a new scene reads the new one.
    engine::Engine::S->Load_scene("Main");
}

void Save_shelf::Confirmed(int32_t dialog_type) {
    if (dialog_type == Dialog_type::Import) return Apply_import();
    // Other dialog types, and a restore with nothing picked, end here without effect.
    if (dialog_type != Dialog_type::Restore_backup || chosen_.empty()) return;
    if (!Sv().backups->Restore(chosen_)) {
        Data::notices.push_back(Txt::Fill_in(Txt::own[text_restore_failed].View(), {Sv().backups->Last_error()}));
        return;
    }
    // chosen_ holds the copy's name, not its slot, so the slot is found again through listed_ to
    // quote the moment its label shows.
    std::string made;
    for (size_t i = 0; i < listed_.size(); ++i)
        if (listed_[i] == chosen_) made = slots[i].made->Text();
    data->Records_replaced();
    Data::notices.push_back(Txt::Fill_in(Txt::own[text_restored].View(), {made}));
    engine::Engine::S->Load_scene("Main");
}

void Save_shelf::Open_settings() {
    data->Play_touch();
    Up_settings();
    settings_panel->Set_active(true);
}

void Save_shelf::Close_settings() {
    data->Play_touch();
    settings_panel->Set_active(false);
}

// Reads the values back from Settings instead of taking them from the caller, so the panel shows
// what the settings hold after a change.
void Save_shelf::Up_settings() {
    sound_value->Set_text(Volume_text(Settings::Sound_volume()));
    music_value->Set_text(Volume_text(Settings::Music_volume()));
    if (mark_notation) mark_notation(Settings::notation);
}

// Data::Num looks at the notation when it builds a text, so a label filled earlier keeps its old
// form until it is filled again.
void Save_shelf::Set_notation(int32_t n) {
    data->Play_touch();
    Settings::Set_notation(n);
    Up_settings();
}

void Save_shelf::Sound_step(int32_t sign) {
    // A step that would leave the range 0 to volume_max is refused whole, not cut to the limit. At
    // 0, a sign of -1 gives minus volume_step: the error sound plays and the setting stays at 0.
    const int32_t v = Settings::Sound_volume() + sign * Settings::volume_step;
    if (v < 0 || v > Settings::volume_max) return data->Play_error();
    Settings::Set_sound_volume(v);
    data->Play_touch();   // heard at the new volume
    Up_settings();
}

void Save_shelf::Music_step(int32_t sign) {
    const int32_t v = Settings::Music_volume() + sign * Settings::volume_step;
    // The same bounds as in Sound_step, checked before anything is stored.
    if (v < 0 || v > Settings::volume_max) return data->Play_error();
    data->Play_touch();
    Settings::Set_music_volume(v);
    Up_settings();
}
