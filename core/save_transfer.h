#pragma once
// A save carried to another device or folder: the player record, the run and
// its count grids as one line of text,
//
//   chainhold-save:<version>:<CRC-32 of the compressed bytes, 8 hex digits>:<base64>
//
// where the base64 holds the zlib-compressed JSON object {"Save_main": {...},
// "Save": {...}, "Slave_quan": [...], ...} (no run: only "Save_main").
// Reading checks everything before anything is written, so a refused text
// changes nothing.

#include <cstdint>
#include <map>
#include <string>

#include "engine/services.h"

struct Save_transfer {
    static constexpr int version = 1;
    static constexpr const char* file_name = "chainhold-save.txt";   // in the data folder

    // What a text carries: the store's rows for the records and grids.
    struct Content {
        std::map<std::string, engine::Prefs::Value> rows;
        bool has_run = false;
    };

    // The text of the records as `prefs` holds them now; false with the reason
    // when a stored record or grid cell is not one the game wrote.
    static bool Export(const engine::Prefs& prefs, std::string& text, std::string& why);
    // Checks a text whole: its form, checksum, version, every member present
    // and of its type, within the values the game can produce, finite, every
    // array of its table's length. False with the reason, `out` untouched.
    static bool Read(const std::string& text, Content& out, std::string& why);
    // Puts the content in place of the stored records and grids and commits;
    // false with the store's own message.
    static bool Apply(const Content& c, engine::Prefs& prefs);
};
