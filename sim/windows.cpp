// The close of the rebellion window and the result window's way to the menu.

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/inter.h"
#include "sim/bunt_win.h"
#include "sim/rez_win.h"

void Bunt_win::Close() {
    Data::S->Play_touch();
    bunt_win->Set_active(false);
    Inter::S->Up_main_screen();
}

void Rez_win_proxy::Menu() {
    Data& d = *Data::S;
    d.Play_touch();
    engine::Sv().prefs->Delete(Keys::save);
    engine::Sv().prefs->Delete_rows();
    // The player record goes with the deletion in one commit, as the
    // header's menu button stores before it leaves.
    d.Save_data();
    engine::Engine::S->Load_scene("Main");
}
