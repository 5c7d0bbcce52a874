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
    size_t size;     // entries allocated
    size_t filled;   // leading entries every language writes
};

// All seventeen tables in declaration order.
std::vector<Table_ref> Tables() {
    return {
        {"wrd", &Txt::wrd, 45, 41},
        {"loc_plus", &Txt::loc_plus, 70, 62},
        {"base_loc", &Txt::base_loc, 40, 24},
        {"orvanta_game_info", &Txt::orvanta_game_info, 9, 9},
        {"slave_title", &Txt::slave_title, 3, 3},
        {"build_title", &Txt::build_title, 9, 9},
        {"enterprise_title", &Txt::enterprise_title, 5, 5},
        {"tech_title", &Txt::tech_title, 7, 7},
        {"tech_info", &Txt::tech_info, 7, 7},
        {"diff_title", &Txt::diff_title, 4, 4},
        {"mod_title", &Txt::mod_title, 4, 4},
        {"mod_info", &Txt::mod_info, 4, 4},
        {"clue", &Txt::clue, 1, 0},
        {"wiki_title", &Txt::wiki_title, 12, 12},
        {"wiki_info", &Txt::wiki_info, 12, 12},
        {"icon_title", &Txt::icon_title, 29, 29},
        {"icon_info", &Txt::icon_info, 29, 29},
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

TEST_F(Text_build, known_codes_are_the_sixteen_in_order) {
    const std::vector<std::string> expected{"en", "ru", "es", "fr", "de", "ind", "po", "it",
                                            "tu", "ro", "jp", "ko", "ua", "pol", "sb", "sv"};
    EXPECT_EQ(Txt::Known_codes(), expected);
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

// Only English is written so far: every stored code, known or not, must give
// exactly the English tables, and nothing in the code may reach past them.
TEST_F(Text_build, every_code_gives_the_english_tables) {
    const Snapshot english = Build_with_land("en");
    std::vector<std::string> codes = Txt::Known_codes();
    codes.insert(codes.end(), {"ch", "", "EN", "ru ", "%s%n", "9999", "../../../etc/passwd",
                               std::string(4096, 'x'), std::string("ru\0x", 4)});
    for (const std::string& code : codes) {
        EXPECT_EQ(Build_with_land(code), english) << "Land '" << code << "'";
        EXPECT_EQ(prefs.Get_string("Land"), code);
    }
    prefs.Set_int("Land", 1);
    Txt::Ini_text();
    EXPECT_EQ(Take_snapshot(), english);
}

TEST_F(Text_build, tables_have_their_lengths_and_filled_entries) {
    First_start("pl");
    size_t filled = 0;
    for (const Table_ref& t : Tables()) {
        ASSERT_EQ(t.table->size(), t.size) << t.name;
        for (size_t i = 0; i < t.size; ++i) {
            const Txt_entry& e = (*t.table)[i];
            if (i >= t.filled) {
                EXPECT_TRUE(e.Absent()) << t.name << "[" << i << "]";
                EXPECT_EQ(e.Str(), "");
                continue;
            }
            ++filled;
            const bool blank = t.table == &Txt::base_loc && i >= 20;
            EXPECT_FALSE(e.Absent()) << t.name << "[" << i << "]";
            EXPECT_EQ(e.View().empty(), blank) << t.name << "[" << i << "]";
        }
    }
    EXPECT_EQ(filled, 261u);

    // The counts of the game are these lengths.
    EXPECT_EQ(Txt::slave_title.size(), size_t(slave_type_count));
    EXPECT_EQ(Txt::build_title.size(), size_t(build_count));
    EXPECT_EQ(Txt::enterprise_title.size(), size_t(enterprise_count));
    EXPECT_EQ(Txt::tech_title.size(), size_t(tech_count));
    EXPECT_EQ(Txt::mod_title.size(), size_t(mod_count));
    EXPECT_EQ(Txt::wiki_title.size(), size_t(wiki_count));
}

TEST_F(Text_build, english_texts_are_exact) {
    First_start("en");
    EXPECT_EQ(Txt::wrd[0], "Chainhold.");
    EXPECT_EQ(Txt::wrd[37], "Debts!");
    EXPECT_EQ(Txt::wrd[38],
              "You are in financial debt. Try to lower your costs or sell some of your slaves. If "
              "you don't pay your debts on time, you will be sold into slavery yourself. Months to "
              "bankruptcy:");
    EXPECT_EQ(Txt::wrd[40], "You were sold into slavery for debt.");
    EXPECT_EQ(Txt::loc_plus[0], "LEAVE A REVIEW");
    EXPECT_EQ(Txt::base_loc[6], "LEAVE A REVIEW");
    EXPECT_EQ(Txt::loc_plus[2], "New game");
    EXPECT_EQ(Txt::loc_plus[4], "New game");
    EXPECT_EQ(Txt::loc_plus[61], "Revenue:");
    EXPECT_EQ(Txt::base_loc[8], "WE'RE VERY SORRY!");
    EXPECT_EQ(Txt::base_loc[19], "You will receive a reward within a few minutes.");
    for (int i = 16; i <= 18; ++i)
        EXPECT_EQ(Txt::icon_info[i], "Unemployed slaves available for distribution.");
    EXPECT_EQ(Txt::slave_title[2], "For pleasure");
    EXPECT_EQ(Txt::build_title[8], "Arena");
    EXPECT_EQ(Txt::enterprise_title[4], "Jewelry store");
    EXPECT_EQ(Txt::tech_title[6], "Policy");
    EXPECT_EQ(Txt::diff_title[3], "Impossible");
    EXPECT_EQ(Txt::mod_title[1], "Obedient and submissive");
    EXPECT_EQ(Txt::wiki_title[11], "Time");
    EXPECT_EQ(Txt::icon_title[28], "Work efficiency");
    EXPECT_TRUE(Txt::wiki_info[8].View().starts_with(
        "In addition to slaves, you can use hired workers. Their "));
    EXPECT_TRUE(Txt::wiki_info[8].View().ends_with("."));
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
