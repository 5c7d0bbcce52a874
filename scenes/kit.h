#pragma once
// The layout kit: the few building blocks every screen is made of, with the
// sizes they share. Each block builds named objects under a parent and hands
// back what a screen binds (labels to fill, buttons to wire). A screen's
// layout then reads as a list of blocks, not a heap of coordinates.
//
// Sizes are reference pixels on the 1080 x 1920 canvas, y downwards.

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "scenes/palette.h"
#include "text/txt.h"

namespace kit {

// ---- Named sizes ----
inline constexpr float screen_margin = 48;   // canvas edge to content
inline constexpr float gap = 24;             // between blocks
inline constexpr float gap_small = 12;
inline constexpr float touch_min = 120;      // the smallest thing a thumb must hit

inline constexpr float panel_margin = 48;   // panel edge to its content
inline constexpr float panel_corner = 36;
inline constexpr float title_top = 32;
inline constexpr float title_height = 128;
inline constexpr float rule_top = 176;   // the gold line under a title
inline constexpr float rule_height = 4;
inline constexpr float body_top = 204;
inline constexpr float close_size = 148;   // every close button, top right
inline constexpr float close_inset = 24;

inline constexpr float button_height = 160;
inline constexpr float button_corner = 28;
inline constexpr float row_height = 168;
inline constexpr float row_corner = 24;
inline constexpr float icon_size = 96;         // a figure's picture
inline constexpr float info_icon_size = 64;    // the small "i" beside a label
inline constexpr float figure_height = 120;
inline constexpr float stepper_height = 120;
inline constexpr float toggle_height = 128;
inline constexpr float window_width = 960;
inline constexpr float header_height = 312;   // the game screen's strip of figures
inline constexpr float goal_height = 104;     // under it: how far the run is towards its goal

// The slave and employee levels as every panel and the help write them.
inline constexpr const char* level_marks[] = {"I", "II", "III"};

inline constexpr int font_display = 132;   // the game's name on the menu
inline constexpr int font_title = 56;
inline constexpr int font_button = 52;
inline constexpr int font_figure = 48;
inline constexpr int font_body = 44;
inline constexpr int font_label = 34;
// The smallest a caption may be drawn (the painter reads it too).
inline constexpr int font_min = engine::font_min;

// ---- Texts ----
// A fixed text, or an entry of a text table. Table entries are filled in
// when the caption wakes, after the scene's controller has built the tables
// in the player's language: a loc_plus entry by Localizate_plus, a base_loc
// entry by Localize_base (both with the wide-glyph rule), any other table's
// by Table_text with a Font_fix at the caption's laid-out size.
struct Text {
    std::string literal;
    const Txt_table* table = nullptr;
    int index = -1;

    Text() = default;
    Text(const char* s) : literal(s) {}
    Text(std::string s) : literal(std::move(s)) {}
    static Text Loc_plus(int i) { return Entry(Txt::loc_plus, i); }
    static Text Base_loc(int i) { return Entry(Txt::base_loc, i); }
    static Text Wrd(int i) { return Entry(Txt::wrd, i); }
    static Text Entry(const Txt_table& t, int i) {
        Text x;
        x.table = &t;
        x.index = i;
        return x;
    }
};

// Fills a label from a table other than loc_plus and base_loc when it wakes;
// an index outside the table leaves the label as laid out.
class Table_text : public engine::Component {
public:
    Table_text(const Txt_table* t, int i) : table(t), index(i) {}
    const Txt_table* table = nullptr;
    int index = -1;
    void Awake() override;
};

engine::Text_label& Label(engine::Object& parent, const std::string& name, engine::Rect rect, const Text& text,
                          int font = font_body, engine::Color color = palette::parchment,
                          engine::Align align = engine::Align::center);
void Set(engine::Object& o, engine::Text_label& label, const Text& text);

// ---- One size for a row ----
// Captions side by side are drawn at one size: the largest at which every
// one of them fits its box (never below font_min; a caption that may wrap
// takes two lines where one does not fit at it). The labels named `label`
// on `row`'s children, or the labels given.
void One_size(engine::Object& row, const std::string& label = "caption");
void One_size(std::initializer_list<engine::Text_label*> labels);

// ---- Grounds ----
// A picture filling the canvas whatever its shape: scaled to cover it, cropped
// evenly, never stretched. `aspect` is the picture's width / height.
engine::Image& Background(engine::Object& canvas, const std::string& name, const std::string& sprite,
                          float aspect = 1080.0f / 1920.0f);
// Dims everything beneath and takes its taps, so nothing under a window reacts.
engine::Object& Backdrop(engine::Object& parent, const std::string& name);
// The same under a panel: a tap beside the panel closes it, as on a phone.
engine::Object& Backdrop(engine::Object& parent, const std::string& name, std::function<void()> on_tap);

// ---- Buttons ----
// The one action a screen wants most: gold, dark bold caption.
engine::Button& Primary_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                               const Text& caption, std::function<void()> on_click);
// Every other action: walnut, light caption.
engine::Button& Secondary_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                                 const Text& caption, std::function<void()> on_click);
// A square glyph button (close, menu, plus, minus, info ...).
engine::Button& Icon_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                            const std::string& sprite, std::function<void()> on_click);

// ---- Panel frame ----
// A rounded panel with its title, a gold rule and the close button in the top
// right corner (the same place on every panel). The back key closes it too.
struct Panel {
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;   // the content area under the rule
    engine::Text_label* title = nullptr;
    engine::Button* close = nullptr;
};
Panel Panel_frame(engine::Object& parent, const std::string& name, engine::Rect rect, const Text& title,
                  std::function<void()> on_close);

// ---- Windows ----
// Backdrop and a centred panel with its title, gold rule and text. A question
// answers with one or two buttons along the bottom, the back key giving the
// last one (the "no"); a message closes from the top right corner, in the
// same place as every panel, or by the back key.
struct Choice {
    Text caption;
    std::function<void()> on_click;
    std::string name = {};   // the button's object; "first" / "second" when empty
};
struct Window {
    engine::Object* root = nullptr;
    engine::Object* panel = nullptr;
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;   // null in a one-button window
    engine::Button* close = nullptr;    // a message's only button
    float text_width = 0;   // the text's box across
    float chrome = 0;       // the panel's height besides the text's box
};
Window Window_frame(engine::Object& parent, const std::string& name, float height, const Text& title,
                    const Text& info, Choice first);
Window Window_frame(engine::Object& parent, const std::string& name, float height, const Text& title,
                    const Text& info, Choice first, Choice second);
// The same built into `root` itself, as a template fills the copy it is given.
Window Question_window(engine::Object& root, float height, const Text& title, const Text& info, Choice first);
Window Question_window(engine::Object& root, float height, const Text& title, const Text& info, Choice first,
                       Choice second);
// A message built into `root`. With `scroll_height` above 0 its text is that
// tall, in a list "scroll" that scrolls; otherwise it shrinks to fit the panel.
Window Message_window(engine::Object& root, float height, const Text& title, const Text& info,
                      std::function<void()> on_close, float scroll_height = 0);

// ---- Header strip ----
// A band across the top of the screen; what it holds is laid out in `content`.
struct Header {
    engine::Object* root = nullptr;
    engine::Object* content = nullptr;   // inside the margins
};
Header Header_strip(engine::Object& parent, const std::string& name, float height = header_height);

// ---- List row ----
// One row of a list area (the area stacks its rows). `height` at least a touch.
engine::Object& List_row(engine::Object& list, const std::string& name, float height = row_height);

// ---- Labelled figure with its info icon ----
// A picture, a small label above and the figure below. With `on_info` set,
// tapping the picture (or the "i" beside the label when there is no picture)
// calls it (a screen passes the opening of that icon's information window).
struct Figure {
    engine::Object* root = nullptr;
    engine::Button* info = nullptr;
    engine::Text_label* label = nullptr;
    engine::Text_label* value = nullptr;
};
Figure Labelled_figure(engine::Object& parent, const std::string& name, engine::Rect rect,
                       const std::string& sprite, const Text& label, std::function<void()> on_info = {});

// ---- Stepper ----
// minus, the value, plus.
struct Stepper {
    engine::Object* root = nullptr;
    engine::Button* minus = nullptr;
    engine::Button* plus = nullptr;
    engine::Text_label* value = nullptr;
};
Stepper Stepper_block(engine::Object& parent, const std::string& name, engine::Rect rect,
                      std::function<void()> on_minus, std::function<void()> on_plus);

// ---- Toggle ----
// A switch on a tile: its glyph (one picture for on, one for off) and a pill
// whose knob sits right when on. A tap flips it and reports the new state.
class Toggle : public engine::Component {
public:
    bool On() const { return on_; }
    void Set(bool on);   // shows the state; reports nothing
    void Flip();         // as a tap does
    std::function<void(bool)> on_change;

    std::string sprite_on, sprite_off;
    engine::Image* glyph = nullptr;
    engine::Image* track = nullptr;
    engine::Object* knob = nullptr;

private:
    bool on_ = true;
};
Toggle& Toggle_switch(engine::Object& parent, const std::string& name, engine::Rect rect,
                      const std::string& sprite_on, const std::string& sprite_off, bool on,
                      std::function<void(bool)> on_change);

}  // namespace kit
