#include "shell/dialog_win.h"

#include "core/data.h"
#include "core/vocabulary.h"
#include "panels/slave_pan.h"

void Dialog_win::Ini(int32_t _type, const std::string& title, const std::string& info) {
    if (Data::S) Data::S->Play_touch();
    type = _type;
    if (title_txt) title_txt->Set_text(title);
    if (info_txt) info_txt->Set_text(info);
}

void Dialog_win::Yes() {
    if (Data::S) Data::S->Play_touch();
    // TODO(dialog answers): type 0 opens the new-game setup, which lands with
    // that panel.
    if (type == Dialog_type::Release && Slave_pan::S && Data::S) Release(*Data::S, Slave_pan::S->num);
    Close();
}

void Dialog_win::Release(Data& d, int32_t t) {
    d.save->slave_free[size_t(t)] = true;
    for (int l = 0; l < level_count; ++l) d.slave_quan(t, l) = 0;
    Slave_pan::S->Up_pan();
    // Released slaves leave their posts at once.
    d.Fix_biz();
}

void Dialog_win::No() {
    if (Data::S) Data::S->Play_touch();
    Close();
}

void Dialog_win::Close() { object().Destroy(); }
