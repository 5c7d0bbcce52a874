// The game in a window with one management panel open over a late estate, for
// looking at the panel's layout in captures until the game screen has its
// tiles to tap:
//   window_panel_shot PANEL SCROLL [the game's window options ...]
// PANEL is Biz_pan, Ent_pan, Slave_pan or Wiki_N (help page N); SCROLL
// scrolls its list by that many reference pixels. PANEL Guidance shows the
// first-run guidance on a fresh run instead, SCROLL times moved on by the
// back key (0 the welcome, 1 the slaves panel's step, 3 the business panel's,
// 5 help's). Start it with --scene Game. PANEL tap=PATH,PATH... taps those
// buttons in turn in either scene instead (a path that is hidden or missing
// stops the program).
// Hist_pan opens the history view over the stored run as it is (no late
// estate; the welcome-back window is closed first). Over the late estate,
// Trade_pan opens the market, Bunt fights a rebellion, and Bonus catches up
// three months and pays the welcome-back bonus.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/back_key.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "panels/slave_pan.h"
#include "panels/trade_pan.h"
#include "panels/hist_pan.h"
#include "shell/inter.h"
#include "platform/sdl/window_app.h"
#include "scenes/scenes.h"
#include "shell/wiki_pan.h"
#include "guidance_seen.h"

namespace {

std::string panel;
float scroll = 0;
bool opened = false;

// Every business and enterprise built to a different level and part staffed.
void Late_estate(Data& d) {
    Save& s = *d.save;
    for (int b = 0; b < build_count; ++b) {
        s.build_lvl[size_t(b)] = b == 4 ? 0 : b + 1;
        for (int l = 0; l < level_count; ++l) {
            d.slave_quan(d.build_char(b, 0), l) += 300 * (b + 1);
            if (b != 4) d.slave_to_build(b, l) = 70 * (b + 1) / (l + 1);
        }
    }
    for (int e = 0; e < enterprise_count; ++e) {
        s.ent_lvl[size_t(e)] = e == 3 ? 0 : e + 2;
        for (int l = 0; l < level_count; ++l)
            if (e != 3) d.employ_to_ent(e, l) = 90 * (e + 1) / (l + 1);
    }
    for (int l = 0; l < level_count; ++l) s.employ[size_t(l)] = 3000 - 700 * l;
    s.money = 48250;
    s.biz_manag = true;
}

// The guidance waits half a second between looks at the screen: each
// extra frame lets a little more than that pass.
void Guide(engine::Engine& e, int backs) {
    constexpr double look = 0.6;
    e.Frame(look);
    for (int i = 0; i < backs; ++i) {
        engine::Press_back(*e.Root());
        e.Frame(look);
    }
}

void Taps(engine::Engine& e, const std::string& paths) {
    std::stringstream list(paths);
    std::string path;
    while (std::getline(list, path, ',')) {
        engine::Object* o = e.Root()->Find(path);
        if (!o || !o->Active_in_tree() || !o->button() || !o->button()->Click()) {
            std::fprintf(stderr, "window_panel_shot: cannot tap \"%s\"\n", path.c_str());
            std::exit(1);
        }
        e.Frame(0);
    }
}

void Open(engine::Engine& e) {
    if (!opened && Data::S && panel.rfind("tap=", 0) == 0) {
        opened = true;
        Taps(e, panel.substr(4));
        return;
    }
    if (opened || e.Scene_name() != "Game" || !Data::S || !Data::S->save) return;
    if (panel != "Guidance" && Reload_with_guidance_seen(e)) return;
    opened = true;
    if (panel == "Guidance") {
        Guide(e, int(scroll));
        return;
    }
    if (panel == "Hist_pan" && Hist_pan::S) {
        if (Inter::S && Inter::S->start_win) Inter::S->start_win->Set_active(false);
        Hist_pan::S->Open_pan();
        return;
    }
    Late_estate(*Data::S);
    engine::Object* list = nullptr;
    if (panel == "Biz_pan" && Biz_pan::S) {
        Biz_pan::S->Open_pan();
        list = Biz_pan::S->area_obj;
    } else if (panel == "Ent_pan" && Ent_pan::S) {
        Ent_pan::S->Open_pan();
        list = Ent_pan::S->area_obj;
    } else if (panel == "Slave_pan" && Slave_pan::S) {
        Slave_pan::S->Open_pan();
    } else if (panel == "Trade_pan" && Trade_pan::S) {
        Trade_pan::S->Open_pan();
    } else if (panel == "Bunt") {
        if (Inter::S && Inter::S->start_win) Inter::S->start_win->Set_active(false);
        Data::S->save->liber_global = 60;
        Data::S->save->secur = {400, 900, 300};
        Data::S->Bunt();
    } else if (panel == "Bonus") {
        // No employees to pay and no idle slaves to feed: the businesses bring a gain.
        Data& d = *Data::S;
        for (int32_t& n : d.save->employ) n = 0;
        d.employ_to_ent = Grid(enterprise_count, level_count);
        d.slave_quan = Grid(slave_type_count, level_count);
        for (int b = 0; b < build_count; ++b)
            for (int l = 0; l < level_count; ++l) d.slave_quan(d.build_char(b, 0), l) += d.slave_to_build(b, l);
        d.Skip_time(3 * 60);
        d.Up_char_to_time();
        std::fprintf(stderr, "window_panel_shot: the period's income %d\n", int(d.profit_money));
        d.X2_profit();
    } else if (panel.rfind("Wiki_", 0) == 0 && Wiki_pan::S) {
        Wiki_pan::S->Open(std::stoi(panel.substr(5)));
        if (Wiki_pan::S->page_scroll) Wiki_pan::S->page_scroll->Set_scroll(scroll);
    } else {
        std::fprintf(stderr, "window_panel_shot: no panel \"%s\"\n", panel.c_str());
    }
    if (list && list->list()) list->list()->Set_scroll(scroll);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_panel_shot PANEL SCROLL [options]\n");
        return 2;
    }
    panel = argv[1];
    scroll = std::stof(argv[2]);
    std::vector<char*> rest{argv[0]};
    for (int i = 3; i < argc; ++i) rest.push_back(argv[i]);
    platform::Window_args args;
    if (auto code = platform::Parse_window_args(int(rest.size()), rest.data(), args)) return *code;
    platform::Window_hooks hooks;
    hooks.register_scenes = scenes::Register_all;
    hooks.assets_dir = PANEL_SHOT_ASSETS;   // a test program, not installed: the source tree's art
    hooks.after_frame = Open;
    hooks.on_resize = scenes::Refit;
    return platform::Run_window_app(args, hooks);
}
