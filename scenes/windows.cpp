#include "scenes/windows.h"

#include <string>

#include "engine/back_key.h"
#include "shell/dialog_win.h"
#include "shell/info_win.h"
#include "text/txt.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
inline constexpr float window_width = 960;
inline constexpr float info_height = 820;
inline constexpr float info_long_height = 1560;
inline constexpr float dialog_height = 900;
inline constexpr float panel_margin = 48;
inline constexpr float panel_corner = 36;
inline constexpr float title_top = 32;
inline constexpr float title_height = 128;
inline constexpr float rule_top = 176;
inline constexpr float body_top = 204;
inline constexpr float close_size = 148;
inline constexpr float close_inset = 24;
inline constexpr float answer_width = 408;
inline constexpr float answer_height = 148;
// Enough for the longest help text at the body's font size; the area scrolls.
inline constexpr float long_text_height = 3600;
inline constexpr float char_icon_size = 132;
inline constexpr float char_value_height = 48;

// A merchant's ledger by lamplight.
inline constexpr engine::Color col_backdrop{0.04f, 0.03f, 0.02f, 0.72f};
inline constexpr engine::Color col_walnut{0.231f, 0.153f, 0.102f, 1};
inline constexpr engine::Color col_walnut_light{0.361f, 0.224f, 0.133f, 1};
inline constexpr engine::Color col_brass{0.549f, 0.384f, 0.157f, 1};
inline constexpr engine::Color col_gold{0.800f, 0.620f, 0.280f, 1};

inline constexpr int title_font = 56;
inline constexpr int body_font = 44;
inline constexpr int button_font = 52;

std::string Loc_plus(size_t i) { return i < Txt::loc_plus.size() ? Txt::loc_plus[i].Str() : std::string(); }

// The dimmed backdrop, which also takes taps so nothing beneath reacts, and
// the window's panel centred on it.
engine::Object& Window_frame(engine::Object& root, const char* name, float height) {
    root.name = name;
    root.rect = engine::Rect::Fill();
    root.Add_image().Set_color(col_backdrop);
    root.Add_button();
    engine::Object& panel =
        root.Add_child("panel", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {window_width, height}));
    auto& img = panel.Add_image();
    img.Set_color(col_walnut);
    img.Set_corner(panel_corner);
    auto& rule = panel.Add_child("rule", engine::Rect::Row(rule_top, 4, panel_margin)).Add_image();
    rule.Set_color(col_gold);
    return panel;
}

engine::Text_label& Title(engine::Object& panel, float right_space) {
    engine::Object& o = panel.Add_child(
        "title", {{0, 0}, {1, 0}, {panel_margin, title_top}, {-right_space, title_top + title_height}});
    auto& t = o.Add_text();
    t.Set_font_size(title_font);
    t.Set_bold(true);
    t.Set_best_fit(true);
    t.Set_wrap(false);
    return t;
}

engine::Text_label& Body(engine::Object& o) {
    auto& t = o.Add_text();
    t.Set_font_size(body_font);
    t.Set_alignment(engine::Align::left);
    t.Set_vertical(engine::Align::left);
    t.Set_wrap(true);
    return t;
}

// A wide button with its caption on the same object.
engine::Button& Text_button(engine::Object& o, const std::string& caption, engine::Color fill) {
    auto& img = o.Add_image();
    img.Set_color(fill);
    img.Set_corner(28);
    auto& t = o.Add_text();
    t.Set_text(caption);
    t.Set_font_size(button_font);
    t.Set_bold(true);
    t.Set_wrap(false);
    return o.Add_button();
}

// The same place as every panel's close button: the top right corner.
void Close_button(engine::Object& panel, Info_win& w) {
    engine::Object& o = panel.Add_child(
        "close", engine::Rect::At({1, 0}, {-close_inset - close_size, close_inset}, {close_size, close_size}));
    Text_button(o, "X", col_walnut_light).on_click = [&w] { w.Close(); };
}

void Build_info(engine::Object& root, const char* name, float height, bool long_text) {
    engine::Object& panel = Window_frame(root, name, height);
    Info_win& w = root.Add<Info_win>();
    w.title = &Title(panel, close_inset + close_size + 12);
    engine::Rect body{{0, 0}, {1, 1}, {panel_margin, body_top}, {-panel_margin, -panel_margin}};
    if (long_text) {
        engine::Object& scroll = panel.Add_child("scroll", body);
        scroll.Add_list().spacing = 0;
        w.info = &Body(scroll.Add_child("info", engine::Rect::Row(0, long_text_height)));
    } else {
        w.info = &Body(panel.Add_child("info", body));
    }
    Close_button(panel, w);
    root.Add<engine::Back_handler>().on_back = [&w] { w.Close(); };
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
        engine::Object& panel = Window_frame(root, "Dialog_win", dialog_height);
        Dialog_win& w = root.Add<Dialog_win>();
        w.title_txt = &Title(panel, panel_margin);
        w.info_txt = &Body(panel.Add_child(
            "info", {{0, 0},
                     {1, 1},
                     {panel_margin, body_top},
                     {-panel_margin, -panel_margin - answer_height - panel_margin}}));
        float answer_top = -panel_margin - answer_height;
        engine::Object& yes = panel.Add_child(
            "yes", engine::Rect::At({0, 1}, {panel_margin, answer_top}, {answer_width, answer_height}));
        Text_button(yes, Loc_plus(56), col_brass).on_click = [&w] { w.Yes(); };
        engine::Object& no = panel.Add_child(
            "no", engine::Rect::At({1, 1}, {-panel_margin - answer_width, answer_top},
                                   {answer_width, answer_height}));
        Text_button(no, Loc_plus(57), col_walnut_light).on_click = [&w] { w.No(); };
        root.Add<engine::Back_handler>().on_back = [&w] { w.No(); };
    };
}

engine::Template Char_template() {
    return [](engine::Object& root) {
        root.name = "Char_icon";
        root.rect = engine::Rect::At({0, 0}, {0, 0}, {char_icon_size, char_icon_size});
        // Tinted white so a dimmed panel can darken it and restore it.
        root.Add_image();
        engine::Object& value = root.Add_child(
            "value", {{0, 1}, {1, 1}, {0, -char_value_height}, {0, 0}});
        auto& t = value.Add_text();
        t.Set_font_size(34);
        t.Set_bold(true);
        t.Set_wrap(false);
        t.Set_best_fit(true);
    };
}

}  // namespace scenes
