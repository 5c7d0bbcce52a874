// A late-game estate (Hard, every business and enterprise staffed at level
// 6, research at 8, both managers on) in the real "Game" scene: 24 months of
// monthly steps, and a whole catch-up of 24 months with its store commit.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "support/estate.h"
#include "support/game_run.h"
#include "platform/sqlite_prefs.h"

#include <cstdlib>

namespace {

struct Late_estate : Game_doubles<Seeded_random> {
    Save start;
    Grid quan, placed, prices, employed;

    explicit Late_estate(engine::Prefs& run_store) : Game_doubles(17) {
        store = &run_store;
        Data::diff_num = Difficulty::Hard;
        Data::target = Goal::Tyrant;
        Boot();
        Save& s = *d->save;
        Late_game(*d, s);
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
