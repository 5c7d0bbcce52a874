#pragma once
// The two stored records: the run (`Save`) and the player (`Save_main`).
// Plain data, fields in their stored order, each listed once more with its
// stored name in the record's `fields` (the JSON reader and writer walk it).

#include <cstdint>
#include <string>
#include <vector>

#include "core/fields.h"

struct Save {
    int32_t time = 0;
    int32_t money = 0;
    int32_t target = 0;
    int32_t prev_run = 0;
    int32_t prev_train_1 = 0;
    int32_t prev_train_2 = 0;
    int32_t terror = 0;
    int32_t diff_num = 0;
    int32_t time_minutes = 0;
    int32_t mount_for_bankrot = 0;
    float liber_global = 0;
    float tax = 0;
    float progress = 0;
    std::vector<int32_t> build_lvl;    // per business
    std::vector<int32_t> secur;        // per slave type
    std::vector<int32_t> barracs_lvl;  // per slave type
    std::vector<int32_t> train_lvl;    // per slave type
    std::vector<int32_t> food_lvl;     // per slave type
    std::vector<int32_t> employ;       // per employee level
    std::vector<int32_t> ent_lvl;      // per enterprise
    std::vector<int32_t> tech_lvl;     // per research item
    std::vector<float> employ_price;   // per employee level
    std::vector<float> ent_rival;      // per enterprise
    std::vector<float> biz_rival;      // per business
    std::vector<bool> mods;            // per add-on
    std::vector<bool> slave_free;      // per slave type
    bool rez_done = false;
    bool biz_manag = false;
    bool ent_manag = false;
    std::string last_time;             // ISO 8601 local time with its UTC offset

    static constexpr std::tuple fields{
        Field{"time", &Save::time},
        Field{"money", &Save::money},
        Field{"target", &Save::target},
        Field{"prev_run", &Save::prev_run},
        Field{"prev_train_1", &Save::prev_train_1},
        Field{"prev_train_2", &Save::prev_train_2},
        Field{"terror", &Save::terror},
        Field{"diff_num", &Save::diff_num},
        Field{"time_minutes", &Save::time_minutes},
        Field{"mount_for_bankrot", &Save::mount_for_bankrot},
        Field{"liber_global", &Save::liber_global},
        Field{"tax", &Save::tax},
        Field{"progress", &Save::progress},
        Field{"build_lvl", &Save::build_lvl},
        Field{"secur", &Save::secur},
        Field{"barracs_lvl", &Save::barracs_lvl},
        Field{"train_lvl", &Save::train_lvl},
        Field{"food_lvl", &Save::food_lvl},
        Field{"employ", &Save::employ},
        Field{"ent_lvl", &Save::ent_lvl},
        Field{"tech_lvl", &Save::tech_lvl},
        Field{"employ_price", &Save::employ_price},
        Field{"ent_rival", &Save::ent_rival},
        Field{"biz_rival", &Save::biz_rival},
        Field{"mods", &Save::mods},
        Field{"slave_free", &Save::slave_free},
        Field{"rez_done", &Save::rez_done},
        Field{"biz_manag", &Save::biz_manag},
        Field{"ent_manag", &Save::ent_manag},
        Field{"last_time", &Save::last_time},
    };
};

struct Save_main {
    int32_t game_time = 0;
    int32_t prem_val = 0;
    int32_t review_status = 0;
    int32_t share_status = 0;
    int32_t inst_status = 0;
    int32_t ads_target_num = 0;
    int32_t ads_num = 0;
    bool start_mess_done = false;
    bool learn_done = false;
    std::vector<bool> mods_open;       // per add-on

    static constexpr std::tuple fields{
        Field{"game_time", &Save_main::game_time},
        Field{"prem_val", &Save_main::prem_val},
        Field{"review_status", &Save_main::review_status},
        Field{"share_status", &Save_main::share_status},
        Field{"inst_status", &Save_main::inst_status},
        Field{"ads_target_num", &Save_main::ads_target_num},
        Field{"ads_num", &Save_main::ads_num},
        Field{"start_mess_done", &Save_main::start_mess_done},
        Field{"learn_done", &Save_main::learn_done},
        Field{"mods_open", &Save_main::mods_open},
    };
};

static_assert(Fields_complete<Save>(Save::fields), "every member of Save is in Save::fields");
static_assert(Fields_complete<Save_main>(Save_main::fields), "every member of Save_main is in Save_main::fields");
