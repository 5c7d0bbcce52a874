#pragma once
// The game's text tables: its words and captions, the titles and infos of
// each kind of thing on the estate, the hints (none yet) and the game's own
// notices and later captions. English is always built first; one other
// language then overwrites exactly the entries English fills. Readers take
// entries and lengths straight from the tables.

#include <string>
#include <string_view>
#include <array>
#include <initializer_list>
#include <vector>

#include "text/counts.h"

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

// How long each table is and how many of its leading entries every language
// fills; a language's texts are checked against these at compile time.
struct Table_size {
    int allocated;
    int filled;
};
namespace table_size {
inline constexpr Table_size wrd{45, 41};
inline constexpr Table_size loc_plus{70, 62};
inline constexpr Table_size base_loc{40, 24};   // 20 to 23 are the empty text
inline constexpr Table_size orvanta_game_info{9, 9};
inline constexpr Table_size slave_title{slave_type_count, slave_type_count};
inline constexpr Table_size build_title{build_count, build_count};
inline constexpr Table_size enterprise_title{enterprise_count, enterprise_count};
inline constexpr Table_size tech_title{tech_count, tech_count};
inline constexpr Table_size tech_info{tech_count, tech_count};
inline constexpr Table_size diff_title{difficulty_count, difficulty_count};
inline constexpr Table_size mod_title{mod_count, mod_count};
inline constexpr Table_size mod_info{mod_count, mod_count};
inline constexpr Table_size clue{1, 0};   // no language has hints
inline constexpr Table_size wiki_title{wiki_count, wiki_count};
inline constexpr Table_size wiki_info{wiki_count, wiki_count};
inline constexpr Table_size icon_title{icon_count, icon_count};
inline constexpr Table_size icon_info{icon_count, icon_count};
inline constexpr Table_size own{80, 80};   // the game's own notices and captions
}  // namespace table_size

template <Table_size size>
using Texts = std::array<const char*, size_t(size.filled)>;

// Everything one language writes: the filled entries of every table, in
// table and index order. An entry left out stays null and fails the
// language's Complete() check at compile time.
struct Language_texts {
    Texts<table_size::wrd> wrd;
    Texts<table_size::loc_plus> loc_plus;
    Texts<table_size::base_loc> base_loc;
    Texts<table_size::orvanta_game_info> orvanta_game_info;
    Texts<table_size::slave_title> slave_title;
    Texts<table_size::build_title> build_title;
    Texts<table_size::enterprise_title> enterprise_title;
    Texts<table_size::tech_title> tech_title;
    Texts<table_size::tech_info> tech_info;
    Texts<table_size::diff_title> diff_title;
    Texts<table_size::mod_title> mod_title;
    Texts<table_size::mod_info> mod_info;
    Texts<table_size::wiki_title> wiki_title;
    Texts<table_size::wiki_info> wiki_info;
    Texts<table_size::icon_title> icon_title;
    Texts<table_size::icon_info> icon_info;
    Texts<table_size::own> own;
};

// True when no entry was left out.
constexpr bool Complete(const Language_texts& t) {
    auto full = [](const auto& a) {
        for (const char* s : a)
            if (!s) return false;
        return true;
    };
    return full(t.wrd) && full(t.loc_plus) && full(t.base_loc) && full(t.orvanta_game_info) &&
           full(t.slave_title) && full(t.build_title) && full(t.enterprise_title) && full(t.tech_title) &&
           full(t.tech_info) && full(t.diff_title) && full(t.mod_title) && full(t.mod_info) &&
           full(t.wiki_title) && full(t.wiki_info) && full(t.icon_title) && full(t.icon_info) && full(t.own);
}

// Calls f(text) for every entry of a language, in table and index order.
template <class F>
void For_each_text(const Language_texts& t, F&& f) {
    auto all = [&](const auto& a) {
        for (const char* s : a) f(std::string_view(s));
    };
    all(t.wrd), all(t.loc_plus), all(t.base_loc), all(t.orvanta_game_info), all(t.slave_title);
    all(t.build_title), all(t.enterprise_title), all(t.tech_title), all(t.tech_info), all(t.diff_title);
    all(t.mod_title), all(t.mod_info), all(t.wiki_title), all(t.wiki_info), all(t.icon_title), all(t.icon_info);
    all(t.own);
}

// One language of the game: the code stored under "Land", the name the menu
// shows, the system languages (ISO 639) that pick it on first start, and its
// texts (null while a language has none of its own: it shows English).
struct Language {
    const char* code;
    const char* menu_name;
    std::array<const char*, 4> system_languages;   // unused places are null
    const Language_texts* texts;
};

inline constexpr int language_count = 16;

// Each language's texts, one file each (text/en.cpp, text/ru.cpp ...).
extern const Language_texts texts_en;
extern const Language_texts texts_es;
extern const Language_texts texts_po;
extern const Language_texts texts_it;
extern const Language_texts texts_jp;
extern const Language_texts texts_ko;
extern const Language_texts texts_ind;
extern const Language_texts texts_ru;
extern const Language_texts texts_ua;
extern const Language_texts texts_sb;
extern const Language_texts texts_fr;
extern const Language_texts texts_ro;
extern const Language_texts texts_sv;
extern const Language_texts texts_de;
extern const Language_texts texts_pol;
extern const Language_texts texts_tu;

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
    // The notices and the captions of the screens added since the first
    // tables; "{0}", "{1}" ... stand for what Fill_in puts there.
    static Txt_table own;

    // Settles the language (first start: from the system language, stored
    // under "Land") and rebuilds every table. Needs a running engine for the
    // store and the OS service.
    static void Ini_text();

    // The sixteen languages in the order the menu lists them.
    static const std::array<Language, language_count>& Languages();
    // The language stored under a code; null for a code no language has.
    static const Language* Find_language(std::string_view code);
    // The code first-start detection gives for an ISO 639 system language.
    static std::string Code_for_system_language(const std::string& iso639);

    // The text with "{0}", "{1}" ... replaced by the arguments in turn.
    static std::string Fill_in(std::string_view text, std::initializer_list<std::string_view> args);

private:
    // Writes one language's texts over the tables Ini_text allocated and
    // creates slave_title, diff_title and orvanta_game_info anew.
    static void Write(const Language_texts& t);
};
