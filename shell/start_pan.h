#pragma once
// The new-game setup: difficulty, goal and add-ons for the next run. The
// choices stay in Data::diff_num, Data::target and Data::mods, which the game
// scene reads when it creates the run. Add-ons are unlocked once for good with
// diamonds and then switched on or off for each run. The panel builds no
// objects; scenes/start_layout.cpp lays them out and binds the fields.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save_main;

class Start_pan : public engine::Component, public engine::Published<Start_pan> {
public:
    Data* data = nullptr;
    Save_main* m_save = nullptr;

    // ---- Bound by the layout ----
    engine::Object* start_pan = nullptr;       // the setup panel
    engine::Object* mods_pan = nullptr;        // the add-on sub-panel
    engine::Object* mods_area_obj = nullptr;   // its list of rows
    engine::Template mod_var_template;         // one row; carries a Mod_var
    engine::Text_label* diam_main_txt = nullptr;
    engine::Text_label* diam_mods_txt = nullptr;
    engine::Text_label* target_title = nullptr;
    engine::Text_label* target_info = nullptr;
    std::vector<engine::Image*> diff_but_im;     // in difficulty order
    std::vector<engine::Image*> target_but_im;   // in goal order
    engine::Text_label* mods_chosen_txt = nullptr;   // the titles of the add-ons on, at a glance
    engine::Text_label* goal_money_txt = nullptr;    // the money the Tyrant's run will need
    engine::Object* goal_money_obj = nullptr;        // its object, hidden for the Liberator
    int32_t asked_mod = -1;   // the locked add-on the open question would unlock

    // ---- Lifecycle ----
    ~Start_pan() override;
    void Awake() override;

    // ---- Operations ----
    void Open_pan();     // every add-on off; difficulty and goal as last chosen
    void Up_pan();
    void Chose_diff(int32_t diff_num);
    void Chose_target(int32_t tar_num);
    void Start_game();   // through the menu: the stored run goes, the game scene loads
    void Open_mods_pan();
    void Close_mods_pan(bool enter);   // false (back) switches every add-on off again
    void Close_pan();
    // Yes to the unlock question: spends the diamonds and switches the add-on
    // on, if they still suffice.
    void Unlock_asked();
};

// One add-on row of the sub-panel.
class Mod_var : public engine::Component {
public:
    Data* data = nullptr;
    Save_main* m_save = nullptr;
    Start_pan* start_pan = nullptr;
    int32_t num = 0;

    // ---- Bound by the row template ----
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;
    engine::Text_label* price = nullptr;
    engine::Object* price_obj = nullptr;   // shown while the add-on is locked
    engine::Image* pan_im = nullptr;       // green while the add-on is on
    engine::Object* lock_obj = nullptr;    // the padlock, while locked
    engine::Image* pic_im = nullptr;       // the add-on's picture

    void Ini(int32_t _num);
    void Up();
    void Change();   // switches an unlocked add-on; asks before buying a locked one when the diamonds suffice
};
