// chainhold: the game in an SDL2 window.

#include <cstdio>
#include <string>
#include <utility>

#include <SDL.h>

#include "ads/local_ads.h"
#include "app/game_hooks.h"
#include "dev/cheats.h"
#include "platform/sdl/window_app.h"

namespace {

// A start that cannot go on (no writable data folder, no fonts) is told on
// stderr and, for a player who started the game from a desktop, in a system
// message box, which needs no window of ours. A headless video driver means
// nobody is looking: stderr only.
void Show_fatal(const std::string& message) {
    std::fprintf(stderr, "chainhold: %s\n", message.c_str());
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Chainhold", message.c_str(), nullptr) != 0)
        std::fprintf(stderr, "chainhold: (no message box: %s)\n", SDL_GetError());
}

}  // namespace

int main(int argc, char** argv) {
    platform::Window_args args;
    if (auto code = platform::Parse_window_args(argc, argv, args)) return *code;
    Cheats::enabled = args.dev;
    Local_ads ads;
    platform::Window_hooks hooks;
    app::Fill_game_hooks(hooks, ads);
    hooks.fatal = Show_fatal;
    return platform::Run_window_app(args, hooks);
}
