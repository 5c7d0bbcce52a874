#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"
#include "text/txt.h"

namespace {

struct Table_ref {
    const char* name;
    Txt_table* table;
    Table_size size;
};

// All seventeen tables in declaration order.
std::vector<Table_ref> Tables() {
    namespace ts = table_size;
    return {
        {"wrd", &Txt::wrd, ts::wrd},
        {"loc_plus", &Txt::loc_plus, ts::loc_plus},
        {"base_loc", &Txt::base_loc, ts::base_loc},
        {"orvanta_game_info", &Txt::orvanta_game_info, ts::orvanta_game_info},
        {"slave_title", &Txt::slave_title, ts::slave_title},
        {"build_title", &Txt::build_title, ts::build_title},
        {"enterprise_title", &Txt::enterprise_title, ts::enterprise_title},
        {"tech_title", &Txt::tech_title, ts::tech_title},
        {"tech_info", &Txt::tech_info, ts::tech_info},
        {"diff_title", &Txt::diff_title, ts::diff_title},
        {"mod_title", &Txt::mod_title, ts::mod_title},
        {"mod_info", &Txt::mod_info, ts::mod_info},
        {"clue", &Txt::clue, ts::clue},
        {"wiki_title", &Txt::wiki_title, ts::wiki_title},
        {"wiki_info", &Txt::wiki_info, ts::wiki_info},
        {"icon_title", &Txt::icon_title, ts::icon_title},
        {"icon_info", &Txt::icon_info, ts::icon_info},
        {"own", &Txt::own, ts::own},
    };
}

using Snapshot = std::vector<std::vector<std::optional<std::string>>>;

Snapshot Take_snapshot() {
    Snapshot s;
    for (const Table_ref& t : Tables()) {
        auto& rows = s.emplace_back();
        for (const Txt_entry& e : *t.table)
            rows.push_back(e.Absent() ? std::nullopt : std::optional<std::string>(e.Str()));
    }
    return s;
}

class Text_build : public ::testing::Test {
protected:
    // Runs a build as a first start on a device set to `language`.
    std::string First_start(const std::string& language) {
        prefs.Delete("Land");
        os.language = language;
        Txt::Ini_text();
        return prefs.Get_string("Land");
    }
    Snapshot Build_with_land(const std::string& land) {
        prefs.Set_string("Land", land);
        Txt::Ini_text();
        return Take_snapshot();
    }

    Memory_prefs prefs;
    Fixed_os os;
    engine::Engine engine{engine::Services{&prefs, nullptr, nullptr, nullptr, nullptr, &os, nullptr}};
};

TEST_F(Text_build, first_start_maps_the_system_language_to_a_stored_code) {
    struct Case {
        const char* language;
        const char* code;
    };
    for (Case c : {Case{"ru", "ru"}, {"be", "ru"}, {"ja", "jp"}, {"es", "es"}, {"de", "de"},
                   {"fr", "fr"}, {"ko", "ko"}, {"uk", "ua"}, {"it", "it"}, {"id", "ind"},
                   {"in", "ind"}, {"pt", "po"}, {"tr", "tu"}, {"ro", "ro"}, {"sh", "sb"},
                   {"sr", "sb"}, {"hr", "sb"}, {"bs", "sb"}, {"sv", "sv"}, {"en", "en"},
                   // Polish is only chosen in the menu; Chinese has no texts.
                   {"pl", "en"}, {"zh", "en"}, {"ch", "en"}, {"", "en"}, {"RU", "en"},
                   {"ru-RU", "en"}}) {
        EXPECT_EQ(First_start(c.language), c.code) << "system language '" << c.language << "'";
        EXPECT_EQ(Txt::Code_for_system_language(c.language), c.code);
    }
}

TEST(Languages, registry_has_sixteen_distinct_codes_and_disjoint_system_languages) {
    std::vector<std::string> codes, systems;
    for (const Language& l : Txt::Languages()) {
        codes.emplace_back(l.code);
        EXPECT_FALSE(std::string(l.menu_name).empty()) << l.code;
        for (const char* s : l.system_languages)
            if (s) systems.emplace_back(s);
    }
    const std::vector<std::string> menu_order{"ru", "en", "es", "fr", "de", "ind", "po", "it",
                                              "tu", "ua", "jp", "ko", "pol", "ro", "sb", "sv"};
    EXPECT_EQ(codes, menu_order);
    // A system language picking two codes would make the detection depend on the list's order.
    std::sort(systems.begin(), systems.end());
    EXPECT_EQ(std::adjacent_find(systems.begin(), systems.end()), systems.end());
    EXPECT_EQ(Txt::Find_language("en")->texts, &texts_en);
    EXPECT_EQ(Txt::Find_language("ch"), nullptr);
}

TEST_F(Text_build, a_stored_language_is_never_changed_by_a_build) {
    os.language = "ru";
    for (const std::string land : {"pol", "en", "ch", "xx", "../../prefs", ""}) {
        prefs.Set_string("Land", land);
        Txt::Ini_text();
        EXPECT_EQ(prefs.Get_string("Land"), land);
    }
    // A key of the wrong kind still counts as a choice made.
    prefs.Set_int("Land", 3);
    Txt::Ini_text();
    EXPECT_EQ(prefs.Get_int("Land", -1), 3);
}

// What a table holds after a build from one language's texts, read back
// through the same walk the tests use.
Snapshot Expected_from(const Language_texts& t) {
    Snapshot s;
    auto put = [&](Table_size size, const auto& texts) {
        auto& rows = s.emplace_back(size_t(size.allocated));
        for (size_t i = 0; i < texts.size(); ++i) rows[i] = std::string(texts[i]);
    };
    namespace ts = table_size;
    put(ts::wrd, t.wrd);
    put(ts::loc_plus, t.loc_plus);
    put(ts::base_loc, t.base_loc);
    put(ts::orvanta_game_info, t.orvanta_game_info);
    put(ts::slave_title, t.slave_title);
    put(ts::build_title, t.build_title);
    put(ts::enterprise_title, t.enterprise_title);
    put(ts::tech_title, t.tech_title);
    put(ts::tech_info, t.tech_info);
    put(ts::diff_title, t.diff_title);
    put(ts::mod_title, t.mod_title);
    put(ts::mod_info, t.mod_info);
    put(ts::clue, std::array<const char*, 0>{});
    put(ts::wiki_title, t.wiki_title);
    put(ts::wiki_info, t.wiki_info);
    put(ts::icon_title, t.icon_title);
    put(ts::icon_info, t.icon_info);
    put(ts::own, t.own);
    return s;
}

// Each stored code gives its own language's texts (English while it has
// none); any other code, whatever it holds, gives English and reaches
// nothing past the tables.
TEST_F(Text_build, every_code_gives_its_own_texts_and_anything_else_english) {
    const Snapshot english = Build_with_land("en");
    EXPECT_EQ(english, Expected_from(texts_en));
    for (const Language& l : Txt::Languages()) {
        const Snapshot want = l.texts ? Expected_from(*l.texts) : english;
        EXPECT_EQ(Build_with_land(l.code), want) << "Land '" << l.code << "'";
        EXPECT_EQ(prefs.Get_string("Land"), l.code);
    }
    for (const std::string& code : std::vector<std::string>{"ch", "", "EN", "ru ", "%s%n", "9999", "../../../etc/passwd",
                                   std::string(4096, 'x'), std::string("ru\0x", 4)}) {
        EXPECT_EQ(Build_with_land(code), english) << "Land '" << code << "'";
        EXPECT_EQ(prefs.Get_string("Land"), code);
    }
    prefs.Set_int("Land", 1);
    Txt::Ini_text();
    EXPECT_EQ(Take_snapshot(), english);
}

// Every language fills exactly the entries English fills (the filled part
// of every table in table_size), none of them absent, and nothing past the filled part of a table.
TEST_F(Text_build, every_language_fills_the_same_entries) {
    for (const Language& l : Txt::Languages()) {
        Build_with_land(l.code);
        size_t filled = 0;
        for (const Table_ref& t : Tables()) {
            ASSERT_EQ(t.table->size(), size_t(t.size.allocated)) << l.code << " " << t.name;
            for (size_t i = 0; i < t.table->size(); ++i) {
                const Txt_entry& e = (*t.table)[i];
                if (i >= size_t(t.size.filled)) {
                    EXPECT_TRUE(e.Absent()) << l.code << " " << t.name << "[" << i << "]";
                    EXPECT_EQ(e.Str(), "");
                    continue;
                }
                ++filled;
                const bool blank = t.table == &Txt::base_loc && i >= 20;
                EXPECT_FALSE(e.Absent()) << l.code << " " << t.name << "[" << i << "]";
                EXPECT_EQ(e.View().empty(), blank) << l.code << " " << t.name << "[" << i << "]";
            }
        }
        EXPECT_EQ(filled, 261u + size_t(table_size::own.filled)) << l.code;

        // The counts of the game are these lengths.
        EXPECT_EQ(Txt::slave_title.size(), size_t(slave_type_count));
        EXPECT_EQ(Txt::build_title.size(), size_t(build_count));
        EXPECT_EQ(Txt::enterprise_title.size(), size_t(enterprise_count));
        EXPECT_EQ(Txt::tech_title.size(), size_t(tech_count));
        EXPECT_EQ(Txt::mod_title.size(), size_t(mod_count));
        EXPECT_EQ(Txt::wiki_title.size(), size_t(wiki_count));
        EXPECT_EQ(Txt::diff_title.size(), size_t(difficulty_count));
    }
}

// The screens append a figure to these texts, so each must end as a label
// does, in every language: with a colon, or a full stop for a unit.
TEST_F(Text_build, texts_that_take_a_figure_end_as_labels) {
    struct Entry {
        const Txt_table* table;
        int index;
    };
    std::vector<Entry> labels{{&Txt::wrd, 24}, {&Txt::wrd, 30}, {&Txt::wrd, 31}, {&Txt::wrd, 33},
                              {&Txt::wrd, 38}, {&Txt::wrd, 39}};
    for (int i : {22, 23, 24, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45, 46, 47, 48, 53, 54, 60, 61})
        labels.push_back({&Txt::loc_plus, i});
    for (const Language& l : Txt::Languages()) {
        Build_with_land(l.code);
        for (const Entry& e : labels) {
            std::string_view t = (*e.table)[size_t(e.index)].View();
            ASSERT_FALSE(t.empty());
            EXPECT_TRUE(t.ends_with(":") || t.ends_with("：")) << l.code << " entry " << e.index << ": " << t;
        }
        // The three idle-slave icons share one text.
        EXPECT_EQ(Txt::icon_info[16].View(), Txt::icon_info[17].View()) << l.code;
        EXPECT_EQ(Txt::icon_info[17].View(), Txt::icon_info[18].View()) << l.code;
    }
}

TEST_F(Text_build, a_rebuild_replaces_every_table) {
    First_start("en");
    const Snapshot fresh = Take_snapshot();

    Txt::wrd[5] = Txt_entry("stale");
    Txt::wrd[42] = Txt_entry("stale");
    Txt::loc_plus.resize(100, Txt_entry("stale"));
    Txt::base_loc[30] = Txt_entry("stale");
    Txt::clue[0] = Txt_entry("stale");
    Txt::slave_title.push_back(Txt_entry("stale"));
    Txt::diff_title.clear();
    Txt::orvanta_game_info[0] = Txt_entry("stale");
    Txt::icon_info.pop_back();

    Txt::Ini_text();
    EXPECT_EQ(Take_snapshot(), fresh);
}

}  // namespace

namespace {

// Entries a language may keep exactly as in English: the game's name, and
// words the language writes the same way.
struct Same_as_english {
    const char* code;   // "*" for every language
    const char* table;
    int index;
};
constexpr Same_as_english same_as_english[] = {
    {"*", "wrd", 0},            // "Chainhold.", the game's name
    {"*", "own", 7},            // the date pattern, "{0}.{1}.{2}"
    {"es", "build_title", 8},   // "Arena"
    {"po", "build_title", 8},
    {"it", "build_title", 8},
    {"es", "loc_plus", 57},     // "No"
    {"it", "loc_plus", 57},
    {"es", "base_loc", 3},      // "NO"
    {"it", "base_loc", 3},
    {"po", "loc_plus", 49},     // "Menu"
    {"it", "loc_plus", 49},
    {"ind", "loc_plus", 49},
    {"ind", "build_title", 8},
    {"ind", "icon_title", 22},  // "Level"
    {"fr", "loc_plus", 9},      // "Impossible"
    {"fr", "diff_title", 3},
    {"fr", "loc_plus", 49},     // "Menu"
    {"fr", "build_title", 0},   // "Plantation"
    {"fr", "build_title", 1},   // "Mine"
    {"fr", "build_title", 2},   // "Manufacture"
    {"sv", "loc_plus", 55},     // "/person."
    {"sv", "build_title", 8},   // "Arena"
    {"de", "build_title", 8},
    {"pol", "build_title", 8},
    {"tu", "build_title", 8},
    {"de", "build_title", 1},   // "Mine"
    {"pol", "loc_plus", 49},    // "Menu"
};

bool May_stay_english(const std::string& code, const std::string& table, int index) {
    for (const Same_as_english& s : same_as_english)
        if ((std::string(s.code) == "*" || code == s.code) && table == s.table && index == s.index) return true;
    return false;
}

std::vector<std::string> Placeholders(std::string_view t) {
    std::vector<std::string> out;
    for (size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i] == '{' && t[i + 1] >= '0' && t[i + 1] <= '9' && t[i + 2] == '}') out.emplace_back(t.substr(i, 3));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// What the code relies on in a translated entry: the same placeholders, the
// same trailing space, colon and line breaks as English; and no entry left
// in English unless it is listed above.
TEST_F(Text_build, translations_keep_what_the_code_appends_to) {
    const Snapshot english = Build_with_land("en");
    const std::vector<Table_ref> tables = Tables();
    for (const Language& l : Txt::Languages()) {
        if (!l.texts || l.texts == &texts_en) continue;
        const Snapshot own = Build_with_land(l.code);
        for (size_t t = 0; t < tables.size(); ++t) {
            for (size_t i = 0; i < english[t].size(); ++i) {
                if (!english[t][i]) continue;
                const std::string& en = *english[t][i];
                ASSERT_TRUE(own[t][i].has_value());
                const std::string& tr = *own[t][i];
                const std::string where = std::string(l.code) + " " + tables[t].name + "[" + std::to_string(i) + "]";
                if (en.empty()) {
                    EXPECT_EQ(tr, "") << where;
                    continue;
                }
                EXPECT_EQ(Placeholders(tr), Placeholders(en)) << where;
                EXPECT_EQ(tr.ends_with(' '), en.ends_with(' ')) << where;
                EXPECT_EQ(std::count(tr.begin(), tr.end(), '\n'), std::count(en.begin(), en.end(), '\n')) << where;
                if (en.ends_with(':')) {
                    EXPECT_TRUE(tr.ends_with(":") || tr.ends_with("：")) << where << ": " << tr;
                }
                if (en.starts_with('/')) {
                    EXPECT_TRUE(tr.starts_with('/')) << where << ": " << tr;
                }
                if (!May_stay_english(l.code, tables[t].name, int(i))) {
                    EXPECT_NE(tr, en) << where << " is still English";
                }
            }
        }
    }
}

// Switching through every language rebuilds every table: after each switch
// the tables hold exactly that language, nothing of the one before.
TEST_F(Text_build, switching_through_all_languages_leaves_nothing_behind) {
    const Snapshot english = Build_with_land("en");
    std::vector<const Language*> order;
    for (const Language& l : Txt::Languages()) order.push_back(&l);
    for (int round = 0; round < 2; ++round) {
        for (const Language* l : order) {
            const Snapshot want = Build_with_land(l->code);
            prefs.Set_string("Land", "en");
            Txt::Ini_text();
            prefs.Set_string("Land", l->code);
            Txt::Ini_text();
            EXPECT_EQ(Take_snapshot(), want) << l->code;
        }
        std::reverse(order.begin(), order.end());
    }
}

// A line may break at any plain space, so a space that binds a mark to its
// word must be a no-break one: French writes U+202F before : ; ! ? and inside
// « », and every language writes U+00A0 between a number and %.
TEST_F(Text_build, marks_are_bound_to_their_word_by_no_break_spaces) {
    const std::vector<Table_ref> tables = Tables();
    auto breakable_before_percent = [](std::string_view t) {
        for (size_t i = 1; i + 1 < t.size(); ++i)
            if (t[i] == ' ' && t[i + 1] == '%' && ((t[i - 1] >= '0' && t[i - 1] <= '9') || t[i - 1] == '}')) return true;
        return false;
    };
    for (const Language& l : Txt::Languages()) {
        if (!l.texts) continue;
        const Snapshot texts = Build_with_land(l.code);
        const bool french = std::string(l.code) == "fr";
        for (size_t t = 0; t < tables.size(); ++t) {
            for (size_t i = 0; i < texts[t].size(); ++i) {
                if (!texts[t][i]) continue;
                const std::string& s = *texts[t][i];
                const std::string where = std::string(l.code) + " " + tables[t].name + "[" + std::to_string(i) + "]: " + s;
                EXPECT_FALSE(breakable_before_percent(s)) << where;
                if (!french) continue;
                for (const char* plain : {" :", " ;", " !", " ?", "« ", " »"}) {
                    EXPECT_EQ(s.find(plain), std::string::npos) << "'" << plain << "' in " << where;
                }
            }
        }
    }
}
