// Windows, placement, dimming and sounds in the real "Main" scene, headless.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/back_key.h"
#include "engine/engine.h"
#include "engine/stand_ins.h"
#include "scenes/scenes.h"
#include "shell/dialog_win.h"
#include "shell/info_win.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"
#include "text/txt.h"

namespace {

// Answers a set height, or the engine's estimate, and keeps what it was asked.
class Recorded_metrics : public engine::Text_metrics {
public:
    std::optional<int> answer;
    mutable int width_px = 0, font_px = 0;
    mutable bool bold = true;
    int Wrapped_height_px(const std::string& t, int w, int f, bool b) const override {
        width_px = w, font_px = f, bold = b;
        return answer ? *answer : engine::Text_estimate().Wrapped_height_px(t, w, f, b);
    }
};

class Shell_scene : public ::testing::Test {
protected:
    void SetUp() override {
        random.ints = {0, 0};   // the music track, the menu's background
        eng = std::make_unique<engine::Engine>(engine::Services{
            .prefs = &prefs, .clock = &clock, .random = &random, .audio = &audio, .os = &os,
            .screen = &screen, .text_metrics = &metrics});
        scenes::Register_all(*eng);
        eng->Load_scene("Main");
        eng->Apply_pending_load();
        data = Data::S;
        ASSERT_NE(data, nullptr);
        // The pool sizes these cases count on, whatever the scene ships.
        data->wave_touch = {"touch_0", "touch_1"};
        data->wave_error = {"error_0"};
        data->wave_build = {"build_0"};
        data->wave_money = {"money_0", "money_1"};
        data->wave_bunt = {"bunt_0"};
        ASSERT_TRUE(random.ints.empty());
        audio.played.clear();
    }

    engine::Object* Find(const std::string& path) { return eng->Root()->Find(path); }
    size_t Windows_open() { return data->canvas_for_inst->Children().size(); }
    // The next interface sounds pick these clip indices.
    void Script_clips(std::vector<int32_t> picks) { random.ints.assign(picks.begin(), picks.end()); }

    Memory_prefs prefs;
    Manual_clock clock;
    Scripted_random random;
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    Recorded_metrics metrics;
    std::unique_ptr<engine::Engine> eng;
    Data* data = nullptr;
};

std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

TEST_F(Shell_scene, info_window_is_long_from_231_utf16_units) {
    struct Case {
        std::string info;
        const char* window;
    };
    const std::string face = "\xF0\x9F\x98\x80";   // beyond the basic plane: 2 units
    for (const Case& c : {Case{Repeat("a", 230), "Info_win"},
                          {Repeat("a", 231), "Info_win_long"},
                          {Repeat("\xD0\xB4", 230), "Info_win"},       // Cyrillic, 2 bytes each
                          {Repeat("\xD0\xB4", 231), "Info_win_long"},
                          {Repeat("\xE6\x97\xA5", 230), "Info_win"},   // CJK, 3 bytes each
                          {Repeat("a", 228) + face, "Info_win"},
                          {Repeat("a", 229) + face, "Info_win_long"}}) {
        Script_clips({0, 0});   // opening and closing
        data->Info_win("Heading", c.info);
        ASSERT_EQ(Windows_open(), 1u);
        engine::Object& w = *data->canvas_for_inst->Children()[0];
        EXPECT_EQ(w.name, c.window) << c.info.size() << " bytes";
        auto* iw = w.Get<Info_win>();
        ASSERT_NE(iw, nullptr);
        EXPECT_EQ(iw->title->Text(), "Heading");
        EXPECT_EQ(iw->info->Text(), c.info);
        iw->Close();
        EXPECT_EQ(Windows_open(), 0u);
    }
}

// The open window's panel: its height, and whether it is centred.
struct Panel_box {
    float height;
    bool centred;
};
Panel_box Box_of(const engine::Object* panel) {
    const engine::Rect& r = panel->rect;
    return {r.offset_max.y - r.offset_min.y, r.offset_min.y == -r.offset_max.y && r.anchor_min.y == 0.5f};
}

// At 1080 x 1920 a reference pixel is a screen pixel: the panel is the text's
// height with the title and rule above it and the margin (and a dialog's
// buttons) below, one pixel more for rounding, between its least height and
// the screen less 96 above and below.
TEST_F(Shell_scene, windows_are_as_tall_as_their_measured_text) {
    enum Kind { info, info_long, dialog };
    struct Case {
        Kind kind;
        int text_px;
        float height;
    };
    for (const Case& c : {Case{info, 10, 420}, {info, 300, 204 + 300 + 1 + 48}, {info, 5000, 1920 - 2 * 96},
                          {info_long, 300, 553}, {info_long, 5000, 1728},
                          {dialog, 10, 600}, {dialog, 300, 204 + 300 + 1 + 48 + 160 + 48}, {dialog, 5000, 1728}}) {
        metrics.answer = c.text_px;
        Script_clips({0, 0, 0});
        if (c.kind == info) data->Info_win("Heading", "Some text");
        if (c.kind == info_long) data->Info_win_long("Heading", "Some text");
        if (c.kind == dialog) data->Dialog_win(Dialog_type::New_game, "Heading", "Some text");
        ASSERT_EQ(Windows_open(), 1u);
        engine::Object* panel = data->canvas_for_inst->Children()[0]->Find("panel");
        ASSERT_NE(panel, nullptr);
        const Panel_box b = Box_of(panel);
        EXPECT_EQ(b.height, c.height) << "kind " << c.kind << ", text " << c.text_px << " px";
        EXPECT_TRUE(b.centred);
        EXPECT_EQ(panel->rect.offset_max.x - panel->rect.offset_min.x, 960);   // the width stays
        // Measured as the window draws the text: the body's font, the text box a pixel short.
        EXPECT_EQ(metrics.font_px, 44);
        EXPECT_EQ(metrics.width_px, 960 - 2 * 48 - 1);
        EXPECT_FALSE(metrics.bold);
        engine::Object& w = *data->canvas_for_inst->Children()[0];
        if (c.kind == dialog) w.Get<Dialog_win>()->Close();
        else w.Get<Info_win>()->Close();
        ASSERT_EQ(Windows_open(), 0u);
    }
}

TEST_F(Shell_scene, a_short_and_a_long_text_get_different_windows_with_the_estimate) {
    Script_clips({0, 0, 0, 0});
    data->Info_win("Guards needed!", "Hire some guards.");
    data->Info_win("Heading", Repeat("word ", 40));   // 200 characters: still the short window
    data->Info_win("Heading", Repeat("word ", 200));  // the long one
    const Panel_box one_line = Box_of(Find("Windows/Info_win/panel"));
    ASSERT_EQ(Windows_open(), 3u);
    const Panel_box several = Box_of(data->canvas_for_inst->Children()[1]->Find("panel"));
    const Panel_box long_text = Box_of(Find("Windows/Info_win_long/panel"));
    EXPECT_EQ(one_line.height, 420);
    EXPECT_GT(several.height, one_line.height);
    EXPECT_LT(several.height, 1728);
    EXPECT_EQ(long_text.height, 1728);
    // The long window still scrolls its text in a list of the old height.
    engine::Object* scroll = Find("Windows/Info_win_long/panel/scroll");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->list(), nullptr);
    const engine::Rect& row = scroll->Find("info")->rect;
    EXPECT_EQ(row.offset_max.y - row.offset_min.y, 3600);
}

TEST_F(Shell_scene, an_open_window_fits_again_when_the_screen_changes_size) {
    metrics.answer = 150;
    Script_clips({0});
    data->Info_win("Heading", "Some text");
    EXPECT_EQ(Box_of(Find("Windows/Info_win/panel")).height, 420);   // 403 is below the least
    // Half the size, the same shape: a reference pixel is half a screen pixel,
    // so the same 150 px of text is 300 reference pixels.
    screen.w = 540;
    screen.h = 960;
    Find("Windows/Info_win")->Get<Info_win>()->Update();   // what the next frame does
    EXPECT_EQ(Box_of(Find("Windows/Info_win/panel")).height, 204 + 301 + 48);
    EXPECT_EQ(metrics.font_px, 22);
    EXPECT_EQ(metrics.width_px, 431);
}

TEST_F(Shell_scene, info_window_forms_and_closing) {
    Script_clips({1, 0, 1, 0});
    // The coloured form always takes the short window, whatever the length.
    data->Info_win("Short", Repeat("x", 300), {1, 0, 0, 1});
    data->Info_win_long("Long", "y");
    EXPECT_EQ(audio.played, (std::vector<std::string>{"touch_1", "touch_0"}));

    auto* short_win = Find("Windows/Info_win");
    auto* long_win = Find("Windows/Info_win_long");
    ASSERT_TRUE(short_win && long_win);
    EXPECT_EQ(Find("Windows/Info_win/panel/title")->text()->Col(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Find("Windows/Info_win/panel/info")->text()->Text(), Repeat("x", 300));
    EXPECT_EQ(Find("Windows/Info_win_long/panel/scroll/info")->text()->Text(), "y");
    EXPECT_NE(Find("Windows/Info_win_long/panel/scroll")->list(), nullptr);

    // The back key closes the topmost window only; the close button the other.
    ASSERT_TRUE(engine::Press_back(*eng->Root()));
    EXPECT_EQ(Find("Windows/Info_win_long"), nullptr);
    ASSERT_NE(Find("Windows/Info_win"), nullptr);
    EXPECT_TRUE(Find("Windows/Info_win/panel/close")->button()->Click());
    EXPECT_EQ(Windows_open(), 0u);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"touch_1", "touch_0", "touch_1", "touch_0"}));
}

TEST_F(Shell_scene, icon_info_shows_its_table_entry) {
    Script_clips({0});
    data->Icon_info(28);
    auto* w = Find("Windows/Info_win") ? Find("Windows/Info_win") : Find("Windows/Info_win_long");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Get<Info_win>()->title->Text(), Txt::icon_title[28].Str());
    EXPECT_EQ(w->Get<Info_win>()->info->Text(), Txt::icon_info[28].Str());
}

TEST_F(Shell_scene, dialog_opens_with_its_type_and_texts) {
    Script_clips({0, 1});   // the opener's touch, then Ini's
    data->Dialog_win(1, Txt::wrd[24] + " x", Txt::wrd[25]);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"touch_0", "touch_1"}));
    auto* o = Find("Windows/Dialog_win");
    ASSERT_NE(o, nullptr);
    auto* d = o->Get<Dialog_win>();
    EXPECT_EQ(d->type, 1);
    EXPECT_EQ(Find("Windows/Dialog_win/panel/title")->text()->Text(), "Release: x");
    EXPECT_EQ(Find("Windows/Dialog_win/panel/info")->text()->Text(), Txt::wrd[25].Str());
    EXPECT_EQ(Find("Windows/Dialog_win/panel/yes/caption")->text()->Text(), "Yes");
    EXPECT_EQ(Find("Windows/Dialog_win/panel/no/caption")->text()->Text(), "No");

    Script_clips({0});
    EXPECT_TRUE(Find("Windows/Dialog_win/panel/no")->button()->Click());
    EXPECT_EQ(Windows_open(), 0u);
    EXPECT_EQ(audio.played.size(), 3u);

    // The back key answers No.
    Script_clips({0, 0, 0});
    data->Dialog_win(0, "a", "b");
    ASSERT_TRUE(engine::Press_back(*eng->Root()));
    EXPECT_EQ(Windows_open(), 0u);
}

TEST_F(Shell_scene, char_icons_only_for_non_zero_entries) {
    engine::Object& row = data->canvas_for_inst->Add_child("row");
    data->Char_icons(row, {3, 0, 1500, -2}, {"a", "b", "c", "d"});
    ASSERT_EQ(row.Children().size(), 3u);
    std::vector<std::pair<std::string, std::string>> got;
    for (auto& icon : row.Children())
        got.emplace_back(icon->image()->Sprite(), icon->Find("value")->text()->Text());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"a", "3"}, {"c", "1.5K"}, {"d", "-2"}}));
}

TEST_F(Shell_scene, panel_dims_and_restores_its_active_parts) {
    engine::Object& pan = data->canvas_for_inst->Add_child("pan");
    pan.Add_image().Set_color({0.3f, 0.2f, 0.1f, 1});
    engine::Object& label = pan.Add_child("label");
    label.Add_text().Set_color({0.2f, 0.4f, 0.6f, 0.8f});
    engine::Object& icon = pan.Add_child("box").Add_child("icon");
    icon.Add_image().Set_color({0.5f, 0.5f, 0.5f, 0.5f});
    engine::Object& hidden = pan.Add_child("hidden");
    hidden.Set_active(false);
    engine::Object& hidden_label = hidden.Add_child("label");
    hidden_label.Add_text().Set_color({0.9f, 0.1f, 0.1f, 0.3f});
    hidden_label.Add_image().Set_color({0.1f, 0.1f, 0.1f, 1});

    data->Panel_act_col(pan, false);
    EXPECT_EQ(pan.image()->Col(), data->col_deact);
    EXPECT_EQ(icon.image()->Col(), data->col_deact);
    EXPECT_EQ(label.text()->Col(), (engine::Color{0.2f, 0.4f, 0.6f, 0.55f}));

    data->Panel_act_col(pan, true);
    EXPECT_EQ(pan.image()->Col(), engine::white);
    EXPECT_EQ(icon.image()->Col(), engine::white);
    EXPECT_EQ(label.text()->Col(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

    // What was hidden kept its colours both ways.
    EXPECT_EQ(hidden_label.text()->Col(), (engine::Color{0.9f, 0.1f, 0.1f, 0.3f}));
    EXPECT_EQ(hidden_label.image()->Col(), (engine::Color{0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(Shell_scene, clear_area_keeps_the_area_and_inactive_children) {
    engine::Object& area = data->canvas_for_inst->Add_child("area");
    data->Clear_area(area);   // empty: nothing happens
    EXPECT_EQ(area.Children().size(), 0u);

    data->Inst_in_parent(data->char_template, area);
    engine::Object& row = data->Inst_in_parent_return(data->char_template, area);
    row.Add_child("deep");
    engine::Object& kept = area.Add_child("kept");
    kept.Set_active(false);
    kept.Add_child("inner");   // active itself, but not in the tree

    data->Clear_area(area);
    ASSERT_EQ(Find("Windows/area"), &area);
    ASSERT_EQ(area.Children().size(), 1u);
    EXPECT_EQ(area.Children()[0].get(), &kept);
    EXPECT_NE(kept.Find("inner"), nullptr);
}

TEST_F(Shell_scene, copies_keep_their_rectangle_under_the_target) {
    engine::Object& icon = data->Inst_in_canvas_return(data->char_template);
    EXPECT_EQ(icon.Parent(), data->canvas_for_inst);
    EXPECT_EQ(icon.rect.offset_max.x - icon.rect.offset_min.x, 132);
    data->Inst_in_canvas(data->char_template);
    EXPECT_EQ(Windows_open(), 2u);
}

TEST_F(Shell_scene, each_sound_picks_from_its_pool_on_one_source) {
    struct Case {
        void (Data::*play)();
        int32_t pick;   // the scripted draw, clamped to 0..pool size - 1
        const char* clip;
    };
    for (Case c : {Case{&Data::Play_touch, 1, "touch_1"},
                   {&Data::Play_touch, 9, "touch_1"},
                   {&Data::Play_error, 9, "error_0"},
                   {&Data::Play_build, 0, "build_0"},
                   {&Data::Play_money, -3, "money_0"},
                   {&Data::Play_money, 1, "money_1"},
                   {&Data::Play_bunt, 0, "bunt_0"}}) {
        Script_clips({c.pick});
        // Called through a local reference: GCC 10-12's -fsanitize=vptr
        // checks a wrong address for `(member->*pointer)()` inside a member
        // function and reports an "invalid vptr" that is not there.
        Data& d = *data;
        (d.*c.play)();
        EXPECT_TRUE(random.ints.empty());
        EXPECT_EQ(audio.played.back(), c.clip);
        EXPECT_EQ(data->sound_inter->clip, c.clip);
    }
}

TEST_F(Shell_scene, a_new_sound_cuts_off_the_one_playing) {
    Script_clips({0, 0});
    data->Play_touch();
    const engine::Sound_source* first = audio.playing;
    ASSERT_EQ(first, data->sound_inter);
    data->Play_bunt();
    // Same source, new clip: the touch is no longer playing anywhere.
    EXPECT_EQ(audio.playing, first);
    EXPECT_EQ(data->sound_inter->clip, "bunt_0");
    EXPECT_TRUE(audio.Is_playing(*data->sound_inter));
    EXPECT_EQ(audio.played, (std::vector<std::string>{"touch_0", "bunt_0"}));
}

TEST_F(Shell_scene, prefs_plus_int_adds_to_the_stored_counter) {
    data->Prefs_plus_int("Opens", 3);
    EXPECT_EQ(prefs.Get_int("Opens"), 3);
    data->Prefs_plus_int("Opens", -5);
    EXPECT_EQ(prefs.Get_int("Opens"), -2);
    prefs.Set_int("Big", INT32_MAX - 1);
    data->Prefs_plus_int("Big", 10);
    EXPECT_EQ(prefs.Get_int("Big"), INT32_MAX);
}

}  // namespace
