#pragma once
// The research panel: seven items, each bought up to 11 times at one price
// shared by all, which grows with every level bought. Its rows are rebuilt
// at every opening from the row template. Laid out by
// scenes/tech_pan_layout.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;
class Tech_var;

class Tech_pan : public engine::Component, public engine::Published<Tech_pan> {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    // ---- Bound by the layout ----
    engine::Object* tech_pan = nullptr;   // the panel itself, hidden until opened
    engine::Object* area_obj = nullptr;   // the list the rows are built in
    engine::Template tech_var_template;   // one row, carrying a Tech_var
    engine::Text_label* money_txt = nullptr;
    std::vector<Tech_var*> tech_var_list;   // the rows of this opening, in item order

    ~Tech_pan() override;
    void Awake() override;   // publishes itself; takes the controller and the run

    void Open_pan();    // touch sound, shows the panel, builds the rows anew, then Up_pan
    void Up_pan();      // money, then every row
    void Close_pan();   // hides the panel, touch sound, refreshes the header
};

class Tech_var : public engine::Component {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    Tech_pan* tech_pan = nullptr;
    int num = 0;   // the research item
    // ---- Bound by the row template ----
    engine::Text_label* title_txt = nullptr;
    engine::Text_label* info_txt = nullptr;
    engine::Text_label* char_txt = nullptr;   // the effect now
    engine::Text_label* next_txt = nullptr;   // the effect one level on
    engine::Object* next_obj = nullptr;       // its object, hidden at the top level
    engine::Text_label* price_txt = nullptr;
    engine::Image* im = nullptr;
    engine::Object* up_but_obj = nullptr;

    void Ini(int _num);   // the fixed texts and the picture of item _num
    void Up();            // effects now and next, price, and the buy button up to level 10
    std::string Effect_text(int32_t lvl) const;   // the item's effect at level lvl, signed
    void Buy_Update();    // one level: refused without the money or from level 11 on
};

// A float in its general text form: up to 7 significant digits, the
// culture's decimal separator ("0.004", "0.012").
std::string Float_general_text(float v);
