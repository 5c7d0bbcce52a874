#pragma once
// The services that need no window: the system clock, a seeded random source,
// a clock that moves only when told (console), and the OS for a desktop.

#include <optional>
#include <random>
#include <vector>
#include <string>

#include "engine/services.h"

namespace platform {

class System_clock : public engine::Wall_clock {
public:
    engine::Local_time Now() const override;
};

// The console's clock: starts at a given moment and moves only when told.
// It keeps the absolute moment; the UTC offset of each reading is the one the
// time zone in force (TZ) has then, as on the system clock, so a change of
// daylight-saving time can be replayed.
class Manual_clock : public engine::Wall_clock {
public:
    explicit Manual_clock(engine::Local_time t) : now(t) {}
    engine::Local_time Now() const override;
    engine::Local_time now;   // only its unix_seconds count
};

class Random : public engine::Random_source {
public:
    explicit Random(uint64_t seed);
    float Range(float a, float b) override;
    int32_t Range(int32_t a, int32_t b) override;

private:
    std::mt19937_64 gen_;
};

// Plays nothing: no sound device, or no window at all.
class Silent_audio : public engine::Audio {
public:
    void Play(engine::Sound_source&) override {}
    void Stop(engine::Sound_source&) override {}
    bool Is_playing(const engine::Sound_source&) const override { return false; }
    void Set_music_on(bool) override {}
    void Set_sound_on(bool) override {}
};

// The OS of a desktop with no window (the console). Links and shares are
// recorded, not opened: there is nothing to open them in, so both report
// failure. The window's OS (platform/sdl) hands them to the desktop.
class Desktop_os : public engine::Os {
public:
    // `assets_dir` empty: the program's own (Program_assets_dir).
    explicit Desktop_os(std::string data_folder, std::string language_override = {}, std::string assets_dir = {});
    bool Open_link(const std::string& url) override;
    std::string App_id() const override { return "com.chainhold.game"; }
    std::string Version() const override;
    std::string Data_folder() const override { return data_folder_; }
    bool Write_file(const std::string& path, const std::string& bytes) override;
    std::optional<std::string> Read_file(const std::string& path) const override;
    bool Share_file(const std::string& path, const std::string& subject, const std::string& message) override;
    // "<assets>/<name>.png"
    std::optional<std::string> Read_resource(const std::string& name) const override;
    bool Make_folder(const std::string& path) override;
    std::string System_language() const override { return language_; }
    std::string Decimal_separator() const override { return separator_; }

    std::vector<std::string> opened_links;   // the window shows them too
    std::vector<std::string> shared_files;

protected:
    // For an OS that tells the language and the decimal separator its own
    // way (a page asks its browser) and overrides both: the user's locale
    // settings are not read (the C++ library's locale by name builds every
    // facet, a large part of a page's start).
    struct Own_locale {};
    Desktop_os(Own_locale, std::string data_folder, std::string assets_dir);

private:
    std::string data_folder_, language_, separator_, assets_dir_;
};

// The art beside the program: <dir>/assets in the build folder, else
// <dir>/../share/chainhold/assets as installed.
std::string Program_assets_dir();

// The per-app data folder of a desktop: $XDG_DATA_HOME/chainhold or
// ~/.local/share/chainhold.
std::string Default_data_folder();
// The language of the user's locale settings (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) as a lower-case ISO 639 code; "en" when none is set.
std::string Locale_language();
// The local time of a Unix moment, with the offset in force then.
engine::Local_time Local_time_at(int64_t unix_seconds);

}  // namespace platform
