// The slaves' unrest: desire for freedom, rebels, escapees and the monthly
// chance of a rebellion. Single-precision steps, left to right.

#include <algorithm>

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"
#include "core/vocabulary.h"

float Frm::Work_happy_middle(int type) {
    int32_t n = Slave_all_type(type);
    if (n == 0) return 0;
    // Idle slaves count as fully content. Kept in 64 bits so a huge estate
    // gives a mean, not a wrapped sum.
    int64_t s = 100 * (int64_t(Idle_slave(type, 0)) + Idle_slave(type, 1) + Idle_slave(type, 2));
    const Grid& placed = data->slave_to_build;
    for (size_t b = 0; b < save->build_lvl.size(); ++b) {
        int row = int(b);
        if (data->build_char(row, 0) != type) continue;
        for (int l = 0; l < level_count; ++l) s += int64_t(placed(row, l)) * data->build_char(row, 2);
    }
    // More placed than owned (between the months of one catch-up, before the
    // repair) would drive the mean negative, and the desire for freedom
    // through a division by zero at -50; the conditions stop at 0.
    float w = float(s) / float(n);
    return w < 0 ? 0 : w;
}

float Frm::Liber_to_type(int type) {
    if (Slave_all_type(type) == 0) return 0;
    float q = float(Grow(1.3f, save->food_lvl[size_t(type)]) * 0.5);
    float l = save->liber_global / q;
    l = l / (Work_happy_middle(type) / 100 + 0.5f);
    l = l - Tech_factor(Tech::Reward_for_obedience) * l / 100;
    if (Mod_on(*save, Mod::Obedient)) l = 0;
    if (Mod_on(*save, Mod::Rebels)) l = l * 1.5f;
    return l;
}

float Frm::Secur_factor(int type) {
    int32_t n = Slave_all_type(type);
    if (n == 0) return 1;
    float x = float(save->secur[size_t(type)]) * 30 / float(n) / Diff();
    return std::max(x, 0.2f);
}

float Frm::Slave_bunt(int type) {
    if (Slave_all_type(type) == 0) return 0;
    float l = Liber_to_type(type);
    float b = l * 0.5f * data->slave_type_agressive[size_t(type)] / Secur_factor(type);
    b = b - b * Tech_factor(Tech::Punishments) / 100;
    if (save->terror > 0) b = b / 5;
    if (Mod_on(*save, Mod::Rebels)) b = b * 2;
    return b > l ? l : b;
}

float Frm::Slave_run(int type) { return Liber_to_type(type) - Slave_bunt(type); }

float Frm::Slave_run_mouns_persent(int type) {
    return (Liber_to_type(type) - Slave_bunt(type)) / 12 / Secur_factor(type);
}

float Frm::Slave_bunt_middle() {
    int32_t all = Slave_all();
    if (all == 0) return 0;
    float sum = 0;
    for (int i = 0; i < slave_type_count; ++i) sum = sum + Slave_bunt(i) * float(Slave_all_type(i));
    return sum / float(all);
}

float Frm::Bunt_ver_mouns() { return Slave_bunt_middle() / 12; }
