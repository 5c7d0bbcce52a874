#pragma once
// The summary panel: the estate's monthly account, the abolition progress
// bar and the bribe that moves it one point toward the run's goal. The
// account is filled when the panel opens; a bribe refreshes money, progress,
// price and bar only. Laid out by scenes/summ_pan_layout.cpp.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;

class Summ_pan : public engine::Component, public engine::Published<Summ_pan> {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    // ---- Bound by the layout ----
    engine::Object* summ_pan = nullptr;            // the panel itself, hidden until opened
    engine::Object* progres_money_obj = nullptr;   // the money target line, goal 0 only
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* slave_consum_txt = nullptr;
    engine::Text_label* slave_profit_txt = nullptr;
    engine::Text_label* employ_consum_txt = nullptr;
    engine::Text_label* employ_profit_txt = nullptr;
    engine::Text_label* all_profit_txt = nullptr;
    engine::Text_label* other_consum_txt = nullptr;
    engine::Text_label* liber_txt = nullptr;
    engine::Text_label* run_txt = nullptr;
    engine::Text_label* lvl_1_txt = nullptr;
    engine::Text_label* lvl_2_txt = nullptr;
    engine::Text_label* train_price_txt = nullptr;
    engine::Text_label* bunt_txt = nullptr;
    engine::Text_label* progres_txt = nullptr;
    engine::Text_label* progres_time_info_txt = nullptr;
    engine::Text_label* progres_money_txt = nullptr;
    engine::Text_label* progres_pay_info_txt = nullptr;
    engine::Text_label* progres_pay_price_txt = nullptr;
    engine::Image* progres_bar_im = nullptr;
    engine::Slider* progres_slider = nullptr;
    engine::Object* progres_pay_but = nullptr;     // looks unable while a bribe would be refused

    ~Summ_pan() override;
    void Awake() override;   // publishes itself; takes the controller and the run

    void Open_pan();      // touch sound, shows the panel, fills the account, then Up_pan
    void Up_pan();        // money, progress, bribe price and bar
    void Pay_progres();   // one bribe: refused without the money, or on goal 0 at progress 0
    void Close_pan();     // touch sound, hides the panel, refreshes the header
    bool Can_pay() const; // what Pay_progres would accept now
};
