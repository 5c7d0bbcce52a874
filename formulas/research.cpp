// Research and bribe prices, the managers' monthly fees and the estate's
// monthly balance.

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"

int32_t Frm::Tech_lvl_all() {
    return Sat_sum(save->tech_lvl);
}

int32_t Frm::Tech_up_price() { return To_int(Grow(1.25f, Tech_lvl_all()) * 1100 * double(Diff())); }

int32_t Frm::Progress_pay_price() {
    // The exponent is the distance already covered toward the goal's end, a float.
    float x = save->target == 0 ? 100 - save->progress : save->progress;
    return To_int(Grow(1.08f, double(x)) * 2500 * double(Diff()));
}

int32_t Frm::Other_consum() {
    int64_t fees = 0;
    if (save->biz_manag) fees += Biz_manag_price();
    if (save->ent_manag) fees += Ent_manag_price();
    return Sat_int(fees);
}

int32_t Frm::Profit_all() {
    // Every term is already a saturated 32-bit figure; their sum is exact in
    // 64 bits and saturates once at the end.
    int64_t upkeep = int64_t(Consum_all_to_slave_type(0)) + Consum_all_to_slave_type(1) +
                     Consum_all_to_slave_type(2);
    int64_t p = int64_t(Biz_profit_all()) + Ent_profit_all() - upkeep - Employ_consum_all() - Other_consum();
    return Sat_int(p);
}
