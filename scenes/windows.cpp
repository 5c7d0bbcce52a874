#include "scenes/windows.h"

#include "scenes/kit.h"
#include "shell/dialog_win.h"
#include "shell/info_win.h"
#include "shell/refusal_line.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas; every other size is the kit's.
// The heights are where a window starts: its opener fits it to its text.
inline constexpr float info_height = 820;
inline constexpr float info_long_height = 1560;
inline constexpr float dialog_height = 900;
// The least a window shrinks to: the title, rule and close button with a
// line or two beneath (a dialog's buttons on top of that).
inline constexpr float info_min_height = 420;
inline constexpr float dialog_min_height = 600;
// A window as tall as the screen still shows the dimmed screen above and below.
inline constexpr float window_margin = 96;
// Enough for the longest help text at the body's font size; the area scrolls.
inline constexpr float long_text_height = 3600;
inline constexpr float char_icon_size = 132;
inline constexpr float char_value_height = 48;

// The "Yes" and "No" of the text tables.
inline constexpr int text_yes = 56;
inline constexpr int text_no = 57;

Text_fit Fit_of(const kit::Window& k, float min_height) {
    Text_fit f;
    f.panel = k.panel;
    f.text = k.info;
    f.text_width = k.text_width;
    f.chrome = k.chrome;
    f.min_height = min_height;
    f.margin = window_margin;
    return f;
}

void Build_info(engine::Object& root, const char* name, float height, bool long_text) {
    root.name = name;
    Info_win& w = root.Add<Info_win>();
    kit::Window k = kit::Message_window(root, height, kit::Text(), kit::Text(), [&w] { w.Close(); },
                                        long_text ? long_text_height : 0);
    w.title = k.title;
    w.info = k.info;
    w.fit = Fit_of(k, info_min_height);
}

}  // namespace

engine::Template Info_win_template() {
    return [](engine::Object& root) { Build_info(root, "Info_win", info_height, false); };
}

engine::Template Info_win_long_template() {
    return [](engine::Object& root) { Build_info(root, "Info_win_long", info_long_height, true); };
}

engine::Template Dialog_win_template() {
    return [](engine::Object& root) {
        root.name = "Dialog_win";
        Dialog_win& w = root.Add<Dialog_win>();
        kit::Window k = kit::Question_window(root, dialog_height, kit::Text(), kit::Text(),
                                             {kit::Text::Loc_plus(text_yes), [&w] { w.Yes(); }, "yes"},
                                             {kit::Text::Loc_plus(text_no), [&w] { w.No(); }, "no"});
        w.title_txt = k.title;
        w.info_txt = k.info;
        w.fit = Fit_of(k, dialog_min_height);
    };
}

engine::Template Char_template() {
    return [](engine::Object& root) {
        root.name = "Char_icon";
        root.rect = engine::Rect::At({0, 0}, {0, 0}, {char_icon_size, char_icon_size});
        // A picture at its own colours (tint white), so a dimmed panel can
        // darken it and give it back.
        root.Add_image();
        engine::Text_label& value = kit::Label(root, "value", {{0, 1}, {1, 1}, {0, -char_value_height}, {0, 0}},
                                               kit::Text(), kit::font_label, palette::white);
        value.Set_bold(true);
        value.Set_wrap(false);
        value.Set_best_fit(true);
    };
}

void Lay_out_refusal_line(engine::Object& layer) {
    // Over the open panel's title, clear of its close button: the line takes
    // the taps on what it covers, so it must cover no control.
    constexpr float top = kit::screen_margin + kit::title_top, height = kit::title_height;
    constexpr float left = kit::screen_margin + kit::panel_margin;
    constexpr float right = kit::screen_margin + kit::close_inset + kit::close_size + kit::gap;
    // The holder stays active, so the line's timer runs while the line is hidden.
    engine::Object& holder = layer.Add_child("Refusal", engine::Rect::Fill());
    Refusal_line& r = holder.Add<Refusal_line>();
    engine::Object& line = holder.Add_child("line", {{0, 0}, {1, 0}, {left, top}, {-right, top + height}});
    auto& ground = line.Add_image();
    ground.Set_fill(palette::ink);
    ground.Set_corner(kit::row_corner);
    r.line_txt = &kit::Label(line, "text", engine::Rect::Fill(kit::gap_small), kit::Text(), kit::font_body, palette::red);
    r.line_txt->Set_bold(true);
    r.line_txt->Set_wrap(false);
    r.line_txt->Set_best_fit(true);
    r.line_obj = &line;
    line.Set_active(false);
}

}  // namespace scenes
