/*
 * Fills the main menu when its scene wakes and answers its buttons. Awake copies the stored
 * preferences and the controller's player record into the labels, so the controller must exist
 * before it. Continue and New game both end in Enter_game, which passes nothing on about the
 * choice: the difference is only whether a run is still stored under Keys::save when "Game" loads.
 */
#include "shell/main_menu.h"

#include "core/build_settings.h"
#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/sound_switches.h"
#include "shell/start_pan.h"
#include "text/txt.h"
#include "text/names.h"

using engine::Sv;

// The "Start over?" question and its text.
constexpr int text_start_over = 35, text_start_over_info = 36;
// The first-start notice.
constexpr int text_notice = 22, text_notice_info = 23;

Main_screen::~Main_screen() {
    Unpublish();
}

void Main_screen::Awake() {
    engine::Engine::S->Set_time_scale(1);
    data = Data::S;
    save = data->save.get();
    // A code that Find_language does not know leaves the caption empty, while mark_language below
    // still gets the raw code.
    const std::string code = Sv().prefs->Get_string(Keys::land);
    const Language* l = Txt::Find_language(code);
    land_txt->Set_text(l ? l->menu_name : "");
    version_txt->Set_text(Sv().os->Version());
    Publish();
    const bool stored = Sv().prefs->Has(Keys::save);
    return_but->Set_interactable(stored);
    data->Panel_act_col(*return_obj, stored);
    if (fon_im && !data->fon_sprites.empty()) {
        // The upper bound is the last index: with three pictures the call asks for 0 to 2. The
        // emptiness test above keeps it from asking for 0 to -1.
        const int32_t i = Sv().random->Range(0, int32_t(data->fon_sprites.size()) - 1);
        fon_im->Set_sprite(data->fon_sprites[size_t(i)]);
    }
    languages_title->Set_text(Txt::own[Own_text::language]);
    if (mark_language) mark_language(code);
    diamonds->Set_text(Data::Num(data->m_save->prem_val));
    Sound_switches::Apply();
}

void Main_screen::Start() {
    if (data->m_save->start_mess_done) return;
    data->Info_win(Txt::wrd[text_notice], Txt::wrd[text_notice_info]);
    data->m_save->start_mess_done = true;   // stored with the next save of the records
}

void Main_screen::Enter_game() {
    if (load_screen) load_screen->Set_active(true);
    // Must come before the scene changes, or changes to the player record such as start_mess_done
    // would not be stored here. New_game deletes the run first, so this save follows the deletion.
    data->Save_data();
    engine::Engine::S->Load_scene("Game");
}

void Main_screen::Return() {
    // The button is not interactable without a stored run; a direct call is refused alike.
    if (!Sv().prefs->Has(Keys::save)) return;
    data->Play_touch();
    Enter_game();
}

void Main_screen::New_game_but() {
    if (!Sv().prefs->Has(Keys::save)) {
        Start_pan::S->Open_pan();
        return;
    }
    data->Play_touch();
    data->Dialog_win(0, Txt::wrd[text_start_over], Txt::wrd[text_start_over_info]);
}

void Main_screen::New_game() {
    data->Play_touch();
    Sv().prefs->Delete(Keys::save);   // the old run is gone
    Enter_game();
}

void Main_screen::Land_enter(const std::string& a) {
    // Only a code of the list is ever stored.
    if (!Txt::Find_language(a)) return;
    data->Play_touch();
    Sv().prefs->Set_string(Keys::land, a);
    data->Save_data();
    engine::Engine::S->Load_scene("Main");   // every text is built anew
}

void Main_screen::Other_Games() {
    data->Play_touch();
    if (!Sv().os->Open_link(Build_settings::other_games_link))
        data->Info_win(Txt::own[Own_text::notice].Str(),
                       Txt::Fill_in(Txt::own[Own_text::link_failed].View(), {Build_settings::other_games_link}));
}

void Main_screen::Open_languages() {
    data->Play_touch();
    languages_panel->Set_active(true);
}

void Main_screen::Close_languages() {
    data->Play_touch();
    languages_panel->Set_active(false);
}

void Main_screen::Set_sound(bool on) {
    // The switch comes before the touch sound, so turning sound on is heard at once and turning it
    // off stays silent.
    Sound_switches::Set_sound(on);
    if (on) data->Play_touch();
}

void Main_screen::Set_music(bool on) {
    data->Play_touch();
    Sound_switches::Set_music(on);
}
