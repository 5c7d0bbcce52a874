/*
 * Builds the shared pieces of two panels under a given parent and hands back pointers to the
 * labels, images and buttons that change later; the figures start empty or at zero. Panel comes
 * first, then Cash_and_manager and Row_list in its body. A row starts with Row_ground, whose inner
 * child takes Row_top and then Row_body. Heights are fixed sums counted from the top, while Column
 * shares out the width by fractions. The header's row_height adds up the same heights, so a block
 * that grows here must grow there too.
 */
#include "scenes/estate_rows.h"

#include "core/data.h"
#include "text/txt.h"

namespace scenes::estate_rows {

namespace {

constexpr float info_glyph = 40;        // the "i" in a figure's corner
constexpr float manager_glyph = 96;
constexpr float level_numeral = 64;     // the "I", "II", "III" before an efficiency
constexpr int text_manager = 2;         // "Manager"

engine::Object& Info_glyph(engine::Object& parent, engine::Rect rect) {
    engine::Object& g = parent.Add_child("i", rect);
    g.Add_image().Set_sprite("icon_info");
    return g;
}

}  // namespace

Frame Panel(engine::Object& panels, const std::string& name, const kit::Text& title, std::function<void()> on_close) {
    Frame f;
    engine::Object& root = panels.Add_child(name);
    // Passed on before the frame's call moves the callback away; in the other order the backdrop
    // could be left without one.
    kit::Backdrop(root, "backdrop", on_close);
    kit::Panel p = kit::Panel_frame(root, "panel", engine::Rect::Fill(panel_inset), title, std::move(on_close));
    f.root = &root;
    f.body = p.body;
    // Hidden from the start; the layouts go on filling the body while the root is inactive.
    root.Set_active(false);
    return f;
}

// The anchors divide the width and the offsets cut the gaps. Column 1 of 3 runs from 1/3 to 2/3,
// less half a small gap at each side; columns 0 and 2 stay flush with the outer edges, so they
// come out half a gap wider. With n = 1 the column is the whole width. Needs 0 <= i < n.
engine::Rect Column(int i, int n, float top, float height) {
    const float a = float(i) / float(n), b = float(i + 1) / float(n);
    const float half = kit::gap_small / 2;
    return {{a, 0}, {b, 0}, {i == 0 ? 0 : half, top}, {i == n - 1 ? 0 : -half, top + height}};
}

kit::Figure Tap_figure(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& label,
                       std::function<void()> on_info) {
    kit::Figure f = kit::Labelled_figure(parent, name, rect, "", label);
    // The label keeps the whole width (the columns are narrow and some
    // languages' captions long); the glyph that says a tap explains it sits
    // beside the figure, which is rarely that wide.
    f.root->Find("value")->rect = {{0, 0.45f}, {1, 1}, {0, 0}, {-info_glyph - kit::gap_small / 2, 0}};
    // In the bottom right corner, raised by 8. The value above stops at 40 plus half a small gap
    // from the right, which keeps it clear of this 40-wide glyph.
    Info_glyph(*f.root, engine::Rect::At({1, 1}, {-info_glyph, -info_glyph - 8}, {info_glyph, info_glyph}));
    auto& b = f.root->Add_button();
    b.on_click = std::move(on_info);
    f.info = &b;
    return f;
}

void Caption(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& text) {
    engine::Object& o = parent.Add_child(name, rect);
    engine::Text_label& t = kit::Label(o, "text", engine::Rect::Fill(), text, kit::font_label, palette::parchment_dim,
                                       engine::Align::left);
    // One line, shrunk to fit: what follows is placed at a fixed caption_height and would not move
    // down for a second line.
    t.Set_wrap(false);
    t.Set_best_fit(true);
}

Manager_switch Manager_button(engine::Object& parent, engine::Rect rect, std::function<void()> on_click) {
    Manager_switch m;
    engine::Object& o = parent.Add_child("Manager", rect);
    auto& img = o.Add_image();
    img.Set_fill(palette::walnut_light);
    img.Set_corner(kit::button_corner);
    o.Add_button().on_click = std::move(on_click);
    o.Add_child("glyph", engine::Rect::At({0, 0.5f}, {kit::gap_small, -manager_glyph / 2}, {manager_glyph, manager_glyph}))
        .Add_image()
        .Set_sprite("icon_manager");
    // Both texts start to the right of the glyph. The caption has the upper 45% of the height and
    // the fee the rest, each kept 4 from the outer edge.
    const float left = kit::gap_small + manager_glyph + kit::gap_small;
    engine::Text_label& caption = kit::Label(o, "caption", {{0, 0}, {1, 0.45f}, {left, 4}, {-kit::gap_small, 0}},
                                             kit::Text::Wrd(text_manager), kit::font_label, palette::parchment,
                                             engine::Align::left);
    caption.Set_wrap(false);
    caption.Set_best_fit(true);
    m.fee = &kit::Label(o, "fee", {{0, 0.45f}, {1, 1}, {left, 0}, {-kit::gap_small, -4}}, kit::Text("0"),
                        kit::font_figure, palette::gold_light, engine::Align::left);
    m.fee->Set_bold(true);
    m.fee->Set_wrap(false);
    m.fee->Set_best_fit(true);
    m.root = &o;
    return m;
}

engine::Object& Row_ground(engine::Object& root) {
    root.rect = engine::Rect::Row(0, row_height);
    auto& img = root.Add_image();
    img.Set_fill(palette::walnut);
    img.Set_corner(kit::row_corner);
    // The content goes in this child, row_pad in from every edge, which is why row_height counts
    // row_pad twice.
    return root.Add_child("inner", engine::Rect::Fill(row_pad));
}

Row_head Row_top(engine::Object& inner, std::function<void()> on_upgrade) {
    Row_head h;
    engine::Object& top = inner.Add_child("top", engine::Rect::Row(0, line));
    h.picture = &top.Add_child("picture", engine::Rect::At({0, 0}, {0, 0}, {picture_size, picture_size})).Add_image();
    // The head is laid out from the right: the button, a small gap, the price, another small gap,
    // and the title in what is left beside the picture.
    const float upgrade_w = kit::touch_min + kit::gap_small;
    h.title = &kit::Label(top, "title",
                          {{0, 0}, {1, 1}, {picture_size + kit::gap, 0}, {-upgrade_w - price_width - kit::gap_small, 0}},
                          kit::Text(), kit::font_title, palette::gold_light, engine::Align::left);
    h.title->Set_bold(true);
    // Two words side by side may need two lines in the longer languages.
    h.title->Set_wrap(true);
    h.title->Set_best_fit(true);
    kit::Figure price = kit::Labelled_figure(
        top, "price", engine::Rect::At({1, 0}, {-upgrade_w - price_width, 0}, {price_width, line}), "icon_money",
        kit::Text());
    h.price = price.value;
    kit::Icon_button(top, "upgrade", engine::Rect::At({1, 0}, {-kit::touch_min, 0}, {kit::touch_min, line}), "icon_plus",
                     std::move(on_upgrade));
    // Found by the name given just above; the pointer is needed both for the gold fill and for the
    // caller.
    h.upgrade = top.Find("upgrade");
    h.upgrade->image()->Set_fill(palette::gold);
    return h;
}

// `lvl` indexes kit::level_marks, so it must be a valid level. Each of the three callbacks is
// moved into its own button.
Level_column Level_block(engine::Object& parent, int lvl, engine::Rect rect, std::function<void()> on_info,
                         std::function<void()> on_minus, std::function<void()> on_plus) {
    Level_column c;
    engine::Object& col = parent.Add_child("level_" + std::to_string(lvl), rect);
    auto& ground = col.Add_image();
    ground.Set_fill(palette::ink2);
    ground.Set_corner(kit::button_corner);
    // The efficiency and the count above the buttons: one touch-high target.
    col.Add_child("info", engine::Rect::Row(0, level_head + 4 + level_count_height)).Add_button().on_click =
        std::move(on_info);
    engine::Text_label& numeral =
        kit::Label(col, "numeral", engine::Rect::At({0, 0}, {kit::gap_small, 0}, {level_numeral, level_head}),
                   kit::Text(kit::level_marks[lvl]), kit::font_label, palette::gold, engine::Align::left);
    numeral.Set_bold(true);
    c.eff = &kit::Label(col, "eff", {{0, 0}, {1, 0}, {kit::gap_small + level_numeral, 0}, {-kit::gap_small, level_head}},
                        kit::Text("0%"), kit::font_label, palette::parchment_dim, engine::Align::right);
    c.eff->Set_wrap(false);
    c.eff->Set_best_fit(true);
    c.count = &kit::Label(col, "count", engine::Rect::Row(level_head + 4, level_count_height, kit::gap_small),
                          kit::Text("0"), kit::font_figure, palette::white);
    c.count->Set_bold(true);
    c.count->Set_wrap(false);
    c.count->Set_best_fit(true);
    // 48 + 4 + 68 + 8 = 128, which is 8 below the info target's foot at 120, so the tap areas do
    // not overlap. Adding `line` gives level_block, the height the column is given.
    const float y = level_head + 4 + level_count_height + 8;
    kit::Icon_button(col, "minus", {{0, 0}, {0.5f, 0}, {0, y}, {-kit::gap_small / 2, y + line}}, "icon_minus",
                     std::move(on_minus));
    kit::Icon_button(col, "plus", {{0.5f, 0}, {1, 0}, {kit::gap_small / 2, y}, {0, y + line}}, "icon_plus",
                     std::move(on_plus));
    c.minus = col.Find("minus");
    c.plus = col.Find("plus");
    return c;
}

// Fills the body from 0 to `line`, so the next block must start below that. Binding through
// Estate_pan lets both panels share the same three fields.
void Cash_and_manager(engine::Object& body, Estate_pan& pan, std::function<void()> on_manager) {
    kit::Figure money = kit::Labelled_figure(body, "Money", Column(0, 2, 0, line), "icon_money", kit::Text(),
                                             [] { Data::S->Icon_info(Info::money); });
    money.value->Set_color(palette::gold_light);
    money.value->Set_font_size(kit::font_title);
    pan.money_txt = money.value;
    Manager_switch m = Manager_button(body, Column(1, 2, 0, line), std::move(on_manager));
    pan.manag_but_obj = m.root;
    pan.manag_price_txt = m.fee;
}

engine::Object& Row_list(engine::Object& body, float y) {
    // Anchored to all four sides with only the top moved down by y, so the list's height follows
    // the body's.
    engine::Object& list = body.Add_child("list", {{0, 0}, {1, 1}, {0, y}, {0, 0}});
    list.Add_list().spacing = kit::gap_small;
    return list;
}

std::array<Level_column, level_count> Row_body(engine::Object& inner, std::span<const Figure_slot> slots,
                                               const std::function<void(int)>& on_info,
                                               const std::function<void(int)>& on_minus,
                                               const std::function<void(int)>& on_plus) {
    const float fig_top = line + kit::gap_small;
    // Two lines are reserved however many slots come, so rows with five and six figures are
    // equally high. Six is the limit: a seventh would start at 2 * (line + gap_small), right where
    // the efficiency caption begins.
    engine::Object& figs = inner.Add_child("figures", engine::Rect::Row(fig_top, 2 * line + kit::gap_small));
    // The second line's middle figure (the working conditions) has the
    // longest caption in several languages: its column is the widest.
    constexpr float second_line[] = {0, 0.3f, 0.7f, 1};
    int line_row = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const float y = float(i / 3) * (line + kit::gap_small);
        engine::Rect r = Column(int(i % 3), 3, y, line);
        if (i / 3 == 1) r.anchor_min.x = second_line[i % 3], r.anchor_max.x = second_line[i % 3 + 1];
        // The handler holds copies of the callback and the text's number, because `slots` and
        // `on_info` need not outlive this call.
        kit::Figure f = Tap_figure(figs, slots[i].name, r, kit::Text::Entry(Txt::icon_title, slots[i].info),
                                   [on_info, n = slots[i].info] { on_info(n); });
        *slots[i].bind = f.value;
        // Each line's captions at one size.
        if (i % 3 == 0) line_row = engine::Text_label::New_size_row();
        // Slots 0 and 3 each start a new size row, and the slots after them on the same line join
        // it.
        f.label->Set_size_row(line_row);
    }

    // Below both figure lines and a small gap. From here the caption, 4 and level_block use up
    // exactly what row_height leaves inside the padding.
    float y = fig_top + 2 * line + kit::gap_small + kit::gap_small;
    Caption(inner, "efficiency", engine::Rect::Row(y, caption_height), kit::Text::Entry(Txt::icon_title, Info::efficiency));
    y += caption_height + 4;
    engine::Object& levels = inner.Add_child("levels", engine::Rect::Row(y, level_block));
    std::array<Level_column, level_count> cols;
    // Every level's info target opens the same efficiency text, while minus and plus pass on their
    // own level, copied into the handler.
    for (int l = 0; l < level_count; ++l)
        cols[size_t(l)] = Level_block(levels, l, Column(l, level_count, 0, level_block), [on_info] { on_info(Info::efficiency); },
                                      [on_minus, l] { on_minus(l); }, [on_plus, l] { on_plus(l); });
    return cols;
}

}  // namespace scenes::estate_rows
