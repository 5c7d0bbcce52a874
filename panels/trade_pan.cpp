/*
 * Runs the slave market, where one lot size and one mode, buying or selling, apply to all types
 * and levels at once. The three Offer_slave methods lead to Offer, which checks the deal, then
 * changes the money and the count in the shared run. Up_pan tints the offers with the same checks,
 * so colour and outcome agree. A change of lot or mode, or a completed deal, ends in Up_pan.
 */
#include "panels/trade_pan.h"

#include "core/data.h"
#include "core/save.h"
#include "core/to_int.h"
#include "formulas/frm.h"
#include "shell/inter.h"

Trade_pan::~Trade_pan() {
    Unpublish();
}

void Trade_pan::Awake() {
    Publish();
    // Taken on waking, like every panel: a tap may come before the first frame.
    data = Data::S;
    save = data->save.get();
    lot = Market::start_lot;
    buy = true;
}

void Trade_pan::Open_pan() {
    data->Play_touch();
    trade_pan->Set_active(true);
    if (Inter::S) Inter::S->Stop_for_pan();
    Up_pan();
}

void Trade_pan::Close_pan() {
    trade_pan->Set_active(false);
    data->Play_touch();
    if (Inter::S) Inter::S->Resume_for_pan();
}

void Trade_pan::Change_buy_sell(bool _buy) {
    data->Play_touch();
    buy = _buy;
    Up_pan();
}

// The step is delta until the lot exceeds ten times it, then a tenth of the lot, rounded down.
// With delta 10, a lot of 100 goes to 110, and then by 11 to 121; with delta -10, 121 drops by 12
// to 109. The comparison is in 64 bits so that ten times delta cannot overflow.
void Trade_pan::Change_lot(int32_t delta) {
    data->Play_touch();
    int32_t step = delta;
    if (delta > 0 && int64_t(lot) > 10 * int64_t(delta)) step = lot / 10;
    else if (delta < 0 && int64_t(lot) > -10 * int64_t(delta)) step = -(lot / 10);
    lot = Sat_add(lot, step);
    // A lot of 5 lowered by 10 would be -5, and a negative lot would turn a purchase into a
    // payout.
    if (lot < 0) lot = 0;
    Up_pan();
}

// The price is widened before multiplying: 50,000 times a lot of 50,000 is 2,500,000,000, too much
// for 32 bits.
int64_t Trade_pan::Lot_cost(int type, int lvl) const { return int64_t(data->slave_price(type, lvl)) * lot; }

// The tax is a fraction: at 0.25, a price of 200 and a lot of 50 give 7,500.
float Trade_pan::Lot_sale(int type, int lvl) const {
    return (1 - save->tax) * float(data->slave_price(type, lvl)) * float(lot);
}

bool Trade_pan::Can_buy(int type, int lvl) const { return !Buy_refusal(type, lvl); }

// The order of the tests decides which reason the player gets when several apply: money, then
// room, then release.
std::optional<Refusal> Trade_pan::Buy_refusal(int type, int lvl) const {
    // In 64 bits: a lot grows without bound, and a wrapped cost or count
    // would hand out slaves. Money never exceeds the 32-bit range, so a cost
    // beyond it is refused as unaffordable.
    if (int64_t(save->money) < Lot_cost(type, lvl)) return Refusal::money;
    // Filling the barracks exactly is allowed: with room for 100, 50 owned plus a lot of 50
    // passes, and 51 plus 50 does not.
    if (int64_t(Frm::Slave_all_type(type)) + lot > Frm::Max_slave(type)) return Refusal::barracks_full;
    if (save->slave_free[size_t(type)]) return Refusal::released;
    return std::nullopt;
}

bool Trade_pan::Can_sell(int type, int lvl) const { return data->slave_quan(type, lvl) >= lot; }

void Trade_pan::Offer(int type, int lvl) {
    // A reference into the run's own count, so the changes below are stored at once.
    int32_t& owned = data->slave_quan(type, lvl);
    if (buy) {
        if (const std::optional<Refusal> why = Buy_refusal(type, lvl)) {
            Refuse(*data, *why);
            return;
        }
        data->Play_money();
        // Buy_refusal has ensured that the cost is at most the money, so the result is not
        // negative and doubles hold both figures exactly.
        save->money = To_int(double(save->money) - double(Lot_cost(type, lvl)));
        owned = Sat_add(owned, lot);
    } else {
        if (!Can_sell(type, lvl)) {
            Refuse(*data, Refusal::too_few);
            return;
        }
        data->Play_money();
        save->money = Sat_add(save->money, To_int(Lot_sale(type, lvl)));
        // Can_sell has ensured at least a full lot, so the count cannot drop below zero.
        owned -= lot;
        // Sold slaves may have been placed: take them off their posts now,
        // or they would earn until the next monthly check.
        data->Fix_biz();
    }
    // One deal changes the money, and with it which other offers are affordable, so everything is
    // redrawn.
    Up_pan();
}

void Trade_pan::Offer_slave_0(int lvl) { Offer(Slave::Workers, lvl); }
void Trade_pan::Offer_slave_1(int lvl) { Offer(Slave::Gladiators, lvl); }
void Trade_pan::Offer_slave_2(int lvl) { Offer(Slave::Pleasure, lvl); }

void Trade_pan::Up_pan() {
    money_txt->Set_text(Data::Num(save->money));
    lot_txt->Set_text(Data::Num(lot));
    // Gathered so the loops can index labels by type; the order must follow the type numbers that
    // slave_quan and slave_price take.
    const std::array<const Level_labels*, slave_type_count> quan{&slave_quan_0, &slave_quan_1, &slave_quan_2};
    const std::array<const Level_labels*, slave_type_count> price{&slave_price_0, &slave_price_1, &slave_price_2};
    for (int t = 0; t < slave_type_count; ++t) {
        for (int i = 0; i < level_count; ++i) (*quan[size_t(t)])[size_t(i)]->Set_text(Data::Num(data->slave_quan(t, i)));
        engine::Text_label& most = *slave_max_txt[size_t(t)];
        most.Set_text(Data::Num(Frm::Max_slave(t)));
        // Red means full: 99 of 100 is white, 100 of 100 is red.
        most.Set_color(Frm::Slave_all_type(t) < Frm::Max_slave(t) ? colors::white : colors::red);
    }
    // The current mode's button is disabled, leaving only the switch to the other one.
    buy_but->Set_interactable(!buy);
    sell_but->Set_interactable(buy);
    for (int t = 0; t < slave_type_count; ++t)
        for (int i = 0; i < level_count; ++i) {
            engine::Text_label& p = *(*price[size_t(t)])[size_t(i)];
            if (buy) {
                p.Set_text(Data::Num(double(Lot_cost(t, i))));
                p.Set_color(data->col_orange);
            } else {
                // The label shows the product before truncation; the credit is truncated.
                p.Set_text(Data::Num(Lot_sale(t, i)));
                p.Set_color(colors::green);
            }
            // An offer without a bound image is skipped.
            if (engine::Image* im = offer_im[size_t(t)][size_t(i)])
                im->Set_color(buy ? (Can_buy(t, i) ? engine::white : data->col_deact)
                                  : (Can_sell(t, i) ? engine::white : data->col_deact));
        }
}
