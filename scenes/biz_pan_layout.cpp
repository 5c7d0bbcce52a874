// The business panel: the cash and the manager's switch, the idle slaves of
// every type and level, and the list of the nine businesses.
//
//   Panels/Biz_pan/panel/body/Money               cash
//   Panels/Biz_pan/panel/body/Manager             the business manager's switch and fee
//   Panels/Biz_pan/panel/body/idle/type_T/level_L idle slaves of type T, level L
//   Panels/Biz_pan/panel/body/list/Biz_var_<b>    the row of business b:
//     inner/top/{picture, title, price, upgrade}
//     inner/figures/{level, max, profit, rival, happy, per_unit}
//     inner/levels/level_L/{eff, count, minus, plus}

#include <string>

#include "core/data.h"
#include "panels/biz_pan.h"
#include "scenes/estate_rows.h"
#include "scenes/panel_layouts.h"
#include "text/txt.h"

namespace scenes {

namespace {

using namespace estate_rows;

constexpr int text_title = 14;          // "Business"
constexpr int text_idle = 20;           // "Available slaves"
constexpr float idle_icon_line = kit::touch_min;
constexpr float idle_line = 48;         // one level's idle count
constexpr float idle_block = idle_icon_line + level_count * idle_line;
constexpr float icon_in_line = 96;

engine::Template Biz_var_template() {
    return [](engine::Object& root) {
        root.name = "Biz_var";
        Biz_var& v = root.Add<Biz_var>();
        engine::Object& inner = Row_ground(root);
        Bind_head(v, inner);
        // The slave type the business takes, on a corner of its picture.
        engine::Object& badge = *inner.Find("top/picture");
        v.slave_type_im = &badge.Add_child("type", engine::Rect::At({1, 1}, {-badge_size, -badge_size}, {badge_size, badge_size}))
                               .Add_image();

        const Figure_slot slots[] = {{"level", Info::level, &v.lvl_txt},      {"max", Info::max, &v.max_txt},
                                     {"profit", Info::income, &v.profit_txt}, {"rival", Info::rival, &v.rival_txt},
                                     {"happy", Info::conditions, &v.happy_txt}, {"per_unit", Info::base_income, &v.profit_per_un_txt}};
        Bind_body(v, inner, slots, &Biz_var::Slave_minus, &Biz_var::Slave_plus, v.slave_quan_txt);
    };
}

}  // namespace

Biz_pan& Lay_out_biz_pan(engine::Object& panels, Data& d) {
    d.biz_sprites = {"biz_0", "biz_1", "biz_2", "biz_3", "biz_4", "biz_5", "biz_6", "biz_7", "biz_8"};
    d.slave_icon_sprites = {"slave_icon_0", "slave_icon_1", "slave_icon_2"};
    Biz_pan& pan = panels.Add<Biz_pan>();
    Biz_pan* p = &pan;
    Frame f = Panel(panels, "Biz_pan", kit::Text::Loc_plus(text_title), [p] { p->Close_pan(); });
    pan.biz_pan = f.root;
    engine::Object& body = *f.body;

    Cash_and_manager(body, pan, [p] { p->Manager(); });

    float y = line + kit::gap_small;
    engine::Object& idle = body.Add_child("idle", engine::Rect::Row(y, caption_height + idle_block));
    // Each type's icon explains idle slaves; the caption only names the block.
    Caption(idle, "caption", engine::Rect::Row(0, caption_height), kit::Text::Loc_plus(text_idle));
    std::array<engine::Text_label*, level_count>* per_type[slave_type_count] = {
        &pan.slave_quan_0_txt, &pan.slave_quan_1_txt, &pan.slave_quan_2_txt};
    for (int t = 0; t < slave_type_count; ++t) {
        engine::Object& col = idle.Add_child("type_" + std::to_string(t), Column(t, slave_type_count, caption_height, idle_block));
        auto& ground = col.Add_image();
        ground.Set_fill(palette::ink2);
        ground.Set_corner(kit::row_corner);
        // The type's icon explains what idle slaves of that type are for.
        engine::Object& icon = col.Add_child("icon", engine::Rect::Row(0, idle_icon_line));
        icon.Add_child("picture", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {icon_in_line, icon_in_line}))
            .Add_image()
            .Set_sprite(d.slave_icon_sprites[size_t(t)]);
        icon.Add_button().on_click = [t] { Data::S->Icon_info(Info::idle_workers + t); };
        for (int l = 0; l < level_count; ++l) {
            engine::Object& cell =
                col.Add_child("level_" + std::to_string(l), engine::Rect::Row(idle_icon_line + float(l) * idle_line, idle_line, kit::gap));
            kit::Label(cell, "numeral", {{0, 0}, {0, 1}, {0, 0}, {48, 0}}, kit::Text(kit::level_marks[l]), kit::font_label,
                       palette::gold, engine::Align::left)
                .Set_bold(true);
            engine::Text_label& v = kit::Label(cell, "value", {{0, 0}, {1, 1}, {48, 0}, {0, 0}}, kit::Text("0"),
                                               kit::font_body, palette::white, engine::Align::right);
            v.Set_bold(true);
            v.Set_wrap(false);
            v.Set_best_fit(true);
            (*per_type[t])[size_t(l)] = &v;
        }
    }

    y += caption_height + idle_block + kit::gap;
    pan.area_obj = &Row_list(body, y);
    pan.biz_var_template = Biz_var_template();
    return pan;
}

}  // namespace scenes
