// The research panel: the cash beside the title and a scrolling list of the
// seven items, each row its picture, title, description, current effect and
// the buy button that carries the shared price.
//
//   Panels/Research/Tech_pan/panel/money
//   Panels/Research/Tech_pan/panel/body/Tech_var_<t>/buy     one level of item t

#include <string>

#include "core/data.h"
#include "panels/tech_pan.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float row_pad = 20;
constexpr float picture_size = 200;
constexpr float right_column = 270;   // under the title: the effect over the buy button
constexpr float title_height = 64;
constexpr float effect_height = 60;
constexpr float buy_height = 140;
constexpr float row_height = row_pad + title_height + kit::gap_small + effect_height + buy_height + row_pad;
static_assert(buy_height >= kit::touch_min);
constexpr float money_width = 360;
constexpr float coin_size = 64;
constexpr int font_info = 32;
constexpr int font_effect = 52;

constexpr int text_title = 18;
constexpr int info_money = 0;

engine::Template Tech_var_template() {
    return [](engine::Object& row) {
        row.rect = engine::Rect::Row(0, row_height);
        auto& ground = row.Add_image();
        ground.Set_fill(palette::walnut);
        ground.Set_corner(kit::row_corner);
        Tech_var& v = row.Add<Tech_var>();

        engine::Object& pic = row.Add_child(
            "picture", engine::Rect::At({0, 0.5f}, {row_pad, -picture_size / 2}, {picture_size, picture_size}));
        v.im = &pic.Add_image();

        const float text_left = row_pad + picture_size + kit::gap;
        const float text_right = -right_column - kit::gap;
        // The title runs the whole width; the text and the right column share what is under it.
        v.title_txt = &kit::Label(row, "title", {{0, 0}, {1, 0}, {text_left, row_pad}, {-row_pad, row_pad + title_height}},
                                  kit::Text(), kit::font_body, palette::gold_light, engine::Align::left);
        v.title_txt->Set_bold(true);
        v.title_txt->Set_wrap(false);
        v.title_txt->Set_best_fit(true);
        const float under_title = row_pad + title_height + kit::gap_small;
        v.info_txt = &kit::Label(row, "info", {{0, 0}, {1, 1}, {text_left, under_title}, {text_right, -row_pad}},
                                 kit::Text(), font_info, palette::parchment_dim, engine::Align::left);
        v.info_txt->Set_vertical(engine::Align::left);
        v.info_txt->Set_wrap(true);
        v.info_txt->Set_best_fit(true);

        v.char_txt = &kit::Label(row, "char", {{1, 0}, {1, 0}, {-right_column - row_pad, under_title}, {-row_pad, under_title + effect_height}},
                                 kit::Text("0%"), font_effect, palette::white, engine::Align::center);
        v.char_txt->Set_bold(true);
        v.char_txt->Set_wrap(false);
        v.char_txt->Set_best_fit(true);

        Tech_var* vp = &v;
        kit::Primary_button(row, "buy",
                            {{1, 1}, {1, 1}, {-right_column - row_pad, -row_pad - buy_height}, {-row_pad, -row_pad}},
                            kit::Text("0"), [vp] { vp->Buy_Update(); });
        engine::Object& buy = *row.Find("buy");
        buy.Add_child("coin", engine::Rect::At({0, 0.5f}, {kit::gap, -coin_size / 2}, {coin_size, coin_size}))
            .Add_image()
            .Set_sprite("icon_money");
        buy.Find("caption")->rect = {{0, 0}, {1, 1}, {kit::gap + coin_size + kit::gap_small, kit::gap}, {-kit::gap, -kit::gap}};
        v.price_txt = buy.Find("caption")->text();
        v.up_but_obj = &buy;
    };
}

}  // namespace

Tech_pan& Lay_out_tech_pan(engine::Object& panels, Data& d) {
    d.tech_char_sprites.clear();
    for (int t = 0; t < tech_count; ++t) d.tech_char_sprites.push_back("tech_" + std::to_string(t));

    engine::Object& holder = panels.Add_child("Research");
    Tech_pan& tp = holder.Add<Tech_pan>();
    engine::Object& root = holder.Add_child("Tech_pan");
    tp.tech_pan = &root;
    kit::Backdrop(root, "backdrop");
    kit::Panel p = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin), kit::Text::Loc_plus(text_title),
                                    [&tp] { tp.Close_pan(); });
    engine::Object& panel = *p.root;

    // The cash sits between the title and the close button.
    const float right_of_money = kit::close_inset + kit::close_size + kit::gap_small;
    panel.Find("title")->rect.offset_max.x = -right_of_money - money_width - kit::gap_small;
    kit::Figure money = kit::Labelled_figure(
        panel, "money",
        engine::Rect::At({1, 0}, {-right_of_money - money_width, kit::title_top + (kit::title_height - kit::touch_min) / 2},
                         {money_width, kit::touch_min}),
        "icon_money", kit::Text(), [] { Data::S->Icon_info(info_money); });
    money.value->Set_color(palette::gold_light);
    tp.money_txt = money.value;

    p.body->Add_list().spacing = kit::gap_small;
    tp.area_obj = p.body;
    tp.tech_var_template = Tech_var_template();
    root.Set_active(false);
    return tp;
}

}  // namespace scenes
