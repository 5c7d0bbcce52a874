// The SQLite store on a real file: one save (the run record, the player record
// and the 60 grid cells) committed with WAL and synchronous=FULL, and opening a
// store that holds such a save.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite_prefs.h"
#include "support/save_keys.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one benchmark and removes it with its contents on destruction. An empty
// path means that none could be created, and then nothing is removed.
struct Temp_folder {
    Temp_folder() {
        // A std::string rather than a literal, because mkdtemp writes the unique name over the X
        // characters in place.
        std::string tmpl = (fs::temp_directory_path() / "chainhold-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Temp_folder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};


// Sets the two records and every grid key without committing; the caller does that. Because n goes
// into each value, a caller that raises it gives every key a new value, so the commit has real
// changes to store.
void Hold_save(platform::Sqlite_prefs& p, const std::vector<std::string>& keys, int32_t n) {
    p.Set_string("Save", R"({"time":1,"money":)" + std::to_string(n) + R"(,"target":0,"diff_num":1,)"
                         R"("liber_global":10.5,"last_time":"12/22/2026 8:38:39 PM"})");
    p.Set_string("Save_main", R"({"game_time":)" + std::to_string(n) + R"(,"prem_val":5})");
    for (auto& k : keys) p.Set_int(k, n);
}

void BM_store_commit_62_keys(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store closes first and then its
    // folder goes.
    Temp_folder dir;
    auto o = platform::Sqlite_prefs::Open(dir.path);
    if (!o.prefs) {
        state.SkipWithError(o.error.c_str());
        return;
    }
    auto keys = Grid_keys();
    int32_t n = 0;
    for (auto _ : state) {
        Hold_save(*o.prefs, keys, ++n);
        if (!o.prefs->Commit()) {
            state.SkipWithError(o.prefs->Last_error().c_str());
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size() + 2);
}
BENCHMARK(BM_store_commit_62_keys)->Unit(benchmark::kMicrosecond);

// The catch-up's commit with its 24 history rows, over a full history of 600
// months that the commit trims: compare with BM_store_commit_62_keys.
void BM_store_commit_62_keys_and_24_history_rows(benchmark::State& state) {
    Temp_folder dir;
    auto o = platform::Sqlite_prefs::Open(dir.path);
    if (!o.prefs) {
        state.SkipWithError(o.error.c_str());
        return;
    }
    auto keys = Grid_keys();
    const std::string row = R"({"money":2359845,"balance":-11,"slaves":[900,300,150],"guards":20,"rebels":38.182022,)"
                            R"("escapes":12,"promotions":30,"progress":14.096365,"rebellion":false})";
    constexpr int32_t keep = 600;
    int32_t month = 0;
    // Fills months 1 to 600 and leaves month at 600, so the first timed pass appends 601 to 624.
    for (; month < keep; ++month) o.prefs->Append_row(month + 1, row, keep);
    // Commits the full history ahead of the loop, so the first timed commit does not carry these
    // 600 rows as well.
    o.prefs->Commit();
    int32_t n = 0;
    for (auto _ : state) {
        Hold_save(*o.prefs, keys, ++n);
        for (int i = 0; i < 24; ++i) o.prefs->Append_row(++month, row, keep);
        if (!o.prefs->Commit()) {
            state.SkipWithError(o.prefs->Last_error().c_str());
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(o.prefs->Rows().size());
}
BENCHMARK(BM_store_commit_62_keys_and_24_history_rows)->Unit(benchmark::kMicrosecond);

void BM_store_open_62_keys(benchmark::State& state) {
    Temp_folder dir;
    {
        auto o = platform::Sqlite_prefs::Open(dir.path);
        // The comma expression runs Hold_save only once the store has opened, then tests the
        // commit. The enclosing block closes this store before the timed opens begin.
        if (!o.prefs || (Hold_save(*o.prefs, Grid_keys(), 1), !o.prefs->Commit())) {
            state.SkipWithError("could not prepare the store");
            return;
        }
    }
    // The store is local to the loop body, so each pass times its closing along with the open and
    // one read.
    for (auto _ : state) {
        auto o = platform::Sqlite_prefs::Open(dir.path);
        benchmark::DoNotOptimize(o.prefs->Get_int("Slave_quan0"));
    }
}
BENCHMARK(BM_store_open_62_keys)->Unit(benchmark::kMicrosecond);

}  // namespace
