// A late-game estate (Hard, every business and enterprise staffed at level
// 6, research at 8, both managers on) in the real "Game" scene: 24 months of
// monthly steps, and a whole catch-up of 24 months with its store commit.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"
#include "platform/sqlite_prefs.h"

#include <cstdlib>

namespace {

struct Late_estate {
    engine::Prefs& prefs;
    Manual_clock clock;
    Seeded_random random{17};
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    std::unique_ptr<engine::Engine> eng;
    Data* d = nullptr;
    Save start;
    Grid quan, placed, prices, employed;

    explicit Late_estate(engine::Prefs& store) : prefs(store) {
        Data::diff_num = Difficulty::Hard;
        Data::target = Goal::Tyrant;
        eng = std::make_unique<engine::Engine>(engine::Services{
            .prefs = &prefs, .clock = &clock, .random = &random, .audio = &audio, .os = &os, .screen = &screen});
        scenes::Register_all(*eng);
        eng->Load_scene("Game");
        eng->Apply_pending_load();
        eng->Frame(0);
        d = Data::S;
        Save& s = *d->save;
        for (int b = 0; b < build_count; ++b) {
            s.build_lvl[size_t(b)] = 6;
            for (int l = 0; l < level_count; ++l) {
                d->slave_to_build(b, l) = 500;
                d->slave_quan(d->build_char(b, 0), l) += 500;
            }
        }
        for (int e = 0; e < enterprise_count; ++e) {
            s.ent_lvl[size_t(e)] = 6;
            for (int l = 0; l < level_count; ++l) d->employ_to_ent(e, l) = 400;
        }
        s.employ = {2050, 2000, 2000};
        for (int t = 0; t < slave_type_count; ++t) {
            d->slave_quan(t, 0) += 300;
            s.secur[size_t(t)] = 150;
            s.barracs_lvl[size_t(t)] = 8;
            s.food_lvl[size_t(t)] = 3;
            s.train_lvl[size_t(t)] = 2;
        }
        for (int32_t& lvl : s.tech_lvl) lvl = 8;
        s.biz_manag = s.ent_manag = true;
        s.money = 50000000;
        start = s;
        quan = d->slave_quan, placed = d->slave_to_build, prices = d->slave_price, employed = d->employ_to_ent;
    }
    // Back to the late-game estate, so every iteration measures the same months.
    void Reset() {
        *d->save = start;
        d->slave_quan = quan, d->slave_to_build = placed, d->slave_price = prices, d->employ_to_ent = employed;
        d->save->last_time = start.last_time;
    }
};

void BM_catch_up_24_months_steps(benchmark::State& state) {
    Memory_prefs store;
    Late_estate e(store);
    for (auto _ : state) {
        state.PauseTiming();
        e.Reset();
        state.ResumeTiming();
        bool rebelled = false;
        for (int i = 0; i < 24; ++i) e.d->Up_month(i == 23, rebelled);
        benchmark::DoNotOptimize(e.d->save->money);
    }
}
BENCHMARK(BM_catch_up_24_months_steps)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// On the real SQLite store in a scratch folder: the commit is a durable write.
void BM_catch_up_24_months_with_store(benchmark::State& state) {
    char dir[] = "/tmp/chainhold-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    auto opened = platform::Sqlite_prefs::Open(dir);
    if (!opened.prefs) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    Late_estate e(*opened.prefs);
    for (auto _ : state) {
        state.PauseTiming();
        e.Reset();
        e.clock.Advance(24 * 3600);
        state.ResumeTiming();
        e.d->Up_char_to_time();
        benchmark::DoNotOptimize(e.d->save->money);
    }
}
BENCHMARK(BM_catch_up_24_months_with_store)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
