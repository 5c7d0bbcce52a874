// Slave counts, barracks, guards and the monthly upkeep of the slaves.

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"
#include "core/vocabulary.h"

int32_t Frm::Slave_all_type(int type) {
    const Grid& q = data->slave_quan;
    return Sat_sum(q.Cols(), [&](int l) { return q(type, l); });
}

int32_t Frm::Slave_all() {
    return Sat_sum(data->slave_quan.Rows(), [](int t) { return Slave_all_type(t); });
}

int32_t Frm::Secur_all() {
    return Sat_sum(save->secur);
}

int32_t Frm::Idle_slave(int type, int lvl) {
    const Grid& placed = data->slave_to_build;
    int64_t n = data->slave_quan(type, lvl);
    for (int b = 0; b < placed.Rows(); ++b)
        if (data->build_char(b, 0) == type) n -= placed(b, lvl);
    return Sat_int(n);
}

int32_t Frm::Barr_price(int type) {
    return To_int(Grow(1.5f, save->barracs_lvl[size_t(type)]) * 1500);
}

int32_t Frm::Max_slave(int type) {
    return To_int(Grow(1.35f, save->barracs_lvl[size_t(type)]) * 800 * double(Diff()));
}

int32_t Frm::Secur_plus_quan(int type) { return Slave_all_type(type) / 100; }

int32_t Frm::Secur_price(int type) {
    // Whole hundreds first, in int: a part hundred buys no guard and costs nothing.
    return To_int(Diff() * float(Sat_mul(Slave_all_type(type) / 100, 120)));
}

int32_t Frm::Secur_consum(int type) {
    return To_int(Diff() * float(Sat_mul(save->secur[size_t(type)], 10)));
}

int32_t Frm::Food_consum(int type) {
    int32_t n = Slave_all_type(type);
    // 2.4 enters as its single-precision value, so a bill can fall just short of a whole number.
    int32_t a = To_int(Grow(1.4f, save->food_lvl[size_t(type)]) * double(2.4f) * double(n) * double(Diff()));
    int32_t r = To_int(Tech_factor(Tech::Food_supplies) * float(a) / 100);
    return Sat_sub(a, r);
}

int32_t Frm::Train_consum(int type) {
    int32_t n = Slave_all_type(type);
    return To_int(Grow(1.4f, save->train_lvl[size_t(type)]) * 3 * double(n) * double(Diff()));
}

int32_t Frm::Train_consum_all() {
    return Sat_int(int64_t(Train_consum(0)) + Train_consum(1) + Train_consum(2));
}

int32_t Frm::Consum_all_to_slave_type(int type) {
    return Sat_int(int64_t(Train_consum(type)) + Food_consum(type) + Secur_consum(type));
}

int32_t Frm::Consum_all_to_slave() {
    return Sat_sum(slave_type_count, [](int t) { return Consum_all_to_slave_type(t); });
}

int32_t Frm::Train_exp(int type) {
    // The difficulty divides only the per-level gain, not the base 3 points.
    return To_int(float(Sat_mul(save->train_lvl[size_t(type)], 3)) / Diff() + 3);
}
