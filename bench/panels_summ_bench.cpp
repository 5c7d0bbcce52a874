// Opening the summary and the research panels headless, every figure filled:
// the account's formulas, the bar and, for research, the seven rows rebuilt.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "core/vocabulary.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "support/headless.h"

namespace {

// A late estate, so the account's formulas have every business, enterprise
// and research level to go through.
void Late_estate(Data& d) {
    Save& s = *d.save;
    for (int b = 0; b < build_count; ++b) {
        s.build_lvl[size_t(b)] = 6;
        for (int l = 0; l < level_count; ++l) d.slave_to_build(b, l) = 400;
    }
    for (int t = 0; t < slave_type_count; ++t)
        for (int l = 0; l < level_count; ++l) d.slave_quan(t, l) = 1500;
    for (int e = 0; e < enterprise_count; ++e) {
        s.ent_lvl[size_t(e)] = 6;
        for (int l = 0; l < level_count; ++l) d.employ_to_ent(e, l) = 300;
    }
    for (int l = 0; l < level_count; ++l) s.employ[size_t(l)] = 1500;
    for (int32_t& l : s.tech_lvl) l = 5;
    s.money = 50000000;
}

}  // namespace

static void BM_open_summ_pan(benchmark::State& state) {
    Headless h;
    h.Load("Game");
    h.engine->Frame(0);
    Late_estate(*Data::S);
    Summ_pan& p = *Summ_pan::S;
    for (auto _ : state) {
        p.Open_pan();
        benchmark::DoNotOptimize(p.all_profit_txt->Text().data());
        p.Close_pan();
    }
}
BENCHMARK(BM_open_summ_pan)->Unit(benchmark::kMicrosecond);

static void BM_open_tech_pan(benchmark::State& state) {
    Headless h;
    h.Load("Game");
    h.engine->Frame(0);
    Late_estate(*Data::S);
    Tech_pan& p = *Tech_pan::S;
    for (auto _ : state) {
        p.Open_pan();
        benchmark::DoNotOptimize(p.tech_var_list.back()->price_txt->Text().data());
        p.Close_pan();
        h.engine->Frame(0);   // the rows of the last opening are freed between frames
    }
}
BENCHMARK(BM_open_tech_pan)->Unit(benchmark::kMicrosecond);
