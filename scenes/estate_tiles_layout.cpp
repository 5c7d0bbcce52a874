/*
 * Builds the grid of estate tiles in a body that fills the canvas below the header and the goal
 * strip, and returns the component that holds them. Each definition gives a well and, on the same
 * rectangle, a tile with a button, a picture, a title and a figure. The component receives the
 * tile, its figure label and the callback that writes the figure, in the order of the definitions.
 * Nothing here calls that callback, so a figure reads "0" until it runs.
 */
#include "scenes/estate_tiles_layout.h"

#include "scenes/kit.h"
#include "shell/estate_tiles.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr int columns = 2;
constexpr float tile_pad = 24;
constexpr float title_height = 64;
constexpr float figure_height = 80;
constexpr float tile_corner = 36;
constexpr int font_tile_title = 46;
constexpr int font_tile_figure = 60;

}  // namespace

Estate_tiles& Lay_out_estate_tiles(engine::Object& canvas, const std::vector<Tile_def>& defs) {
    engine::Object& body = canvas.Add_child(
        "Body", {{0, 0}, {1, 1}, {kit::screen_margin, kit::header_height + kit::gap + kit::goal_height + kit::gap},
                 {-kit::screen_margin, -kit::screen_margin}});
    Estate_tiles& tiles = body.Add<Estate_tiles>();
    // An opaque well under each tile, so a dimmed tile reads as dimmed, not
    // as a window onto the background picture.
    engine::Object& wells = body.Add_child("wells");
    // Rounds up, so five tiles get (5 + 2 - 1) / 2 = 3 rows. With no tiles it is 0, and the loop
    // that divides by it does not run.
    const int rows = (int(defs.size()) + columns - 1) / columns;
    int title_row = 0;
    for (int i = 0; i < int(defs.size()); ++i) {
        const Tile_def& def = defs[size_t(i)];
        const int col = i % columns, row = i / columns;
        const float x0 = float(col) / columns, x1 = float(col + 1) / columns;
        const float y0 = float(row) / float(rows), y1 = float(row + 1) / float(rows);
        // Half a gap on each inner side adds up to one gap between neighbours, while the outer
        // sides stay flush with the body.
        engine::Rect r{{x0, y0}, {x1, y1},
                       {col == 0 ? 0 : kit::gap / 2, row == 0 ? 0 : kit::gap / 2},
                       {col == columns - 1 ? 0 : -kit::gap / 2, row == rows - 1 ? 0 : -kit::gap / 2}};
        auto& well = wells.Add_child(def.name, r).Add_image();
        well.Set_fill(palette::walnut_dark);
        well.Set_corner(tile_corner);
        engine::Object& tile = body.Add_child(def.name, r);
        auto& ground = tile.Add_image();
        ground.Set_fill(palette::walnut);
        ground.Set_corner(tile_corner);
        auto& button = tile.Add_button();
        button.on_click = def.open;
        button.Set_interactable(bool(def.open));

        // Height kept free at the bottom: 24 + 80 + 64 = 168. The title runs from 168 to 104 above
        // the tile's lower edge and the figure from 104 to 24.
        const float labels = tile_pad + figure_height + title_height;
        tile.Add_child("picture", {{0, 0}, {1, 1}, {tile_pad, tile_pad}, {-tile_pad, -labels - kit::gap_small}})
            .Add_image()
            .Set_sprite(def.sprite);
        engine::Text_label& title =
            kit::Label(tile, "title", {{0, 1}, {1, 1}, {tile_pad, -labels}, {-tile_pad, -labels + title_height}},
                       def.title >= 0 ? kit::Text::Loc_plus(def.title) : kit::Text(), font_tile_title, palette::gold_light);
        title.Set_bold(true);
        title.Set_wrap(false);
        title.Set_best_fit(true);
        // The titles of one row of tiles at one size.
        if (col == 0) title_row = engine::Text_label::New_size_row();
        title.Set_size_row(title_row);
        engine::Text_label& figure =
            kit::Label(tile, "figure", {{0, 1}, {1, 1}, {tile_pad, -tile_pad - figure_height}, {-tile_pad, -tile_pad}},
                       kit::Text("0"), font_tile_figure, palette::white);
        figure.Set_bold(true);
        figure.Set_wrap(false);
        figure.Set_best_fit(true);
        tiles.tiles.push_back({&tile, &figure, def.figure});
    }
    return tiles;
}

}  // namespace scenes
