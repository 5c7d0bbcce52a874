// The slaves panel: one slave type at a time.
//
//   Panels/Slave_pan                       hidden until opened
//   Slave_pan/panel/title                  the type's name
//   Slave_pan/panel/body/type/prev, next   the other types, both ways round
//   Slave_pan/panel/body/type/picture, all, max
//   Slave_pan/panel/body/levels/lvl_0..2   the type's slaves by level
//   Slave_pan/panel/body/barracks/cell, buy
//   Slave_pan/panel/body/training, food    each a caption and a stepper
//   Slave_pan/panel/body/guards/cell, dismiss, hire
//   Slave_pan/panel/body/exp, consum, liber, run, bunt, money
//   Slave_pan/panel/body/release           only on the abolition goal
//
// Every figure's tile opens its information window.

#include <string>

#include "core/data.h"
#include "panels/slave_pan.h"
#include "scenes/info_cell.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float type_row = 240;        // the picture and the type's totals
constexpr float picture_size = 200;   // narrower than the row: the totals beside it need the width
constexpr float line = kit::figure_height;
constexpr float line_gap = kit::gap_small;
constexpr float release_height = kit::button_height;
constexpr float price_glyph = 64;

// Information windows of the icon texts.
constexpr int info_barracks = 5, info_training = 6, info_food = 7, info_security = 8, info_consum = 9,
              info_exp = 10, info_liber = 11, info_run = 12, info_bunt = 13, info_max = 14, info_levels = 15;
constexpr int info_money = 0;
// Captions: the icon texts of the same figures.

kit::Text Icon_title(int i) { return kit::Text::Entry(Txt::icon_title, i); }

// Left and right halves of a band, with a gap between them.
engine::Rect Left_half(float top, float height) { return {{0, 0}, {0.5f, 0}, {0, top}, {-kit::gap_small / 2, top + height}}; }
engine::Rect Right_half(float top, float height) { return {{0.5f, 0}, {1, 0}, {kit::gap_small / 2, top}, {0, top + height}}; }

// A price on a button: a glyph, the coin and the figure.
engine::Text_label& Price_caption(engine::Object& button, const std::string& glyph) {
    engine::Object& caption = *button.Find("caption");
    caption.rect = {{0, 0}, {1, 1}, {kit::gap + 2 * price_glyph, kit::gap}, {-kit::gap, -kit::gap}};
    button.Add_child("glyph", engine::Rect::At({0, 0.5f}, {kit::gap_small, -price_glyph / 2}, {price_glyph, price_glyph}))
        .Add_image()
        .Set_sprite(glyph);
    button.Add_child("coin", engine::Rect::At({0, 0.5f}, {kit::gap_small + price_glyph, -price_glyph / 2}, {price_glyph, price_glyph}))
        .Add_image()
        .Set_sprite("icon_money");
    return *caption.text();
}

// A line with its caption tile on the left and a stepper on the right.
engine::Object& Stepper_line(engine::Object& body, const std::string& name, float top, int title, int info,
                             std::function<void()> minus, std::function<void()> plus, engine::Text_label*& value,
                             engine::Image*& minus_im) {
    engine::Object& row = body.Add_child(name, engine::Rect::Row(top, line));
    Lay_out_info_cell(row, "cell", Left_half(0, line), Icon_title(title), Icon_info(info), false);
    kit::Stepper s = kit::Stepper_block(row, "stepper", Right_half(0, line), std::move(minus), std::move(plus));
    value = s.value;
    minus_im = s.root->Find("minus")->image();
    return row;
}

}  // namespace

Slave_pan& Lay_out_slave_pan(engine::Object& panels, Data& d) {
    d.slave_pic_sprites = {"slave_0", "slave_1", "slave_2"};
    d.slave_icon_sprites = {"slave_icon_0", "slave_icon_1", "slave_icon_2"};
    Slave_pan& pan = panels.Add<Slave_pan>();
    Slave_pan* p = &pan;

    engine::Object& root = panels.Add_child("Slave_pan");
    pan.slave_pan = &root;
    kit::Backdrop(root, "backdrop", [p] { p->Close_pan(); });
    kit::Panel frame = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin), kit::Text(),
                                        [p] { p->Close_pan(); });
    pan.title_txt = frame.title;
    engine::Object& body = *frame.body;
    float y = 0;

    // The type: previous, its picture and totals, next.
    engine::Object& type = body.Add_child("type", engine::Rect::Row(y, type_row));
    const float arrow = kit::touch_min;
    kit::Icon_button(type, "prev", engine::Rect::At({0, 0.5f}, {0, -arrow / 2}, {arrow, arrow}), "icon_back",
                     [p] { p->Switch(-1); });
    kit::Icon_button(type, "next", engine::Rect::At({1, 0.5f}, {-arrow, -arrow / 2}, {arrow, arrow}), "icon_next",
                     [p] { p->Switch(1); });
    engine::Object& picture =
        type.Add_child("picture", engine::Rect::At({0, 0.5f}, {arrow + kit::gap, -picture_size / 2}, {picture_size, picture_size}));
    pan.slave_im = &picture.Add_image();
    const float totals_left = arrow + kit::gap + picture_size + kit::gap;
    const float totals_right = -arrow - kit::gap;
    kit::Figure all = kit::Labelled_figure(type, "all", {{0, 0}, {1, 0}, {totals_left, 0}, {totals_right, line}},
                                           "slave_icon_0", kit::Text());   // the type's own picture says whose they are
    pan.slave_all_txt = all.value;
    pan.slave_icon = all.root->Find("icon/picture")->image();
    Info_cell most = Lay_out_info_cell(type, "max", {{0, 0}, {1, 0}, {totals_left, type_row - line}, {totals_right, type_row}},
                                       Icon_title(info_max), Icon_info(info_max));
    pan.slave_max_txt = most.value;
    y += type_row + line_gap;

    // The type's slaves by level.
    engine::Object& levels = body.Add_child("levels", engine::Rect::Row(y, line));
    Lay_out_info_cell(levels, "cell", {{0, 0}, {0.4f, 1}, {0, 0}, {-kit::gap_small / 2, 0}}, Icon_title(info_levels),
                      Icon_info(info_levels), false);
    for (int i = 0; i < level_count; ++i) {
        const float a = 0.4f + 0.2f * float(i), b = a + 0.2f;
        kit::Figure f = kit::Labelled_figure(levels, "lvl_" + std::to_string(i),
                                             {{a, 0}, {b, 1}, {kit::gap_small, 0}, {-kit::gap_small / 2, 0}}, "",
                                             kit::Text(kit::level_marks[i]));
        f.label->Set_color(palette::gold);
        f.label->Set_bold(true);
        pan.slave_quan_txt[size_t(i)] = f.value;
    }
    y += line + line_gap;

    // The barracks: its level and the price of the next one.
    engine::Object& barracks = body.Add_child("barracks", engine::Rect::Row(y, line));
    pan.barr_lvl_txt =
        Lay_out_info_cell(barracks, "cell", Left_half(0, line), Icon_title(info_barracks), Icon_info(info_barracks)).value;
    engine::Button& buy = kit::Primary_button(barracks, "buy", Right_half(0, line), kit::Text(), [p] { p->Buy_barr(); });
    engine::Object& buy_o = *barracks.Find("buy");
    pan.barr_price_txt = &Price_caption(buy_o, "icon_plus");
    pan.barr_price_txt->Set_alignment(engine::Align::left);
    (void)buy;
    pan.barr_buy_im = buy_o.image();
    y += line + line_gap;

    // Training and food, a step of one each way.
    Stepper_line(body, "training", y, info_training, info_training, [p] { p->Change_train(-1); },
                 [p] { p->Change_train(1); }, pan.train_lvl_txt, pan.train_minus_im);
    y += line + line_gap;
    Stepper_line(body, "food", y, info_food, info_food, [p] { p->Change_food(-1); }, [p] { p->Change_food(1); },
                 pan.food_lvl_txt, pan.food_minus_im);
    y += line + line_gap;

    // The guards: how many, dismissing some, and one hiring step with what
    // it adds and costs.
    engine::Object& guards = body.Add_child("guards", engine::Rect::Row(y, line));
    pan.secur_txt =
        Lay_out_info_cell(guards, "cell", Left_half(0, line), Icon_title(info_security), Icon_info(info_security)).value;
    kit::Icon_button(guards, "dismiss", {{0.5f, 0}, {0.5f, 1}, {kit::gap_small / 2, 0}, {kit::gap_small / 2 + arrow, 0}},
                     "icon_minus", [p] { p->Change_secur(false); });
    kit::Primary_button(guards, "hire", {{0.5f, 0}, {1, 1}, {kit::gap_small / 2 + arrow + kit::gap_small, 0}, {0, 0}},
                        kit::Text(), [p] { p->Change_secur(true); });
    engine::Object& hire = *guards.Find("hire");
    pan.secur_hire_im = hire.image();
    hire.Find("caption")->Set_active(false);
    auto half_line = [&](const char* name, float top, const std::string& sprite) -> engine::Text_label& {
        engine::Object& h = hire.Add_child(name, {{0, top}, {1, top + 0.5f}, {kit::gap_small, 0}, {-kit::gap_small, 0}});
        h.Add_child("glyph", engine::Rect::At({0, 0.5f}, {0, -24}, {48, 48})).Add_image().Set_sprite(sprite);
        engine::Text_label& t = kit::Label(h, "value", {{0, 0}, {1, 1}, {48 + kit::gap_small, 0}, {0, 0}}, kit::Text("0"),
                                           kit::font_label, palette::on_gold, engine::Align::left);
        t.Set_bold(true);
        t.Set_wrap(false);
        t.Set_best_fit(true);
        return t;
    };
    pan.secur_plus_quan_txt = &half_line("adds", 0, "icon_guard");
    pan.secur_price_txt = &half_line("costs", 0.5f, "icon_money");
    y += line + line_gap;

    // The month's upkeep and training, the unrest, the money.
    struct Pair {
        const char* left;
        int left_info;
        engine::Text_label** left_bind;
        const char* right;
        int right_info;
        engine::Text_label** right_bind;
    };
    const Pair pairs[] = {{"exp", info_exp, &pan.slave_plus_lvl_txt, "consum", info_consum, &pan.money_consum_txt},
                          {"liber", info_liber, &pan.liber_txt, "run", info_run, &pan.run_txt},
                          {"bunt", info_bunt, &pan.bunt_txt, "money", info_money, &pan.money_txt}};
    for (const Pair& pr : pairs) {
        engine::Object& row = body.Add_child(std::string(pr.left) + "_" + pr.right, engine::Rect::Row(y, line));
        *pr.left_bind = Lay_out_info_cell(row, pr.left, Left_half(0, line), Icon_title(pr.left_info), Icon_info(pr.left_info)).value;
        *pr.right_bind =
            Lay_out_info_cell(row, pr.right, Right_half(0, line), Icon_title(pr.right_info), Icon_info(pr.right_info)).value;
        kit::One_size(row);
        y += line + line_gap;
    }
    pan.money_txt->Set_color(palette::gold_light);

    // The release of the whole type, on the abolition goal.
    y += kit::gap - line_gap;
    engine::Object& release = body.Add_child("release", engine::Rect::Row(y, release_height));
    kit::Secondary_button(release, "button", engine::Rect::Fill(), kit::Text(), [p] { p->Give_freedom(); });
    pan.free_but_obj = &release;
    pan.free_but_txt = release.Find("button/caption")->text();

    root.Set_active(false);
    return pan;
}

}  // namespace scenes
