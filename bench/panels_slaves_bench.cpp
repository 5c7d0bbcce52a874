// Opening the slaves panel and the slave market headless over a late run:
// showing the panel and writing every figure, then closing it again.

#include <benchmark/benchmark.h>

#include "core/data.h"
#include "panels/slave_pan.h"
#include "panels/trade_pan.h"
#include "support/headless.h"

namespace {

// Every type owned, guarded, trained and fed, so each figure has work to do.
void Late_estate(Data& d) {
    for (int t = 0; t < slave_type_count; ++t) {
        for (int l = 0; l < level_count; ++l) d.slave_quan(t, l) = 1500 + 100 * l;
        d.save->secur[size_t(t)] = 150;
        d.save->barracs_lvl[size_t(t)] = 8;
        d.save->food_lvl[size_t(t)] = 3;
        d.save->train_lvl[size_t(t)] = 2;
    }
    d.save->money = 2000000;
}

}  // namespace

static void BM_open_slave_pan(benchmark::State& state) {
    Headless h;
    h.Load("Game");
    h.engine->Frame(0);
    Late_estate(*Data::S);
    Slave_pan& pan = *Slave_pan::S;
    for (auto _ : state) {
        pan.Open_pan();
        benchmark::DoNotOptimize(pan.liber_txt->Text().data());
        pan.Close_pan();
    }
}
BENCHMARK(BM_open_slave_pan)->Unit(benchmark::kMicrosecond);

static void BM_open_trade_pan(benchmark::State& state) {
    Headless h;
    h.Load("Game");
    h.engine->Frame(0);
    Late_estate(*Data::S);
    Trade_pan& pan = *Trade_pan::S;
    for (auto _ : state) {
        pan.Open_pan();
        benchmark::DoNotOptimize(pan.slave_price_2[2]->Text().data());
        pan.Close_pan();
    }
}
BENCHMARK(BM_open_trade_pan)->Unit(benchmark::kMicrosecond);
