#pragma once
// An estate for the formula tests and benchmarks: the balance tables, empty
// grids and a new run's record at a chosen difficulty, with Frm pointed at
// them. No engine is needed. Fill the grids and the record, then ask Frm.
// Frm keeps pointers into the estate, so it is neither copied nor moved.

#include "core/data.h"
#include "core/records.h"
#include "core/save.h"
#include "formulas/frm.h"
#include "text/txt.h"

// A late run: every business and enterprise built and staffed to its places
// at every level, guards, food and training raised, research bought and both
// managers on. From a new run's empty grids and no one hired.
inline void Late_game(Data& d, Save& save) {
    for (int b = 0; b < build_count; ++b) {
        save.build_lvl[size_t(b)] = 6;
        for (int l = 0; l < level_count; ++l) {
            d.slave_to_build(b, l) += 500;
            d.slave_quan(d.build_char(b, 0), l) += 500;
        }
    }
    for (int e = 0; e < enterprise_count; ++e) {
        save.ent_lvl[size_t(e)] = 6;
        for (int l = 0; l < level_count; ++l) {
            d.employ_to_ent(e, l) += 400;
            save.employ[size_t(l)] += 400;
        }
    }
    for (int t = 0; t < slave_type_count; ++t) {
        d.slave_quan(t, 0) += 300;
        save.secur[size_t(t)] = 150;
        save.barracs_lvl[size_t(t)] = 8;
        save.food_lvl[size_t(t)] = 3;
        save.train_lvl[size_t(t)] = 2;
    }
    save.employ[0] += 50;
    for (int32_t& lvl : save.tech_lvl) lvl = 8;
    save.biz_manag = true;
    save.ent_manag = true;
}

struct Estate {
    Data d;
    Save save;
    Save_main m_save;

    explicit Estate(int diff = 1) {
        d.Ini_numbers();
        d.slave_quan = Grid(slave_type_count, level_count);
        d.slave_to_build = Grid(build_count, level_count);
        d.slave_price = d.slave_price_base;
        d.employ_to_ent = Grid(enterprise_count, level_count);

        save.time = 1;
        save.diff_num = diff;
        Size_new_run_arrays(save, d.employ_price_base);
        save.biz_rival.assign(build_count, 10);
        save.ent_rival.assign(enterprise_count, 20);
        save.mount_for_bankrot = 24;
        save.liber_global = 10;
        m_save.mods_open.assign(mod_count, false);
        Frm::Ini(&d, &save, &m_save);
    }
    ~Estate() { Frm::Ini(nullptr, nullptr, nullptr); }
    Estate(const Estate&) = delete;
    Estate& operator=(const Estate&) = delete;

    // Places n slaves of a level in a business and adds them to the owned ones.
    void Place(int build_num, int lvl, int32_t n) {
        d.slave_to_build(build_num, lvl) += n;
        d.slave_quan(d.build_char(build_num, 0), lvl) += n;
    }
    // Hires n employees of a level and places them in an enterprise.
    void Employ(int ent, int lvl, int32_t n) {
        d.employ_to_ent(ent, lvl) += n;
        save.employ[size_t(lvl)] += n;
    }

    void Late_game() { ::Late_game(d, save); }
};
