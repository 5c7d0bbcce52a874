#include "shell/dialog_win.h"

#include "core/data.h"

void Dialog_win::Ini(int32_t _type, const std::string& title, const std::string& info) {
    if (Data::S) Data::S->Play_touch();
    type = _type;
    if (title_txt) title_txt->Set_text(title);
    if (info_txt) info_txt->Set_text(info);
}

void Dialog_win::Yes() {
    if (Data::S) Data::S->Play_touch();
    // TODO(dialog answers): type 0 opens the new-game setup, type 1 releases
    // the slave type; both land with the panels they act on.
    Close();
}

void Dialog_win::No() {
    if (Data::S) Data::S->Play_touch();
    Close();
}

void Dialog_win::Close() { object().Destroy(); }
