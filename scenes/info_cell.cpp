/*
 * Builds a tile whose whole ground is the button, and hands back pointers to the labels a panel
 * fills later. With a value the caption takes the upper 42 percent and the figure the rest;
 * without one the caption has the full height.
 */
#include "scenes/info_cell.h"

#include "core/data.h"

namespace scenes {

namespace {
constexpr float glyph_size = 48;
constexpr float caption_share = 0.42f;   // of the cell's height, the rest is the figure
}  // namespace

Info_cell Lay_out_info_cell(engine::Object& parent, const std::string& name, engine::Rect rect, const kit::Text& caption,
                            std::function<void()> on_info, bool with_value) {
    Info_cell c;
    engine::Object& root = parent.Add_child(name, rect);
    c.root = &root;
    auto& ground = root.Add_image();
    ground.Set_fill(palette::walnut);
    ground.Set_corner(kit::row_corner);
    // With an empty callback the tile gets no button at all.
    if (on_info) root.Add_button().on_click = std::move(on_info);

    const float pad = kit::gap;
    const float top = with_value ? caption_share : 1.0f;
    // The "i" spans 24 to 72 from the left edge, so the caption below starts at 84, after a gap of
    // 12.
    engine::Object& g = root.Add_child("info", {{0, 0}, {0, top}, {pad, 0}, {pad + glyph_size, 0}});
    g.Add_child("glyph", engine::Rect::Centered({0.5f, 0.5f}, {0, with_value ? 6.0f : 0}, {glyph_size, glyph_size}))
        .Add_image()
        .Set_sprite("icon_info");
    const float text_left = pad + glyph_size + kit::gap_small;
    c.caption = &kit::Label(root, "caption", {{0, 0}, {1, top}, {text_left, with_value ? 2.0f : 0}, {-pad, 0}}, caption,
                            kit::font_label, palette::parchment_dim, engine::Align::left);
    // A cell of the caption alone has the height for two lines: a long caption
    // takes them before it shrinks.
    c.caption->Set_wrap(!with_value);
    c.caption->Set_best_fit(true);
    if (with_value) {
        c.value = &kit::Label(root, "value", {{0, top}, {1, 1}, {pad, 0}, {-pad, -8}}, kit::Text("0"), kit::font_figure,
                              palette::white, engine::Align::left);
        c.value->Set_bold(true);
        c.value->Set_wrap(false);
        c.value->Set_best_fit(true);
    }
    return c;
}

// The number is copied into the callback, while Data::S is read at the tap, so the callback may be
// made before Data::S is set.
std::function<void()> Icon_info(int icon) {
    return [icon] { Data::S->Icon_info(icon); };
}

}  // namespace scenes
