// The console's `state` answer over a store of many keys: its cost should
// grow with the number of keys, not with its square.

#include <benchmark/benchmark.h>

#include <string>

#include "app/console.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

namespace {

class Bench_screen : public engine::Screen {
public:
    int Width_px() const override { return 1080; }
    int Height_px() const override { return 1920; }
    bool Capture(const std::string&) override { return false; }
};

void BM_console_state(benchmark::State& state) {
    Memory_prefs prefs;
    for (int64_t i = 0; i < state.range(0); ++i) prefs.Set_int("Key" + std::to_string(i), int32_t(i));
    prefs.Commit();
    Fixed_os os;
    Silent_audio audio;
    Bench_screen screen;
    app::Console console(prefs, os, audio, screen, 1, engine::Local_time{1766435919, 3600});
    console.Start();
    for (auto _ : state) benchmark::DoNotOptimize(console.State());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_console_state)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
