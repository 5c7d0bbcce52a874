#pragma once
// The business panel: the nine businesses in which slaves earn money. Each row
// puts idle slaves of its business's type in or takes them out, per level, and
// buys the next business level; the panel shows the idle slaves, the cash and
// the business manager's switch. It builds no objects: the layout
// (scenes/biz_pan_layout.cpp) binds the fields and wires the buttons.
//
// The rows are built on the first opening in the game scene and live as long
// as the scene, so a row's competition figure keeps the value it had then.

#include <array>
#include <cstdint>
#include <vector>

#include "core/vocabulary.h"
#include "engine/object.h"
#include "engine/published.h"
#include "panels/estate_row.h"

class Data;
struct Save;
class Biz_var;

class Biz_pan : public Estate_pan, public engine::Published<Biz_pan> {
public:
    std::array<engine::Text_label*, level_count> slave_quan_0_txt{}, slave_quan_1_txt{}, slave_quan_2_txt{};
    engine::Object* biz_pan = nullptr;           // shown and hidden
    engine::Template biz_var_template;           // one row, carrying a Biz_var
    std::vector<Biz_var*> biz_var_list;          // empty until the first opening

    ~Biz_pan() override;
    void Awake() override;   // publishes itself; takes the controller and the run

    void Open_pan();         // first time builds the rows, later refreshes them
    void Up_pan();           // the panel's own figures
    void Close_pan();        // hides it and refreshes the header
    void Manager();          // flips the business manager
};

class Biz_var : public Estate_var {
public:
    Biz_pan* biz_pan = nullptr;
    int32_t slave_type = 0;
    engine::Text_label* happy_txt = nullptr;
    std::array<engine::Text_label*, level_count> slave_quan_txt{};
    engine::Image* slave_type_im = nullptr;

    void Ini(int32_t _num);   // fixed texts and the competition, then the figures
    void Up();                // every figure of the row, then the panel's

    void Slave_plus(int lvl);    // places a step of idle slaves of that level
    void Slave_minus(int lvl);   // takes a step of placed slaves out
    void Buy_update();           // the next business level
};
