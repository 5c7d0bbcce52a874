#pragma once
// The main menu's behaviour: what Continue, New game, the language list,
// Other games and the sound switches do, and the figures it fills when the
// scene wakes. It builds no objects; scenes/main_scene.cpp lays them out and
// binds the fields below.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

class Main_screen : public engine::Component {
public:
    static Main_screen* S;

    // ---- Bound by the layout ----
    engine::Button* continue_but = nullptr;
    engine::Text_label* diamonds = nullptr;
    engine::Text_label* language = nullptr;   // the Language button's caption
    engine::Text_label* languages_title = nullptr;
    engine::Text_label* version = nullptr;
    engine::Object* languages_panel = nullptr;
    engine::Object* loading = nullptr;        // shown while the game scene loads
    // Makes the language in use stand out in the list (a look, so the layout's).
    std::function<void(const std::string& code)> mark_language;
    std::string other_games_link;

    // ---- Lifecycle ----
    ~Main_screen() override;
    void Awake() override;   // after the controller: the tables and records exist

    // ---- Operations (the buttons) ----
    void Continue();                                // the stored run
    void New_game();                                // a fresh run; the stored one is gone
    void Open_languages();
    void Close_languages();
    void Choose_language(const std::string& code);  // stores it and rebuilds the menu
    void Other_games();
    void Set_sound(bool on);
    void Set_music(bool on);

private:
    void Enter_game(bool fresh);
};
