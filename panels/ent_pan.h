#pragma once
// The enterprise panel: hired employees of three levels, hired and dismissed
// in blocks of 100 and placed in the five enterprises, the enterprise levels
// and the enterprise manager's switch. It builds no objects: the layout
// (scenes/ent_pan_layout.cpp) binds the fields and wires the buttons.
//
// The rows are rebuilt at every opening, so every figure is current then.

#include <array>
#include <cstdint>

#include "core/vocabulary.h"
#include "engine/component.h"
#include "engine/object.h"

class Data;
struct Save;

class Ent_pan : public engine::Component {
public:
    static Ent_pan* S;

    Data* data = nullptr;
    Save* save = nullptr;
    engine::Object* ent_pan = nullptr;           // shown and hidden
    engine::Object* area_obj = nullptr;          // the list the rows go in
    engine::Template ent_var_template;           // one row, carrying an Ent_var
    engine::Object* manag_but_obj = nullptr;
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* profit_txt = nullptr;
    engine::Text_label* consum_txt = nullptr;
    engine::Text_label* manag_price_txt = nullptr;
    std::array<engine::Text_label*, level_count> employ_quan_txt{}, employ_price_txt{};
    // The dismiss buttons per level, so one with nobody idle looks it.
    std::array<engine::Object*, level_count> dismiss_obj{};

    ~Ent_pan() override;
    void Awake() override;   // publishes itself; takes the controller and the run

    void Open_pan();         // rebuilds the rows
    void Up_pan();           // the panel's own figures
    void Close_pan();        // hides it and refreshes the header
    void Manager();          // flips the enterprise manager
    void Employ_plus(int lvl);    // hires 100
    void Employ_minus(int lvl);   // dismisses up to 100 idle ones
};

class Ent_var : public engine::Component {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    Ent_pan* ent_pan = nullptr;
    int32_t num = 0;
    engine::Text_label* title_txt = nullptr;
    engine::Text_label* lvl_txt = nullptr;
    engine::Text_label* max_txt = nullptr;
    engine::Text_label* rival_txt = nullptr;
    engine::Text_label* profit_txt = nullptr;
    engine::Text_label* profit_per_un_txt = nullptr;
    engine::Text_label* price_update_txt = nullptr;
    std::array<engine::Text_label*, level_count> eff_txt{}, employ_quan_txt{};
    engine::Image* biz_im = nullptr;
    engine::Object* up_but_obj = nullptr;
    // The place and remove buttons per level, so one that cannot act looks it.
    std::array<engine::Object*, level_count> plus_obj{}, minus_obj{};

    void Ini(int32_t _num);   // fixed texts and the competition, then the figures
    void Up();                // every figure of the row, then the panel's

    void Employ_plus(int lvl);    // places a step of idle employees of that level
    void Employ_minus(int lvl);   // takes a step of placed employees out
    void Buy_update();            // the next enterprise level
    void Icon_info(int32_t number);
};
