#include "shell/dialog_win.h"

#include "core/data.h"
#include "shell/start_pan.h"

void Dialog_win::Ini(int32_t _type, const std::string& title, const std::string& info) {
    if (Data::S) Data::S->Play_touch();
    type = _type;
    if (title_txt) title_txt->Set_text(title);
    if (info_txt) info_txt->Set_text(info);
}

void Dialog_win::Yes() {
    if (Data::S) Data::S->Play_touch();
    // Nothing is deleted here: the stored run goes only when the new game starts.
    if (type == 0 && Start_pan::S) Start_pan::S->Open_pan();
    // TODO(dialog answers): type 1 releases the slave type; it lands with the slaves panel.
    Close();
}

void Dialog_win::No() {
    if (Data::S) Data::S->Play_touch();
    Close();
}

void Dialog_win::Close() { object().Destroy(); }
