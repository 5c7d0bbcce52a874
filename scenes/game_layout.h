#pragma once
// The game scene's header and its windows, laid out with the kit. Each
// function builds the objects and hands back what the component binds.

#include <functional>

#include "engine/object.h"
#include "shell/inter.h"

class Data;

namespace scenes {

struct Header_refs {
    engine::Object* root = nullptr;
    engine::Image* fon_im = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* help = nullptr;
    engine::Text_label *money_txt = nullptr, *secur_txt = nullptr, *bunt_txt = nullptr, *time_txt = nullptr,
                       *profit_txt = nullptr, *slaves_all_txt = nullptr;
};
// The background over the whole canvas and the strip of figures along its top.
Header_refs Lay_out_header(engine::Object& canvas, Data& d, std::function<void()> on_menu,
                           std::function<void()> on_help);

struct Start_win_refs {
    engine::Object* root = nullptr;   // hidden until a catch-up
    engine::Object* x2_obj = nullptr;     // its button "watch" starts the bonus advert
    engine::Object* skip_obj = nullptr;   // its button "watch" starts the one-month-skip advert
    engine::Text_label *profit = nullptr, *time_game = nullptr, *time_real = nullptr;
    std::array<Inter::Away_cells, Inter::away_line_count> away_cells{};
};
Start_win_refs Lay_out_start_win(engine::Object& layer, std::function<void()> on_close);

struct Bunt_win_refs {
    engine::Object* root = nullptr;   // hidden until a rebellion
    engine::Text_label *bunt_quan = nullptr, *secur_quan = nullptr, *bunt_dead = nullptr, *secur_dead = nullptr,
                       *rez_title = nullptr, *rez_info = nullptr;
};
Bunt_win_refs Lay_out_bunt_win(engine::Object& layer, std::function<void()> on_close);

struct Rez_win_refs {
    engine::Object* root = nullptr;   // hidden until the run ends
    engine::Text_label *title = nullptr, *info = nullptr, *time = nullptr, *diff_txt = nullptr, *priz = nullptr;
    engine::Image* diff_im = nullptr;
};
Rez_win_refs Lay_out_rez_win(engine::Object& layer, std::function<void()> on_menu);

}  // namespace scenes
