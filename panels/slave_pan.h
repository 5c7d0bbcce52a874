#pragma once
// The slaves panel: one slave type at a time, with its barracks, training,
// food, guards, upkeep and unrest, and the release of the type on the
// abolition goal. It builds no objects; scenes/slave_pan_layout.cpp lays them
// out and binds the fields below. Every action changes the run at once and
// rewrites the panel; nothing is stored on the spot.

#include <array>
#include <cstdint>
#include <vector>

#include "core/vocabulary.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;

class Slave_pan : public engine::Component, public engine::Published<Slave_pan> {
public:
    Data* data = nullptr;   // taken at start
    Save* save = nullptr;
    int32_t num = 0;        // the type shown; kept while the panel is hidden

    // ---- Bound by the layout ----
    engine::Text_label* title_txt = nullptr;
    engine::Text_label* barr_lvl_txt = nullptr;
    engine::Text_label* barr_price_txt = nullptr;
    engine::Text_label* train_lvl_txt = nullptr;
    engine::Text_label* food_lvl_txt = nullptr;
    engine::Text_label* secur_txt = nullptr;
    engine::Text_label* secur_price_txt = nullptr;
    engine::Text_label* secur_plus_quan_txt = nullptr;
    engine::Text_label* slave_max_txt = nullptr;
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* slave_all_txt = nullptr;
    engine::Text_label* money_consum_txt = nullptr;
    engine::Text_label* slave_plus_lvl_txt = nullptr;
    engine::Text_label* liber_txt = nullptr;
    engine::Text_label* run_txt = nullptr;
    engine::Text_label* bunt_txt = nullptr;
    std::array<engine::Text_label*, level_count> slave_quan_txt{};
    engine::Image* slave_im = nullptr;
    engine::Image* slave_icon = nullptr;
    engine::Object* free_but_obj = nullptr;
    engine::Text_label* free_but_txt = nullptr;   // the release control's caption names the type
    engine::Object* slave_pan = nullptr;          // the panel itself, shown or hidden
    // Controls that look unable while their action would be refused (a
    // tap still plays the refusal sound, so they stay interactable).
    engine::Image* barr_buy_im = nullptr;
    engine::Image* secur_hire_im = nullptr;
    engine::Image* train_minus_im = nullptr;
    engine::Image* food_minus_im = nullptr;

    // ---- Lifecycle ----
    ~Slave_pan() override;
    void Awake() override;   // publishes itself, takes the controller and the run

    // ---- Operations (the panel's controls) ----
    void Open_pan();                 // shows the panel, plays the touch sound, refreshes
    void Up_pan();                   // rewrites every figure for type num
    // Frees the type the published panel shows: no slaves of it are owned
    // or bought again. Nothing without the panel or the controller.
    static void Release_shown();
    void Close_pan();                // hides the panel and refreshes the header
    void Switch(int32_t a);          // the previous and next controls; wraps both ways
    void Buy_barr();                 // the next barracks level
    void Change_train(int32_t delta);
    void Change_food(int32_t delta);
    void Change_secur(bool plus);    // hires one step of guards, or dismisses some
    void Give_freedom();             // asks, in a dialog, to release the type shown

    // True while the release dialog is open: the type cannot change under it.
    bool Release_asked() const;

private:
    void Change_level(std::vector<int32_t>& lvl, int32_t delta);
};
