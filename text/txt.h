#pragma once
// The seventeen text tables. English is always built first; one other
// language then overwrites exactly the entries English fills. Readers take
// entries and lengths straight from the tables.

#include <string>
#include <string_view>
#include <vector>

// One entry of a table: absent (never filled by any language) or a text.
// An absent entry reads as "".
class Txt_entry {
public:
    Txt_entry() = default;
    Txt_entry(const char* s) : s_(s) {}
    bool Absent() const { return s_ == nullptr; }
    std::string_view View() const { return s_ ? std::string_view(s_) : std::string_view(); }
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); }
    friend std::string operator+(const Txt_entry& a, const std::string& b) { return a.Str() + b; }
    friend std::string operator+(const std::string& a, const Txt_entry& b) { return a + b.Str(); }
    friend std::string operator+(const Txt_entry& a, const char* b) { return a.Str() + b; }
    friend bool operator==(const Txt_entry& a, std::string_view b) { return !a.Absent() && a.View() == b; }

private:
    const char* s_ = nullptr;
};

using Txt_table = std::vector<Txt_entry>;

struct Txt {
    static Txt_table wrd;
    static Txt_table loc_plus;
    static Txt_table base_loc;
    static Txt_table orvanta_game_info;
    static Txt_table slave_title;
    static Txt_table build_title;
    static Txt_table enterprise_title;
    static Txt_table tech_title;
    static Txt_table tech_info;
    static Txt_table diff_title;
    static Txt_table mod_title;
    static Txt_table mod_info;
    static Txt_table clue;
    static Txt_table wiki_title;
    static Txt_table wiki_info;
    static Txt_table icon_title;
    static Txt_table icon_info;

    // Settles the language (first start: from the system language, stored
    // under "Land") and rebuilds every table. Needs a running engine for the
    // store and the OS service.
    static void Ini_text();

    // The code first-start detection gives for an ISO 639 system language.
    static std::string Code_for_system_language(const std::string& iso639);
    // The sixteen codes a table builder knows, "en" first.
    static const std::vector<std::string>& Known_codes();

    // English, the base of every build: writes every filled entry and creates
    // orvanta_game_info, slave_title and diff_title anew.
    static void Ini_en();
};

// Counts of the game, fixed by the title tables.
inline constexpr int slave_type_count = 3;
inline constexpr int build_count = 9;
inline constexpr int enterprise_count = 5;
inline constexpr int tech_count = 7;
inline constexpr int mod_count = 4;
inline constexpr int wiki_count = 12;
inline constexpr int level_count = 3;
