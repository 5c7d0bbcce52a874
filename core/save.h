#pragma once
// The two stored records: the run (`Save`) and the player (`Save_main`).
// Plain data, fields in their stored order; nothing else lives here.

#include <cstdint>
#include <string>
#include <vector>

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
};
