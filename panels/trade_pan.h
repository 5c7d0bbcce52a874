#pragma once
// The slave market: buys and sells slaves of each type and level in lots at
// the month's prices, the sale less the run's tax. It builds no objects;
// scenes/trade_pan_layout.cpp lays them out and binds the fields below. The
// lot and the mode live only as long as the scene.

#include <array>
#include <cstdint>
#include <optional>

#include "core/vocabulary.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "shell/refusal_line.h"

class Data;
struct Save;

class Trade_pan : public engine::Component, public engine::Published<Trade_pan> {
public:
    using Level_labels = std::array<engine::Text_label*, level_count>;

    Data* data = nullptr;   // taken at start
    Save* save = nullptr;
    int32_t lot = Market::start_lot;   // slaves per deal; never negative
    bool buy = true;                   // buying mode, else selling

    // ---- Bound by the layout ----
    engine::Object* trade_pan = nullptr;   // the panel itself
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* lot_txt = nullptr;
    Level_labels slave_quan_0{}, slave_quan_1{}, slave_quan_2{};
    Level_labels slave_price_0{}, slave_price_1{}, slave_price_2{};
    std::array<engine::Text_label*, slave_type_count> slave_max_txt{};
    engine::Button* buy_but = nullptr;
    engine::Button* sell_but = nullptr;
    // The grounds of the offers, greyed while a tap would be refused (it
    // still plays the refusal sound).
    std::array<std::array<engine::Image*, level_count>, slave_type_count> offer_im{};

    // ---- Lifecycle ----
    ~Trade_pan() override;
    void Awake() override;   // publishes itself, takes the controller and the run; lot 50, buying

    // ---- Operations (the panel's controls) ----
    void Open_pan();
    void Up_pan();
    void Close_pan();                 // hides the panel and refreshes the header
    void Change_buy_sell(bool _buy);
    void Change_lot(int32_t delta);   // by delta, or by a tenth of the lot when that is more
    void Offer_slave_0(int lvl);      // one lot of workers
    void Offer_slave_1(int lvl);      // of gladiators
    void Offer_slave_2(int lvl);      // of pleasure slaves

    // What one lot of a type and level costs now, and what selling it credits
    // before truncation (single precision, as the sale computes it).
    int64_t Lot_cost(int type, int lvl) const;
    float Lot_sale(int type, int lvl) const;

private:
    void Offer(int type, int lvl);
    bool Can_buy(int type, int lvl) const;
    std::optional<Refusal> Buy_refusal(int type, int lvl) const;   // why a lot cannot be bought; none when it can
    bool Can_sell(int type, int lvl) const;
};
