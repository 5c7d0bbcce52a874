/*
 * Fills the Yes/No dialog, runs the action its type selects on Yes, and removes the dialog on
 * either answer.
 */
#include "shell/dialog_win.h"

#include "core/data.h"
#include "shell/start_pan.h"
#include "core/vocabulary.h"
#include "shell/save_shelf.h"

// Shared by all dialogs and null until bound, so Yes tests it before the call.
void (*Dialog_win::release)() = nullptr;

void Dialog_win::Ini(int32_t _type, const std::string& title, const std::string& info) {
    if (Data::S) Data::S->Play_touch();
    type = _type;
    if (title_txt) title_txt->Set_text(title);
    if (info_txt) info_txt->Set_text(info);
}

void Dialog_win::Yes() {
    if (Data::S) Data::S->Play_touch();
    // Nothing is deleted here: the stored run goes only when the new game starts.
    if (type == Dialog_type::New_game && Start_pan::S) Start_pan::S->Open_pan();
    if (type == Dialog_type::Release && release) release();
    if (type == Dialog_type::Unlock_mod && Start_pan::S) Start_pan::S->Unlock_asked();
    if ((type == Dialog_type::Restore_backup || type == Dialog_type::Import) && Save_shelf::S) Save_shelf::S->Confirmed(type);
    // Comes last, since it destroys the object this component sits on.
    Close();
}


void Dialog_win::No() {
    if (Data::S) Data::S->Play_touch();
    Close();
}

void Dialog_win::Close() { object().Destroy(); }
