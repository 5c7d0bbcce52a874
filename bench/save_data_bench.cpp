// Data::Save_data of a full run record with its grids into the real SQLite
// store (WAL, synchronous=FULL), as the clock does after every catch-up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/data.h"
#include "platform/sqlite_prefs.h"
#include "scenes/scenes.h"
#include "support/estate.h"
#include "support/fakes.h"

namespace {

// The game scene over a real store in a folder of its own, removed at the end.
struct Stored_game {
    std::string dir;
    platform::Sqlite_prefs::Opened opened;
    Manual_clock clock;
    Seeded_random random{3};
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    std::unique_ptr<engine::Engine> eng;

    // With `late`, the run is a late estate, stored once.
    Stored_game(benchmark::State& state, bool late) {
        char tmpl[] = "/tmp/chainhold-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        opened = platform::Sqlite_prefs::Open(dir);
        if (!opened.prefs) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        eng = std::make_unique<engine::Engine>(
            engine::Services{opened.prefs.get(), &clock, &random, &audio, nullptr, &os, &screen});
        scenes::Register_all(*eng);
        eng->Load_scene("Game");
        eng->Apply_pending_load();
        if (late) {
            Late_game(*Data::S, *Data::S->save);
            Data::S->Save_data();
        }
    }
    ~Stored_game() {
        eng.reset();
        opened.prefs.reset();
        std::filesystem::remove_all(dir);
    }
    bool Ready() const { return eng != nullptr; }
};

}  // namespace

static void BM_save_data_sqlite(benchmark::State& state) {
    Stored_game g(state, false);
    if (!g.Ready()) return;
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
BENCHMARK(BM_save_data_sqlite)->Unit(benchmark::kMicrosecond);

// The commit that follows a burst of taps on a late estate: a few purchases
// change the record and two grid cells, then the controller stores the lot.
// The whole record is written again, the grids only where they changed.
static void BM_store_after_taps_late_estate(benchmark::State& state) {
    Stored_game g(state, true);
    if (!g.Ready()) return;
    Data& d = *Data::S;
    int i = 0;
    for (auto _ : state) {
        ++i;
        d.save->money -= 100;
        d.save->barracs_lvl[0] = i % 2;
        d.slave_quan(0, 0) += 1;
        d.slave_to_build(0, 0) = i;
        d.Save_data();
    }
    if (g.opened.prefs->Pending()) state.SkipWithError(g.opened.prefs->Last_error().c_str());
}
BENCHMARK(BM_store_after_taps_late_estate)->Unit(benchmark::kMicrosecond);

// The timed flush finding nothing changed: the record is written out and
// compared, and nothing is committed.
static void BM_store_after_taps_nothing_changed(benchmark::State& state) {
    Stored_game g(state, true);
    if (!g.Ready()) return;
    for (auto _ : state) Data::S->Save_data();
}
BENCHMARK(BM_store_after_taps_nothing_changed)->Unit(benchmark::kMicrosecond);
