#pragma once
// The window program's start: the command line, the services (store in the
// data folder, system clock, time-seeded random, desktop OS, sound, the window
// as screen) and the loop. The game's own program and the window's test
// program share it; each registers its scenes and its per-frame work.

#include <functional>
#include <optional>
#include <string>

#include <cstdint>

#include "engine/engine.h"

namespace platform {

struct Window_args {
    std::string data_dir;   // empty: the per-user data folder
    std::string capture;
    std::string scene;      // empty: the loader
    int width = 540, height = 960;
    int frames = 0;
    std::optional<uint64_t> seed;   // the random source's seed; unset: the time
    bool dev = false;       // the developer shortcuts
};

// Parses the command line. Gives an exit code when the program should stop
// now: 0 after --help or --version, 2 for an unknown or malformed option.
std::optional<int> Parse_window_args(int argc, char** argv, Window_args& out);

struct Window_hooks {
    std::string first_scene = "Loader";
    std::string assets_dir;   // empty: the game's own assets/
    std::string title = "Chainhold";
    engine::Ads* ads = nullptr;   // unset: no adverts
    std::function<void(engine::Engine&)> register_scenes;
    std::function<void(engine::Engine&)> after_frame;   // every frame
    std::function<void(engine::Engine&)> on_resize;     // the screen changed shape
    // The store's message about a damaged file it moved aside.
    std::function<void(const engine::Store_recovery&)> store_notice;
    // Why the start cannot go on (store, fonts, video); unset: stderr only.
    std::function<void(const std::string&)> fatal;
};

// Runs the window until it closes; the exit code of the program, 2 when the
// start could not go on, 3 when another program holds the data folder.
int Run_window_app(const Window_args& args, const Window_hooks& hooks);

}  // namespace platform
