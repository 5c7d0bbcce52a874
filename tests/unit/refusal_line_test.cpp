// A refused tap says why: the error sound and one line over the panels,
// cleared by the next action or after a few seconds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "formulas/frm.h"
#include "panels/ent_pan.h"
#include "panels/slave_pan.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "panels/trade_pan.h"
#include "shell/refusal_line.h"
#include "support/scene_test.h"
#include "text/names.h"
#include "text/txt.h"

namespace {

constexpr const char* line_path = "Panels/Refusal/line";

class Refusals : public Scene_test {
public:
    void SetUp() override {
        Reset_new_game();
        h.Load("Game");
        d = Data::S;
        ASSERT_NE(d, nullptr);
        d->m_save->learn_done = true;   // no guidance windows opening meanwhile
        h.engine->Frame(0);
    }
    void TearDown() override { Reset_new_game(); }
    Save& S() { return *d->save; }
    size_t Sounds(const std::string& prefix) {
        size_t n = 0;
        for (auto& c : h.audio.played) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    Ent_var& Ent_row(int e) {
        Ent_pan::S->Open_pan();
        std::vector<Ent_var*> rows;
        for (const auto& ch : Ent_pan::S->area_obj->Children())
            if (ch->Active_self())
                if (Ent_var* v = ch->Get_in_children<Ent_var>()) rows.push_back(v);
        return *rows.at(size_t(e));
    }
    Data* d = nullptr;
};

}  // namespace

TEST_F(Refusals, each_refusal_says_why_in_its_own_line) {
    struct Case {
        const char* what;
        std::function<void(Refusals&)> refuse;
        const char* line;   // in English
    };
    const std::vector<Case> cases = {
        {"barracks without the money", [](Refusals& t) { t.S().money = Frm::Barr_price(0) - 1; Slave_pan::S->Buy_barr(); },
         "Not enough money"},
        {"guards without the money",
         [](Refusals& t) {
             t.d->slave_quan(Slave::Workers, 0) = 500;   // so a step of guards costs something
             t.S().money = Frm::Secur_price(0) - 1;
             Slave_pan::S->Change_secur(true);
         },
         "Not enough money"},
        {"food below 0", [](Refusals& t) { t.S().food_lvl[0] = 0; Slave_pan::S->Change_food(-1); },
         "Already at the lowest level"},
        {"a lot without the money",
         [](Refusals& t) {
             t.S().money = 0;
             Trade_pan::S->Offer_slave_0(0);
         },
         "Not enough money"},
        {"a lot over the cap",
         [](Refusals& t) {
             t.S().money = 2000000000;
             t.d->slave_quan(Slave::Workers, 0) = Frm::Max_slave(Slave::Workers);
             Trade_pan::S->Offer_slave_0(0);
         },
         "No room in the barracks"},
        {"a released type",
         [](Refusals& t) {
             t.S().money = 2000000000;
             t.S().slave_free[Slave::Gladiators] = true;
             Trade_pan::S->Offer_slave_1(0);
         },
         "This type was released"},
        {"selling more than owned",
         [](Refusals& t) {
             t.d->slave_quan(Slave::Pleasure, 2) = 0;
             Trade_pan::S->Change_buy_sell(false);
             Trade_pan::S->Offer_slave_2(2);
         },
         "Not enough slaves to sell"},
        {"placing with nobody idle",
         [](Refusals& t) {
             t.S().employ[0] = 0;
             t.S().ent_lvl[0] = 1;
             t.Ent_row(0).Employ_plus(0);
         },
         "Nobody idle"},
        {"placing into no places",
         [](Refusals& t) {
             t.S().employ[0] = 100;
             t.S().ent_lvl[1] = 0;   // not built: no places
             t.Ent_row(1).Employ_plus(0);
         },
         "No free places"},
        {"removing from an empty level",
         [](Refusals& t) {
             t.d->employ_to_ent(2, 1) = 0;
             t.Ent_row(2).Employ_minus(1);
         },
         "Nobody placed here"},
        {"an enterprise level without the money",
         [](Refusals& t) {
             t.S().money = Frm::Ent_update_price(3) - 1;
             t.Ent_row(3).Buy_update();
         },
         "Not enough money"},
        {"research without the money",
         [](Refusals& t) {
             t.S().money = Frm::Tech_up_price() - 1;
             Tech_pan::S->Open_pan();
             Tech_pan::S->tech_var_list[0]->Buy_Update();
         },
         "Not enough money"},
        {"a bribe without the money",
         [](Refusals& t) {
             t.S().money = Frm::Progress_pay_price() - 1;
             Summ_pan::S->Pay_progres();
         },
         "Not enough money"},
        {"the tyrant's bribe at zero",
         [](Refusals& t) {
             t.S().money = 2000000000;
             t.S().progress = 0;
             Summ_pan::S->Pay_progres();
         },
         "The progress is already at zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_FALSE(Shown(line_path));
        h.audio.played.clear();
        c.refuse(*this);
        EXPECT_EQ(Sounds("error"), 1u);
        ASSERT_TRUE(Shown(line_path));
        EXPECT_EQ(Text(std::string(line_path) + "/text"), c.line);
    }
}

TEST_F(Refusals, every_refusal_has_a_line_in_every_language) {
    for (int why = int(Refusal::money); why <= int(Refusal::progress_zero); ++why)
        EXPECT_FALSE(Txt::own[size_t(Own_text::refusal_first + why)].Str().empty()) << why;
}

TEST_F(Refusals, the_next_action_or_a_few_seconds_clear_the_line) {
    S().money = 0;
    Slave_pan::S->Open_pan();
    Slave_pan::S->Buy_barr();
    ASSERT_TRUE(Shown(line_path));
    Slave_pan::S->Change_food(1);   // another action: the line spoke of the last one
    EXPECT_FALSE(Shown(line_path));

    Slave_pan::S->Buy_barr();
    ASSERT_TRUE(Shown(line_path));
    h.engine->Frame(Refusal_line::shown_seconds - 0.5);
    EXPECT_TRUE(Shown(line_path)) << "still there before its time";
    // A second refusal restarts the time: the first one's timer leaves it alone.
    Slave_pan::S->Buy_barr();
    h.engine->Frame(0.75);
    EXPECT_TRUE(Shown(line_path));
    h.engine->Frame(Refusal_line::shown_seconds);
    EXPECT_FALSE(Shown(line_path));
}

TEST_F(Refusals, an_add_on_without_the_diamonds_says_so_in_the_setup) {
    Menu_ready();
    Data::S->m_save->prem_val = 0;
    Tap("Canvas/Menu/New_game");
    if (Shown("Windows/Dialog_win")) Tap("Windows/Dialog_win/panel/yes");   // over the run stored
    ASSERT_TRUE(Shown("Panels/Start_pan"));
    Tap("Panels/Start_pan/panel/body/Mods");
    engine::Object& list = At("Panels/Start_pan/Mods_pan/panel/body/list");
    for (const auto& row : list.Children())
        if (row->Active_self()) {
            row->button()->Click();
            break;
        }
    ASSERT_TRUE(Shown(line_path));
    EXPECT_EQ(Text(std::string(line_path) + "/text"), "Not enough diamonds");
}
