/*
 * Lays a titled frame over a backdrop and fits a tappable cash figure into the title's line,
 * measuring leftwards from the panel's right edge. Panel returns the root, the body to fill and
 * the cash label to update. Coin_caption instead changes a button that already exists, making room
 * for a coin beside its caption.
 */
#include "scenes/cash_panel.h"

#include "core/data.h"

namespace scenes::cash_panel {

namespace {

constexpr float money_width = 360;   // the cash beside the title
constexpr int info_money = 0;

}  // namespace

Frame Panel(engine::Object& holder, const std::string& name, const kit::Text& title, std::function<void()> on_close) {
    Frame f;
    engine::Object& root = holder.Add_child(name);
    f.root = &root;
    // The callback is still whole here; the next call moves it away, so the backdrop has to come
    // first.
    kit::Backdrop(root, "backdrop", on_close);
    kit::Panel p = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin), title, std::move(on_close));
    engine::Object& panel = *p.root;
    f.body = p.body;

    // The cash sits between the title and the close button.
    const float right_of_money = kit::close_inset + kit::close_size + kit::gap_small;
    // The title gives up the cash's width and a small gap on each side of it, so changing
    // money_width moves both together.
    panel.Find("title")->rect.offset_max.x = -right_of_money - money_width - kit::gap_small;
    kit::Figure money = kit::Labelled_figure(
        panel, "money",
        engine::Rect::At({1, 0}, {-right_of_money - money_width, kit::title_top + (kit::title_height - kit::touch_min) / 2},
                         {money_width, kit::touch_min}),
        "icon_money", kit::Text(), [] { Data::S->Icon_info(info_money); });
    money.value->Set_color(palette::gold_light);
    f.money = money.value;
    return f;
}

engine::Text_label* Coin_caption(engine::Object& button, float coin_size) {
    button.Add_child("coin", engine::Rect::At({0, 0.5f}, {kit::gap, -coin_size / 2}, {coin_size, coin_size}))
        .Add_image()
        .Set_sprite("icon_money");
    // The button must already have a child named caption; its text now starts a small gap after
    // the coin.
    engine::Object& caption = *button.Find("caption");
    caption.rect = {{0, 0}, {1, 1}, {kit::gap + coin_size + kit::gap_small, kit::gap}, {-kit::gap, -kit::gap}};
    return caption.text();
}

}  // namespace scenes::cash_panel
