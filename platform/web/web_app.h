#pragma once
// The game's start on a web page: the data folder read in from IndexedDB
// (before main runs), the store there, the browser's clock, the page's
// services, the SDL window on the page's canvas, and the window's loop run a
// pass at each of the browser's frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/sdl/window_app.h"

namespace platform {

struct Web_args {
    std::optional<uint64_t> seed;   // ?seed=N; unset: the time
    bool refused = false;           // another tab holds the store
    // ?keep-texts: the first screen's texts measured anew and kept in
    // /made/cache-text, in the page's memory only (tools/web_texts.mjs reads them).
    bool keep_texts = false;
};

// The page passes its arguments as a command line; an exit code when the
// start cannot go on (a malformed seed).
std::optional<int> Parse_web_args(int argc, char** argv, Web_args& out);

struct Web_hooks : Window_hooks {
    // Once the engine runs, before the first frame (the page's command hook).
    std::function<void(engine::Engine&)> started;
};

// Starts the game and returns; the browser runs it from then on. The exit
// code: 0 when it runs, 2 when the start could not go on.
int Start_web_app(const Web_args& args, const Web_hooks& hooks);

// The page's events (page.js), as the window's loop would take them.
void Web_pause(bool hidden);   // the page hidden (or left) and shown again
bool Web_back();               // the back gesture; false when nothing closed
void Web_sound();              // the first tap: the sound device may open
void Web_chosen(std::string bytes);
// The late faces are in their files (page.js), or will not come.
void Web_fonts_in(bool arrived);

}  // namespace platform
