// A rebellion: the rebels of every type fight the guards in exchanges of a
// fixed size, one guard falling for every ten rebels killed.

#include <algorithm>
#include <array>

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "sim/rebellion.h"

Bunt_fight Fight_out(int32_t rebels, int32_t guards) {
    Bunt_fight f;
    const float to_kill = 0.7f * float(rebels);
    if (!(to_kill > 0) || guards < 1) return f;
    const int32_t step = rebels > 1000 ? 100 : rebels >= 100 ? 10 : 1;
    for (int64_t k = 1;; ++k) {
        f.killed_rebels = To_int(double(k * step));
        f.killed_guards = To_int(double(k * (step / 10)));
        if (to_kill <= float(f.killed_rebels) || f.killed_guards >= guards) return f;
    }
}

void Lose_guards(std::vector<int32_t>& secur, int32_t guards, int32_t lost) {
    if (guards <= 0) return;
    for (int32_t& s : secur) {
        s -= To_int(float(s) / float(guards) * float(lost));
        if (s < 0) s = 0;
    }
}

bool Data::Bunt() {
    std::array<int32_t, slave_type_count> rebels{};
    std::array<int32_t, slave_type_count> owned{};
    int32_t r_all = 0;
    for (int t = 0; t < slave_type_count; ++t) {
        const int32_t n = Frm::Slave_all_type(t);
        owned[size_t(t)] = n;
        const float bunt = Frm::Slave_bunt(t);
        int32_t r = To_int(bunt * float(n) / 100);
        r = Sat_add(r, To_int(engine::Sv().random->Range(0.0f, (Frm::Liber_to_type(t) - bunt) * float(n) / 100)));
        // A desire for freedom above 100 % cannot raise more rebels than there are slaves.
        rebels[size_t(t)] = std::clamp(r, 0, std::max(n, 0));
        r_all = Sat_add(r_all, rebels[size_t(t)]);
    }

    const int32_t g = Frm::Secur_all();
    const Bunt_fight f = Fight_out(r_all, g);

    const bool held = f.killed_guards < g;
    // The window shows what was removed: each type and level gives up a
    // rounded-down part, so that can be less than the fight's figures.
    Fight_outcome shown{r_all, g, 0, 0, held};

    int64_t guards_left = 0;
    Lose_guards(save->secur, g, f.killed_guards);
    for (int32_t s : save->secur) guards_left += s;
    shown.guards_lost = To_int(double(std::max<int64_t>(int64_t(g) - guards_left, 0)));

    int64_t removed = 0;
    for (int j = 0; j < slave_type_count; ++j) {
        const int32_t n = owned[size_t(j)];
        if (n < 1) continue;
        const int32_t share =
            r_all == 0 ? 0 : To_int(float(f.killed_rebels) * (float(rebels[size_t(j)]) / float(r_all)));
        for (int l = 0; l < level_count; ++l) {
            int32_t& q = slave_quan(j, l);
            const int32_t was = q;
            q -= To_int(float(q) / float(n) * float(share));
            if (q < 0) q = 0;
            removed += int64_t(was) - q;
        }
    }
    shown.killed_rebels = To_int(double(removed));

    if (held) {
        save->terror = Unrest::calm_months;
    } else {
        for (int t = 0; t < slave_quan.Rows(); ++t)
            for (int l = 0; l < slave_quan.Cols(); ++l) {
                int32_t& q = slave_quan(t, l);
                q -= To_int(float(q) * 0.5f);
            }
    }
    Screens().Fight(shown);
    return shown.held;
}
