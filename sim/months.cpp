// The monthly steps: the slaves (balance, escapes, promotions), the world
// (freedom, competition, prices, progress, salaries) and the managers.

#include <algorithm>

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"

// Moves the estate and its market on by one month, leaving the results in save and the shared
// grids. Up_pl_char takes slaves out of slave_quan without touching slave_to_build, so a level can
// end with more placed than owned. Fix_biz finds that as a negative idle count and corrects the
// placements, while Manag works the other way and puts idle people into free posts. Up_global_char
// changes the market and the goal's progress and leaves placements alone. Random is a percentage
// roll: 30 succeeds when a draw from 0 to 100 is at most 30.
bool Data::Random(float ver) { return engine::Sv().random->Range(0.0f, 100.0f) <= ver; }

void Data::Up_pl_char() {
    save->prev_run = 0;
    save->prev_train_1 = 0;
    save->prev_train_2 = 0;

    // Taken before the escapes and promotions, so the month is settled on the population as it
    // stands on entry.
    const int32_t p = Frm::Profit_all();
    month_profit = p;
    profit_money = Sat_add(profit_money, p);
    save->money = Sat_add(save->money, p);
    Screens().Income();

    for (int t = 0; t < slave_type_count; ++t) {
        // The formula gives a percentage: 25 becomes 0.25, and a cell of 200 then loses 50.
        const float q = Frm::Slave_run_mouns_persent(t) / 100;
        for (int l = 0; l < level_count; ++l) {
            int32_t& cell = slave_quan(t, l);
            // A share beyond 100 % (or below 0) takes the whole cell (or nobody).
            const int32_t run = std::clamp(To_int(q * float(cell)), 0, std::max(cell, 0));
            save->prev_run = Sat_add(save->prev_run, run);
            cell -= run;
        }
    }

    for (int t = 0; t < slave_type_count; ++t) {
        const int32_t e = Frm::Train_exp(t);
        // The top level has nowhere to rise to, so the loop stops one short. Levels run upward, so
        // slaves just moved to level 1 are part of n when level 1 is read.
        for (int l = 0; l + 1 < level_count; ++l) {
            const int32_t n = slave_quan(t, l);
            // In 64 bits: a large population times its experience passes 2^31.
            int32_t up = To_int(double(int64_t(n) * e / exp_to_update[size_t(l)]));
            // Without this cap the subtraction below could leave a negative cell.
            if (up > n) up = n;
            int32_t& count = l == 0 ? save->prev_train_1 : save->prev_train_2;
            count = Sat_add(count, up);
            slave_quan(t, l) -= up;
            slave_quan(t, l + 1) = Sat_add(slave_quan(t, l + 1), up);
        }
    }
}

void Data::Up_global_char() {
    engine::Random_source& rnd = *engine::Sv().random;
    const float d = Frm::Diff();

    // With d at 1 the step lies between -0.2 and 0.4, so the value tends upward. It has a floor of
    // 5 and no ceiling here.
    save->liber_global += rnd.Range(-0.2f, d * 0.4f);
    if (save->liber_global < 5) save->liber_global = 5;

    for (float& r : save->biz_rival) r = std::clamp(r + rnd.Range(-0.3f, 0.5f), 5.0f, 80.0f);
    for (float& r : save->ent_rival) r = std::clamp(r + rnd.Range(-0.3f, 0.5f), 5.0f, 85.0f);

    // The size is tested first, since mods may be too short for this index.
    const bool chaos = save->mods.size() > size_t(Mod::Market_chaos) && save->mods[Mod::Market_chaos];
    for (int t = 0; t < slave_price.Rows(); ++t)
        for (int l = 0; l < slave_price.Cols(); ++l) {
            int32_t& price = slave_price(t, l);
            price = Sat_add(price, rnd.Range(-3, 3));
            if (chaos) price = Sat_add(price, rnd.Range(-6, 6));
            const float base = float(slave_price_base(t, l));
            // Holds the price within a factor of 1.7 of its base: a base of 170 allows about 100
            // to 289.
            const float hi = base * 1.7f, lo = base / 1.7f;
            if (float(price) > hi) price = To_int(hi);
            else if (float(price) < lo) price = To_int(lo);
        }

    float& progress = save->progress;
    if (save->target == Goal::Liberator) {
        progress += rnd.Range(d * -0.5f, 0.3f);
        progress += Frm::Tech_factor(Tech::Policy);
        // Tested after the two changes above. The extra draw can only take away, so the last
        // stretch is slower: up to 0.25 * d past 75, up to 0.1 * d past 50.
        if (progress > 75) progress += rnd.Range(d * -0.25f, 0.0f);
        else if (progress > 50) progress += rnd.Range(d * -0.1f, 0.0f);
        for (bool freed : save->slave_free)
            if (freed) progress += 0.05f / d;
    } else if (save->target == Goal::Tyrant) {
        // Here progress counts against the player: Exam_rezult ends a tyrant's run as lost at 100,
        // so the policy research is subtracted.
        progress += rnd.Range(-0.3f, d * 0.5f);
        progress -= Frm::Tech_factor(Tech::Policy);
    }
    if (progress < 0) progress = 0;

    for (size_t l = 0; l < save->employ_price.size(); ++l) {
        float& pay = save->employ_price[l];
        pay += rnd.Range(-0.3f, d * 0.3f);
        const float base = employ_price_base[l];
        if (pay < base / 1.7f) pay = base / 1.7f;
        else if (pay > base * 1.7f) pay = base * 1.7f;
    }
}

void Data::Manag() {
    if (save->biz_manag)
        for (size_t i = 0; i < save->build_lvl.size(); ++i) {
            const int b = int(i);
            if (Frm::Slave_all_to_biz(b) >= Frm::Max_slave_to_biz(b)) continue;
            int32_t free = Frm::Max_slave_to_biz(b) - Frm::Slave_all_to_biz(b);
            const int t = build_char(b, 0);
            // Fills from the lowest level up: 10 free posts with 4, 3 and 9 idle take 4, 3 and 3.
            // Once free is 0, later passes add 0.
            for (int l = 0; l < level_count; ++l) {
                const int32_t idle = Frm::Idle_slave(t, l);
                if (idle < 1) continue;
                const int32_t d = std::min(free, idle);
                slave_to_build(b, l) += d;
                free -= d;
            }
        }
    if (save->ent_manag)
        for (size_t i = 0; i < save->ent_lvl.size(); ++i) {
            const int e = int(i);
            if (Frm::Employ_all_to_ent(e) >= Frm::Max_employ_to_ent(e)) continue;
            int32_t free = Frm::Max_employ_to_ent(e) - Frm::Employ_all_to_ent(e);
            // Idle employees are one pool per level for all enterprises, so lower-numbered
            // enterprises are served first.
            for (size_t j = 0; j < save->employ.size(); ++j) {
                const int l = int(j);
                const int32_t idle = Frm::Idle_employ(l);
                if (idle < 1) continue;
                const int32_t d = std::min(free, idle);
                employ_to_ent(e, l) += d;
                free -= d;
            }
        }
}

void Data::Fix_biz() {
    for (int t = 0; t < slave_quan.Rows(); ++t)
        for (int l = 0; l < level_count; ++l) {
            if (Frm::Idle_slave(t, l) >= 0) continue;
            int32_t deficit = -Frm::Idle_slave(t, l);
            for (int j = 0; j < slave_to_build.Rows() && deficit >= 1; ++j) {
                if (build_char(j, 0) != t) continue;
                const int32_t placed = slave_to_build(j, l);
                if (placed < 1) continue;
                const int32_t m = std::min(placed, deficit);
                // These leave whether or not a replacement is found; posts that cannot be refilled
                // stay empty.
                slave_to_build(j, l) -= m;
                int32_t c = m;
                // Refill the freed posts, preferring slaves one level higher.
                if (l <= 1 && Frm::Idle_slave(t, l + 1) >= 1) {
                    // If 3 leave and 2 are idle one level up, those 2 step in and c = 1 post goes
                    // on to the loop below.
                    const int32_t d = std::min(m, Frm::Idle_slave(t, l + 1));
                    slave_to_build(j, l + 1) += d;
                    c = m - d;
                }
                for (int l2 = 0; l2 < level_count && c >= 1; ++l2) {
                    const int32_t idle = Frm::Idle_slave(t, l2);
                    if (idle < 1) continue;
                    const int32_t d = std::min(c, idle);
                    slave_to_build(j, l2) += d;
                    c -= d;
                }
                deficit -= m;
            }
        }
}
