#pragma once
// The controller alone, with no scene tree: what the months, a fight and a
// result report, recorded on Game_doubles' test doubles (prefs, clock,
// random, eng, d; End_run, Choose_run), so a fixture reads the same.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data.h"
#include "core/outcomes.h"
#include "engine/engine.h"
#include "support/game_run.h"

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

// Game_doubles' fields, with the scene tree left out.
template <class Random>
struct Controller_doubles : Game_doubles<Random> {
    Recorded_outcomes shown;

    explicit Controller_doubles(uint64_t seed) : Game_doubles<Random>(seed) {}

    // A new engine (the caller has ended the last) whose one object is the
    // game's controller, its first frame run: the run is loaded or begun and
    // the clock has made its first check. The guidance is marked done, as
    // it needs the panels.
    void Boot_controller() {
        engine::Engine& e = this->New_engine();
        e.Register_scene("Controller", 1, [this](engine::Object& root) {
            Data& c = root.Add_child("Data").Add<Data>();
            c.scene_num = 1;
            c.view = &shown;
        });
        e.Load_scene("Controller");
        e.Apply_pending_load();
        Data::S->m_save->learn_done = true;
        e.Frame(0);
        this->d = Data::S;
        shown = {};
    }
};
