// chainhold.js: the game on a web page. Besides the game, the page answers
// the console's commands through window.chainhold.command(line), so a test
// in a browser drives the page as the console drives the headless game.

#include <emscripten.h>

#include <memory>
#include <string>

#include "ads/local_ads.h"
#include "app/console.h"
#include "app/game_hooks.h"
#include "platform/web/web_app.h"

namespace {

std::unique_ptr<app::Console> console;
Local_ads ads;

}  // namespace

// One console command, answered with the console's JSON as text; the page
// parses it. The text stays valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chainhold_command(const char* line) {
    static std::string answer;
    if (!console) {
        answer = R"({"error":"the game has not started"})";
        return answer.c_str();
    }
    bool done = false;
    answer = console->Run(line ? line : "", done).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return answer.c_str();
}

int main(int argc, char** argv) {
    platform::Web_args args;
    if (auto code = platform::Parse_web_args(argc, argv, args)) return *code;
    platform::Web_hooks hooks;
    app::Fill_game_hooks(hooks, ads);
    hooks.started = [](engine::Engine& e) { console = std::make_unique<app::Console>(e); };
    return platform::Start_web_app(args, hooks);
}
