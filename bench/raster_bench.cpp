// Rasterising the full-screen background, the largest cost of a first start.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/sdl/raster_cache.h"

namespace {

std::string Background() {
    std::ifstream f(std::string(CHAINHOLD_ASSETS_DIR) + "/fon_0.svg", std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void BM_background(benchmark::State& state) {
    // The SVG is read once before the loop, so the timings cover rasterising alone and not the
    // file read.
    const std::string svg = Background();
    // Multiplying before dividing keeps the integer height exact: 1080 * 16 / 9 is 1920 and 1440
    // gives 2560.
    const int w = int(state.range(0)), h = w * 16 / 9;
    const bool bands = state.range(1) != 0;
    for (auto _ : state) {
        SDL_Surface* s = platform::Rasterise_svg(svg, w, h, bands);
        // SkipWithError does not leave the loop body, so the free below still runs, and
        // SDL_FreeSurface accepts null.
        if (!s) state.SkipWithError("no picture");
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_background)->ArgNames({"w", "bands"})->Args({1080, 0})->Args({1080, 1})->Args({1440, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
