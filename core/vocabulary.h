#pragma once
// The game's vocabulary, declared once: how many of each thing there are,
// the names of the indices, what a new run starts with, the store's keys and
// the figures' colour rules. Everything else counts and indexes through here.

#include <cstdint>

#include "engine/object.h"
#include "text/counts.h"

// ---- Counts ----
// In text/counts.h: the text tables are sized by them.

// ---- Indices ----
// Plain ints under a name, so they index arrays as they are.
struct Slave {
    enum : int { Workers, Gladiators, Pleasure };
};
struct Mod {
    enum : int { Market_chaos, Obedient, Rebels, Emperor };
};
struct Tech {
    enum : int { Monopoly, Advertisement, Food_supplies, Punishments, Reward_for_obedience, Advanced_technologies,
                 Policy };
};
struct Difficulty {
    enum : int { Easy, Medium, Hard, Impossible };
};
struct Goal {
    enum : int { Tyrant, Liberator };
};
// Help pages run 0 .. wiki_count - 1; any other number opens the contents.
inline constexpr int wiki_contents = -1;

// ---- A new run ----
struct New_run {
    static constexpr int32_t money = 15000;
    static constexpr int32_t emperor_money = 500000;   // the "Emperor" add-on's start
    static constexpr int32_t workers = 500;            // level-1 workers owned at the start
    static constexpr float liber_global = 10;          // times the difficulty factor
    static constexpr float tax = 0.45f;                // times the difficulty factor
    static constexpr float biz_rival_min = 3, biz_rival_max = 15;
    static constexpr float ent_rival_min = 15, ent_rival_max = 40;
    static constexpr int32_t months_to_bankruptcy = 24;
    static constexpr int32_t first_month = 1;
};

// ---- Panels: Summ_pan, Tech_pan ----
inline constexpr int32_t tech_max_lvl = 11;      // the highest level of a research item
inline constexpr float progress_top = 101;       // the bribe's clamp: one point past the goal's 100

// ---- Time and unrest ----
struct Clock {
    static constexpr int32_t minutes_per_month = 60;   // one real hour is one game month
    static constexpr int32_t most_minutes = 1440;      // an absence counts for at most 24 months
    static constexpr double check_seconds = 60;        // between two checks of the wall clock
    // From a tap to the commit of what it changed: taps that come meanwhile
    // land in the same commit, and a crash loses at most this much play.
    static constexpr double store_seconds = 0.75;
    static constexpr int64_t back_seconds = 60;        // a last visit later than now by more: the clock went back
};
struct History {
    static constexpr int32_t keep = 600;   // months of a run's history the store keeps
};
struct Unrest {
    static constexpr int32_t calm_months = 12;   // after a rebellion the guards held
};

// ---- A new player ----
struct New_player {
    static constexpr int32_t ads_target_num = 40;   // the first interval between adverts
};

// ---- Adverts, prompts and shortcuts ----
struct Ad_rules {
    static constexpr int32_t video_for_diam_priz = 10;   // diamonds for one watched advert
    static constexpr int32_t skip_minutes = 60;          // the one-month skip
};
// The prompts of the menu: when each is due (months played, more than) in
// state 0 and in state 1, and its reward in diamonds.
struct Prompt_rule {
    int32_t due_first, due_again, priz;
};
struct Prompts {
    static constexpr Prompt_rule share{50, 100, 30};
    static constexpr Prompt_rule inst{80, 160, 50};
    static constexpr Prompt_rule review{30, 60, 50};
    static constexpr int32_t done = 2;   // a status this high never asks again
};
struct Dev {
    static constexpr int32_t money = 100000;
    static constexpr int32_t slaves = 1000;
    static constexpr const char* screenshots_folder = "screenshots";
};

// ---- Store keys ----
struct Keys {
    static constexpr const char* save = "Save";
    static constexpr const char* save_main = "Save_main";
    static constexpr const char* cleared = "Cleared";   // the whole store was cleared on purpose: no backup fills it
    static constexpr const char* land = language_key;
    static constexpr const char* music_on = "Music_on";
    static constexpr const char* sound_on = "Sound_on";
    // The count grids: the prefix followed by level_count * row + level.
    static constexpr const char* slave_quan = "Slave_quan";
    static constexpr const char* slave_to_build = "Slave_to_build";
    static constexpr const char* slave_price = "Slave_price";
    static constexpr const char* employ_to_ent = "Employ_to_ent";
    // The settings panel: 0 K/M/B/T, 1 scientific; volumes 0 to 100.
    static constexpr const char* notation = "Notation";
    static constexpr const char* sound_volume = "Sound_volume";
    static constexpr const char* music_volume = "Music_volume";
};

// ---- The figures' colour rules: neutral, good, bad, warning ----
namespace colors {
inline constexpr engine::Color white{1, 1, 1, 1};
inline constexpr engine::Color green{0, 1, 0, 1};
inline constexpr engine::Color red{1, 0, 0, 1};
inline constexpr engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
}  // namespace colors

// ---- Panels: Slave_pan, Trade_pan ----
// What the Yes of a dialog does.
struct Dialog_type {
    enum : int { New_game, Release, Restore_backup, Import, Unlock_mod };
};
struct Market {
    static constexpr int32_t start_lot = 50;   // slaves per deal when the game scene opens
};
