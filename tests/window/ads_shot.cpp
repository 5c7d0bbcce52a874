// The game in a window showing one advert card, prompt or the welcome-back
// window, for looking at their layouts in captures:
//   window_ads_shot SHOT [the game's window options ...]
// SHOT, with the scene to start it in (--scene):
//   interstitial, rewarded, welcome, welcome_ready      Game
//   review_question, review_button, review_again, review_store,
//   review_mail, share, install, thanks, free_diamonds  Main
// Adverts load at once here, so a capture of a few frames shows the card.
// "welcome_ready" lets real time pass between frames until the reward
// buttons find their advert ready (give it --frames 80).
// Each prompt is made due by the stored records, as a player's would be: the
// menu is loaded again over them.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ads/ads.h"
#include "ads/local_ads.h"
#include "ads/share.h"
#include "core/data.h"
#include "core/time_text.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "platform/sdl/window_app.h"
#include "scenes/scenes.h"
#include "guidance_seen.h"

namespace {

std::string shot;
int frame = 0;
bool reloaded = false;

// Businesses built and staffed, so a long absence earns money.
void Working_estate(Data& d) {
    Save& s = *d.save;
    for (int b = 0; b < build_count; ++b) {
        s.build_lvl[size_t(b)] = b + 1;
        for (int l = 0; l < level_count; ++l) {
            d.slave_quan(d.build_char(b, 0), l) += 20 * (b + 1);
            d.slave_to_build(b, l) = 20 * (b + 1) / (l + 1);
        }
    }
    s.money = 48250;
}

struct Prompt_state {
    const char* shot;
    int32_t review, share, inst, game_time;
};
// Statuses and months played that make exactly one prompt due (share before
// install before review).
constexpr Prompt_state prompt_states[] = {
    {"review_question", 0, Prompts::done, Prompts::done, Prompts::review.due_first + 1},
    {"review_button", 1, Prompts::done, Prompts::done, Prompts::review.due_first + 1},
    {"review_again", 1, Prompts::done, Prompts::done, Prompts::review.due_again + 1},
    {"review_store", 0, Prompts::done, Prompts::done, Prompts::review.due_first + 1},
    {"review_mail", 0, Prompts::done, Prompts::done, Prompts::review.due_first + 1},
    {"share", Prompts::done, 0, Prompts::done, Prompts::share.due_first + 1},
    {"install", Prompts::done, Prompts::done, 0, Prompts::inst.due_first + 1},
    {"free_diamonds", Prompts::done, Prompts::done, Prompts::done, 0},
    {"thanks", Prompts::done, 0, Prompts::done, Prompts::share.due_first + 1},
};

const Prompt_state* Prompt_for(const std::string& name) {
    for (const Prompt_state& p : prompt_states)
        if (name == p.shot) return &p;
    return nullptr;
}

void Menu_shot(engine::Engine& e, Data& d) {
    const Prompt_state* p = Prompt_for(shot);
    if (!p) {
        std::fprintf(stderr, "window_ads_shot: no shot \"%s\"\n", shot.c_str());
        return;
    }
    if (!reloaded) {
        Save_main& m = *d.m_save;
        m.start_mess_done = true;
        m.review_status = p->review;
        m.share_status = p->share;
        m.inst_status = p->inst;
        m.game_time = p->game_time;
        d.Save_data();
        reloaded = true;
        frame = 0;
        e.Load_scene("Main");
        return;
    }
    // The menu again: its Start opened the due prompt. The next steps are
    // the player's answers.
    Rewiew_and_share* r = Rewiew_and_share::S;
    if (!r || frame != 3) return;
    if (shot == "review_store") r->Answer_que(true);
    if (shot == "review_mail") r->Answer_que(false);
    if (shot == "thanks") r->Share(0);
    // The diamonds figure's window, its advert still loading.
    if (shot == "free_diamonds" && d.video_for_diam_win) d.video_for_diam_win->Set_active(true);   // the share began: its gift and the thank-you
}

void Game_shot(engine::Engine&, Data& d) {
    if (frame != 2) return;
    if (shot == "interstitial") {
        if (InterAd::S) InterAd::S->ShowAd();
    } else if (shot == "rewarded") {
        // What a reward button does once an advert is ready.
        engine::Sv().ads->Load_rewarded("shot");
        engine::Sv().ads->Show_rewarded();
    } else if (shot == "welcome" || shot == "welcome_ready") {
        Working_estate(d);
        engine::Local_time then = engine::Sv().clock->Now();
        then.unix_seconds -= 5 * 3600;
        d.save->last_time = Format_local_time(then);
        d.Up_char_to_time();
    } else {
        std::fprintf(stderr, "window_ads_shot: no shot \"%s\"\n", shot.c_str());
    }
}

void After_frame(engine::Engine& e) {
    Data* d = Data::S;
    if (!d || !d->m_save) return;
    ++frame;
    if (shot == "welcome_ready") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (e.Scene_name() == "Main")
        Menu_shot(e, *d);
    else if (e.Scene_name() == "Game" && d->save) {
        if (Reload_with_guidance_seen(e)) {
            frame = 0;
            return;
        }
        Game_shot(e, *d);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_ads_shot SHOT [options]\n");
        return 2;
    }
    shot = argv[1];
    std::vector<char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i) rest.push_back(argv[i]);
    platform::Window_args args;
    if (auto code = platform::Parse_window_args(int(rest.size()), rest.data(), args)) return *code;
    Local_ads ads(0);
    platform::Window_hooks hooks;
    hooks.register_scenes = scenes::Register_all;
    hooks.assets_dir = ADS_SHOT_ASSETS;   // a test program, not installed: the source tree's art
    hooks.ads = &ads;
    hooks.after_frame = After_frame;
    hooks.on_resize = scenes::Refit;
    return platform::Run_window_app(args, hooks);
}
