// The research panel: the cash beside the title and a scrolling list of the
// seven items, each row its picture, title, description, current effect and
// the buy button that carries the shared price.
//
//   Panels/Research/Tech_pan/panel/money
//   Panels/Research/Tech_pan/panel/body/Tech_var_<t>/buy     one level of item t

#include <string>

#include "core/data.h"
#include "panels/tech_pan.h"
#include "scenes/cash_panel.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float row_pad = 20;
constexpr float picture_size = 200;
constexpr float right_column = 310;   // under the title: the effects now and next over the buy button
constexpr float effect_now_width = 115;
constexpr float title_height = 64;
constexpr float effect_height = 100;   // also gives the text beside it room for six lines
constexpr float buy_height = 140;
constexpr float row_height = row_pad + title_height + kit::gap_small + effect_height + buy_height + row_pad;
static_assert(buy_height >= kit::touch_min);
constexpr float coin_size = 64;
constexpr int font_info = 32;
constexpr int font_effect = 52;

constexpr int text_title = 18;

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

        const float now_right = -right_column - row_pad + effect_now_width;
        v.char_txt = &kit::Label(row, "char", {{1, 0}, {1, 0}, {-right_column - row_pad, under_title}, {now_right, under_title + effect_height}},
                                 kit::Text("0%"), font_effect, palette::white, engine::Align::center);
        v.char_txt->Set_bold(true);
        v.char_txt->Set_wrap(false);
        v.char_txt->Set_best_fit(true);
        v.next_txt = &kit::Label(row, "next", {{1, 0}, {1, 0}, {now_right + kit::gap_small, under_title}, {-row_pad, under_title + effect_height}},
                                 kit::Text("0%"), font_effect, palette::green, engine::Align::right);
        v.next_txt->Set_wrap(false);
        v.next_txt->Set_best_fit(true);
        v.next_obj = row.Find("next");

        Tech_var* vp = &v;
        kit::Primary_button(row, "buy",
                            {{1, 1}, {1, 1}, {-right_column - row_pad, -row_pad - buy_height}, {-row_pad, -row_pad}},
                            kit::Text("0"), [vp] { vp->Buy_Update(); });
        engine::Object& buy = *row.Find("buy");
        v.price_txt = cash_panel::Coin_caption(buy, coin_size);
        v.up_but_obj = &buy;
    };
}

}  // namespace

Tech_pan& Lay_out_tech_pan(engine::Object& panels, Data& d) {
    d.tech_char_sprites.clear();
    for (int t = 0; t < tech_count; ++t) d.tech_char_sprites.push_back("tech_" + std::to_string(t));

    engine::Object& holder = panels.Add_child("Research");
    Tech_pan& tp = holder.Add<Tech_pan>();
    cash_panel::Frame f = cash_panel::Panel(holder, "Tech_pan", kit::Text::Loc_plus(text_title), [&tp] { tp.Close_pan(); });
    engine::Object& root = *f.root;
    tp.tech_pan = &root;
    tp.money_txt = f.money;

    f.body->Add_list().spacing = kit::gap_small;
    tp.area_obj = f.body;
    tp.tech_var_template = Tech_var_template();
    root.Set_active(false);
    return tp;
}

}  // namespace scenes
