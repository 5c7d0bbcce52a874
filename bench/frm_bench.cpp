// The monthly balance of a late run, read on every header refresh.

#include <benchmark/benchmark.h>

#include "support/estate.h"

static void Profit_all_late_game(benchmark::State& state) {
    Estate e(2);
    e.Late_game();
    for (auto _ : state) benchmark::DoNotOptimize(Frm::Profit_all());
    state.counters["balance"] = Frm::Profit_all();
}
BENCHMARK(Profit_all_late_game);
