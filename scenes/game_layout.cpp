/*
 * Builds the game screen's header and its three windows out of kit parts, and stores pointers to
 * the labels, images and objects that change in the components that use them. Lay_out_header runs
 * first, because it creates the Inter that Lay_out_start_win fills further; the rebellion and
 * result windows bind to components made by the caller. Inside a window a running y moves down the
 * panel: a part takes a band at y, then y grows by its height and a gap. A window's root is hidden
 * once its parts are built and bound.
 */
#include "scenes/game_layout.h"

#include "core/data.h"
#include "scenes/kit.h"
#include "shell/bunt_win.h"
#include "shell/rez_win.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float header_row = 120;
constexpr float menu_button = 120;
constexpr float money_width = 380;
constexpr float line_height = 96;      // one caption and its figure in a window
constexpr float lead_height = 150;     // a window's opening text
constexpr float big_figure_height = 132;
constexpr int font_big_figure = 84;    // the figure a window is about
constexpr float away_line = 58;        // one line of the away table
constexpr float away_head = 52;        // its column captions
constexpr int font_away = 38;
// Grows with the away table, so an added line does not push the buttons out of the panel. With the
// ten lines listed below, the table takes 52 + 10 * 58 = 632 and the window 850 + 160 + 24 + 632 +
// 24 = 1690.
constexpr float start_win_height = 850 + 160 + 24 + away_head + float(Inter::away_line_count) * away_line + 24;   // the skip offer, the table
constexpr float bunt_win_height = 1120;
constexpr float rez_win_height = 1330;
constexpr float diff_picture = 96;
// The labels end 12 + 58 = 70 below the strip's top and the bar starts 14 + 12 = 26 above its
// bottom, so kit::goal_height has to be at least 96 or the two overlap.
constexpr float goal_pad = 12;    // the goal's strip: edge to caption, bar to edge
constexpr float goal_line = 58;   // its caption and figure
constexpr float goal_bar = 14;

// Information windows of the header's pictures (the icon texts' numbers).
constexpr int info_money = 0;
constexpr int info_slaves = 1;
constexpr int info_guards = 2;
constexpr int info_rebels = 3;
constexpr int info_time = 4;
constexpr int info_income = 25;

// Text tables: the windows' captions.
constexpr int text_rebellion = 41, text_rebellion_lead = 42, text_rebels = 43, text_guards = 44, text_losses = 45;
constexpr int text_spent = 46, text_difficulty = 47, text_reward = 48, text_menu = 49;
constexpr int text_welcome = 59, text_elapsed = 60, text_revenue = 61;
// From here down the numbers are looked up in Txt::own through kit::Text::Entry; those above go
// through kit::Text::Loc_plus. A number belongs to its own table, so the constant and the call
// have to change together.
constexpr int text_x2_offer = 10;   // of the game's own texts
constexpr int text_skip_offer = 11;
constexpr int text_before = 22, text_after = 23, text_money = 24, text_guards_own = 25, text_progress = 26;
constexpr int text_escaped = 27, text_promoted = 28, text_debt_months = 29, text_rebellion_own = 30;

// Takes the icon number by value, since the callback outlives this call, and reads Data::S at the
// click, not while the scene is being laid out.
std::function<void()> Info(int icon) {
    return [icon] { Data::S->Icon_info(icon); };
}

// A caption on the left of a band and its figure on the right, bold.
engine::Text_label& Figure_line(engine::Object& parent, const std::string& name, engine::Rect band,
                                const kit::Text& caption, int font = kit::font_figure) {
    // The row keeps the given name and its labels are called "caption" and "value": the windows
    // below find rows and captions again by these names. Only the value label is returned, for the
    // caller to bind.
    engine::Object& row = parent.Add_child(name, band);
    engine::Text_label& c =
        kit::Label(row, "caption", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, caption, kit::font_body, palette::parchment_dim,
                   engine::Align::left);
    c.Set_wrap(false);
    c.Set_best_fit(true);
    engine::Text_label& v = kit::Label(row, "value", {{0.5f, 0}, {1, 1}, {kit::gap_small, 0}, {0, 0}}, kit::Text("0"),
                                       font, palette::white, engine::Align::right);
    v.Set_bold(true);
    v.Set_wrap(false);
    v.Set_best_fit(true);
    return v;
}

// A thin line between the parts of a window.
void Divider(engine::Object& panel, float top) {
    panel.Add_child("divider", engine::Rect::Row(top, 2, kit::panel_margin)).Add_image().Set_fill(palette::rule);
}

// The body of a window in the panel's own coordinates.
engine::Rect Band(float top, float height) { return engine::Rect::Row(top, height, kit::panel_margin); }

// The period's table: caption, before, arrow, after. Every cell fits its
// text to its box, so the longest language stays inside the window.
float Lay_out_away_table(engine::Object& panel, float y, std::array<Inter::Away_cells, Inter::away_line_count>& cells) {
    // Right edges of the columns as shares of the table's width: 44% for the caption, 25% for the
    // figure before, 7% for the arrow and the last 24% for the figure after. The heads use the
    // same edges, so they stand over their figures.
    constexpr float caption_end = 0.44f, before_end = 0.69f, arrow_end = 0.76f;
    engine::Object& table = panel.Add_child("away", Band(y, away_head + float(Inter::away_line_count) * away_line));
    auto& ground = table.Add_image();
    ground.Set_fill(palette::walnut);
    ground.Set_corner(kit::row_corner);
    auto cell = [](engine::Object& row, const char* name, float a, float b, const kit::Text& t, engine::Color c,
                   engine::Align align, int font) -> engine::Text_label& {
        engine::Text_label& l = kit::Label(row, name, {{a, 0}, {b, 1}, {kit::gap_small, 0}, {-kit::gap_small, 0}}, t,
                                           font, c, align);
        l.Set_wrap(false);
        l.Set_best_fit(true);
        return l;
    };
    engine::Object& head = table.Add_child("head", engine::Rect::Row(0, away_head));
    cell(head, "before", caption_end, before_end, kit::Text::Entry(Txt::own, text_before), palette::parchment_dim,
         engine::Align::right, kit::font_label);
    cell(head, "after", arrow_end, 1, kit::Text::Entry(Txt::own, text_after), palette::parchment_dim,
         engine::Align::right, kit::font_label);
    struct Line {
        const char* name;
        kit::Text caption;
    };
    // The position in this list is the link to the data: line i binds cells[i], so the order has
    // to match Inter's line numbers. If Inter::away_line_count grows without an entry here, the
    // code still compiles, but the extra line has a null name.
    const Line lines[Inter::away_line_count] = {
        {"money", kit::Text::Entry(Txt::own, text_money)},
        {"workers", kit::Text::Entry(Txt::slave_title, Slave::Workers)},
        {"gladiators", kit::Text::Entry(Txt::slave_title, Slave::Gladiators)},
        {"pleasure", kit::Text::Entry(Txt::slave_title, Slave::Pleasure)},
        {"guards", kit::Text::Entry(Txt::own, text_guards_own)},
        {"progress", kit::Text::Entry(Txt::own, text_progress)},
        {"escapes", kit::Text::Entry(Txt::own, text_escaped)},
        {"promotions", kit::Text::Entry(Txt::own, text_promoted)},
        {"months_in_debt", kit::Text::Entry(Txt::own, text_debt_months)},
        {"rebellion", kit::Text::Entry(Txt::own, text_rebellion_own)},
    };
    for (int i = 0; i < Inter::away_line_count; ++i) {
        engine::Object& row = table.Add_child(lines[i].name, engine::Rect::Row(away_head + i * away_line, away_line));
        cell(row, "caption", 0, caption_end, lines[i].caption, palette::parchment_dim, engine::Align::left, font_away);
        cells[size_t(i)].before = &cell(row, "before", caption_end, before_end, kit::Text(), palette::parchment,
                                        engine::Align::right, font_away);
        // Lines up to and including Inter::progress get an arrow between their two figures; the
        // later ones get a blank one. Both labels are bound on either kind of line, so the code
        // that fills the table finds no null pointer in the cells.
        const bool compared = i <= Inter::progress;
        cell(row, "arrow", before_end, arrow_end, kit::Text(compared ? "\u2192" : ""), palette::parchment_dim,
             engine::Align::center, font_away);
        engine::Text_label& after =
            cell(row, "after", arrow_end, 1, kit::Text(), palette::white, engine::Align::right, font_away);
        after.Set_bold(true);
        cells[size_t(i)].after = &after;
    }
    return y + away_head + float(Inter::away_line_count) * away_line;
}

}  // namespace

// d.fon_sprites must hold at least one entry, as its front is the first background; Lay_out_game
// fills it before the call. The controller sits on the header's root, and the reference returned
// is the one the scene passes on to the welcome-back window.
Inter& Lay_out_header(engine::Object& canvas, Data& d, std::function<void()> on_menu, std::function<void()> on_help) {
    engine::Image& fon = kit::Background(canvas, "Background", d.fon_sprites.front());
    kit::Header header = kit::Header_strip(canvas, "Header");
    Inter& h = header.root->Add<Inter>();
    h.fon_im = &fon;
    engine::Object& c = *header.content;

    // Top line: the menu, help, the date, the money.
    kit::Icon_button(c, "Menu", engine::Rect::At({0, 0}, {0, 0}, {menu_button, menu_button}), "icon_menu",
                     std::move(on_menu));
    kit::Icon_button(c, "Help", engine::Rect::At({0, 0}, {menu_button + kit::gap, 0}, {menu_button, menu_button}),
                     "icon_info", std::move(on_help));
    // The date takes the width the fixed parts leave: it starts after two 120-wide buttons, each
    // followed by a gap, and stops one gap short of the 380 kept for the money. A wider button or
    // money box shrinks it.
    kit::Figure time = kit::Labelled_figure(
        c, "Time", {{0, 0}, {1, 0}, {2 * (menu_button + kit::gap), 0}, {-money_width - kit::gap, header_row}}, "icon_time",
        kit::Text(), Info(info_time));
    time.value->Set_text("");
    time.value->Set_bold(false);
    time.value->Set_color(palette::parchment);
    h.time_txt = time.value;
    kit::Figure money = kit::Labelled_figure(c, "Money", engine::Rect::At({1, 0}, {-money_width, 0}, {money_width, header_row}),
                                             "icon_money", kit::Text(), Info(info_money));
    money.value->Set_font_size(kit::font_title);
    h.money_txt = money.value;

    // Second line: the four figures of the estate, evenly spread.
    struct Slot {
        const char* name;
        const char* sprite;
        int info;
        // The address of one of Inter's label pointers. The loop writes through it, so all four
        // are set before kit::One_size reads them.
        engine::Text_label** bind;
    };
    const Slot slots[] = {{"Guards", "icon_guard", info_guards, &h.secur_txt},
                          {"Rebels", "icon_rebel", info_rebels, &h.bunt_txt},
                          {"Balance", "icon_balance", info_income, &h.profit_txt},
                          {"Slaves", "icon_slaves", info_slaves, &h.slaves_all_txt}};
    constexpr int count = int(std::size(slots));
    const float top = header_row + kit::gap;
    for (int i = 0; i < count; ++i) {
        // With four slots the shares are 0 to 0.25, 0.25 to 0.5 and so on. The count comes from
        // the list, so a fifth entry would respace the row by itself, but has to be added to the
        // kit::One_size call by hand.
        const float a = float(i) / count, b = float(i + 1) / count;
        engine::Rect r{{a, 0}, {b, 0}, {i == 0 ? 0 : kit::gap / 2, top}, {i == count - 1 ? 0 : -kit::gap / 2, top + header_row}};
        *slots[i].bind = kit::Labelled_figure(c, slots[i].name, r, slots[i].sprite, kit::Text(), Info(slots[i].info)).value;
    }
    // At one size, so that a long figure ("9.75%") does not stand small beside a short one ("0").
    kit::One_size({h.secur_txt, h.bunt_txt, h.profit_txt, h.slaves_all_txt});

    // Under the header: the goal's caption and figure, and a bar filled to
    // the share of it reached.
    engine::Object& goal =
        canvas.Add_child("Goal", engine::Rect::Row(kit::header_height + kit::gap, kit::goal_height, kit::screen_margin));
    auto& ground = goal.Add_image();
    ground.Set_fill(palette::walnut);
    ground.Set_corner(kit::row_corner);
    constexpr float goal_share = 0.62f;   // of the width, the caption's
    h.goal_caption_txt = &kit::Label(goal, "caption", {{0, 0}, {goal_share, 0}, {kit::gap, goal_pad}, {0, goal_pad + goal_line}},
                                     kit::Text(), kit::font_label, palette::parchment_dim, engine::Align::left);
    h.goal_caption_txt->Set_wrap(false);
    h.goal_caption_txt->Set_best_fit(true);
    h.goal_txt = &kit::Label(goal, "value", {{goal_share, 0}, {1, 0}, {kit::gap_small, goal_pad}, {-kit::gap, goal_pad + goal_line}},
                             kit::Text(), kit::font_figure, palette::white, engine::Align::right);
    h.goal_txt->Set_bold(true);
    h.goal_txt->Set_wrap(false);
    h.goal_txt->Set_best_fit(true);
    engine::Object& bar = goal.Add_child("bar", {{0, 1}, {1, 1}, {kit::gap, -goal_pad - goal_bar}, {-kit::gap, -goal_pad}});
    auto& track = bar.Add_image();
    track.Set_fill(palette::ink2);
    track.Set_corner(goal_bar / 2);
    // Both horizontal anchors are 0 and there are no offsets, so the bar starts empty. The object
    // is bound rather than its image because its rect decides how much of the track is covered.
    h.goal_fill = &bar.Add_child("fill", {{0, 0}, {0, 1}, {0, 0}, {0, 0}});
    auto& fill = h.goal_fill->Add_image();
    fill.Set_fill(palette::gold);
    fill.Set_corner(goal_bar / 2);
    return h;
}

void Lay_out_start_win(engine::Object& layer, Inter& inter, std::function<void()> on_close) {
    engine::Object& root = layer.Add_child("Start_win");
    kit::Window w = kit::Message_window(root, start_win_height, kit::Text::Loc_plus(text_welcome), kit::Text(),
                                        std::move(on_close));
    engine::Object& panel = *w.panel;
    // The absence line takes the place of the window's text.
    panel.Find("info")->rect = Band(kit::body_top + kit::gap_small, line_height);
    w.info->Set_wrap(false);
    w.info->Set_color(palette::parchment_dim);
    inter.start_win_time_real = w.info;
    float y = kit::body_top + kit::gap_small + line_height + kit::gap_small;
    inter.start_win_time_game = &Figure_line(panel, "time_game", Band(y, line_height), kit::Text::Loc_plus(text_elapsed));
    y += line_height + kit::gap_small;
    Divider(panel, y);
    y += kit::gap;
    inter.start_win_profit = &Figure_line(panel, "profit", Band(y, big_figure_height), kit::Text::Loc_plus(text_revenue),
                                          font_big_figure);
    y += big_figure_height + kit::gap;
    y = Lay_out_away_table(panel, y, inter.away_cells) + kit::gap;
    engine::Object& x2 = panel.Add_child("x2", Band(y, kit::button_height));
    // The rewarded advert that grants the bonus starts from this button.
    kit::Primary_button(x2, "watch", engine::Rect::Fill(), kit::Text::Entry(Txt::own, text_x2_offer), {});
    inter.start_win_x2_obj = &x2;
    y += kit::button_height + kit::gap;
    // The one-month skip, offered by a rewarded advert too.
    engine::Object& skip = panel.Add_child("skip", Band(y, kit::button_height));
    kit::Secondary_button(skip, "watch", engine::Rect::Fill(), kit::Text::Entry(Txt::own, text_skip_offer), {});
    // Without the bonus the skip offer takes its place and the window loses
    // the band it leaves, so no hole sits above the last button.
    const float bonus_band = kit::button_height + kit::gap;
    // Half the band comes off the top and half off the bottom, so the panel keeps its centre.
    // Moving the skip button into the bonus's place lifts it by one whole band, the same amount
    // the panel loses, so the space below it stays as it was.
    engine::Rect shorter = panel.rect;
    shorter.offset_min.y += bonus_band / 2;
    shorter.offset_max.y -= bonus_band / 2;
    // In order: the panel and the skip offer, the panel's full and shorter rects, then the skip
    // offer's place with the bonus and without it. The four rects share one type, so the compiler
    // would not notice two of them swapped.
    inter.start_win_fit = {&panel, &skip, panel.rect, shorter, skip.rect, x2.rect};
    inter.start_win = &root;
    root.Set_active(false);
}

void Lay_out_bunt_win(engine::Object& layer, Bunt_win& b, std::function<void()> on_close) {
    engine::Object& root = layer.Add_child("Bunt_win");
    kit::Window w = kit::Message_window(root, bunt_win_height, kit::Text::Loc_plus(text_rebellion),
                                        kit::Text::Loc_plus(text_rebellion_lead), std::move(on_close));
    engine::Object& panel = *w.panel;
    float y = kit::body_top + kit::gap_small;
    panel.Find("info")->rect = Band(y, lead_height);
    y += lead_height + kit::gap;

    // Two columns: the rebels and the guards, each with its losses beneath.
    struct Column {
        const char* name;
        int caption;
        engine::Text_label** count;
        engine::Text_label** dead;
    };
    const Column cols[] = {{"rebels", text_rebels, &b.bunt_quan, &b.bunt_dead},
                           {"guards", text_guards, &b.secur_quan, &b.secur_dead}};
    for (int i = 0; i < 2; ++i) {
        const float a = float(i) / 2, e = float(i + 1) / 2;
        engine::Object& col = panel.Add_child(
            cols[i].name, {{a, 0}, {e, 0}, {i == 0 ? kit::panel_margin : kit::gap / 2, y},
                           {i == 0 ? -kit::gap / 2 : -kit::panel_margin, y + 2 * line_height + kit::gap_small}});
        auto& ground = col.Add_image();
        ground.Set_fill(palette::walnut);
        ground.Set_corner(kit::row_corner);
        // The column is 2 * 96 plus a small gap high, and the inner box gives up a small gap at
        // each edge, so each of its two lines ends up half a small gap under 96.
        engine::Object& inner = col.Add_child("inner", engine::Rect::Fill(kit::gap_small));
        *cols[i].count = &Figure_line(inner, "count", {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}}, kit::Text::Loc_plus(cols[i].caption));
        *cols[i].dead = &Figure_line(inner, "dead", {{0, 0.5f}, {1, 1}, {0, 0}, {0, 0}}, kit::Text::Loc_plus(text_losses));
    }
    // The two columns' captions side by side, line by line, at one size.
    for (const char* line : {"count", "dead"})
        kit::One_size({panel.Find(std::string("rebels/inner/") + line + "/caption")->text(),
                       panel.Find(std::string("guards/inner/") + line + "/caption")->text()});
    y += 2 * line_height + kit::gap_small + kit::gap * 2;
    Divider(panel, y);
    y += kit::gap;
    // Integer arithmetic: 84 / 4 * 3 = 63, three quarters of the big figure.
    b.rez_title = &kit::Label(panel, "rez_title", Band(y, big_figure_height), kit::Text(), font_big_figure / 4 * 3,
                              palette::white);
    b.rez_title->Set_bold(true);
    b.rez_title->Set_wrap(false);
    b.rez_title->Set_best_fit(true);
    y += big_figure_height;
    // Runs from y to the panel's bottom margin, so this text takes whatever height the parts above
    // leave; anything added above shortens it.
    b.rez_info = &kit::Label(panel, "rez_info", {{0, 0}, {1, 1}, {kit::panel_margin, y}, {-kit::panel_margin, -kit::panel_margin}},
                             kit::Text(), kit::font_body, palette::parchment, engine::Align::left);
    b.rez_info->Set_vertical(engine::Align::left);
    b.rez_info->Set_wrap(true);
    b.rez_info->Set_best_fit(true);
    // Lay_out_game puts the component on the parent object, not on this root, so hiding the window
    // does not switch off the component that has to show it again.
    b.bunt_win = &root;
    root.Set_active(false);
}

void Lay_out_rez_win(engine::Object& layer, Rez_win_proxy& r, std::function<void()> on_menu) {
    engine::Object& root = layer.Add_child("Rez_win");
    kit::Window w = kit::Question_window(root, rez_win_height, kit::Text(), kit::Text(),
                                         {kit::Text::Loc_plus(text_menu), std::move(on_menu), "menu"});
    engine::Object& panel = *w.panel;
    r.title = w.title;
    r.title->Set_font_size(font_big_figure);
    float y = kit::body_top + kit::gap_small;
    // Replaces the place the kit gave the text with a band of 3 * 96 = 288; y then moves on by the
    // same amount and a gap.
    panel.Find("info")->rect = Band(y, 3 * line_height);
    r.info = w.info;
    y += 3 * line_height + kit::gap;
    Divider(panel, y);
    y += kit::gap;
    r.time = &Figure_line(panel, "time", Band(y, line_height), kit::Text::Loc_plus(text_spent));
    y += line_height + kit::gap_small;
    r.diff_txt = &Figure_line(panel, "diff", Band(y, line_height), kit::Text::Loc_plus(text_difficulty));
    // The difficulty's picture sits before its name.
    engine::Object& pic = panel.Find("diff")->Add_child(
        "picture", engine::Rect::Centered({0.5f, 0.5f}, {diff_picture / 2 + kit::gap, 0}, {diff_picture, diff_picture}));
    // Centred 96 / 2 = 48 plus a gap right of the row's middle, so the picture's left edge is one
    // gap into the value's half. No sprite is set here, as it goes with the difficulty; the gem
    // below has a fixed one and needs no pointer.
    r.diff_im = &pic.Add_image();
    y += line_height + kit::gap_small;
    r.priz = &Figure_line(panel, "priz", Band(y, big_figure_height), kit::Text::Loc_plus(text_reward), font_big_figure);
    r.priz->Set_color(palette::diamond);
    engine::Object& gem = panel.Find("priz")->Add_child(
        "picture", engine::Rect::Centered({0.5f, 0.5f}, {diff_picture / 2 + kit::gap, 0}, {diff_picture, diff_picture}));
    gem.Add_image().Set_sprite("icon_diamond");
    r.rez_win = &root;
    root.Set_active(false);
}

}  // namespace scenes
