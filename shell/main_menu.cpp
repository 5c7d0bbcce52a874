#include "shell/main_menu.h"

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/sound_switches.h"
#include "text/txt.h"

using engine::Sv;

Main_screen* Main_screen::S = nullptr;

Main_screen::~Main_screen() {
    if (S == this) S = nullptr;
}

void Main_screen::Awake() {
    S = this;
    engine::Engine::S->Set_time_scale(1);
    const std::string code = Sv().prefs->Get_string(Keys::land);
    const Language* l = Txt::Find_language(code);
    language->Set_text(l ? l->menu_name : "");
    languages_title->Set_text(Txt::own[4]);
    if (mark_language) mark_language(code);
    version->Set_text(Sv().os->Version());
    continue_but->Set_interactable(Sv().prefs->Has(Keys::save));
    if (Data::S->m_save) diamonds->Set_text(Data::Num(Data::S->m_save->prem_val));
    Sound_switches::Apply();
}

void Main_screen::Enter_game(bool fresh) {
    Data& d = *Data::S;
    d.Play_touch();
    if (fresh) Sv().prefs->Delete(Keys::save);   // the old run is gone
    if (loading) loading->Set_active(true);
    d.Save_data();
    engine::Engine::S->Load_scene("Game");
}

void Main_screen::Continue() { Enter_game(false); }
void Main_screen::New_game() { Enter_game(true); }

void Main_screen::Open_languages() {
    Data::S->Play_touch();
    languages_panel->Set_active(true);
}

void Main_screen::Close_languages() {
    Data::S->Play_touch();
    languages_panel->Set_active(false);
}

void Main_screen::Choose_language(const std::string& code) {
    // Only a code of the list is ever stored.
    if (!Txt::Find_language(code)) return;
    Data& d = *Data::S;
    d.Play_touch();
    Sv().prefs->Set_string(Keys::land, code);
    d.Save_data();
    engine::Engine::S->Load_scene("Main");   // every text is built anew
}

void Main_screen::Other_games() {
    Data::S->Play_touch();
    Sv().os->Open_link(other_games_link);
}

void Main_screen::Set_sound(bool on) {
    Sound_switches::Set_sound(on);
    if (on) Data::S->Play_touch();
}

void Main_screen::Set_music(bool on) {
    Data::S->Play_touch();
    Sound_switches::Set_music(on);
}
