// The first-run guidance in the real game scene, headless, pressed as a
// player would: the back key, close buttons, header icons and the way to the
// menu, with time passing in small frames as in the window.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/back_key.h"
#include "shell/info_win.h"
#include "shell/wiki_pan.h"
#include "support/scene_test.h"
#include "text/txt.h"

namespace {

class Guidance : public Scene_test {
protected:
    void SetUp() override {
        Reset_new_game();
        h.Load("Game");
        h.engine->Frame(0);
    }

    // Time passes in frames of a tenth of a second.
    void Pass(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) h.engine->Frame(0.1);
    }
    // The titles of the open information windows, oldest first.
    std::vector<std::string> Windows() {
        std::vector<std::string> out;
        for (auto& ch : Data::S->canvas_for_inst->Children())
            if (ch->Active_in_tree())
                if (Info_win* w = ch->Get<Info_win>()) out.push_back(w->title->Text());
        return out;
    }
    std::vector<std::string> Only(int wrd) { return {Txt::wrd[size_t(wrd)]}; }
    bool Learn_done() { return Data::S->m_save->learn_done; }

    const std::string slaves = "Panels/Slave_pan/panel";
    const std::string business = "Panels/Biz_pan/panel";
    const std::string help_page = "Panels/Wiki_pan/panel/body/Page";
};


}  // namespace

TEST_F(Guidance, each_step_waits_for_the_last_to_be_closed_and_escape_closes_every_one) {
    Pass(0.4);
    EXPECT_TRUE(Windows().empty()) << "the welcome waits half a second";
    Pass(0.2);
    EXPECT_EQ(Windows(), Only(13));
    Pass(30);
    EXPECT_EQ(Windows(), Only(13)) << "no time-out";
    EXPECT_FALSE(Shown(slaves));

    ASSERT_TRUE(Back());
    EXPECT_TRUE(Windows().empty());
    Pass(0.5);
    EXPECT_TRUE(Shown(slaves));
    EXPECT_EQ(Windows(), Only(15));

    // Closing the window is not enough: the step waits for the panel.
    ASSERT_TRUE(Back());
    Pass(30);
    EXPECT_TRUE(Shown(slaves));
    EXPECT_FALSE(Shown(business));
    ASSERT_TRUE(Back());
    EXPECT_FALSE(Shown(slaves));
    Pass(0.5);
    EXPECT_TRUE(Shown(business));
    EXPECT_EQ(Windows(), Only(17));

    ASSERT_TRUE(Back());
    Pass(30);
    EXPECT_TRUE(Shown(business));
    EXPECT_FALSE(Shown("Panels/Wiki_pan"));
    EXPECT_FALSE(Learn_done());
    ASSERT_TRUE(Back());
    Pass(0.5);
    EXPECT_TRUE(Shown(help_page));
    EXPECT_EQ(Wiki_pan::S->num_save, 0);
    EXPECT_EQ(Wiki_pan::S->title->Text(), Txt::wiki_title[0]);
    EXPECT_EQ(Windows(), Only(19));
    EXPECT_TRUE(Learn_done());

    // Nothing is left that the back key cannot close.
    ASSERT_TRUE(Back());
    ASSERT_TRUE(Back());
    EXPECT_FALSE(Shown("Panels/Wiki_pan"));
    EXPECT_FALSE(Back());
    Pass(30);
    EXPECT_TRUE(Windows().empty());
}

TEST_F(Guidance, a_window_the_player_opens_during_the_welcome_holds_the_next_step) {
    Pass(0.6);
    ASSERT_EQ(Windows(), Only(13));
    ASSERT_TRUE(Tap("Canvas/Header/content/Money/icon"));
    ASSERT_EQ(Windows().size(), 2u);
    // The welcome goes first, by its own close button; the player's stays.
    ASSERT_TRUE(Tap("Windows/Info_win/panel/close"));
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_NE(Windows(), Only(13));
    Pass(5);
    EXPECT_FALSE(Shown(slaves));
    ASSERT_TRUE(Back());
    Pass(0.5);
    EXPECT_TRUE(Shown(slaves));
    EXPECT_EQ(Windows(), Only(15));
}

// The panel steps wait for their panel only: an information window the player
// opens and leaves open over it does not hold them back.
TEST_F(Guidance, the_panel_steps_wait_for_their_panel_not_for_windows) {
    Pass(0.6);
    ASSERT_TRUE(Back());
    Pass(0.5);
    ASSERT_TRUE(Shown(slaves));
    ASSERT_TRUE(Back());   // "Guards needed!"

    struct Step {
        std::string panel, close, next;
        int next_title;
    };
    const Step steps[] = {
        {slaves, "Panels/Slave_pan/panel/close", business, 17},
        {business, "Panels/Biz_pan/panel/close", help_page, 19},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.panel);
        ASSERT_TRUE(Shown(s.panel));
        ASSERT_TRUE(Tap(s.close));
        ASSERT_TRUE(Tap("Canvas/Header/content/Guards/icon"));
        const std::vector<std::string> player_window = Windows();
        ASSERT_EQ(player_window.size(), 1u);
        Pass(0.5);
        EXPECT_TRUE(Shown(s.next));
        std::vector<std::string> expected = player_window;
        expected.push_back(Txt::wrd[size_t(s.next_title)]);
        EXPECT_EQ(Windows(), expected);
        ASSERT_TRUE(Back());
        ASSERT_TRUE(Back());
    }
    EXPECT_TRUE(Learn_done());
}

// The steps come whatever the estate: guards hired and every slave at work.
TEST_F(Guidance, the_steps_do_not_look_at_the_estate) {
    Data& d = *Data::S;
    d.save->secur[0] = 1000;
    d.slave_to_build(0, 0) = d.slave_quan(0, 0);
    Pass(0.6);
    EXPECT_EQ(Windows(), Only(13));
    ASSERT_TRUE(Back());
    Pass(0.5);
    EXPECT_EQ(Windows(), Only(15));
    ASSERT_TRUE(Back());
    ASSERT_TRUE(Back());
    Pass(0.5);
    EXPECT_EQ(Windows(), Only(17));
}

TEST_F(Guidance, once_finished_it_never_runs_again_not_even_after_a_restart) {
    Pass(0.6);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Back());
        Pass(0.5);
    }
    ASSERT_TRUE(Learn_done());
    ASSERT_TRUE(Back());   // "The beginning is laid!"
    ASSERT_TRUE(Back());   // help
    // The header's menu button stores the records.
    ASSERT_TRUE(Tap("Canvas/Header/content/Menu"));
    ASSERT_EQ(h.engine->Scene_name(), "Main");
    h.Load("Game");
    Pass(5);
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(Shown(slaves));

    h.Boot();
    h.Load("Game");
    Pass(5);
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(Learn_done());
}

TEST_F(Guidance, leaving_during_the_business_step_starts_over_from_the_welcome) {
    Pass(0.6);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Back());
        Pass(0.5);
    }
    ASSERT_EQ(Windows(), Only(17));
    ASSERT_TRUE(Back());
    // Leaving by the header while the business panel is still open.
    ASSERT_TRUE(Tap("Canvas/Header/content/Menu"));
    ASSERT_EQ(h.engine->Scene_name(), "Main");
    EXPECT_FALSE(Data::S->m_save->learn_done);
    h.Load("Game");
    Pass(0.6);
    EXPECT_EQ(Windows(), Only(13));
    EXPECT_FALSE(Shown(business));
}
