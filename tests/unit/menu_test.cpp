// The main menu, the new-game setup and help in the real scenes, headless,
// pressed as a player would: taps on the laid-out buttons, the back key,
// the frames in which scene loads take effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/back_key.h"
#include "formulas/frm.h"
#include "shell/start_pan.h"
#include "shell/wiki_pan.h"
#include "support/scene_test.h"
#include "text/names.h"
#include "text/txt.h"

namespace {

// Drives the menu through its laid-out paths. The helpers that touch Data::S need a loaded scene
// first, which is why the tests start with Menu_ready, Store_run or a load of their own.
class Menu : public Scene_test {
protected:
    // The choices for the next run (Data::diff_num, Data::target, Data::mods) are static and
    // outlive a test, so each one starts from a reset. The test that starts a run untouched relies
    // on getting Easy, the Tyrant and no add-ons.
    void SetUp() override { Reset_new_game(); }

    // A stored run with a mark that a fresh run does not have.
    void Store_run(int32_t money) {
        // Leaves the "Game" scene loaded; the tests go back with Menu_ready before they look at
        // the menu.
        h.Load("Game");
        Data::S->save->money = money;
        Data::S->Save_data();
    }
    // Reads what was committed to the store, not the record in memory. It throws when no run is
    // stored, so call it only after Store_run.
    std::string Stored_run() { return std::get<std::string>(h.prefs.committed.at(Keys::save)); }
    void Give_diamonds(int32_t n) {
        // Sets the amount instead of adding to it, so the balances expected later can be counted
        // from n alone.
        Data::S->m_save->prem_val = n;
        Data::S->Save_data();
    }
    size_t Windows() { return Data::S->canvas_for_inst->Children().size(); }
    // A locked add-on asks before it spends: the tap, then Yes.
    void Unlock(engine::Object& row) {
        // Works only on a locked add-on with enough diamonds. An unlocked row switches at the tap
        // without asking, and one too dear opens no window, so there would be no Yes to press.
        row.button()->Click();
        Tap("Windows/Dialog_win/panel/yes");
    }

    const std::string setup = "Panels/Start_pan";
    const std::string body = "Panels/Start_pan/panel/body";
    const std::string mods = "Panels/Start_pan/Mods_pan";
};

// The add-on rows are copies under the list; the i-th active one.
engine::Object& Mod_row(engine::Object& list, int i) {
    // k counts active children only, since && skips the increment for a hidden one. With children
    // hidden, A, B and i = 1, A raises k from 0 to 1 and B matches. An index past the last active
    // row throws with its number, which fails the test with a readable message.
    int k = 0;
    for (auto& ch : list.Children())
        if (ch->Active_self() && k++ == i) return *ch;
    throw std::runtime_error("no add-on row " + std::to_string(i));
}

}  // namespace

TEST_F(Menu, first_start_shows_the_notice_once) {
    h.Load("Main");
    // The notice is looked for after a frame has run, both here and after the restart, so its
    // absence the second time means something.
    h.engine->Frame(0);
    ASSERT_TRUE(Shown("Windows/Info_win"));
    EXPECT_EQ(Text("Windows/Info_win/panel/title"), Txt::wrd[22].Str());
    EXPECT_EQ(Text("Windows/Info_win/panel/info"), Txt::wrd[23].Str());
    EXPECT_TRUE(engine::Press_back(*h.engine->Root())) << "the back key closes it";
    EXPECT_EQ(Windows(), 0u);
    // Stores the player record, which is what the restarted program reads to know that the notice
    // was already shown.
    Data::S->Save_data();

    h.Boot();   // the program starts again over the same store
    h.Load("Main");
    h.engine->Frame(0);
    EXPECT_EQ(Windows(), 0u) << "shown once per player record";
}

TEST_F(Menu, continue_is_dimmed_and_dead_without_a_run_bright_with_one) {
    Menu_ready();
    EXPECT_EQ(At("Canvas/Menu/Continue").image()->Col(), Data::S->col_deact);
    // Tap returns false on a button that does not react, so this checks the dead button as well as
    // its dimmed colour.
    EXPECT_FALSE(Tap("Canvas/Menu/Continue"));
    EXPECT_EQ(h.engine->Scene_name(), "Main");

    Store_run(4321);
    Menu_ready();
    EXPECT_EQ(At("Canvas/Menu/Continue").image()->Col(), engine::white);
    EXPECT_TRUE(Tap("Canvas/Menu/Continue"));
    // The scene change has already taken effect when Tap returns; no extra frame is needed before
    // reading the new scene.
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    EXPECT_EQ(Data::S->save->money, 4321);
}

TEST_F(Menu, new_game_without_a_run_opens_setup_at_once) {
    Menu_ready();
    EXPECT_FALSE(Shown(setup));
    EXPECT_TRUE(Tap("Canvas/Menu/New_game"));
    EXPECT_TRUE(Shown(setup));
    EXPECT_EQ(Windows(), 0u) << "no question without a run to lose";
}

TEST_F(Menu, new_game_over_a_run_asks_and_deletes_only_on_start) {
    Store_run(777);
    // The committed text is kept whole, so the later comparison would notice a change to any field
    // of the run, not just its removal.
    const std::string before = Stored_run();
    Menu_ready();

    // No: everything as it was.
    EXPECT_TRUE(Tap("Canvas/Menu/New_game"));
    ASSERT_TRUE(Shown("Windows/Dialog_win"));
    EXPECT_EQ(Text("Windows/Dialog_win/panel/title"), Txt::wrd[35].Str());
    EXPECT_EQ(Text("Windows/Dialog_win/panel/info"), Txt::wrd[36].Str());
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/no"));
    EXPECT_EQ(Windows(), 0u);
    EXPECT_FALSE(Shown(setup));
    EXPECT_TRUE(h.prefs.Has(Keys::save));

    // Yes, then closing the setup: the run stays and Continue still works.
    Tap("Canvas/Menu/New_game");
    EXPECT_TRUE(Tap("Windows/Dialog_win/panel/yes"));
    EXPECT_TRUE(Shown(setup));
    EXPECT_TRUE(h.prefs.Has(Keys::save)) << "Yes deletes nothing";
    EXPECT_TRUE(Tap(setup + "/panel/close"));
    EXPECT_FALSE(Shown(setup));
    // Closing the setup must leave Continue pressable, because the stored run is still there to go
    // back to.
    EXPECT_TRUE(At("Canvas/Menu/Continue").button()->Interactable());
    EXPECT_EQ(Stored_run(), before);

    // Yes, then start: the old run is gone and a fresh one begins.
    Tap("Canvas/Menu/New_game");
    Tap("Windows/Dialog_win/panel/yes");
    EXPECT_TRUE(Tap(body + "/Start"));
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    // The stored run was marked with 777, so finding the starting sum of a new run shows that
    // nothing of the old one was carried over.
    EXPECT_EQ(Data::S->save->money, New_run::money);
}

TEST_F(Menu, an_add_on_unlocks_with_exactly_its_price_and_not_one_fewer) {
    // `diamonds` is added to the price: 0 is exactly enough, -1 is one short, and 5 must leave 5
    // behind.
    struct Case {
        int mod;
        int32_t diamonds;   // relative to the price
        bool unlocks;
    };
    for (Case c : {Case{Mod::Market_chaos, 0, true}, {Mod::Market_chaos, -1, false}, {Mod::Emperor, 0, true},
                   {Mod::Emperor, -1, false}, {Mod::Rebels, 5, true}}) {
        // Each case starts like a new player: the static choices are reset, the program is booted
        // again and the store is emptied. Otherwise an add-on bought in one case would already be
        // open in the next that uses it.
        SetUp();
        h.Boot();
        h.prefs = Memory_prefs();
        Menu_ready();
        // Taken from the game's data, so the cases stay at the edge of the price if the price
        // changes.
        const int32_t price = Data::S->mods_price[size_t(c.mod)];
        Give_diamonds(price + c.diamonds);
        Tap("Canvas/Menu/New_game");
        Tap(body + "/Mods");
        // The row is held across the purchase and read again afterwards, so the checks below also
        // depend on the panel updating this row in place.
        engine::Object& row = Mod_row(At(mods + "/panel/body/list"), c.mod);
        EXPECT_TRUE(row.Find("price")->Active_self()) << "a locked add-on shows its price";
        EXPECT_TRUE(row.Find("picture/lock")->Active_self());
        // Emptied so that the last sound read below can only come from this tap or the Yes that
        // follows.
        h.audio.played.clear();
        EXPECT_TRUE(row.button()->Click());
        // A reference to the live record, so the checks after Yes see the new balance and unlock
        // without fetching it again.
        const Save_main& m = *Data::S->m_save;
        if (c.unlocks) {
            // The tap only asks, naming the price; Yes spends.
            ASSERT_TRUE(Shown("Windows/Dialog_win")) << c.mod;
            EXPECT_EQ(Text("Windows/Dialog_win/panel/title"), Txt::mod_title[size_t(c.mod)].Str());
            EXPECT_EQ(Text("Windows/Dialog_win/panel/info"),
                      Txt::Fill_in(Txt::own[Own_text::unlock_mod].View(), {Data::Num(price)}));
            // The comparison above builds its expected text with the same Fill_in, so a template
            // without a place for the price would still match. This looks for the number itself.
            EXPECT_NE(Text("Windows/Dialog_win/panel/info").find(Data::Num(price)), std::string::npos);
            // The question alone must not spend: the whole balance is still there and the add-on
            // still locked until Yes.
            EXPECT_EQ(m.prem_val, price + c.diamonds);
            EXPECT_FALSE(m.mods_open[size_t(c.mod)]);
            EXPECT_TRUE(Tap("Windows/Dialog_win/panel/yes"));
            EXPECT_EQ(Windows(), 0u);
            EXPECT_TRUE(m.mods_open[size_t(c.mod)]) << c.mod;
            // Price plus c.diamonds minus the price leaves c.diamonds: 0 for the exact cases, 5
            // for the third.
            EXPECT_EQ(m.prem_val, c.diamonds);
            EXPECT_TRUE((*Data::mods)[size_t(c.mod)]) << "buying switches it on";
            EXPECT_FALSE(row.Find("price")->Active_self());
            EXPECT_EQ(row.image()->Col(), colors::green);
            // The balance is shown twice, on the add-on panel and on the setup behind it, and both
            // must follow the purchase.
            EXPECT_EQ(Text(mods + "/panel/body/Diamonds/value"), Data::Num(c.diamonds));
            EXPECT_EQ(Text(body + "/Diamonds/value"), Data::Num(c.diamonds));
            // rfind with position 0 can match only at the start, so this tests for the prefix and
            // leaves the rest of the sound's name open.
            EXPECT_EQ(h.audio.played.back().rfind("money_", 0), 0u);
        } else {
            EXPECT_FALSE(m.mods_open[size_t(c.mod)]) << c.mod;
            // Both refused cases hold one diamond less than the price, so price - 1 is the
            // untouched balance.
            EXPECT_EQ(m.prem_val, price - 1);
            EXPECT_FALSE((*Data::mods)[size_t(c.mod)]);
            EXPECT_TRUE(row.Find("price")->Active_self());
            EXPECT_EQ(row.Find("price/value")->text()->Col(), colors::red) << "more than the diamonds held";
            EXPECT_EQ(h.audio.played.back().rfind("error_", 0), 0u);
            EXPECT_EQ(Windows(), 0u) << "nothing to ask without the diamonds";
        }
    }
}

TEST_F(Menu, no_to_the_unlock_question_spends_nothing) {
    Menu_ready();
    Give_diamonds(200);
    Tap("Canvas/Menu/New_game");
    Tap(body + "/Mods");
    engine::Object& row = Mod_row(At(mods + "/panel/body/list"), Mod::Emperor);
    // No and the back key are two ways to decline. The second round taps the same row again, so it
    // also shows that declining leaves the question ready to be asked anew.
    for (bool by_back : {false, true}) {
        row.button()->Click();
        ASSERT_TRUE(Shown("Windows/Dialog_win"));
        if (by_back) EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
        else EXPECT_TRUE(Tap("Windows/Dialog_win/panel/no"));
        EXPECT_EQ(Windows(), 0u);
        const Save_main& m = *Data::S->m_save;
        EXPECT_EQ(m.prem_val, 200);
        EXPECT_FALSE(m.mods_open[Mod::Emperor]);
        EXPECT_FALSE((*Data::mods)[Mod::Emperor]);
        EXPECT_TRUE(row.Find("price")->Active_self());
        EXPECT_EQ(Text(body + "/Diamonds/value"), Data::Num(200));
    }
    // A later Yes still asks about, and buys, that one add-on only.
    Unlock(row);
    // After two declined questions exactly one price is gone, so neither of them was charged
    // later.
    EXPECT_EQ(Data::S->m_save->prem_val, 200 - Data::S->mods_price[Mod::Emperor]);
    // Only index 3, the Emperor, is open. A question left over from before and answered by this
    // Yes would show up as another flag.
    EXPECT_EQ(Data::S->m_save->mods_open, (std::vector<bool>{false, false, false, true}));
}

// The Tyrant's sum is shown where the goal is chosen, as the run will count it.
TEST_F(Menu, the_goal_figure_by_difficulty_and_emperor) {
    struct Case {
        int diff;
        bool emperor;
        const char* money;
    };
    Menu_ready();
    // Enough for the Emperor, which has to be bought before it can be switched on in the fifth
    // case.
    Give_diamonds(1000);
    Tap("Canvas/Menu/New_game");
    const std::string goal = body + "/Target/goal_money";
    const auto shown_for = [&](const char* money) { return Txt::Fill_in(Txt::own[Own_text::goal_money].View(), {money}); };
    // Without the Emperor the sum grows with the difficulty. With it the sum is 100M whatever the
    // difficulty: up from 70M on Easy, down from 150M on Impossible.
    for (Case c : {Case{Difficulty::Easy, false, "70M"}, {Difficulty::Medium, false, "100M"}, {Difficulty::Hard, false, "120M"},
                   {Difficulty::Impossible, false, "150M"}, {Difficulty::Easy, true, "100M"},
                   {Difficulty::Impossible, true, "100M"}}) {
        Tap(body + "/Difficulty/diff_" + std::to_string(c.diff));
        // The add-on is touched only when its state differs from the wanted one; an empty
        // Data::mods counts as off. With this order of cases that happens once, at the fifth, and
        // the sixth finds it already on.
        if (c.emperor != (Data::mods && (*Data::mods)[Mod::Emperor])) {
            Tap(body + "/Mods");
            engine::Object& row = Mod_row(At(mods + "/panel/body/list"), Mod::Emperor);
            // A second Unlock would tap a Yes that never appears, because an add-on already bought
            // switches without a question.
            if (Data::S->m_save->mods_open[Mod::Emperor]) row.button()->Click();
            else Unlock(row);
            // Leaves through Confirm, as closing the panel any other way would switch the add-on
            // off again.
            Tap(mods + "/panel/body/Confirm");
        }
        ASSERT_TRUE(Shown(goal));
        EXPECT_EQ(Text(goal), shown_for(c.money)) << c.diff << " " << c.emperor;
    }
    // The Liberator's goal is the bar: no sum.
    Tap(body + "/Goal/target_1");
    EXPECT_FALSE(Shown(goal));
    Tap(body + "/Goal/target_0");
    EXPECT_TRUE(Shown(goal));

    // The run started counts to the same sum.
    Tap(body + "/Start");
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    // The last choices were Impossible with the Emperor. On its own Impossible would give 150M, so
    // 100M shows that the add-on reached the run too.
    EXPECT_EQ(Data::Num(Frm::Target_money()), "100M");
}

TEST_F(Menu, back_switches_add_ons_off_confirm_keeps_them_unlocks_stay) {
    Menu_ready();
    Give_diamonds(100);
    Tap("Canvas/Menu/New_game");
    Tap(body + "/Mods");
    Unlock(Mod_row(At(mods + "/panel/body/list"), Mod::Obedient));   // buys: 50
    EXPECT_TRUE(engine::Press_back(*h.engine->Root())) << "back, as the close button";
    EXPECT_FALSE(Shown(mods));
    EXPECT_TRUE(Shown(setup));
    // Going back clears the choices for the run but not the purchase: the add-on stays unlocked
    // and the 50 diamonds stay spent.
    EXPECT_EQ(*Data::mods, std::vector<bool>(mod_count, false));
    EXPECT_TRUE(Data::S->m_save->mods_open[Mod::Obedient]);
    EXPECT_EQ(Data::S->m_save->prem_val, 50);

    // An unlocked add-on switches on and off for free; confirm keeps it.
    Tap(body + "/Mods");
    engine::Object& row = Mod_row(At(mods + "/panel/body/list"), Mod::Obedient);
    EXPECT_FALSE(row.Find("price")->Active_self());
    EXPECT_EQ(row.image()->Col(), colors::white) << "off again after back";
    // Three taps from off: on, off, on. The balance of 50 must not move, and an odd number leaves
    // the add-on on for Confirm.
    row.button()->Click();
    row.button()->Click();
    row.button()->Click();
    EXPECT_EQ(Data::S->m_save->prem_val, 50);
    EXPECT_TRUE(Tap(mods + "/panel/body/Confirm"));
    EXPECT_TRUE((*Data::mods)[Mod::Obedient]);
    EXPECT_EQ(Text(body + "/Mods_chosen"), Txt::mod_title[Mod::Obedient].Str()) << "the add-ons on, at a glance";

    // Reopening the setup switches every add-on off; difficulty and goal stay.
    Tap(body + "/Difficulty/diff_3");
    Tap(body + "/Goal/target_1");
    Tap(setup + "/panel/close");
    Tap("Canvas/Menu/New_game");
    // Confirmed add-ons are dropped when the setup opens again, in contrast to the difficulty and
    // goal checked next.
    EXPECT_EQ(*Data::mods, std::vector<bool>(mod_count, false));
    EXPECT_EQ(Data::diff_num, Difficulty::Impossible);
    EXPECT_EQ(Data::target, Goal::Liberator);
    EXPECT_EQ(At(body + "/Difficulty/diff_3").image()->Col(), colors::green);
    EXPECT_EQ(At(body + "/Difficulty/diff_0").image()->Col(), colors::white);
    EXPECT_EQ(Text(body + "/Target/title"), Txt::wrd[28].Str());
}

TEST_F(Menu, the_choices_reach_the_new_run) {
    // Untouched: Easy, the Tyrant, no add-ons.
    Menu_ready();
    Tap("Canvas/Menu/New_game");
    EXPECT_EQ(Text(body + "/Target/title"), Txt::wrd[26].Str());
    EXPECT_EQ(Text(body + "/Target/info"), Txt::wrd[27].Str());
    Tap(body + "/Start");
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    EXPECT_EQ(Data::S->save->diff_num, Difficulty::Easy);
    EXPECT_EQ(Data::S->save->target, Goal::Tyrant);
    EXPECT_EQ(Data::S->save->mods, std::vector<bool>(mod_count, false));

    // Hard, the Liberator, two add-ons that pull opposite ways, both on.
    Menu_ready();
    // Two add-ons at 50 each use up exactly these 100, which is why the balance is 0 at the end.
    Give_diamonds(100);
    Tap("Canvas/Menu/New_game");
    // The first half of the test started a run, so New_game now asks before it opens the setup.
    Tap("Windows/Dialog_win/panel/yes");
    Tap(body + "/Difficulty/diff_2");
    Tap(body + "/Goal/target_1");
    Tap(body + "/Mods");
    Unlock(Mod_row(At(mods + "/panel/body/list"), Mod::Obedient));
    Unlock(Mod_row(At(mods + "/panel/body/list"), Mod::Rebels));
    Tap(mods + "/panel/body/Confirm");
    Tap(body + "/Start");
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    const Save& s = *Data::S->save;
    EXPECT_EQ(s.diff_num, Difficulty::Hard);
    EXPECT_EQ(s.target, Goal::Liberator);
    // The flags are ordered by Mod index: the two in the middle are Obedient and Rebels.
    EXPECT_EQ(s.mods, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Data::S->m_save->prem_val, 0);
    // The unlocks were stored with the records before the game scene loaded.
    EXPECT_NE(std::get<std::string>(h.prefs.committed.at(Keys::save_main)).find("\"mods_open\":[false,true,true,false]"),
              std::string::npos);
}

TEST_F(Menu, choosing_a_language_rebuilds_every_text_and_not_the_notice) {
    Menu_ready();
    Tap("Canvas/Menu/Language");
    EXPECT_TRUE(Tap("Panels/Languages/panel/body/list/row_2/de"));
    ASSERT_EQ(h.engine->Scene_name(), "Main");
    // Gives the notice the frame in which it would appear, so that the empty window layer below is
    // a real result.
    h.engine->Frame(0);
    EXPECT_EQ(h.prefs.Get_string(Keys::land), "de");
    EXPECT_EQ(Windows(), 0u) << "the notice is not shown again";
    EXPECT_EQ(Text("Canvas/Menu/Language/caption"), "Deutsch");
    // Compared with the German source texts and not with the Txt tables, which would agree with
    // the label even if both were still in the old language.
    EXPECT_EQ(Text("Canvas/Menu/Continue/caption"), texts_de.loc_plus[1]);
    EXPECT_EQ(Txt::wrd[34].Str(), texts_de.wrd[34]);
    EXPECT_EQ(Txt::wiki_title[0].Str(), texts_de.wiki_title[0]);
    EXPECT_EQ(Txt::mod_title[3].Str(), texts_de.mod_title[3]);
    Tap("Canvas/Menu/New_game");
    EXPECT_EQ(Text(body + "/Difficulty/diff_2/caption"), texts_de.loc_plus[8]);
    EXPECT_EQ(Text(body + "/Goal/target_1/caption"), texts_de.wrd[28]);

    Tap(setup + "/panel/close");
    Tap("Canvas/Menu/Language");
    Tap("Panels/Languages/panel/body/list/row_0/en");
    // Back to English, to show that the rebuild works from a language chosen in the menu and not
    // just from the first one.
    EXPECT_EQ(Text("Canvas/Menu/Continue/caption"), texts_en.loc_plus[1]);
}

TEST_F(Menu, other_games_opens_the_studio_link_of_the_build) {
    Menu_ready();
    EXPECT_TRUE(Tap("Canvas/Menu/Other_games"));
    ASSERT_EQ(h.os.links.size(), 1u);
    EXPECT_EQ(h.os.links[0], Build_settings::other_games_link);
    EXPECT_FALSE(Shown("Windows/Info_win"));

    // A link the system would not open (a browser's blocker) is not passed over in silence.
    h.os.links_open = false;
    EXPECT_TRUE(Tap("Canvas/Menu/Other_games"));
    ASSERT_TRUE(Shown("Windows/Info_win"));
    // The button did its work even though the link stayed closed, so the window must hold the link
    // for the player to copy or read.
    EXPECT_NE(Text("Windows/Info_win/panel/info").find(Build_settings::other_games_link), std::string::npos);
}

TEST_F(Menu, the_background_is_drawn_from_the_pictures) {
    // A fixed seed makes the twelve draws the same in every run, so the test cannot pass or fail
    // by luck.
    h.random = Seeded_random{11};
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Menu_ready();
        const std::string s = At("Canvas/Background").image()->Sprite();
        ASSERT_NE(std::find(Data::S->fon_sprites.begin(), Data::S->fon_sprites.end(), s), Data::S->fon_sprites.end()) << s;
        // Collects each picture once; its size at the end is the number of different pictures
        // seen.
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
    }
    EXPECT_GT(seen.size(), 1u) << "more than one picture over twelve starts";
}

// ---- Help ----

TEST_F(Menu, out_of_range_pages_open_the_contents_with_twelve_buttons) {
    Menu_ready();
    Wiki_pan& w = *Wiki_pan::S;
    // -1 and wiki_count are the neighbours of the first and last page, where stepping lands; 99
    // lies far outside. Each opens the contents just like wiki_contents.
    for (int32_t num : {wiki_contents, -1, wiki_count, 99}) {
        w.Open(num);
        EXPECT_TRUE(Shown("Panels/Wiki_pan/panel/body/Contents")) << num;
        EXPECT_FALSE(Shown("Panels/Wiki_pan/panel/body/Page")) << num;
        EXPECT_EQ(Text("Panels/Wiki_pan/panel/title"), Txt::wrd[34].Str());
        // The number is kept as passed and not clamped. Stepping depends on it: from wiki_count,
        // one step back must reach the last page.
        EXPECT_EQ(w.num_save, num);
        engine::Object& list = At("Panels/Wiki_pan/panel/body/Contents");
        std::vector<std::string> captions;
        // Hidden children of the list are not buttons the player sees, so they are left out of the
        // count.
        for (auto& b : list.Children())
            if (b->Active_self()) captions.push_back(b->Find("caption")->text()->Text());
        ASSERT_EQ(captions.size(), size_t(wiki_count)) << "reopening replaces the buttons";
        for (int i = 0; i < wiki_count; ++i) EXPECT_EQ(captions[size_t(i)], Txt::wiki_title[size_t(i)].Str());
    }
    // A contents button opens its page.
    EXPECT_TRUE(Tap("Panels/Wiki_pan/panel/body/Contents/Wiki_button"));
    EXPECT_TRUE(Shown("Panels/Wiki_pan/panel/body/Page"));
    EXPECT_EQ(Text("Panels/Wiki_pan/panel/title"), Txt::wiki_title[0].Str());
}

TEST_F(Menu, stepping_past_either_end_lands_on_the_contents) {
    Menu_ready();
    EXPECT_TRUE(Tap("Canvas/Top/Help"));
    Wiki_pan& w = *Wiki_pan::S;
    // The last page is 11 of 0 to 11. Next takes the number to 12, which shows the contents, and
    // Change(-1) brings it back to 11.
    w.Open(wiki_count - 1);
    EXPECT_EQ(Text("Panels/Wiki_pan/panel/body/Page/scroll/info"), Txt::wiki_info[wiki_count - 1].Str());
    EXPECT_EQ(At("Panels/Wiki_pan/panel/body/Page/scroll/picture/image").image()->Sprite(), "wiki_11");
    EXPECT_TRUE(Tap("Panels/Wiki_pan/panel/body/Page/Steps/next"));
    EXPECT_TRUE(Shown("Panels/Wiki_pan/panel/body/Contents"));
    w.Change(-1);
    EXPECT_TRUE(Shown("Panels/Wiki_pan/panel/body/Page"));
    EXPECT_EQ(Text("Panels/Wiki_pan/panel/title"), Txt::wiki_title[wiki_count - 1].Str());
    w.Open(0);
    EXPECT_TRUE(Tap("Panels/Wiki_pan/panel/body/Page/Steps/prev"));
    // Going back from page 0 stores -1 and shows the contents, from where the back key closes the
    // whole panel.
    EXPECT_EQ(w.num_save, -1);
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_FALSE(Shown("Panels/Wiki_pan"));
}

TEST_F(Menu, help_opens_from_the_game_screen_too) {
    h.Load("Game");
    // The help panel must exist in this scene as well, since the header button opens it through
    // its own instance.
    ASSERT_NE(Wiki_pan::S, nullptr);
    EXPECT_TRUE(Tap("Canvas/Header/content/Help"));
    EXPECT_TRUE(Shown("Panels/Wiki_pan/panel/body/Contents"));
}

TEST_F(Menu, the_hint_label_shows_an_empty_text_in_every_language) {
    for (const Language& l : Txt::Languages()) {
        h.prefs.Set_string(Keys::land, l.code);
        Menu_ready();
        // Shown by hand, since the panel is looked at here without a load in progress.
        At("Panels/Loading").Set_active(true);
        EXPECT_EQ(Text("Panels/Loading/Clue"), "") << l.code;
    }
}
