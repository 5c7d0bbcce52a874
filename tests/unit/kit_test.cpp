// The layout kit's blocks and the screens laid out with it: the main menu's
// buttons and switches, the language list, the game header's figures and its
// way back, and touch targets that fit a thumb on both screen shapes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/back_key.h"
#include "scenes/kit.h"
#include "support/headless.h"
#include "support/resolve.h"
#include "text/txt.h"

namespace {

// Drives the menu, the game header and the layout kit through a headless engine, finding objects
// by path, tapping them and reading back what they show. Scene tests load Main or Game and follow
// a tap through to its effects: the scene now running, the run in Data::S, the audio switches and
// the committed preferences. Preferences outlive a scene change or a new boot within one Headless,
// and several tests rely on that to prove that something was stored. Kit_blocks builds single
// blocks under the root of the loaded menu and records their callbacks in local variables.
std::string Caption(Headless& h, const std::string& button_path) {
    return h.At(button_path + "/caption").text()->Text();
}

// Returns -1 for a key that was never committed, which keeps "not stored" apart from a stored 0
// for off. A key holding another type makes std::get throw, and that fails the test.
int Stored_int(Headless& h, const std::string& key) {
    auto it = h.prefs.committed.find(key);
    return it == h.prefs.committed.end() ? -1 : std::get<int32_t>(it->second);
}

}  // namespace

TEST(Main_menu, continue_needs_a_stored_run) {
    Headless h;
    h.Load("Main");
    EXPECT_FALSE(h.At("Canvas/Menu/Continue").button()->Interactable());
    // A tap on the disabled button must be refused and must leave the scene as it is.
    EXPECT_FALSE(h.Tap("Canvas/Menu/Continue"));
    EXPECT_EQ(h.engine->Scene_name(), "Main");
    // Opening the menu must not create a run, or Continue would be enabled on the next visit.
    EXPECT_FALSE(h.prefs.Has("Save"));

    h.Load("Game");   // starts and stores a run
    // A made-up amount marks this run, so the check after Continue can tell it from a newly
    // started one.
    Data::S->save->money = 4321;
    Data::S->Save_data();
    h.Load("Main");
    ASSERT_TRUE(h.At("Canvas/Menu/Continue").button()->Interactable());
    EXPECT_TRUE(h.Tap("Canvas/Menu/Continue"));
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    EXPECT_EQ(Data::S->save->money, 4321) << "Continue must load the stored run";
}

TEST(Main_menu, new_game_replaces_the_stored_run) {
    Headless h;
    h.Load("Game");
    const int32_t fresh_money = Data::S->save->money;
    // The stored run is made to differ from a new one; otherwise loading the old run by mistake
    // would pass unnoticed.
    Data::S->save->money = fresh_money + 999;
    Data::S->Save_data();

    h.Load("Main");
    // With a run stored, New game goes through two more steps: the question is answered with yes,
    // then the start panel's own button begins the run.
    EXPECT_TRUE(h.Tap("Canvas/Menu/New_game"));
    EXPECT_TRUE(h.Tap("Windows/Dialog_win/panel/yes"));
    EXPECT_TRUE(h.Tap("Panels/Start_pan/panel/body/Start"));
    ASSERT_EQ(h.engine->Scene_name(), "Game");
    EXPECT_EQ(Data::S->save->money, fresh_money);
    // The new run is stored at once, so a crash now still finds it.
    ASSERT_TRUE(h.prefs.committed.count("Save"));
    EXPECT_NE(std::get<std::string>(h.prefs.committed["Save"]).find("\"money\":" + std::to_string(fresh_money)),
              std::string::npos);
}

TEST(Main_menu, shows_its_texts_from_the_tables) {
    Headless h;
    h.Load("Main");
    EXPECT_EQ(Caption(h, "Canvas/Menu/Continue"), Txt::loc_plus[1].Str());
    EXPECT_EQ(Caption(h, "Canvas/Menu/New_game"), Txt::loc_plus[2].Str());
    EXPECT_EQ(Caption(h, "Canvas/Menu/Other_games"), Txt::loc_plus[3].Str());
    EXPECT_EQ(Caption(h, "Canvas/Menu/Language"), "English");
    EXPECT_EQ(h.At("Canvas/Bottom/Version").text()->Text(), "test");
    EXPECT_EQ(h.At("Canvas/Top/Diamonds/value").text()->Text(), "0");
    EXPECT_FALSE(h.At("Canvas/Background").image()->Sprite().empty());

    // The menu is loaded again after the change, so the new amount is there when its figure is
    // filled. 1500 is shown shortened, as 1.5K.
    Data::S->m_save->prem_val = 1500;
    Data::S->Save_data();
    h.Load("Main");
    EXPECT_EQ(h.At("Canvas/Top/Diamonds/value").text()->Text(), "1.5K");
}

TEST(Main_menu, language_list_opens_closes_and_chooses) {
    Headless h;
    h.Load("Main");
    // At() gives a reference even while the list is hidden, so its state can be read before and
    // after the taps.
    engine::Object& list = h.At("Panels/Languages");
    EXPECT_FALSE(list.Active_self());
    EXPECT_TRUE(h.Tap("Canvas/Menu/Language"));
    EXPECT_TRUE(list.Active_self());
    EXPECT_TRUE(h.At("Windows/Info_win").Active_in_tree()) << "the first-start notice, over everything";
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_TRUE(list.Active_self()) << "the back key closed the notice first";
    // The back key closes one layer at a time: the first press took the notice, this one takes the
    // list, and a third finds nothing and returns false.
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_FALSE(list.Active_self());
    EXPECT_FALSE(engine::Press_back(*h.engine->Root())) << "the bare menu has nothing to close";

    h.Tap("Canvas/Menu/Language");
    EXPECT_TRUE(h.Tap("Panels/Languages/panel/body/list/row_6/pol"));
    ASSERT_EQ(h.engine->Scene_name(), "Main");
    // The preference holds the short code, while the button shows the language's own name.
    EXPECT_EQ(h.prefs.Get_string("Land"), "pol");
    EXPECT_EQ(Caption(h, "Canvas/Menu/Language"), "Polski");
    EXPECT_EQ(h.At("Panels/Languages/panel/title").text()->Text(), Txt::own[4].Str()) << "the heading is a text of the game's own table";
}

TEST(Main_menu, sound_switches_are_stored_and_applied_at_start) {
    Headless h;
    h.Load("Main");
    auto* music = h.At("Canvas/Bottom/Music").Get<kit::Toggle>();
    auto* sound = h.At("Canvas/Bottom/Sound").Get<kit::Toggle>();
    // Get() returns a pointer that may be null, so both are checked before use.
    ASSERT_TRUE(music && sound);
    EXPECT_TRUE(music->On());
    EXPECT_TRUE(sound->On());

    EXPECT_TRUE(h.Tap("Canvas/Bottom/Music"));
    EXPECT_FALSE(music->On());
    // One tap has to reach four places: the toggle's state, the audio, the stored preference and
    // the picture.
    EXPECT_FALSE(h.audio.music_on);
    EXPECT_EQ(Stored_int(h, Keys::music_on), 0);
    EXPECT_EQ(h.At("Canvas/Bottom/Music/glyph").image()->Sprite(), "icon_music_off");

    EXPECT_TRUE(h.Tap("Canvas/Bottom/Sound"));
    EXPECT_FALSE(h.audio.sound_on);
    EXPECT_EQ(Stored_int(h, Keys::sound_on), 0);

    // A fresh start reads the switches back and applies them.
    h.audio.music_on = h.audio.sound_on = true;
    // The audio switches were set back to on just above, so finding them off after this boot
    // proves that the stored values were applied.
    h.Boot();
    h.Load("Main");
    EXPECT_FALSE(h.audio.music_on);
    EXPECT_FALSE(h.audio.sound_on);
    // The toggle is looked up again because the pointers taken earlier belong to the scene from
    // before the boot.
    EXPECT_FALSE(h.At("Canvas/Bottom/Music").Get<kit::Toggle>()->On());

    EXPECT_TRUE(h.Tap("Canvas/Bottom/Music"));
    EXPECT_TRUE(h.audio.music_on);
    EXPECT_EQ(Stored_int(h, Keys::music_on), 1);
}

TEST(Game_header, figures_open_their_information_and_menu_goes_back) {
    Headless h;
    h.Load("Game");
    for (const char* f : {"Money", "Guards", "Rebels", "Balance", "Slaves", "Time"}) {
        SCOPED_TRACE(f);
        engine::Object& fig = h.At(std::string("Canvas/Header/content/") + f);
        EXPECT_TRUE(fig.Find("value") && fig.Find("value")->text());
        // Fatal, because the taps below need the icon to be a button; the trace names the figure
        // that lacks it.
        ASSERT_TRUE(fig.Find("icon") && fig.Find("icon")->button());
    }
    EXPECT_TRUE(h.Tap("Canvas/Header/content/Money/icon"));
    // Find() gives null when the window is missing, so its absence is reported by the next line.
    engine::Object* win = h.engine->Root()->Find("Windows/Info_win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Find("panel/title")->text()->Text(), Txt::icon_title[0].Str());

    // Changed in memory and not saved here, so 777 can reach the store only through the menu
    // button.
    Data::S->save->money = 777;
    EXPECT_TRUE(h.Tap("Canvas/Header/content/Menu"));
    EXPECT_EQ(h.engine->Scene_name(), "Main");
    ASSERT_TRUE(h.prefs.committed.count("Save"));
    EXPECT_NE(std::get<std::string>(h.prefs.committed["Save"]).find("\"money\":777"), std::string::npos)
        << "the menu button stores the run first";
}

// Every button must take a thumb (120 reference pixels each way) and lie on
// the canvas, at both screen fittings.
TEST(Layout, touch_targets_fit_a_thumb_on_both_screen_shapes) {
    // The screen size in pixels and the size of the canvas the layout is measured in. They are
    // separate fields because targets are checked in canvas units.
    struct Shape {
        int w_px, h_px;
        float canvas_w, canvas_h;
    };
    // A 16:9 and a 20:9 screen. Both are 1080 wide, so one canvas unit is one pixel in these two
    // cases.
    for (Shape s : {Shape{1080, 1920, 1080, 1920}, Shape{1080, 2400, 1080, 2400}}) {
        for (const char* scene : {"Main", "Game"}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(s.h_px));
            Headless h;
            // The screen is set before the scene loads, so the layout is built for this shape.
            h.screen.w = s.w_px;
            h.screen.h = s.h_px;
            h.Load(scene);
            if (auto* p = h.engine->Root()->Find("Panels"))   // lists and overlays too
                p->Visit([](engine::Object& o) { o.Set_active(true); });
            int buttons = 0;
            h.engine->Root()->Visit([&](engine::Object& o) {
                // Buttons that are still hidden, by themselves or by a parent, are not measured.
                if (!o.button() || !o.Active_in_tree()) return;
                ++buttons;
                Box b = Resolve(o, s.canvas_w, s.canvas_h);
                EXPECT_GE(b.h, kit::touch_min) << o.Path();
                EXPECT_GE(b.w, kit::touch_min) << o.Path();
                // Half a unit of slack absorbs rounding in the layout: -0.3 passes, -0.6 fails.
                EXPECT_GE(b.x, -0.5f) << o.Path();
                EXPECT_GE(b.y, -0.5f) << o.Path();
                EXPECT_LE(b.x + b.w, s.canvas_w + 0.5f) << o.Path();
                EXPECT_LE(b.y + b.h, s.canvas_h + 0.5f) << o.Path();
            });
            // Without a minimum count the test would pass on a scene where no button was found at
            // all.
            EXPECT_GT(buttons, 5);
        }
    }
}

// ---- The blocks on their own, in a bare scene.

class Kit_blocks : public ::testing::Test {
protected:
    // The blocks borrow from the menu scene: Data::S opens the information windows, and the
    // Windows object holds them.
    void SetUp() override { h.Load("Main"); }
    // Runs f at once on a new object named Test under the root, so callers can use what f filled
    // in as soon as this returns, and paths to the blocks begin with "Test/".
    engine::Object& Build(const std::function<void(engine::Object&)>& f) {
        return h.engine->Instantiate([f](engine::Object& root) { f(root); }, *h.engine->Root(), "Test");
    }
    Headless h;
};

TEST_F(Kit_blocks, panel_closes_by_its_button_and_the_back_key) {
    int closed = 0;
    kit::Panel p;
    Build([&](engine::Object& root) {
        p = kit::Panel_frame(root, "Panel", engine::Rect::Fill(), kit::Text::Loc_plus(18), [&] { ++closed; });
    });
    EXPECT_EQ(p.title->Text(), Txt::loc_plus[18].Str());
    EXPECT_TRUE(p.close->Click());
    EXPECT_EQ(closed, 1);
    // The callback only counts and does not hide the panel, so the panel is still open here and
    // the back key can reach the same callback a second time.
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
    EXPECT_EQ(closed, 2);
}

TEST_F(Kit_blocks, window_back_key_gives_the_last_answer) {
    std::vector<std::string> answers;
    kit::Window one, two;
    Build([&](engine::Object& root) {
        one = kit::Window_frame(root, "One", 700, kit::Text::Wrd(22), kit::Text("text"),
                                {kit::Text::Loc_plus(56), [&] { answers.push_back("ok"); }});
        two = kit::Window_frame(root, "Two", 700, kit::Text::Wrd(35), kit::Text::Wrd(36),
                                {kit::Text::Loc_plus(56), [&] { answers.push_back("yes"); }},
                                {kit::Text::Loc_plus(57), [&] { answers.push_back("no"); }});
    });
    // A window given a single answer has no second button, so second stays null.
    EXPECT_EQ(one.second, nullptr);
    EXPECT_EQ(two.info->Text(), Txt::wrd[36].Str());
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));   // the topmost: the last built
    // Answering does not hide a window here, so the test hides it itself to let the back key reach
    // the one beneath.
    two.root->Set_active(false);
    EXPECT_TRUE(engine::Press_back(*h.engine->Root()));
    // Click() presses the button directly, so it still answers although its window is hidden.
    EXPECT_TRUE(two.first->Click());
    // The back key gave "no", the last of two answers, then "ok", the sole answer of the other
    // window; the direct click added "yes".
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "ok", "yes"}));
}

TEST_F(Kit_blocks, toggle_stepper_and_figure_report_their_taps) {
    std::vector<bool> changes;
    int minus = 0, plus = 0;
    kit::Toggle* toggle = nullptr;
    kit::Stepper stepper;
    kit::Figure figure, plain;
    Build([&](engine::Object& root) {
        // The switch starts off, so the first click reports true and the second false.
        toggle = &kit::Toggle_switch(root, "Toggle", engine::Rect::At({0, 0}, {0, 0}, {300, 128}), "a_on", "a_off", false,
                                     [&](bool on) { changes.push_back(on); });
        stepper = kit::Stepper_block(root, "Step", engine::Rect::At({0, 0}, {0, 200}, {500, 120}), [&] { ++minus; },
                                     [&] { ++plus; });
        figure = kit::Labelled_figure(root, "Fig", engine::Rect::At({0, 0}, {0, 400}, {400, 120}), "icon_money",
                                      kit::Text::Loc_plus(23), [] { Data::S->Icon_info(0); });
        plain = kit::Labelled_figure(root, "Plain", engine::Rect::At({0, 0}, {0, 600}, {400, 120}), "",
                                     kit::Text::Loc_plus(22), [] { Data::S->Icon_info(2); });
    });
    EXPECT_FALSE(toggle->On());
    EXPECT_EQ(toggle->glyph->Sprite(), "a_off");
    EXPECT_TRUE(toggle->object().button()->Click());
    EXPECT_TRUE(toggle->object().button()->Click());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Set() is for showing a state that was decided elsewhere. If it reported too, code that
    // answers a change by calling Set() could call itself again.
    toggle->Set(true);
    EXPECT_EQ(changes.size(), 2u) << "showing a state reports nothing";
    EXPECT_EQ(toggle->glyph->Sprite(), "a_on");

    stepper.minus->Click();
    stepper.plus->Click();
    stepper.plus->Click();
    EXPECT_EQ(minus, 1);
    EXPECT_EQ(plus, 2);

    EXPECT_EQ(figure.label->Text(), Txt::loc_plus[23].Str());
    // A figure reads "0" until its owner writes a value.
    EXPECT_EQ(figure.value->Text(), "0");
    EXPECT_TRUE(figure.info->Click());
    EXPECT_TRUE(plain.info->Click());   // no picture: the "i" beside the label
    std::vector<std::string> titles;
    h.At("Windows").Visit([&](engine::Object& o) {
        // Matching the start of the name takes in both windows, even if the second one's name
        // carries an addition.
        if (o.name.starts_with("Info_win")) titles.push_back(o.Find("panel/title")->text()->Text());
    });
    EXPECT_EQ(titles, (std::vector<std::string>{Txt::icon_title[0].Str(), Txt::icon_title[2].Str()}));
}

// A dimmed panel multiplies the tint of everything in it; undimming gives the
// tint back as white, so the kit's fills must come through unchanged.
TEST_F(Kit_blocks, panel_dims_and_restores_the_kits_own_colours) {
    kit::Panel p;
    Build([&](engine::Object& root) {
        p = kit::Panel_frame(root, "Panel", engine::Rect::Fill(), kit::Text("Market"), [] {});
        kit::Primary_button(*p.body, "buy", engine::Rect::Row(0, kit::button_height), kit::Text("Buy"), [] {});
    });
    // One coloured object with its colours from before the dimming. An object without an image or
    // a text keeps a default colour there, which is not compared.
    struct Part {
        engine::Object* o;
        engine::Color image, text;
    };
    std::vector<Part> parts;
    p.root->Visit([&](engine::Object& o) {
        if (o.image() || o.text())
            parts.push_back({&o, o.image() ? o.image()->Drawn() : engine::Color{}, o.text() ? o.text()->Col() : engine::Color{}});
    });
    // The starting colours are checked first; otherwise a wrong fill would be recorded below and
    // then count as properly restored.
    ASSERT_EQ(h.At("Test/Panel/body/buy").image()->Drawn(), palette::gold);
    ASSERT_EQ(h.At("Test/Panel").image()->Drawn(), palette::walnut_dark);

    const engine::Color deact = Data::S->col_deact;
    Data::S->Panel_act_col(*p.root, false);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.o->Path());
        if (auto* im = part.o->image()) {
            // The tint multiplies the fill, not the colour drawn last, so dimming twice would not
            // darken a part further.
            EXPECT_EQ(im->Drawn(), im->Fill() * deact);
            EXPECT_NE(im->Drawn(), part.image) << "a dimmed part must look dimmer";
        }
        if (auto* t = part.o->text()) {
            // Text is checked by its alpha alone, which drops to 0.55.
            EXPECT_FLOAT_EQ(t->Col().a, 0.55f);
        }
    }

    // Undimming must bring back the recorded colours exactly. A block that kept its colour in the
    // tint instead of the fill would come back white.
    Data::S->Panel_act_col(*p.root, true);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.o->Path());
        if (auto* im = part.o->image()) {
            EXPECT_EQ(im->Drawn(), part.image);
        }
        if (auto* t = part.o->text()) {
            EXPECT_EQ(t->Col(), part.text);
        }
    }
    EXPECT_EQ(h.At("Test/Panel/body/buy").image()->Drawn(), palette::gold);
}

TEST_F(Kit_blocks, table_text_outside_its_table_keeps_the_laid_out_text) {
    engine::Text_label* inside = nullptr;
    engine::Text_label* outside = nullptr;
    Build([&](engine::Object& root) {
        inside = &kit::Label(root, "in", engine::Rect::Fill(), kit::Text::Loc_plus(49));
        outside = &kit::Label(root, "out", engine::Rect::Fill(), kit::Text("laid out"));
        // Index 500 lies outside the table, so Set() must leave the label as it was and neither
        // blank it nor read past the end.
        kit::Set(*root.Find("out"), *outside, kit::Text::Loc_plus(500));
    });
    EXPECT_EQ(inside->Text(), Txt::loc_plus[49].Str());
    EXPECT_EQ(outside->Text(), "laid out");
}
