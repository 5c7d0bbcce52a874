// Loading the "Game" scene headless: the whole creation sequence with a
// stored run to read back.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "support/headless.h"

static void BM_load_game_scene(benchmark::State& state) {
    Headless h;
    h.Load("Game");   // creates and stores a run, so each load below reads one
    for (auto _ : state) {
        h.Load("Game");
        benchmark::DoNotOptimize(Data::S->save.get());
    }
}
BENCHMARK(BM_load_game_scene)->Unit(benchmark::kMicrosecond);
