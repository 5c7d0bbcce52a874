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
#include "engine/object.h"
#include "engine/published.h"
#include "panels/estate_row.h"

class Data;
struct Save;

class Ent_pan : public Estate_pan, public engine::Published<Ent_pan> {
public:
    engine::Object* ent_pan = nullptr;           // shown and hidden
    engine::Template ent_var_template;           // one row, carrying an Ent_var
    engine::Text_label* profit_txt = nullptr;
    engine::Text_label* consum_txt = nullptr;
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

class Ent_var : public Estate_var {
public:
    Ent_pan* ent_pan = nullptr;
    std::array<engine::Text_label*, level_count> employ_quan_txt{};

    void Ini(int32_t _num);   // fixed texts and the competition, then the figures
    void Up();                // every figure of the row, then the panel's

    void Employ_plus(int lvl);    // places a step of idle employees of that level
    void Employ_minus(int lvl);   // takes a step of placed employees out
    void Buy_update();            // the next enterprise level
};
