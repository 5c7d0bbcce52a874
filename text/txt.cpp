// The language choice and the build of the tables.

#include "text/txt.h"

#include <cassert>

#include "engine/engine.h"

// Static and shared by everything that shows text. All start empty and get their contents from
// Ini_text.
Txt_table Txt::wrd;
Txt_table Txt::loc_plus;
Txt_table Txt::base_loc;
Txt_table Txt::orvanta_game_info;
Txt_table Txt::slave_title;
Txt_table Txt::build_title;
Txt_table Txt::enterprise_title;
Txt_table Txt::tech_title;
Txt_table Txt::tech_info;
Txt_table Txt::diff_title;
Txt_table Txt::mod_title;
Txt_table Txt::mod_info;
Txt_table Txt::clue;
Txt_table Txt::wiki_title;
Txt_table Txt::wiki_info;
Txt_table Txt::icon_title;
Txt_table Txt::icon_info;
Txt_table Txt::own;

namespace {

Txt_table Allocate(Table_size size) { return Txt_table(size_t(size.allocated)); }

// Writes the leading entries of a table allocated by Ini_text; the rest stay absent.
template <size_t N>
void Fill(Txt_table& table, const std::array<const char*, N>& texts) {
    // The loop below has no bound of its own, so each allocated size must be at least the array
    // length of the matching Language_texts member.
    assert(table.size() >= N && "table allocated smaller than its texts");
    for (size_t i = 0; i < N; ++i) table[i] = Txt_entry(texts[i]);
}

// Creates a table a language owns, exactly as long as its texts.
template <size_t N>
Txt_table Make(const std::array<const char*, N>& texts) {
    return Txt_table(texts.begin(), texts.end());
}

}  // namespace

const Language* Txt::Find_language(std::string_view code) {
    for (const Language& l : Languages())
        if (code == l.code) return &l;
    return nullptr;
}

std::string Txt::Code_for_system_language(const std::string& iso639) {
    // The first match in menu order wins. Unused slots are null and skipped: "hr" gives "sb",
    // while "pl" matches nothing and gives "en".
    for (const Language& l : Languages())
        for (const char* s : l.system_languages)
            if (s && iso639 == s) return l.code;
    return "en";
}

std::string Txt::Fill_in(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a single digit in braces is a placeholder. "{0}y. {1}m." with "3" and "4" becomes
        // "3y. 4m.".
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            size_t n = size_t(text[i + 1] - '0');
            // A number without an argument stays in the text as written. After a replacement, i +=
            // 2 and the loop's own step pass the three characters; the inserted argument is not
            // scanned again, so braces inside it are harmless.
            if (n < args.size()) {
                out += *(args.begin() + n);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void Txt::Write(const Language_texts& t) {
    Fill(wrd, t.wrd);
    Fill(loc_plus, t.loc_plus);
    Fill(base_loc, t.base_loc);
    Fill(build_title, t.build_title);
    Fill(enterprise_title, t.enterprise_title);
    Fill(tech_title, t.tech_title);
    Fill(tech_info, t.tech_info);
    Fill(mod_title, t.mod_title);
    Fill(mod_info, t.mod_info);
    Fill(wiki_title, t.wiki_title);
    Fill(wiki_info, t.wiki_info);
    Fill(icon_title, t.icon_title);
    Fill(icon_info, t.icon_info);
    Fill(own, t.own);
    // Replaced whole rather than overwritten, which is why Ini_text does not allocate these three.
    orvanta_game_info = Make(t.orvanta_game_info);
    slave_title = Make(t.slave_title);
    diff_title = Make(t.diff_title);
}

void Txt::Ini_text() {
    assert(engine::Engine::S && "the text tables are built inside a running engine");
    engine::Services& services = engine::Sv();

    // Written only when the key is missing, so a choice made earlier survives. It must come before
    // the lookup below, which reads the key back.
    if (!services.prefs->Has(language_key))
        services.prefs->Set_string(language_key, Code_for_system_language(services.os->System_language()));

    // Fresh tables drop all entries of the language used before, so a rebuild starts from absent
    // ones.
    wrd = Allocate(table_size::wrd);
    loc_plus = Allocate(table_size::loc_plus);
    base_loc = Allocate(table_size::base_loc);
    mod_title = Allocate(table_size::mod_title);
    mod_info = Allocate(table_size::mod_info);
    wiki_title = Allocate(table_size::wiki_title);
    wiki_info = Allocate(table_size::wiki_info);
    icon_title = Allocate(table_size::icon_title);
    icon_info = Allocate(table_size::icon_info);
    clue = Allocate(table_size::clue);
    build_title = Allocate(table_size::build_title);
    enterprise_title = Allocate(table_size::enterprise_title);
    tech_title = Allocate(table_size::tech_title);
    tech_info = Allocate(table_size::tech_info);
    own = Allocate(table_size::own);

    // English goes in first, as the base that stays if the chosen language has no texts.
    Write(texts_en);

    // The stored code is only ever compared with the known ones: anything else,
    // whatever it holds, leaves English in place.
    const Language* l = Find_language(services.prefs->Get_string(language_key));
    // Comparing the pointers avoids writing English a second time.
    if (l && l->texts && l->texts != &texts_en) Write(*l->texts);
}
