// Opening the business and enterprise panels headless over a late estate:
// every business and enterprise built and staffed, so each figure is a real
// sum. The business panel builds its nine rows on its first opening in a
// scene (what BM_open_biz_pan times) and only refreshes them later
// (BM_reopen_biz_pan); the enterprise panel rebuilds its five at every opening.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "support/headless.h"

namespace {

void Late_estate() {
    Data& d = *Data::S;
    Save& s = *d.save;
    for (int b = 0; b < build_count; ++b) {
        s.build_lvl[size_t(b)] = 6;
        for (int l = 0; l < level_count; ++l) {
            d.slave_to_build(b, l) = 400;
            d.slave_quan(d.build_char(b, 0), l) += 450;
        }
    }
    for (int e = 0; e < enterprise_count; ++e) {
        s.ent_lvl[size_t(e)] = 6;
        for (int l = 0; l < level_count; ++l) d.employ_to_ent(e, l) = 300;
    }
    for (int l = 0; l < level_count; ++l) s.employ[size_t(l)] = 1600;
    s.money = 2500000;
    s.biz_manag = s.ent_manag = true;
}

void Fresh_game(Headless& h) {
    h.Load("Game");
    Late_estate();
}

}  // namespace

static void BM_open_biz_pan(benchmark::State& state) {
    Headless h;
    h.Load("Game");   // stores a run, so each load below reads one
    for (auto _ : state) {
        state.PauseTiming();
        Fresh_game(h);   // a new scene: the panel has no rows yet
        state.ResumeTiming();
        Biz_pan::S->Open_pan();
        benchmark::DoNotOptimize(Biz_pan::S->biz_var_list.data());
    }
    if (Biz_pan::S->biz_var_list.size() != size_t(build_count)) state.SkipWithError("the rows were not built");
}
BENCHMARK(BM_open_biz_pan)->Unit(benchmark::kMicrosecond);

static void BM_reopen_biz_pan(benchmark::State& state) {
    Headless h;
    Fresh_game(h);
    Biz_pan::S->Open_pan();
    for (auto _ : state) {
        Biz_pan::S->Close_pan();
        Biz_pan::S->Open_pan();
    }
}
BENCHMARK(BM_reopen_biz_pan)->Unit(benchmark::kMicrosecond);

static void BM_open_ent_pan(benchmark::State& state) {
    Headless h;
    Fresh_game(h);
    for (auto _ : state) {
        Ent_pan::S->Open_pan();   // clears the last opening's rows and builds five
        Ent_pan::S->Close_pan();
    }
    if (Ent_pan::S->area_obj->Children().size() != size_t(enterprise_count)) state.SkipWithError("the rows were not built");
}
BENCHMARK(BM_open_ent_pan)->Unit(benchmark::kMicrosecond);
