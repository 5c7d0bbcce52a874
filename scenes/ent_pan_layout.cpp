// The enterprise panel: the cash and the manager's switch, the month's
// income and salaries, hiring and dismissing per level, and the list of the
// five enterprises.
//
//   Panels/Ent_pan/panel/body/Money, Manager
//   Panels/Ent_pan/panel/body/profit, consum     income and salaries of all enterprises
//   Panels/Ent_pan/panel/body/hired/level_L      idle employees, salary, dismiss / hire
//   Panels/Ent_pan/panel/body/list/Ent_var_<e>   the row of enterprise e:
//     inner/top/{picture, title, price, upgrade}
//     inner/figures/{level, max, profit, rival, per_unit}
//     inner/levels/level_L/{eff, count, minus, plus}

#include <string>

#include "core/data.h"
#include "panels/ent_pan.h"
#include "scenes/estate_rows.h"
#include "scenes/panel_layouts.h"
#include "text/txt.h"

namespace scenes {

namespace {

using namespace estate_rows;

constexpr int text_title = 15;      // "Enterprises"
constexpr int text_hired = 21;      // "Hired labor"
constexpr int text_salary = 22;     // "Salary:"
constexpr int text_income = 23;     // "Income:"
constexpr int text_salaries = 31;   // "Salary paid to employees:"
constexpr float idle_height = 60;
constexpr float salary_height = 44;
// One level's column: the idle count, the salary line, 8 of space, the buttons and a small gap
// below them. The first three terms, 60 + 44 + 8 = 112, are repeated as the buttons' top further
// down, so change both together.
constexpr float hire_block = idle_height + salary_height + 8 + line + kit::gap_small;

// The builder captures nothing, so it can run for any row after the layout has returned; each run
// adds its own Ent_var and binds that row's labels and buttons to it.
engine::Template Ent_var_template() {
    return [](engine::Object& root) {
        root.name = "Ent_var";
        Ent_var& v = root.Add<Ent_var>();
        engine::Object& inner = Row_ground(root);
        Bind_head(v, inner);

        // The order decides the place, three to a line: level, max and profit, then rival and
        // per_unit. The fifth figure falls in the wide middle column of the second line and the
        // last column stays empty. Each pointer is written during the Bind_body call, so a local
        // array is enough.
        const Figure_slot slots[] = {{"level", Info::level, &v.lvl_txt},      {"max", Info::max, &v.max_txt},
                                     {"profit", Info::income, &v.profit_txt}, {"rival", Info::rival, &v.rival_txt},
                                     {"per_unit", Info::base_income, &v.profit_per_un_txt}};
        Bind_body(v, inner, slots, &Ent_var::Employ_minus, &Ent_var::Employ_plus, v.employ_quan_txt);
    };
}

// A monthly total of all enterprises; a tap explains it.
engine::Text_label& Total(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& label,
                          int info) {
    return *Tap_figure(parent, name, rect, label, [info] { Data::S->Icon_info(info); }).value;
}

}  // namespace

Ent_pan& Lay_out_ent_pan(engine::Object& panels, Data& d) {
    d.ent_sprites = {"ent_0", "ent_1", "ent_2", "ent_3", "ent_4"};
    Ent_pan& pan = panels.Add<Ent_pan>();
    // The handlers below keep this address, so the component has to outlive the buttons. It sits
    // on `panels` and not on the panel's own root, which Panel returns hidden.
    Ent_pan* p = &pan;
    Frame f = Panel(panels, "Ent_pan", kit::Text::Loc_plus(text_title), [p] { p->Close_pan(); });
    pan.ent_pan = f.root;
    engine::Object& body = *f.body;

    Cash_and_manager(body, pan, [p] { p->Manager(); });

    // The top of the next block in the body. The cash and the manager fill 0 to `line`; each block
    // then adds its own height and a gap.
    float y = line + kit::gap_small;
    pan.profit_txt = &Total(body, "profit", Column(0, 2, y, line), kit::Text::Loc_plus(text_income), Info::income);
    pan.consum_txt = &Total(body, "consum", Column(1, 2, y, line), kit::Text::Loc_plus(text_salaries), Info::employees);
    // The labels are found by path, so this has to follow the two Total calls that create them.
    kit::One_size({body.Find("profit/label")->text(), body.Find("consum/label")->text()});

    y += line + kit::gap_small;
    engine::Object& hired = body.Add_child("hired", engine::Rect::Row(y, caption_height + hire_block));
    // The salaries' figure above explains hired labour; the caption only names the block.
    Caption(hired, "caption", engine::Rect::Row(0, caption_height), kit::Text::Loc_plus(text_hired));
    for (int l = 0; l < level_count; ++l) {
        engine::Object& col = hired.Add_child("level_" + std::to_string(l), Column(l, level_count, caption_height, hire_block));
        auto& ground = col.Add_image();
        ground.Set_fill(palette::ink2);
        ground.Set_corner(kit::row_corner);
        kit::Label(col, "numeral", engine::Rect::At({0, 0}, {kit::gap_small, 0}, {48, idle_height}),
                   kit::Text(kit::level_marks[l]), kit::font_label, palette::gold, engine::Align::left)
            .Set_bold(true);
        // Starts at 48 + gap_small, just where the numeral ends, so a long count shrinks to fit
        // and does not run over it.
        engine::Text_label& idle = kit::Label(col, "idle", {{0, 0}, {1, 0}, {48 + kit::gap_small, 0}, {-kit::gap_small, idle_height}},
                                              kit::Text("0"), kit::font_figure, palette::white, engine::Align::right);
        idle.Set_bold(true);
        idle.Set_wrap(false);
        idle.Set_best_fit(true);
        pan.employ_quan_txt[size_t(l)] = &idle;
        engine::Object& salary = col.Add_child("salary", engine::Rect::Row(idle_height, salary_height, kit::gap_small));
        // The caption takes the left 60% of the line and the amount the rest; each is fitted
        // within its own share.
        engine::Text_label& sc = kit::Label(salary, "caption", {{0, 0}, {0.6f, 1}, {0, 0}, {0, 0}}, kit::Text::Loc_plus(text_salary),
                                            kit::font_label, palette::parchment_dim, engine::Align::left);
        sc.Set_wrap(false);
        sc.Set_best_fit(true);
        engine::Text_label& sv = kit::Label(salary, "value", {{0.6f, 0}, {1, 1}, {0, 0}, {0, 0}}, kit::Text("0"),
                                            kit::font_label, palette::gold_light, engine::Align::right);
        sv.Set_wrap(false);
        sv.Set_best_fit(true);
        pan.employ_price_txt[size_t(l)] = &sv;
        const float by = idle_height + salary_height + 8;
        // Half a small gap at each outer edge and half on either side of the middle, which leaves
        // a full gap_small between the two buttons.
        const float inset = kit::gap_small / 2;
        // The level is captured by value, so each button keeps its own number after the loop has
        // moved on.
        kit::Icon_button(col, "dismiss", {{0, 0}, {0.5f, 0}, {inset, by}, {-kit::gap_small / 2, by + line}}, "icon_minus",
                         [p, l] { p->Employ_minus(l); });
        kit::Icon_button(col, "hire", {{0.5f, 0}, {1, 0}, {kit::gap_small / 2, by}, {-inset, by + line}}, "icon_plus",
                         [p, l] { p->Employ_plus(l); });
        pan.dismiss_obj[size_t(l)] = col.Find("dismiss");
    }

    y += caption_height + hire_block + kit::gap;
    // The list takes all the height left under y, so it comes after every fixed block has been
    // added up.
    pan.area_obj = &Row_list(body, y);
    // No row is built here: the list starts empty and the panel keeps the builder for its rows.
    pan.ent_var_template = Ent_var_template();
    return pan;
}

}  // namespace scenes
