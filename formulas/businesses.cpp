// Places, prices and income of the nine businesses and five enterprises,
// the employees' salaries and the managers' fees.

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"
#include "core/vocabulary.h"

namespace {

// One level's income before competition: the product in 64 bits so that no
// placement count can wrap it, then divided by the difficulty in float.
int32_t Level_income(int32_t base, int32_t placed, int32_t eff) {
    int64_t q = int64_t(base) * placed * eff / 100;
    return To_int(float(q) / Frm::Diff());
}

// What competition (percent) leaves of an income.
int32_t After_rival(int32_t s, float rival) { return Sat_sub(s, To_int(rival * float(s) / 100)); }

}  // namespace

int32_t Frm::Max_slave_to_biz(int build_num) { return Sat_mul(save->build_lvl[size_t(build_num)], 250); }

int32_t Frm::Slave_all_to_biz(int build_num) {
    const Grid& placed = data->slave_to_build;
    return Sat_sum(placed.Cols(), [&](int l) { return placed(build_num, l); });
}

int32_t Frm::Biz_update_price(int build_num) {
    return To_int(Grow(1.45f, save->build_lvl[size_t(build_num)]) * 1500);
}

float Frm::Biz_rival_real(int build_num) {
    float r = save->biz_rival[size_t(build_num)];
    return r - r * Tech_factor(Tech::Monopoly) / 100;
}

int32_t Frm::Biz_profit(int build_num) {
    // One pass per slave type's worth of levels: the counter is the level.
    int32_t s = Sat_sum(slave_type_count, [&](int l) {
        return Level_income(data->build_char(build_num, 1), data->slave_to_build(build_num, l),
                            data->build_eff(build_num, l));
    });
    return After_rival(s, Biz_rival_real(build_num));
}

int32_t Frm::Biz_profit_all() {
    return Sat_sum(int(save->build_lvl.size()), [](int b) { return Biz_profit(b); });
}

int32_t Frm::Biz_manag_price() { return To_int(Diff() * float(Slave_all())); }

int32_t Frm::Max_employ_to_ent(int build_num) { return Sat_mul(save->ent_lvl[size_t(build_num)], 200); }

int32_t Frm::Employ_all_to_ent(int build_num) {
    const Grid& placed = data->employ_to_ent;
    return Sat_sum(placed.Cols(), [&](int l) { return placed(build_num, l); });
}

int32_t Frm::Employ_all() {
    return Sat_sum(save->employ);
}

int32_t Frm::Idle_employ(int lvl) {
    const Grid& placed = data->employ_to_ent;
    int64_t n = save->employ[size_t(lvl)];
    for (int e = 0; e < placed.Rows(); ++e) n -= placed(e, lvl);
    return Sat_int(n);
}

int32_t Frm::Ent_update_price(int build_num) {
    return To_int(Grow(1.8f, save->ent_lvl[size_t(build_num)]) * 3500 * double(Diff()));
}

float Frm::Ent_rival_real(int build_num) {
    // The research takes its share of the unscaled competition.
    float r = save->ent_rival[size_t(build_num)];
    return r * Diff() - r * Tech_factor(Tech::Advertisement) / 100;
}

int32_t Frm::Ent_profit(int num) {
    int32_t s = Sat_sum(level_count, [&](int l) {
        return Level_income(data->ent_profit[size_t(num)], data->employ_to_ent(num, l), data->ent_eff(num, l));
    });
    int32_t x = After_rival(s, Ent_rival_real(num));
    return Sat_int(int64_t(x) + To_int(Tech_factor(Tech::Advanced_technologies) * float(x) / 100));
}

int32_t Frm::Ent_profit_all() {
    return Sat_sum(enterprise_count, [](int e) { return Ent_profit(e); });
}

int32_t Frm::Ent_manag_price() { return To_int(Diff() * float(Employ_all())); }

int32_t Frm::Employ_consum_all() {
    // Each level's bill is truncated on its own.
    return Sat_sum(level_count,
                   [&](int l) { return To_int(save->employ_price[size_t(l)] * float(save->employ[size_t(l)])); });
}
