#pragma once
// The main menu's behaviour: what Continue, New game, the language list,
// Other games and the sound switches do, and the figures it fills when the
// scene wakes. It builds no objects; scenes/main_scene.cpp lays them out and
// binds the fields below.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;

class Main_screen : public engine::Component, public engine::Published<Main_screen> {
public:
    Save* save = nullptr;   // the controller's run record: none in this scene
    Data* data = nullptr;

    // ---- Bound by the layout ----
    engine::Object* load_screen = nullptr;   // shown while the game scene loads
    engine::Text_label* land_txt = nullptr;  // the Language button's caption
    engine::Text_label* version_txt = nullptr;
    engine::Button* return_but = nullptr;    // Continue
    engine::Object* return_obj = nullptr;    // its object, bright or dimmed with it
    engine::Image* fon_im = nullptr;
    engine::Text_label* diamonds = nullptr;
    engine::Text_label* languages_title = nullptr;
    engine::Object* languages_panel = nullptr;
    // Makes the language in use stand out in the list (a look, so the layout's).
    std::function<void(const std::string& code)> mark_language;

    // ---- Lifecycle ----
    ~Main_screen() override;
    void Awake() override;   // after the controller: the tables and records exist
    void Start() override;   // the one-time notice, over the finished menu

    // ---- Operations (the buttons) ----
    void Return();                             // Continue: the stored run
    void New_game_but();                       // asks first when a run is stored
    void New_game();                           // from the setup panel: the stored run is gone
    void Land_enter(const std::string& a);     // stores the language and rebuilds the menu
    void Other_Games();
    void Open_languages();
    void Close_languages();
    void Set_sound(bool on);
    void Set_music(bool on);

private:
    void Enter_game();
};
