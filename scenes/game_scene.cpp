// What the "Game" scene contains: the background, the header strip along the
// top with the estate's figures and the way back to the menu, and the
// windows of the clock, the rebellion and the end of the run.
//
//   Canvas/Background
//   Canvas/Header/content/Menu       stores the records and opens "Main"
//   Canvas/Header/content/Help       the help panel's contents (Panels/Wiki_pan)
//   Canvas/Header/content/Time       the game date (written by the clock)
//   Canvas/Header/content/Money      cash on hand
//   Canvas/Header/content/Guards, Rebels, Balance, Slaves
//   Canvas/Goal                      how far the run is towards its goal: caption, value, bar/fill
//   Canvas/Body/<tile>               the estate at a glance: one tile a panel
//   Panels/<holder>/<panel>          the management panels (Slave_pan, Trade_pan, Summary/Summ_pan ...)
//   Windows/Start_win                welcome back: the absence and its income
//   Windows/Rebellion/Bunt_win       a rebellion and its outcome
//   Windows/Result/Rez_win           the result of the run
//
// Each figure's picture opens its information window.

#include "core/data.h"
#include "engine/engine.h"
#include "scenes/ads_layout.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "panels/slave_pan.h"
#include "panels/trade_pan.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "scenes/estate_tiles_layout.h"
#include "scenes/game_layout.h"
#include "scenes/panel_layouts.h"
#include "scenes/kit.h"
#include "shell/wiki_pan.h"
#include "core/vocabulary.h"
#include "scenes/scenes.h"
#include "scenes/windows.h"
#include "shell/estate_tiles.h"
#include "shell/inter.h"
#include "shell/sound_switches.h"
#include "shell/bunt_win.h"
#include "shell/dialog_win.h"
#include "shell/rez_win.h"

namespace scenes {

namespace {

class Game_frame : public engine::Component {
public:
    void Awake() override { Sound_switches::Apply(); }
};

}  // namespace

void Lay_out_game(engine::Object& root, Data& d) {
    d.fon_sprites = {"fon_0", "fon_1", "fon_2"};
    d.diff_sprites = {"diff_0", "diff_1", "diff_2", "diff_3"};
    engine::Object& canvas = *d.canvases.front();
    canvas.Add<Game_frame>();

    Inter& inter = Lay_out_header(canvas, d, [] { Inter::S->Menu(); }, [] { Wiki_pan::S->Open(wiki_contents); });
    d.inter = &inter;

    // The panels, above the game screen and below the windows.
    engine::Object& panels = root.Add_child("Panels");
    panels.Add_canvas().sort_order = 5;
    d.canvases.push_back(&panels);
    Lay_out_help(panels, d);

    // One line a panel: its tile (name, picture, caption, figure) and what opens it.
    namespace tf = tile_figures;
    Lay_out_estate_tiles(canvas, {
        {"Slaves", "wiki_1", 16, tf::Slaves_owned, Opener(Lay_out_slave_pan(panels, d))},
        {"Market", "wiki_6", 17, tf::Worker_price, Opener(Lay_out_trade_pan(panels, d))},
        {"Summary", "wiki_0", 19, tf::Month_balance, Opener(Lay_out_summ_pan(panels, d))},
        {"Business", "wiki_5", 14, tf::Businesses_staffed, Opener(Lay_out_biz_pan(panels, d))},
        {"Enterprises", "wiki_8", 15, tf::Enterprises_staffed, Opener(Lay_out_ent_pan(panels, d))},
        {"Research", "wiki_7", 18, tf::Research_levels, Opener(Lay_out_tech_pan(panels, d))},
    });
    Lay_out_hist_pan(panels, d);
    Lay_out_refusal_line(panels);   // last: over every panel

    engine::Object& layer = *d.canvas_for_inst;
    Lay_out_start_win(layer, inter, [] { Inter::S->Close_start_win(); });

    engine::Object& bunt_holder = layer.Add_child("Rebellion");
    Bunt_win& bunt = bunt_holder.Add<Bunt_win>();
    Lay_out_bunt_win(bunt_holder, bunt, [&bunt] { bunt.Close(); });
    inter.bunt_win = &bunt;

    engine::Object& rez_holder = layer.Add_child("Result");
    Rez_win_proxy& rez = rez_holder.Add<Rez_win_proxy>();
    Lay_out_rez_win(rez_holder, rez, [&rez] { rez.Menu(); });
    inter.rez_win = &rez;
    // The header shows what the controller reports.
    d.view = &inter;
    Dialog_win::release = &Slave_pan::Release_shown;

    // Adverts, the skip offer and the developer shortcuts.
    Lay_out_ads_game(root, d);
}

}  // namespace scenes
