#pragma once
// How many of each thing the game has, which the text tables are sized by,
// and the store key of the chosen language, which the labels read. The rest
// of the vocabulary (core/vocabulary.h) builds on these.

inline constexpr int slave_type_count = 3;
inline constexpr int level_count = 3;        // per slave type and per employee
inline constexpr int build_count = 9;        // businesses, worked by slaves
inline constexpr int enterprise_count = 5;   // worked by hired employees
inline constexpr int tech_count = 7;         // research items
inline constexpr int mod_count = 4;          // add-ons
inline constexpr int wiki_count = 12;        // help pages
inline constexpr int difficulty_count = 4;
inline constexpr int goal_count = 2;
inline constexpr int icon_count = 29;        // information windows of the icons

inline constexpr const char* language_key = "Land";
