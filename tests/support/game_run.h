#pragma once
// The "Game" scene on test doubles a test picks its random source for: an
// in-memory store (or one it names), a manual clock, silent audio and a fixed
// OS and screen; adverts, backups and the clipboard are the engine's
// stand-ins. The fields keep their names, so a fixture that derives from it
// reads prefs, clock, random, audio, eng and d as its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

template <class Random>
struct Game_doubles {
    Memory_prefs prefs;
    engine::Prefs* store = &prefs;   // where the run is kept; another for a real store
    Manual_clock clock;
    Random random;
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    std::unique_ptr<engine::Engine> eng;
    Data* d = nullptr;

    explicit Game_doubles(uint64_t seed) : random(seed) {}

    // The next run's choices, as the new-game panel leaves them; no add-ons
    // named, none taken.
    static void Choose_run(int diff, int goal, const std::vector<bool>& mods = {}) {
        Data::diff_num = diff;
        Data::target = goal;
        if (mods.empty()) Data::mods.reset();
        else Data::mods = mods;
    }

    // The run over: the engine gone and what a run leaves in the statics
    // (the notices, the add-ons) cleared.
    void End_run() {
        eng.reset();
        Data::notices.clear();
        Data::mods.reset();
    }

    // A new engine on these doubles with no scene yet (the caller has ended
    // the last).
    engine::Engine& New_engine() {
        eng = std::make_unique<engine::Engine>(engine::Services{
            .prefs = store, .clock = &clock, .random = &random, .audio = &audio, .os = &os, .screen = &screen});
        return *eng;
    }

    // A new engine with the game scene loaded and its first frame run: the
    // controller starts the clock there, the first check.
    void Boot() {
        scenes::Register_all(New_engine());
        eng->Load_scene("Game");
        eng->Apply_pending_load();
        eng->Frame(0);
        d = Data::S;
    }
};
