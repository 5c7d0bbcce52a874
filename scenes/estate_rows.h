#pragma once
// Parts shared by the business and enterprise panels' layouts: the panel's
// frame over its backdrop, a figure that opens its information window when
// tapped, the manager's switch, and a row's head and level columns. Sizes are
// reference pixels on the 1080 x 1920 canvas.

#include <array>
#include <functional>
#include <span>
#include <string>

#include "core/vocabulary.h"
#include "panels/estate_row.h"
#include "scenes/kit.h"

namespace scenes::estate_rows {

inline constexpr float panel_inset = kit::screen_margin;   // screen edge to the panel, as every panel
inline constexpr float line = kit::touch_min;          // one line of figures or buttons
inline constexpr float caption_height = 48;            // a small caption over a block
inline constexpr float row_pad = kit::gap;             // row edge to its content
inline constexpr float picture_size = 120;             // a business's picture
inline constexpr float badge_size = 60;                // the slave type's icon on it
inline constexpr float price_width = 280;              // the next level's price
inline constexpr float level_head = 48;                // a level column's efficiency line
inline constexpr float level_count_height = 68;        // a level column's count
inline constexpr float level_block = level_head + 4 + level_count_height + 8 + line;
inline constexpr float row_height = 2 * row_pad + line + kit::gap_small + 2 * line + kit::gap_small +
                                    kit::gap_small + caption_height + 4 + level_block;

// Icon texts the two panels' figures open.
struct Info {
    static constexpr int money = 0, level = 22, max = 23, rival = 24, income = 25, conditions = 26,
                         base_income = 27, efficiency = 28, employees = 19, idle_workers = 16;
};

// The panel root named after its class, hidden, over a backdrop, with the
// frame and its close button; `body` is what lies under the title's rule.
struct Frame {
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;
};
Frame Panel(engine::Object& panels, const std::string& name, const kit::Text& title, std::function<void()> on_close);

// A caption and a figure; a tap anywhere on it opens its information window.
kit::Figure Tap_figure(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& label,
                       std::function<void()> on_info);

// A small dim caption over a block.
void Caption(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& text);

// The manager's switch: its picture, "Manager" and the monthly fee.
struct Manager_switch {
    engine::Object* root = nullptr;
    engine::Text_label* fee = nullptr;
};
Manager_switch Manager_button(engine::Object& parent, engine::Rect rect, std::function<void()> on_click);

// The head of a row: picture, title, the next level's price and the gold
// upgrade button.
struct Row_head {
    engine::Image* picture = nullptr;
    engine::Text_label* title = nullptr;
    engine::Text_label* price = nullptr;
    engine::Object* upgrade = nullptr;
};
Row_head Row_top(engine::Object& inner, std::function<void()> on_upgrade);

// One column per level: the level's number and efficiency and the count
// placed (a tap on them explains the efficiency), and the minus and plus
// buttons.
struct Level_column {
    engine::Text_label* eff = nullptr;
    engine::Text_label* count = nullptr;
    engine::Object* minus = nullptr;
    engine::Object* plus = nullptr;
};
Level_column Level_block(engine::Object& parent, int lvl, engine::Rect rect, std::function<void()> on_info,
                         std::function<void()> on_minus, std::function<void()> on_plus);

// The cash and the manager's switch side by side at the top of a panel's
// body, bound to the panel (Biz_pan, Ent_pan).
void Cash_and_manager(engine::Object& body, Estate_pan& pan, std::function<void()> on_manager);

// The list the rows go in, from y to the body's foot.
engine::Object& Row_list(engine::Object& body, float y);

// Under a row's head: its figures, three a line, each a tap on which opens
// its information window, then the efficiency's caption and one column per
// level. The callbacks take the information text or the level.
struct Figure_slot {
    const char* name;
    int info;
    engine::Text_label** bind;
};
std::array<Level_column, level_count> Row_body(engine::Object& inner, std::span<const Figure_slot> slots,
                                               const std::function<void(int)>& on_info,
                                               const std::function<void(int)>& on_minus,
                                               const std::function<void(int)>& on_plus);

// A row's head and body bound to its component (Biz_var, Ent_var): the
// upgrade button buys the next level, the figures open their information
// windows, the levels' buttons call `minus` and `plus` and their counts go
// to `counts`.
template <class Var>
void Bind_head(Var& v, engine::Object& inner) {
    Var* pv = &v;
    Row_head head = Row_top(inner, [pv] { pv->Buy_update(); });
    v.biz_im = head.picture;
    v.title_txt = head.title;
    v.price_update_txt = head.price;
    v.up_but_obj = head.upgrade;
}
template <class Var>
void Bind_body(Var& v, engine::Object& inner, std::span<const Figure_slot> slots, void (Var::*minus)(int),
               void (Var::*plus)(int), std::array<engine::Text_label*, level_count>& counts) {
    Var* pv = &v;
    const auto levels = Row_body(
        inner, slots, [pv](int n) { pv->Icon_info(n); }, [pv, minus](int l) { (pv->*minus)(l); },
        [pv, plus](int l) { (pv->*plus)(l); });
    for (int l = 0; l < level_count; ++l) {
        const Level_column& c = levels[size_t(l)];
        v.eff_txt[size_t(l)] = c.eff;
        counts[size_t(l)] = c.count;
        v.minus_obj[size_t(l)] = c.minus;
        v.plus_obj[size_t(l)] = c.plus;
    }
}

// The rectangle of column i of n across a band, with small gaps between.
engine::Rect Column(int i, int n, float top, float height);

// A row's ground, sized to hold the head, two lines of figures and the levels.
engine::Object& Row_ground(engine::Object& root);

}  // namespace scenes::estate_rows
