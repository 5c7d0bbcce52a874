// The language choice and the build of the tables.

#include "text/txt.h"

#include <cassert>

#include "engine/engine.h"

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

namespace {

// A language written over the English base. A code whose builder is still
// null keeps the English texts, like any code no builder knows.
struct Language {
    const char* code;
    void (*build)();
};

// Tested in this order after English has been written; "ru" comes first.
constexpr Language overlays[] = {
    {"ru", nullptr}, {"es", nullptr}, {"fr", nullptr}, {"de", nullptr}, {"ind", nullptr},
    {"po", nullptr}, {"it", nullptr}, {"tu", nullptr}, {"ro", nullptr}, {"jp", nullptr},
    {"ko", nullptr}, {"ua", nullptr}, {"pol", nullptr}, {"sb", nullptr}, {"sv", nullptr},
};

// System languages in the order they are tested on first start. Polish is
// missing on purpose: it is only ever chosen in the menu.
struct Detection {
    const char* iso639;
    const char* code;
};
constexpr Detection detections[] = {
    {"ru", "ru"}, {"be", "ru"},
    {"ja", "jp"},
    {"es", "es"},
    {"de", "de"},
    {"fr", "fr"},
    {"ko", "ko"},
    {"uk", "ua"},
    {"it", "it"},
    {"id", "ind"}, {"in", "ind"},   // "in" is the withdrawn code for Indonesian
    {"pt", "po"},
    {"tr", "tu"},
    {"ro", "ro"},
    {"sh", "sb"}, {"sr", "sb"}, {"hr", "sb"}, {"bs", "sb"},
    {"sv", "sv"},
};

}  // namespace

std::string Txt::Code_for_system_language(const std::string& iso639) {
    for (const Detection& d : detections)
        if (iso639 == d.iso639) return d.code;
    return "en";
}

const std::vector<std::string>& Txt::Known_codes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> c{"en"};
        for (const Language& l : overlays) c.emplace_back(l.code);
        return c;
    }();
    return codes;
}

void Txt::Ini_text() {
    assert(engine::Engine::S && "the text tables are built inside a running engine");
    engine::Services& services = engine::Engine::S->services;

    if (!services.prefs->Has("Land"))
        services.prefs->Set_string("Land", Code_for_system_language(services.os->System_language()));

    wrd = Txt_table(45);
    loc_plus = Txt_table(70);
    base_loc = Txt_table(40);
    mod_title = Txt_table(mod_count);
    mod_info = Txt_table(mod_count);
    wiki_title = Txt_table(wiki_count);
    wiki_info = Txt_table(wiki_count);
    icon_title = Txt_table(29);
    icon_info = Txt_table(29);
    clue = Txt_table(1);
    build_title = Txt_table(build_count);
    enterprise_title = Txt_table(enterprise_count);
    tech_title = Txt_table(tech_count);
    tech_info = Txt_table(tech_count);

    Ini_en();

    // The stored code is only ever compared with the known ones: anything else,
    // whatever it holds, leaves English in place.
    const std::string land = services.prefs->Get_string("Land");
    for (const Language& l : overlays) {
        if (land != l.code) continue;
        if (l.build) l.build();
        return;
    }
}
