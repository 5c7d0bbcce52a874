#pragma once
// The headless console: the game's scenes with no window, driven one command a
// line, each answered with one JSON object on one line.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "app/draws.h"
#include "platform/system_services.h"

namespace app {

// The moments the console's clock may show.
bool In_clock_range(engine::Local_time t);
std::string Clock_range_text();
// A moment as the stored form writes it, or with "Z" for +00:00.
std::optional<engine::Local_time> Parse_console_time(const std::string& text);

class Console {
public:
    // The console takes no ownership of the services but the clock, which it moves.
    Console(engine::Prefs& prefs, engine::Os& os, engine::Audio& audio, engine::Screen& screen,
            uint64_t seed, engine::Local_time now, engine::Ads* ads = nullptr,
            engine::Backups* backups = nullptr);
    // Values for the next draws, one a line (--draws); false with the reason.
    // The same commands on a game that runs on its own (the web page's): its
    // engine, clock and random source are the page's. `wait` steps it as
    // here; `clock` and `quit` are refused (the browser keeps the time and
    // closes the page), and notices stay for the page to show.
    explicit Console(engine::Engine& live);
    bool Script_draws(const std::string& text, std::string& why) { return random_.Load(text, why); }
    ~Console();

    // Starts the loader scene, which opens the menu.
    void Start();
    // Runs one command line; sets `done` on quit. Never throws.
    nlohmann::ordered_json Run(const std::string& line, bool& done);
    // Reads commands until quit or the end of input; the end of input quits too.
    void Serve(std::istream& in, std::ostream& out);
    nlohmann::ordered_json State() const;

private:
    nlohmann::ordered_json Dispatch(const std::string& cmd, const std::string& arg, bool& done);
    nlohmann::ordered_json Tree(const std::string& path) const;
    nlohmann::ordered_json Click(const std::string& path);
    nlohmann::ordered_json Keys(const std::string& keys);
    nlohmann::ordered_json Wait(const std::string& arg);
    nlohmann::ordered_json Set_clock(const std::string& arg);
    void Step(double seconds);
    void Take_notices(nlohmann::ordered_json& answer);

    platform::Manual_clock clock_;
    Draw_source random_;
    double wall_fraction_ = 0;   // sub-second part of the wall clock
    std::unique_ptr<engine::Engine> own_;
    engine::Engine* engine_ = nullptr;
    bool live_ = false;
    bool quitted_ = false;
};

}  // namespace app
