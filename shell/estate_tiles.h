#pragma once
// The game screen's body: the estate at a glance, one tile a panel, each
// with a live figure and the tap that opens its panel. The figures are
// rewritten whenever the header is. scenes/estate_tiles_layout.cpp builds
// the tiles from a list the game scene fills.

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Estate_tiles : public engine::Component, public engine::Published<Estate_tiles> {
public:
    struct Tile {
        engine::Object* root = nullptr;
        engine::Text_label* figure = nullptr;
        std::function<void(engine::Text_label&)> fill;   // writes the figure (text and colour)
    };
    std::vector<Tile> tiles;   // bound by the layout

    ~Estate_tiles() override;
    void Awake() override;   // publishes itself
    void Up();               // rewrites every figure
};

// The figures the tiles show, one per panel.
namespace tile_figures {
void Slaves_owned(engine::Text_label& t);          // all types and levels
void Worker_price(engine::Text_label& t);          // a first-level worker on the market
void Month_balance(engine::Text_label& t);         // signed and coloured
void Businesses_staffed(engine::Text_label& t);    // "3/9": with at least one slave placed
void Enterprises_staffed(engine::Text_label& t);   // "1/5": with at least one employee placed
void Research_levels(engine::Text_label& t);       // "4/77": levels bought of all there are
}  // namespace tile_figures
