#pragma once
// The controller alone, with no scene tree: what the months, a fight and a
// result report, recorded on test doubles. The fields keep the names of
// Game_doubles (prefs, clock, random, eng, d), so a fixture reads the same.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data.h"
#include "core/outcomes.h"
#include "engine/engine.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

// Every outcome the controller reports, in the order it reported them.
struct Recorded_outcomes : Outcome_view {
    std::vector<Fight_outcome> fights;
    std::vector<Run_result> results;
    std::vector<int32_t> debt_warnings, dates;
    int32_t incomes = 0, estate_changes = 0, welcome_backs = 0;
    void Date(int32_t minutes) override { dates.push_back(minutes); }
    void Income() override { ++incomes; }
    void Fight(const Fight_outcome& f) override { fights.push_back(f); }
    void Debt_warning(int32_t months_left) override { debt_warnings.push_back(months_left); }
    void Result(const Run_result& r) override { results.push_back(r); }
    void Welcome_back(int32_t, int32_t, const Away_report&) override { ++welcome_backs; }
    void Estate_changed() override { ++estate_changes; }
};

template <class Random>
struct Controller_doubles {
    Memory_prefs prefs;
    Manual_clock clock;
    Random random;
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    std::unique_ptr<engine::Engine> eng;
    Recorded_outcomes shown;
    Data* d = nullptr;

    explicit Controller_doubles(uint64_t seed) : random(seed) {}

    // A new engine (the caller has ended the last) whose one object is the
    // game's controller, its first frame run: the run is loaded or begun and
    // the clock has made its first check. The guidance is marked done, as
    // it needs the panels.
    void Boot_controller() {
        eng = std::make_unique<engine::Engine>(engine::Services{
            .prefs = &prefs, .clock = &clock, .random = &random, .audio = &audio, .os = &os, .screen = &screen});
        eng->Register_scene("Controller", 1, [this](engine::Object& root) {
            Data& c = root.Add_child("Data").Add<Data>();
            c.scene_num = 1;
            c.view = &shown;
        });
        eng->Load_scene("Controller");
        eng->Apply_pending_load();
        Data::S->m_save->learn_done = true;
        eng->Frame(0);
        d = Data::S;
        shown = {};
    }

    void End_run() {
        eng.reset();
        Data::notices.clear();
        Data::mods.reset();
    }
};
