/*
 * Rewrites the figures on the estate tiles: Up hands each tile's label to that tile's fill
 * function, and tile_figures holds functions of that shape, which read the formulas or the
 * controller when called.
 */
#include "shell/estate_tiles.h"

#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "formulas/frm.h"

Estate_tiles::~Estate_tiles() {
    Unpublish();
}

void Estate_tiles::Awake() { Publish(); }

void Estate_tiles::Up() {
    // A tile lacking its label or its fill is passed over.
    for (Tile& t : tiles)
        if (t.fill && t.figure) t.fill(*t.figure);
}

namespace tile_figures {

namespace {
std::string Of(int n, int all) { return Data::Num(n) + "/" + Data::Num(all); }
}  // namespace

void Slaves_owned(engine::Text_label& t) { t.Set_text(Data::Num(Frm::Slave_all())); }

void Worker_price(engine::Text_label& t) { t.Set_text(Data::Num(Data::S->slave_price(Slave::Workers, 0))); }

void Month_balance(engine::Text_label& t) { Data::Numf_plus_minus_color(t, float(Frm::Profit_all())); }

void Businesses_staffed(engine::Text_label& t) {
    int n = 0;
    // The comparison adds 1 or 0, so a business with five slaves counts once.
    for (int b = 0; b < build_count; ++b) n += Frm::Slave_all_to_biz(b) > 0;
    t.Set_text(Of(n, build_count));
}

void Enterprises_staffed(engine::Text_label& t) {
    int n = 0;
    for (int e = 0; e < enterprise_count; ++e) n += Frm::Employ_all_to_ent(e) > 0;
    t.Set_text(Of(n, enterprise_count));
}

void Research_levels(engine::Text_label& t) { t.Set_text(Of(Frm::Tech_lvl_all(), tech_count * tech_max_lvl)); }

}  // namespace tile_figures
