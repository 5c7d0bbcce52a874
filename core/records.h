#pragma once
// The JSON form of the two records: one object, members in field order under
// the field names; floats as the shortest text that reads back to the same
// 32-bit float ("0.67499995").

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save.h"
#include "core/vocabulary.h"

using Record_json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                         std::int64_t, std::uint64_t, float>;

Record_json To_json(const Save& s);
Record_json To_json(const Save_main& m);
std::string Save_text(const Save& s);
std::string Save_text(const Save_main& m);

// A JSON object read only once it is known to be safe to build: nested at
// most 8 levels (a value thousands of levels deep exhausts the stack when
// built) with every number in its type's range. The records and the save
// transfer read through here.
enum class Json_fault { none, too_deep, out_of_range, syntax, not_object };
// `member`, when given, receives the top-level member a number out of range
// stands in ("" at the top level).
Json_fault Parse_object(const std::string& text, Record_json& j, std::string* member = nullptr);

// The values a run (and a player) can produce, one row a number member; an
// array's bounds hold for every element. The loader puts a stored value
// outside them back to `repair` with a notice, the import refuses it; true
// and false members take either value. Each bound and how it follows from the
// game's caps is in records.cpp.
struct Valid_range {
    const char* member;
    double lo, hi;
    double repair;   // NaN: the nearest end
};
std::span<const Valid_range> Valid_ranges_of_run();
std::span<const Valid_range> Valid_ranges_of_player();

// The four count grids as the store holds them: one integer key a cell,
// <key><row * level_count + level>. A cell is `lowest` .. 2^31-1 (a price
// is never below 1).
struct Grid_store {
    const char* key;
    int rows;
    int32_t lowest;
};
inline constexpr Grid_store grid_stores[] = {
    {Keys::slave_quan, slave_type_count, 0},
    {Keys::slave_to_build, build_count, 0},
    {Keys::slave_price, slave_type_count, 1},
    {Keys::employ_to_ent, enterprise_count, 0},
};
inline std::string Cell_key(const Grid_store& g, int cell) { return g.key + std::to_string(cell); }

// Gives every array of a run its table length with a new run's values:
// zeros, no add-ons, salaries at their base; rivals 0 until drawn.
void Size_new_run_arrays(Save& s, const std::vector<float>& employ_price_base);

// What reading a record found besides its values.
struct Read_notes {
    std::vector<std::string> missing;   // members the text lacks (an older record)
    // Values of the right type that the game cannot produce, each put back to
    // the nearest one it can, array tails past the table cut and members the
    // record does not have dropped, each as a short phrase.
    std::vector<std::string> repairs;
    // `last_time` is not a date; it is loaded as stored, for the clock, which
    // reads it and tells the player itself.
    bool last_time_unreadable = false;
};

// Reads a stored record over `into`, which holds the values of a new record:
// members present replace them, missing ones keep them, arrays are padded
// from `into` or cut to its lengths. Rival arrays are padded through
// `pad_rival(is_biz, index)`, since new values are random draws. Anything
// that is not valid JSON, nests deeper than any record does, holds a number
// beyond its type's range or a member of the wrong type leaves `into`
// untouched and returns false with the reason in `error`.
bool Read_record(const std::string& text, Save& into, std::string& error,
                 const std::function<float(bool is_biz, int index)>& pad_rival, Read_notes* notes = nullptr);
bool Read_record(const std::string& text, Save_main& into, std::string& error, Read_notes* notes = nullptr);
