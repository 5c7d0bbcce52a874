#pragma once
// The game screen's body: a grid of tiles under the header, one a panel.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

class Estate_tiles;

namespace scenes {

struct Tile_def {
    std::string name;     // the tile's object under Canvas/Body
    std::string sprite;   // its picture
    int title = -1;       // its caption in loc_plus
    std::function<void(engine::Text_label&)> figure;
    std::function<void()> open;   // empty while its panel is missing: the tile shows but takes no taps
};

// Two columns under the header, filling the rest of the screen; the
// component rewrites the figures when the header is refreshed.
Estate_tiles& Lay_out_estate_tiles(engine::Object& canvas, const std::vector<Tile_def>& defs);

// A tile's open action for a panel component.
template <class Pan>
std::function<void()> Opener(Pan& pan) {
    return [&pan] { pan.Open_pan(); };
}

}  // namespace scenes
