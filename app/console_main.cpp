// chainhold-console: the game's scenes with no window, one command a line.

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/console.h"
#include "ads/local_ads.h"
#include "core/data.h"
#include "dev/cheats.h"
#include "core/time_text.h"
#include "platform/folder_lock.h"
#include "platform/sqlite_backups.h"
#include "platform/sqlite_prefs.h"
#include "platform/system_services.h"
#include "text/txt.h"

namespace {

// The codes --lang names: the game's own (jp, sb ...) and the ISO 639 codes
// first-start detection reads (ja, sr ...).
bool Known_language(const std::string& code) {
    if (Txt::Find_language(code)) return true;
    for (const Language& l : Txt::Languages())
        for (const char* s : l.system_languages)
            if (s && code == s) return true;
    return false;
}

std::string Language_codes_text() {
    std::string codes;
    for (const Language& l : Txt::Languages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
    return codes;
}


// The console has no window; it reports the phone's reference screen.
class Reference_screen : public engine::Screen {
public:
    int Width_px() const override { return 1080; }
    int Height_px() const override { return 1920; }
    bool Capture(const std::string&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Chainhold, headless: reads one command a line and answers each with one JSON line."};
    cli.set_version_flag("--version", std::string("chainhold-console ") + CHAINHOLD_VERSION);
    std::string data_dir = platform::Default_data_folder();
    uint64_t seed = 0;
    std::string seed_text, now_text, lang, draws_file;
    cli.add_option("--data-dir", data_dir, "folder of the save (default: " + data_dir + ")");
    cli.add_option("--seed", seed_text, "seed of the random source, 0 to 18446744073709551615");
    cli.add_option("--now", now_text, "the wall clock's start, e.g. 2026-12-22T20:00:00+01:00");
    cli.add_option("--lang", lang, "the language of a first start: the game's code (jp, sb ...) or the system's ISO 639 code (ja, sr ...)");
    bool dev = false;
    cli.add_flag("--dev", dev, "developer shortcuts: Left Shift with a key (key LShift+M ...); off for players");
    cli.add_option("--draws", draws_file,
                   "a file of values, one a line, that the next random draws return in the game's order");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }

    // An empty folder name would put the save in the working folder.
    if (data_dir.empty()) {
        std::cerr << "--data-dir: needs a folder name\n";
        return 2;
    }
    if (!lang.empty() && !Known_language(lang)) {
        std::cerr << "--lang: no language \"" << lang << "\"; the game's codes are " << Language_codes_text()
                  << ", or an ISO 639 code such as ja or sr\n";
        return 2;
    }
    engine::Local_time now = platform::System_clock().Now();
    if (cli.count("--now")) {
        auto t = app::Parse_console_time(now_text);
        if (!t) {
            std::cerr << "--now: not a time like 2026-12-22T20:00:00+01:00: " << now_text << "\n";
            return 2;
        }
        if (!app::In_clock_range(*t)) {
            std::cerr << "--now: " << app::Clock_range_text() << ", not " << now_text << "\n";
            return 2;
        }
        now = *t;
    }
    if (cli.count("--seed")) {
        // Digits only: a sign or a number past 64 bits would be wrapped or cut
        // silently into some other seed.
        const char* first = seed_text.data();
        const char* last = first + seed_text.size();
        auto r = std::from_chars(first, last, seed);
        if (seed_text.empty() || seed_text[0] < '0' || seed_text[0] > '9' || r.ec != std::errc() || r.ptr != last) {
            std::cerr << "--seed: a whole number from 0 to 18446744073709551615, not \"" << seed_text << "\"\n";
            return 2;
        }
    } else {
        seed = uint64_t(now.unix_seconds);
    }

    // Held until the console ends; a second console or window on the folder
    // is answered with one error and touches nothing.
    platform::Folder_lock lock = platform::Folder_lock::Take(data_dir);
    if (lock.state() == platform::Folder_lock::State::taken) {
        std::cerr << "chainhold-console: " << lock.why() << "\n";
        std::cout << nlohmann::ordered_json{{"error", lock.why()}}.dump() << std::endl;
        return platform::Folder_lock::exit_in_use;
    }
    auto opened = platform::Sqlite_prefs::Open(data_dir);
    if (!opened.prefs) {
        std::cerr << "chainhold-console: " << opened.error << "\n";
        return 2;
    }
    if (lock.state() != platform::Folder_lock::State::held) {
        std::cerr << "chainhold-console: " << lock.why() << "\n";
        return 2;
    }
    Data::store_recovery = opened.recovery;
    // A game code is stored as it is on a first start (Polish has no system
    // language that picks it); an ISO code goes through first-start detection.
    if (Txt::Find_language(lang) && !opened.prefs->Has(language_key)) opened.prefs->Set_string(language_key, lang);

    platform::Desktop_os os(data_dir, lang);
    platform::Silent_audio audio;
    Reference_screen screen;
    Local_ads ads;
    Cheats::enabled = dev;
    platform::Sqlite_backups backups(*opened.prefs, data_dir);
    app::Console console(*opened.prefs, os, audio, screen, seed, now, &ads, &backups);
    if (!draws_file.empty()) {
        std::ifstream f(draws_file, std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        std::string why;
        if (!f || !console.Script_draws(text.str(), why)) {
            std::cerr << "--draws " << draws_file << ": " << (f ? why : std::string("cannot be read")) << "\n";
            return 2;
        }
    }
    try {
        console.Start();
    } catch (const std::exception& e) {
        std::cerr << "chainhold-console: " << e.what() << "\n";
        return 2;
    }
    console.Serve(std::cin, std::cout);
    if (opened.prefs->Pending() && !opened.prefs->Commit()) {
        std::cerr << "chainhold-console: the last changes could not be stored: " << opened.prefs->Last_error()
                  << "\n";
        return 1;
    }
    return 0;
}
