#pragma once
// Test doubles: a manual wall clock, seeded and scripted random sources,
// silent audio and a fixed OS.

#include <deque>
#include <optional>
#include <vector>
#include <random>
#include <stdexcept>

#include "engine/services.h"
#include "platform/system_services.h"

class Manual_clock : public engine::Wall_clock {
public:
    explicit Manual_clock(engine::Local_time t = {1766400000, 0}) : now(t) {}
    engine::Local_time Now() const override { return now; }
    void Advance(int64_t seconds) { now.unix_seconds += seconds; }
    engine::Local_time now;
};

// The platform's own random engine, so a seed draws the same numbers in the
// tests, the console and the benchmarks.
class Seeded_random : public platform::Random {
public:
    explicit Seeded_random(uint64_t seed = 1) : platform::Random(seed) {}
};

// Gives the queued answers in order; a draw beyond the script is a test error.
class Scripted_random : public engine::Random_source {
public:
    std::deque<float> floats;
    std::deque<int32_t> ints;
    float Range(float a, float b) override {
        if (floats.empty()) throw std::logic_error("unscripted float draw");
        float v = floats.front();
        floats.pop_front();
        return v < a ? a : v > b ? b : v;
    }
    int32_t Range(int32_t a, int32_t b) override {
        if (ints.empty()) throw std::logic_error("unscripted int draw");
        int32_t v = ints.front();
        ints.pop_front();
        return v < a ? a : v > b ? b : v;
    }
};

// Queued answers first, each kind in its own queue (an empty optional lets
// the seeded engine answer that draw); then the seeded engine. Every draw's
// range is logged, so a test can check what was asked.
class Queued_random : public engine::Random_source {
public:
    explicit Queued_random(uint64_t seed = 1) : seeded(seed) {}
    struct Asked {
        bool is_float;
        float a, b;
    };
    std::deque<std::optional<float>> floats;
    std::deque<std::optional<int32_t>> ints;
    std::vector<Asked> asked;
    float Range(float a, float b) override {
        asked.push_back({true, a, b});
        std::optional<float> v;
        if (!floats.empty()) v = floats.front(), floats.pop_front();
        return v ? (*v < a ? a : *v > b ? b : *v) : seeded.Range(a, b);
    }
    int32_t Range(int32_t a, int32_t b) override {
        asked.push_back({false, float(a), float(b)});
        std::optional<int32_t> v;
        if (!ints.empty()) v = ints.front(), ints.pop_front();
        return v ? (*v < a ? a : *v > b ? b : *v) : seeded.Range(a, b);
    }
    platform::Random seeded;
};

class Silent_audio : public engine::Audio {
public:
    void Play(engine::Sound_source& s) override {
        played.push_back(s.clip);
        playing = &s;
    }
    void Stop(engine::Sound_source& s) override {
        if (playing == &s) playing = nullptr;
    }
    bool Is_playing(const engine::Sound_source& s) const override { return playing == &s; }
    void Set_music_on(bool on) override { music_on = on; }
    void Set_sound_on(bool on) override { sound_on = on; }
    std::vector<std::string> played;
    const engine::Sound_source* playing = nullptr;
    bool music_on = true, sound_on = true;
};

class Fixed_os : public engine::Os {
public:
    bool Open_link(const std::string& url) override {
        links.push_back(url);
        return true;
    }
    std::string App_id() const override { return "com.chainhold.game"; }
    std::string Version() const override { return "test"; }
    std::string Data_folder() const override { return "/tmp"; }
    bool Write_file(const std::string&, const std::string&) override { return true; }
    bool Share_file(const std::string&, const std::string&, const std::string&) override { return true; }
    std::string System_language() const override { return language; }
    std::string Decimal_separator() const override { return separator; }
    std::string language = "en";
    std::string separator = ".";
    std::vector<std::string> links;
};

class Fixed_screen : public engine::Screen {
public:
    Fixed_screen(int w = 1080, int h = 1920) : w(w), h(h) {}
    int Width_px() const override { return w; }
    int Height_px() const override { return h; }
    bool Capture(const std::string&) override { return false; }
    int w, h;
};
