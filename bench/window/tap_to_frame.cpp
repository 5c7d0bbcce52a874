// The time from a tap that opens a panel to the frame that shows it, in the
// real window: the game's own loop, pointer, layout, painter and present.
// Taps are SDL events pushed between frames at the centre of a tile; the
// time runs from the push to the end of the loop pass that presents the
// opened panel (read at the start of the next pass, so it includes that
// pass's empty engine frame too). Escape closes the panel again.
//
//   tap_to_frame [--size WxH] [--runs N] [--data-dir DIR] [--shots DIR] [--seed N]
//
// The first opening of each panel rasterises its pictures and texts (cold);
// the later ones find them in the painter's cache (warm). With --shots the
// game screen and each open panel are written as PNG files into DIR; a seed
// picks the same background every run, so two runs' shots can be compared.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "platform/folder_lock.h"
#include "platform/sqlite_prefs.h"
#include "platform/tree_layout.h"
#include "platform/sdl/window_app.h"
#include "scenes/scenes.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct Panel {
    const char* tile;   // Canvas/Body/<tile>
    const char* root;   // the panel's root object
    std::vector<double> ms;
};

struct Probe {
    std::vector<Panel> panels{{"Slaves", "Panels/Slave_pan", {}},           {"Market", "Panels/Trade_pan", {}},
                              {"Summary", "Panels/Summary/Summ_pan", {}},   {"Business", "Panels/Biz_pan", {}},
                              {"Enterprises", "Panels/Ent_pan", {}},        {"Research", "Panels/Research/Tech_pan", {}}};
    int runs = 30;
    std::string shots;
    std::string size_name;
    enum { settle, tapped, shown } phase = settle;
    int wait = 30;   // frames before the first tap: the start's work is over
    size_t panel = 0;
    int opening = 0;
    clock_type::time_point t0;
    bool failed = false;
    bool screen_shot = false;
};

void Push_button(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

void Push_key(Uint32 type, SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = k;
    SDL_PushEvent(&ev);
}

void Quit() {
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
}

void Step(Probe& p, engine::Engine& e) {
    if (p.failed) return;
    Panel& pan = p.panels[p.panel];
    switch (p.phase) {
        case Probe::settle: {
            if (--p.wait > 0) return;
            if (!p.shots.empty() && !p.screen_shot) {
                p.screen_shot = true;
                e.services.screen->Capture(p.shots + "/Game_" + p.size_name + ".png");
                p.wait = 3;
                return;
            }
            engine::Object* tile = e.Root()->Find(std::string("Canvas/Body/") + pan.tile);
            const int w = e.services.screen->Width_px(), h = e.services.screen->Height_px();
            std::vector<platform::Placed> items = platform::Lay_out(*e.Root(), w, h);
            const platform::Placed* placed = tile ? platform::Find_placed(items, tile) : nullptr;
            if (!placed) {
                std::fprintf(stderr, "tap_to_frame: no tile %s on the screen\n", pan.tile);
                p.failed = true;
                Quit();
                return;
            }
            const int x = int(placed->box.x + placed->box.w / 2), y = int(placed->box.y + placed->box.h / 2);
            p.t0 = clock_type::now();
            Push_button(SDL_MOUSEBUTTONDOWN, x, y);
            Push_button(SDL_MOUSEBUTTONUP, x, y);
            p.phase = Probe::tapped;
            return;
        }
        case Probe::tapped: {
            // This pass took the tap; its frame is drawn and presented after this call.
            engine::Object* root = e.Root()->Find(pan.root);
            if (!root || !root->Active_in_tree()) {
                std::fprintf(stderr, "tap_to_frame: the tap on %s did not open %s\n", pan.tile, pan.root);
                p.failed = true;
                Quit();
                return;
            }
            p.phase = Probe::shown;
            return;
        }
        case Probe::shown: {
            pan.ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - p.t0).count());
            if (!p.shots.empty() && p.opening == 1) {
                const std::string name = std::string(pan.root).substr(std::string(pan.root).rfind('/') + 1);
                e.services.screen->Capture(p.shots + "/" + name + "_" + p.size_name + ".png");
            }
            Push_key(SDL_KEYDOWN, SDLK_ESCAPE);
            Push_key(SDL_KEYUP, SDLK_ESCAPE);
            p.phase = Probe::settle;
            p.wait = 4;
            if (++p.panel == p.panels.size()) {
                p.panel = 0;
                if (++p.opening == p.runs) Quit();
            }
            return;
        }
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Probe probe;
    platform::Window_args args;
    args.scene = "Game";
    args.width = 1080;
    args.height = 1920;
    args.frames = 1 << 30;   // no waiting between passes; the probe ends the run
    std::string data_dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--size" && std::sscanf(v.c_str(), "%dx%d", &args.width, &args.height) == 2) continue;
        if (k == "--runs" && (probe.runs = std::atoi(v.c_str())) > 1) continue;
        if (k == "--data-dir") {
            data_dir = v;
            continue;
        }
        if (k == "--seed") {
            args.seed = std::strtoull(v.c_str(), nullptr, 10);
            continue;
        }
        if (k == "--shots") {
            probe.shots = v;
            continue;
        }
        std::fprintf(stderr, "usage: tap_to_frame [--size WxH] [--runs N>1] [--data-dir DIR] [--shots DIR] [--seed N]\n");
        return 2;
    }
    if ((argc - 1) % 2) {
        std::fprintf(stderr, "usage: tap_to_frame [--size WxH] [--runs N>1] [--data-dir DIR] [--shots DIR] [--seed N]\n");
        return 2;
    }
    const bool own_dir = data_dir.empty();
    if (own_dir) {
        char tmpl[] = "/tmp/tap_to_frame.XXXXXX";
        if (!mkdtemp(tmpl)) return 1;
        data_dir = tmpl;
    }
    if (!probe.shots.empty()) std::filesystem::create_directories(probe.shots);
    // A new player is walked through the panels by the first-run guidance,
    // which would catch the taps: this player has seen it.
    {
        // The window takes the folder itself below; this lock covers the
        // seeding alone.
        platform::Folder_lock lock = platform::Folder_lock::Take(data_dir);
        if (lock.state() != platform::Folder_lock::State::held) {
            std::fprintf(stderr, "tap_to_frame: %s\n", lock.why().c_str());
            return lock.state() == platform::Folder_lock::State::taken ? platform::Folder_lock::exit_in_use : 1;
        }
        auto store = platform::Sqlite_prefs::Open(data_dir);
        if (!store.prefs) return 1;
        if (!store.prefs->Has(Keys::save_main)) {
            store.prefs->Set_string(Keys::save_main, R"({"learn_done":true,"start_mess_done":true})");
            if (!store.prefs->Commit()) return 1;
        }
    }
    args.data_dir = data_dir;
    probe.size_name = std::to_string(args.width) + "x" + std::to_string(args.height);

    platform::Window_hooks hooks;
    hooks.register_scenes = scenes::Register_all;
    hooks.after_frame = [&probe](engine::Engine& e) { Step(probe, e); };
    const int code = platform::Run_window_app(args, hooks);
    if (own_dir) std::filesystem::remove_all(data_dir);
    if (code != 0 || probe.failed) return code ? code : 1;

    std::vector<double> warm_all;
    std::printf("tap to presented frame, %s, %d openings per panel\n", probe.size_name.c_str(), probe.runs);
    for (const Panel& pan : probe.panels) {
        std::vector<double> warm(pan.ms.begin() + 1, pan.ms.end());
        warm_all.insert(warm_all.end(), warm.begin(), warm.end());
        std::printf("  %-10s first (cold) %6.2f ms   warm median %6.2f ms   min %6.2f   max %6.2f\n", pan.tile,
                    pan.ms.front(), Median(warm), *std::min_element(warm.begin(), warm.end()),
                    *std::max_element(warm.begin(), warm.end()));
    }
    std::printf("  all panels, warm: median %.2f ms over %zu taps\n", Median(warm_all), warm_all.size());
    return 0;
}
