// The slave market: lots of each type and level, bought or sold with one tap.
//
//   Panels/Trade_pan                         hidden until opened
//   Trade_pan/panel/body/top/money, lot      the money and the lot size
//   Trade_pan/panel/body/lot/minus_100 ... plus_100
//   Trade_pan/panel/body/mode/buy, sell      the current mode is marked and takes no taps
//   Trade_pan/panel/body/owned/caption       "Your slaves": the key to the offers' slave glyph
//   Trade_pan/panel/body/type_T/head/name, max
//   Trade_pan/panel/body/type_T/offer_L      one lot of type T, level L: owned and price

#include <array>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/engine.h"
#include "panels/trade_pan.h"
#include "scenes/info_cell.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float line = kit::figure_height;
// Row heights of the body. A new row needs its own constant here and its own step of y in the
// layout function.
constexpr float mode_height = 140;
constexpr float head_height = kit::touch_min;   // the maximum opens its information
constexpr float offer_height = 184;
constexpr float key_height = 56;   // the line that says what the slave glyph counts
constexpr float glyph = 48;
// How far the gold mark reaches past its button on each side. The buttons are inset in their row
// by the same amount, so a mark never spills out of the row.
constexpr float mark_inset = 6;

// The steps the lot controls pass; each grows to a tenth of the lot when that is more.
constexpr int32_t lot_steps[] = {-100, -10, -1, 1, 10, 100};

// Captions.
constexpr int text_your_slaves = 25, text_buy = 26, text_sell = 27, text_quantity = 28;
constexpr int text_market = 17;
// Each number picks both the title in Txt::icon_title and the information given to Icon_info, so a
// cell's title and its help stay matched.
constexpr int info_money = 0, info_max = 14;

// The sign is written apart from the size, so a negative step is negated before it is printed: 10
// gives "+10", and -10 prints 10 after its sign.
std::string Step_caption(int32_t s) { return (s > 0 ? "+" : "\xE2\x88\x92") + std::to_string(s > 0 ? s : -s); }
// Object names carry the sign as a word: -100 becomes "minus_100" and 10 becomes "plus_10".
std::string Step_name(int32_t s) { return (s > 0 ? "plus_" : "minus_") + std::to_string(s > 0 ? s : -s); }

// The mode that is on takes no taps, and would look merely faded: a gold
// button over it says which one it is.
class Mode_marks : public engine::Component {
public:
    // Pairs a mode's button with the gold object laid over it. Both pointers are borrowed from
    // children of the row that carries this component.
    struct Mark {
        engine::Button* button;
        engine::Object* mark;
    };
    std::vector<Mark> marks;
    // A mark must show exactly when its button takes no taps, so equal flags mean that it is out
    // of step. Testing first keeps Set_active to real changes, and watching the button means that
    // whoever switches the mode need not know about the marks.
    void Update() override {
        for (Mark& m : marks)
            if (m.mark->Active_self() == m.button->Interactable()) m.mark->Set_active(!m.button->Interactable());
    }
};

}  // namespace

// Builds the market hidden and hands the panel pointers to the labels, buttons and grounds it
// works with. The rows are placed by hand from the top down, so their order in the code is their
// order on the screen.
Trade_pan& Lay_out_trade_pan(engine::Object& panels, Data& d) {
    (void)d;
    // The component goes on `panels` and not on the root made below, so hiding the root does not
    // switch the component off with it.
    Trade_pan& pan = panels.Add<Trade_pan>();
    // The button callbacks copy this pointer, so the component has to live as long as the buttons
    // can be tapped.
    Trade_pan* p = &pan;

    engine::Object& root = panels.Add_child("Trade_pan");
    pan.trade_pan = &root;
    kit::Backdrop(root, "backdrop", [p] { p->Close_pan(); });
    kit::Panel frame = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin),
                                        kit::Text::Loc_plus(text_market), [p] { p->Close_pan(); });
    engine::Object& body = *frame.body;
    // Top of the next row. Each row adds its height and a gap after it is built; one that forgot
    // to would be covered by the next.
    float y = 0;

    // The money and the lot.
    engine::Object& top = body.Add_child("top", engine::Rect::Row(y, line));
    // The two figures split the row at its middle and each gives up half of the gap there, which
    // leaves one full gap_small between them.
    kit::Figure money = kit::Labelled_figure(top, "money", {{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap_small / 2, 0}},
                                             "icon_money", kit::Text::Entry(Txt::icon_title, info_money),
                                             Icon_info(info_money));
    money.value->Set_color(palette::gold_light);
    pan.money_txt = money.value;
    kit::Figure lot = kit::Labelled_figure(top, "lot", {{0.5f, 0}, {1, 1}, {kit::gap_small / 2, 0}, {0, 0}}, "icon_slaves",
                                           kit::Text::Loc_plus(text_quantity));
    pan.lot_txt = lot.value;
    y += line + kit::gap_small;

    // Shares its name with the lot figure above but not its parent: this one is body/lot, the
    // figure is body/top/lot.
    engine::Object& steps = body.Add_child("lot", engine::Rect::Row(y, line));
    constexpr int n_steps = int(std::size(lot_steps));
    for (int i = 0; i < n_steps; ++i) {
        // Six equal columns: step 1 runs from 1/6 to 2/6 of the width. Without the float cast the
        // integer division would give 0 for each left edge.
        const float a = float(i) / n_steps, b = float(i + 1) / n_steps;
        const int32_t s = lot_steps[i];
        // Inner edges give up half a gap and the outer ones nothing, so the row ends flush with
        // the body. The callback copies s, so each button keeps its own step.
        kit::Secondary_button(steps, Step_name(s), {{a, 0}, {b, 1}, {i == 0 ? 0 : kit::gap_small / 2, 0},
                                                    {i == n_steps - 1 ? 0 : -kit::gap_small / 2, 0}},
                              kit::Text(Step_caption(s)), [p, s] { p->Change_lot(s); });
    }
    kit::One_size(steps);
    y += line + kit::gap;

    // Buying or selling.
    engine::Object& mode = body.Add_child("mode", engine::Rect::Row(y, mode_height));
    Mode_marks& marks = mode.Add<Mode_marks>();
    // Makes one mode's button and the gold mark over it, and returns the button for the panel to
    // switch. No mode is chosen here: the mark starts hidden and Mode_marks shows it once the
    // button stops taking taps.
    auto mode_button = [&](const char* name, engine::Rect r, int text, bool to_buy) {
        engine::Button& b = kit::Secondary_button(mode, name, r, kit::Text::Loc_plus(text), [p, to_buy] { p->Change_buy_sell(to_buy); });
        // Grows the button's rectangle by mark_inset on all four sides. For "buy" the left and top
        // offsets go from 6 to 0 and the bottom one from -6 to 0, so the mark fills the row's
        // height.
        engine::Rect mr = r;
        mr.offset_min = {mr.offset_min.x - mark_inset, mr.offset_min.y - mark_inset};
        mr.offset_max = {mr.offset_max.x + mark_inset, mr.offset_max.y + mark_inset};
        engine::Object& mark = mode.Add_child(std::string(name) + "_on", mr);
        auto& img = mark.Add_image();
        img.Set_fill(palette::gold);
        // The radius grows with the rectangle, so the rim keeps an even width around the button's
        // corners.
        img.Set_corner(kit::button_corner + mark_inset);
        // The mark covers the button's own caption, so it repeats the same text in a colour meant
        // for gold.
        engine::Text_label& c = kit::Label(mark, "caption", engine::Rect::Fill(kit::gap), kit::Text::Loc_plus(text),
                                           kit::font_button, palette::on_gold);
        c.Set_bold(true);
        c.Set_wrap(false);
        c.Set_best_fit(true);
        mark.Set_active(false);
        marks.marks.push_back({&b, &mark});
        return &b;
    };
    pan.buy_but = mode_button("buy", {{0, 0}, {0.5f, 1}, {mark_inset, mark_inset}, {-kit::gap / 2, -mark_inset}}, text_buy, true);
    pan.sell_but = mode_button("sell", {{0.5f, 0}, {1, 1}, {kit::gap / 2, mark_inset}, {-mark_inset, -mark_inset}}, text_sell, false);
    kit::One_size(mode);   // both buttons and the marks over them
    y += mode_height + kit::gap;

    // The offers count the slaves owned beside the same glyph.
    engine::Object& key = body.Add_child("owned", engine::Rect::Row(y, key_height));
    // Anchored at half the row's height and raised by half its own, 24 of 48, which centres the
    // glyph whatever the row's height.
    key.Add_child("glyph", engine::Rect::At({0, 0.5f}, {kit::gap, -glyph / 2}, {glyph, glyph})).Add_image().Set_sprite("icon_slaves");
    engine::Text_label& key_caption = kit::Label(key, "caption", {{0, 0}, {1, 1}, {kit::gap + glyph + kit::gap_small, 0}, {0, 0}},
                                                 kit::Text::Loc_plus(text_your_slaves), kit::font_label, palette::parchment_dim,
                                                 engine::Align::left);
    key_caption.Set_wrap(false);
    key_caption.Set_best_fit(true);
    y += key_height + kit::gap_small;

    // One block a type: its name and maximum, then an offer a level.
    const std::array<Trade_pan::Level_labels*, slave_type_count> quan{&pan.slave_quan_0, &pan.slave_quan_1, &pan.slave_quan_2};
    // These tables let the loop reach the panel's separate members by type, so slot t must hold
    // the member that ends in t. A larger slave_type_count needs a new entry in all three, because
    // std::array fills the rest with null.
    const std::array<Trade_pan::Level_labels*, slave_type_count> price{&pan.slave_price_0, &pan.slave_price_1,
                                                                        &pan.slave_price_2};
    const std::array<void (Trade_pan::*)(int), slave_type_count> offer{&Trade_pan::Offer_slave_0, &Trade_pan::Offer_slave_1,
                                                                        &Trade_pan::Offer_slave_2};
    for (int t = 0; t < slave_type_count; ++t) {
        // The block's height is the same sum that y advances by at the end of the loop, less the
        // gap between blocks. Change both together.
        engine::Object& block = body.Add_child("type_" + std::to_string(t), engine::Rect::Row(y, head_height + kit::gap_small + offer_height));
        engine::Object& head = block.Add_child("head", engine::Rect::Row(0, head_height));
        kit::Figure name = kit::Labelled_figure(head, "name", {{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap_small / 2, 0}},
                                                "slave_icon_" + std::to_string(t), kit::Text());
        // The type's name stands where a figure has its value, and the caption was left empty for
        // that, so the text is set on the "value" child afterwards.
        kit::Set(*name.root->Find("value"), *name.value, kit::Text::Entry(Txt::slave_title, t));
        name.value->Set_color(palette::parchment);
        Info_cell most = Lay_out_info_cell(head, "max", {{0.5f, 0}, {1, 1}, {kit::gap_small / 2, 0}, {0, 0}},
                                           kit::Text::Entry(Txt::icon_title, info_max), Icon_info(info_max));
        pan.slave_max_txt[size_t(t)] = most.value;

        for (int l = 0; l < level_count; ++l) {
            const float a = float(l) / level_count, b = float(l + 1) / level_count;
            // Both vertical anchors are 0, so the offsets count from the block's top: the offer
            // starts under the head and is exactly offer_height tall.
            engine::Object& o = block.Add_child(
                "offer_" + std::to_string(l),
                {{a, 0}, {b, 0}, {l == 0 ? 0 : kit::gap_small / 2, head_height + kit::gap_small},
                 {l == level_count - 1 ? 0 : -kit::gap_small / 2, head_height + kit::gap_small + offer_height}});
            auto& ground = o.Add_image();
            ground.Set_fill(palette::walnut);
            ground.Set_corner(kit::row_corner);
            pan.offer_im[size_t(t)][size_t(l)] = &ground;
            // The whole offer is the button. The member pointer and the level are copied into the
            // callback, since the `offer` table is gone by the time of a tap.
            o.Add_button().on_click = [p, f = offer[size_t(t)], l] { (p->*f)(l); };
            engine::Text_label& mark = kit::Label(o, "level", engine::Rect::At({0, 0}, {kit::gap, kit::gap_small}, {96, 64}),
                                                  kit::Text(kit::level_marks[l]), kit::font_body, palette::gold,
                                                  engine::Align::left);
            mark.Set_bold(true);
            // Starts where the level mark ends and has its height, so the 96 and 64 here must
            // follow the mark's size above.
            engine::Object& owned = o.Add_child("owned", {{0, 0}, {1, 0}, {kit::gap + 96, kit::gap_small}, {-kit::gap, kit::gap_small + 64}});
            owned.Add_child("glyph", engine::Rect::At({0, 0.5f}, {0, -glyph / 2}, {glyph, glyph})).Add_image().Set_sprite("icon_slaves");
            engine::Text_label& q = kit::Label(owned, "value", {{0, 0}, {1, 1}, {glyph + kit::gap_small, 0}, {0, 0}},
                                               kit::Text("0"), kit::font_label, palette::white, engine::Align::left);
            q.Set_wrap(false);
            q.Set_best_fit(true);
            (*quan[size_t(t)])[size_t(l)] = &q;
            // Hangs from the offer's bottom edge, while the mark and the count hang from the top,
            // so a change of offer_height moves them apart or together.
            engine::Object& cost = o.Add_child("price", {{0, 1}, {1, 1}, {kit::gap, -kit::gap_small - 96}, {-kit::gap, -kit::gap_small}});
            cost.Add_child("glyph", engine::Rect::At({0, 0.5f}, {0, -glyph / 2}, {glyph, glyph})).Add_image().Set_sprite("icon_money");
            engine::Text_label& pr = kit::Label(cost, "value", {{0, 0}, {1, 1}, {glyph + kit::gap_small, 0}, {0, 0}},
                                                kit::Text("0"), kit::font_title, palette::white, engine::Align::left);
            pr.Set_bold(true);
            pr.Set_wrap(false);
            pr.Set_best_fit(true);
            (*price[size_t(t)])[size_t(l)] = &pr;
        }
        y += head_height + kit::gap_small + offer_height + kit::gap;
    }

    root.Set_active(false);
    return pan;
}

}  // namespace scenes
