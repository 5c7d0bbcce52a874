// The summary panel: the month's account, the unrest figures and the
// abolition progress with its bribe, in one scrolling column.
//
//   Panels/Summary/Summ_pan/panel/money            cash, beside the title
//   Panels/Summary/Summ_pan/panel/body/account     costs, incomes and the balance
//   Panels/Summary/Summ_pan/panel/body/unrest      freedom, escapes, training, revolt
//   Panels/Summary/Summ_pan/panel/body/progress    the goal, the bar and the bribe (Pay)

#include <string>

#include "core/data.h"
#include "panels/hist_pan.h"
#include "panels/summ_pan.h"
#include "scenes/cash_panel.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float line_height = 64;          // one caption and its figure
constexpr float block_pad = 16;            // a block's edge to its lines
constexpr float goal_text_height = 100;    // what the goal requires, up to three lines
constexpr float bar_height = 88;
constexpr float bar_inset = 12;            // the goal's coloured frame round the bar
constexpr float progress_width = 200;      // the percentage after the bar
constexpr float pay_height = 150;
constexpr float pay_width = 380;
constexpr float coin_size = 72;
constexpr int font_caption = 36;
constexpr int font_value = 42;
constexpr int font_balance = 52;

// Text tables: the captions (localised labels) and the info icons.
constexpr int text_title = 19;
constexpr int text_slave_consum = 29, text_slave_profit = 30, text_employ_consum = 31, text_employ_profit = 32;
constexpr int text_other_consum = 33, text_all_profit = 34, text_liber = 35, text_run = 36, text_train = 37;
constexpr int text_bunt = 38, text_expenses = 24;
constexpr int info_liber = 20, info_run = 21;
constexpr int text_history = 34;   // of the game's own texts

// A block of lines on a raised ground; lines are added from the top.
struct Block {
    engine::Object* root = nullptr;
    float y = block_pad;
};

Block Add_block(engine::Object& list, const std::string& name) {
    Block b;
    b.root = &list.Add_child(name, engine::Rect::Row(0, 0));
    auto& ground = b.root->Add_image();
    ground.Set_fill(palette::walnut);
    ground.Set_corner(kit::row_corner);
    return b;
}

void Close_block(Block& b) { b.root->rect = engine::Rect::Row(0, b.y + block_pad); }

engine::Object& Band(Block& b, const std::string& name, float height) {
    engine::Object& o = b.root->Add_child(name, engine::Rect::Row(b.y, height, kit::gap));
    b.y += height;
    return o;
}

// A caption on the left and its figure on the right; with an info icon, the
// line is a touch high and the icon (tapped) opens its window.
engine::Text_label& Line(Block& b, const std::string& name, const kit::Text& caption, int info = -1,
                         int font = font_value) {
    const bool with_info = info >= 0;
    engine::Object& row = Band(b, name, with_info ? kit::touch_min : line_height);
    float left = 0;
    if (with_info) {
        engine::Object& icon = row.Add_child("info", {{0, 0}, {0, 1}, {0, 0}, {kit::touch_min, 0}});
        icon.Add_child("glyph", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {kit::info_icon_size, kit::info_icon_size}))
            .Add_image()
            .Set_sprite("icon_info");
        icon.Add_button().on_click = [info] { Data::S->Icon_info(info); };
        left = kit::touch_min;
    }
    engine::Text_label& c = kit::Label(row, "caption", {{0, 0}, {0.68f, 1}, {left, 0}, {0, 0}}, caption, font_caption,
                                       palette::parchment_dim, engine::Align::left);
    c.Set_wrap(with_info);   // a touch high: room for two lines
    c.Set_best_fit(true);
    engine::Text_label& v = kit::Label(row, "value", {{0.68f, 0}, {1, 1}, {kit::gap_small, 0}, {0, 0}}, kit::Text("0"),
                                       font, palette::white, engine::Align::right);
    v.Set_bold(true);
    v.Set_wrap(false);
    v.Set_best_fit(true);
    return v;
}

engine::Text_label& Wrapped(engine::Object& parent, const std::string& name, engine::Rect rect) {
    engine::Text_label& t =
        kit::Label(parent, name, rect, kit::Text(), font_caption, palette::parchment, engine::Align::left);
    t.Set_wrap(true);
    t.Set_best_fit(true);
    return t;
}

}  // namespace

Summ_pan& Lay_out_summ_pan(engine::Object& panels, Data& d) {
    (void)d;
    engine::Object& holder = panels.Add_child("Summary");
    Summ_pan& s = holder.Add<Summ_pan>();
    cash_panel::Frame f = cash_panel::Panel(holder, "Summ_pan", kit::Text::Loc_plus(text_title), [&s] { s.Close_pan(); });
    engine::Object& root = *f.root;
    s.summ_pan = &root;
    s.money_txt = f.money;

    engine::Object& list = *f.body;
    list.Add_list().spacing = kit::gap;

    Block account = Add_block(list, "account");
    s.slave_consum_txt = &Line(account, "slave_consum", kit::Text::Loc_plus(text_slave_consum));
    s.slave_profit_txt = &Line(account, "slave_profit", kit::Text::Loc_plus(text_slave_profit));
    s.employ_consum_txt = &Line(account, "employ_consum", kit::Text::Loc_plus(text_employ_consum));
    s.employ_profit_txt = &Line(account, "employ_profit", kit::Text::Loc_plus(text_employ_profit));
    s.other_consum_txt = &Line(account, "other_consum", kit::Text::Loc_plus(text_other_consum));
    Band(account, "rule", 2).Add_image().Set_fill(palette::rule);
    account.y += kit::gap_small;
    s.all_profit_txt = &Line(account, "all_profit", kit::Text::Loc_plus(text_all_profit), -1, font_balance);
    Close_block(account);

    Block unrest = Add_block(list, "unrest");
    s.liber_txt = &Line(unrest, "liber", kit::Text::Loc_plus(text_liber), info_liber);
    s.run_txt = &Line(unrest, "run", kit::Text::Loc_plus(text_run), info_run);
    // Promotions from the first level and from the second, side by side.
    s.lvl_2_txt = &Line(unrest, "train", kit::Text::Loc_plus(text_train));
    engine::Object& train = *unrest.root->Find("train");
    train.Find("value")->rect = {{0.84f, 0}, {1, 1}, {kit::gap_small, 0}, {0, 0}};
    s.lvl_1_txt = &kit::Label(train, "value_1", {{0.68f, 0}, {0.84f, 1}, {kit::gap_small, 0}, {0, 0}}, kit::Text("0"),
                              font_value, palette::white, engine::Align::right);
    s.lvl_1_txt->Set_bold(true);
    s.lvl_1_txt->Set_wrap(false);
    s.lvl_1_txt->Set_best_fit(true);
    s.train_price_txt = &Line(unrest, "train_price", kit::Text::Loc_plus(text_expenses));
    s.bunt_txt = &Line(unrest, "bunt", kit::Text::Loc_plus(text_bunt));
    Close_block(unrest);

    Block progress = Add_block(list, "progress");
    s.progres_time_info_txt = &Wrapped(Band(progress, "goal", goal_text_height), "text", engine::Rect::Fill());
    engine::Object& target = Band(progress, "target", line_height);
    target.Add_child("coin", engine::Rect::At({0, 0.5f}, {0, -line_height / 2}, {line_height, line_height}))
        .Add_image()
        .Set_sprite("icon_money");
    s.progres_money_txt = &kit::Label(target, "value", {{0, 0}, {1, 1}, {line_height + kit::gap_small, 0}, {0, 0}},
                                      kit::Text("0/0"), font_value, palette::gold_light, engine::Align::left);
    s.progres_money_txt->Set_bold(true);
    s.progres_money_txt->Set_wrap(false);
    s.progres_money_txt->Set_best_fit(true);
    s.progres_money_obj = &target;
    progress.y += kit::gap_small;

    engine::Object& bar_row = Band(progress, "bar", bar_height);
    engine::Object& frame = bar_row.Add_child("frame", {{0, 0}, {1, 1}, {0, 0}, {-progress_width - kit::gap_small, 0}});
    s.progres_bar_im = &frame.Add_image();
    s.progres_bar_im->Set_fill(engine::Color{1, 1, 1, 0.3f});
    s.progres_bar_im->Set_corner(bar_height / 2);
    engine::Object& slider = frame.Add_child("slider", engine::Rect::Fill(bar_inset));
    s.progres_slider = &slider.Add_slider();
    s.progres_slider->Set_range(0, progress_top);
    // The bar shows the progress; a drag over it scrolls the panel instead of moving it.
    bar_row.Add_child("shield", engine::Rect::Fill()).Add_image().Set_fill(engine::Color{0, 0, 0, 0});
    s.progres_txt = &kit::Label(bar_row, "value", {{1, 0}, {1, 1}, {-progress_width, 0}, {0, 0}}, kit::Text("0%"),
                                font_balance, palette::white, engine::Align::right);
    s.progres_txt->Set_bold(true);
    s.progres_txt->Set_wrap(false);
    s.progres_txt->Set_best_fit(true);
    progress.y += kit::gap_small;

    engine::Object& pay_row = Band(progress, "pay", pay_height);
    s.progres_pay_info_txt =
        &Wrapped(pay_row, "text", {{0, 0}, {1, 1}, {0, 0}, {-pay_width - kit::gap, 0}});
    engine::Button& pay = kit::Primary_button(pay_row, "Pay", {{1, 0.5f}, {1, 0.5f}, {-pay_width, -kit::button_height / 2}, {0, kit::button_height / 2}},
                                              kit::Text("0"), [&s] { s.Pay_progres(); });
    (void)pay;
    engine::Object& pay_obj = *pay_row.Find("Pay");
    s.progres_pay_price_txt = cash_panel::Coin_caption(pay_obj, coin_size);
    s.progres_pay_but = &pay_obj;
    Close_block(progress);

    // The run's months as charts, in a view of their own.
    // A touch high, not a button's usual height: so the whole column fits the
    // panel on a 9:16 screen, and the button never shows cut at its foot.
    engine::Object& history = list.Add_child("history", engine::Rect::Row(0, kit::touch_min));
    kit::Secondary_button(history, "History", engine::Rect::Fill(), kit::Text::Entry(Txt::own, text_history),
                          [] { Hist_pan::S->Open_pan(); });

    root.Set_active(false);
    return s;
}

}  // namespace scenes
