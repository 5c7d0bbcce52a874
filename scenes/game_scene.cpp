// What the "Game" scene contains: the background, the header strip along the
// top with the estate's figures and the way back to the menu, and the
// windows of the clock, the rebellion and the end of the run.
//
//   Canvas/Background
//   Canvas/Header/content/Menu       stores the records and opens "Main"
//   Canvas/Header/content/Time       the game date (written by the clock)
//   Canvas/Header/content/Money      cash on hand
//   Canvas/Header/content/Guards, Rebels, Balance, Slaves
//   Panels/Biz_pan                   the businesses (hidden until opened)
//   Panels/Ent_pan                   the enterprises (hidden until opened)
//   Windows/Start_win                welcome back: the absence and its income
//   Windows/Rebellion/Bunt_win       a rebellion and its outcome
//   Windows/Result/Rez_win           the result of the run
//
// Each figure's picture opens its information window.

#include "core/data.h"
#include "engine/engine.h"
#include "scenes/game_layout.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"
#include "scenes/scenes.h"
#include "shell/inter.h"
#include "shell/sound_switches.h"
#include "sim/bunt_win.h"
#include "sim/rez_win.h"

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

    Header_refs h = Lay_out_header(canvas, d, [] { Inter::S->Menu(); });
    Inter& inter = h.root->Add<Inter>();
    d.inter = &inter;
    inter.fon_im = h.fon_im;
    inter.money_txt = h.money_txt;
    inter.secur_txt = h.secur_txt;
    inter.bunt_txt = h.bunt_txt;
    inter.time_txt = h.time_txt;
    inter.profit_txt = h.profit_txt;
    inter.slaves_all_txt = h.slaves_all_txt;

    engine::Object& panels = root.Add_child("Panels");
    panels.Add_canvas().sort_order = 5;
    d.canvases.push_back(&panels);
    Lay_out_biz_pan(panels, d);
    Lay_out_ent_pan(panels, d);

    engine::Object& layer = *d.canvas_for_inst;
    Start_win_refs s = Lay_out_start_win(layer, [] { Inter::S->Close_start_win(); });
    inter.start_win = s.root;
    inter.start_win_x2_obj = s.x2_obj;
    inter.start_win_profit = s.profit;
    inter.start_win_time_game = s.time_game;
    inter.start_win_time_real = s.time_real;

    engine::Object& bunt_holder = layer.Add_child("Rebellion");
    Bunt_win& bunt = bunt_holder.Add<Bunt_win>();
    Bunt_win_refs b = Lay_out_bunt_win(bunt_holder, [&bunt] { bunt.Close(); });
    d.bunt_win = &bunt;
    bunt.bunt_win = b.root;
    bunt.bunt_quan = b.bunt_quan;
    bunt.secur_quan = b.secur_quan;
    bunt.bunt_dead = b.bunt_dead;
    bunt.secur_dead = b.secur_dead;
    bunt.rez_title = b.rez_title;
    bunt.rez_info = b.rez_info;

    engine::Object& rez_holder = layer.Add_child("Result");
    Rez_win_proxy& rez = rez_holder.Add<Rez_win_proxy>();
    Rez_win_refs r = Lay_out_rez_win(rez_holder, [&rez] { rez.Menu(); });
    d.rez_win = &rez;
    rez.rez_win = r.root;
    rez.title = r.title;
    rez.info = r.info;
    rez.time = r.time;
    rez.diff_txt = r.diff_txt;
    rez.priz = r.priz;
    rez.diff_im = r.diff_im;
}

}  // namespace scenes
