// Cost of one compact number text, as every label refresh of the panels pays it.

#include <benchmark/benchmark.h>

#include <array>

#include "core/data.h"
#include "engine/engine.h"
#include "support/fakes.h"

namespace {

// A spread of the figures the screens show: counts, money in every suffix
// band, negative balances, values on a rounding tie.
constexpr std::array<double, 8> figures{7, 999.6, 1234, -2500, 123456, 1500000, 3.4e12, 2.675};

void BM_Num(benchmark::State& state) {
    Fixed_os os;   // the separator comes through the OS service, as in the game
    engine::Engine eng(engine::Services{.os = &os});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Data::Num(figures[i]));
        i = (i + 1) % figures.size();
    }
}
BENCHMARK(BM_Num)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Numf(benchmark::State& state) {
    Fixed_os os;
    engine::Engine eng(engine::Services{.os = &os});
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Data::Numf(figures[i] / 1000));
        i = (i + 1) % figures.size();
    }
}
BENCHMARK(BM_Numf)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
