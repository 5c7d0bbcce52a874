// How long the synthesiser takes to make the game's sounds and each music
// track at the usual device rate. The window makes them on worker threads,
// but they decide how soon after start the music can begin.

#include <benchmark/benchmark.h>

#include "platform/synth.h"

namespace {

void Interface_sounds(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : platform::synth::Sound_names())
            benchmark::DoNotOptimize(platform::synth::Render(name, 44100));
}
BENCHMARK(Interface_sounds)->Unit(benchmark::kMillisecond);

void Music_track(benchmark::State& state) {
    const std::string& name = platform::synth::Music_names()[size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(platform::synth::Render(name, 44100));
}
BENCHMARK(Music_track)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
