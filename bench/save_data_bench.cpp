// Data::Save_data of a full run record with its grids into the real SQLite
// store (WAL, synchronous=FULL), as the clock does after every catch-up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/data.h"
#include "platform/sqlite_prefs.h"
#include "scenes/scenes.h"
#include "support/estate.h"
#include "support/fakes.h"

static void BM_save_data_sqlite(benchmark::State& state) {
    char tmpl[] = "/tmp/chainhold-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        auto opened = platform::Sqlite_prefs::Open(dir);
        if (!opened.prefs) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        Manual_clock clock;
        Seeded_random random(3);
        Silent_audio audio;
        Fixed_os os;
        Fixed_screen screen;
        engine::Engine eng(engine::Services{opened.prefs.get(), &clock, &random, &audio, nullptr, &os, &screen});
        scenes::Register_all(eng);
        eng.Load_scene("Game");
        eng.Apply_pending_load();
        Data& d = *Data::S;
        int i = 0;
        for (auto _ : state) {
            // A change in every grid, so each commit writes real rows.
            d.save->money = ++i;
            d.slave_quan(0, 0) = i;
            d.slave_to_build(8, 2) = i;
            d.slave_price(2, 2) = i;
            d.employ_to_ent(4, 2) = i;
            d.Save_data();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_save_data_sqlite)->Unit(benchmark::kMicrosecond);

// The commit that follows a burst of taps on a late estate: a few purchases
// change the record and two grid cells, then the controller stores the lot.
// The whole record is written again, the grids only where they changed.
static void BM_store_after_taps_late_estate(benchmark::State& state) {
    char tmpl[] = "/tmp/chainhold-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        auto opened = platform::Sqlite_prefs::Open(dir);
        if (!opened.prefs) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        Manual_clock clock;
        Seeded_random random(3);
        Silent_audio audio;
        Fixed_os os;
        Fixed_screen screen;
        engine::Engine eng(engine::Services{opened.prefs.get(), &clock, &random, &audio, nullptr, &os, &screen});
        scenes::Register_all(eng);
        eng.Load_scene("Game");
        eng.Apply_pending_load();
        Data& d = *Data::S;
        Late_game(d, *d.save);
        d.Save_data();
        int i = 0;
        for (auto _ : state) {
            ++i;
            d.save->money -= 100;
            d.save->barracs_lvl[0] = i % 2;
            d.slave_quan(0, 0) += 1;
            d.slave_to_build(0, 0) = i;
            d.Save_data();
        }
        if (opened.prefs->Pending()) state.SkipWithError(opened.prefs->Last_error().c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_store_after_taps_late_estate)->Unit(benchmark::kMicrosecond);

// The timed flush finding nothing changed: the record is written out and
// compared, and nothing is committed.
static void BM_store_after_taps_nothing_changed(benchmark::State& state) {
    char tmpl[] = "/tmp/chainhold-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        auto opened = platform::Sqlite_prefs::Open(dir);
        if (!opened.prefs) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        Manual_clock clock;
        Seeded_random random(3);
        Silent_audio audio;
        Fixed_os os;
        Fixed_screen screen;
        engine::Engine eng(engine::Services{opened.prefs.get(), &clock, &random, &audio, nullptr, &os, &screen});
        scenes::Register_all(eng);
        eng.Load_scene("Game");
        eng.Apply_pending_load();
        Data& d = *Data::S;
        Late_game(d, *d.save);
        d.Save_data();
        for (auto _ : state) d.Save_data();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_store_after_taps_nothing_changed)->Unit(benchmark::kMicrosecond);
