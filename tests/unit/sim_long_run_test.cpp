// A seeded estate over 2000 months: every invariant after each catch-up, and
// the same seed storing the same records byte for byte.

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "core/data.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "scenes/scenes.h"
#include "support/game_run.h"

namespace {

// A plain struct and not a fixture, so that a test can give its own seed and build several runs
// one after another.
struct Long_run : Game_doubles<Seeded_random> {
    explicit Long_run(uint64_t seed) : Game_doubles(seed) {
        Choose_run(Difficulty::Hard, Goal::Liberator);   // the bar drifts back: the run lasts
        Boot();
        Save& s = *d->save;
        // A working estate: businesses built, guards hired, employees, both managers.
        for (int b = 0; b < build_count; ++b) s.build_lvl[size_t(b)] = 3;
        for (int e = 0; e < enterprise_count; ++e) s.ent_lvl[size_t(e)] = 2;
        for (int t = 0; t < slave_type_count; ++t) {
            d->slave_quan(t, 0) = 1500;
            s.secur[size_t(t)] = 40;
            s.barracs_lvl[size_t(t)] = 8;
        }
        s.employ = {500, 300, 100};
        s.money = 200000000;
        s.biz_manag = s.ent_manag = true;
        // Stores the estate set by hand, so that the record matches it before the first catch-up.
        d->Save_data();
    }
    // Drops the engine while the clock, the preferences and the random source in the base still
    // exist, as the base is destroyed after this body.
    ~Long_run() { eng.reset(); }

    // Writes each preference as a key=value line. Both player and run records are in it, so two
    // runs can be compared as one string.
    std::string Stored() const {
        std::ostringstream o;
        for (auto& [k, v] : prefs.All()) {
            o << k << '=';
            if (std::holds_alternative<int32_t>(v)) o << std::get<int32_t>(v);
            else o << std::get<std::string>(v);
            o << '\n';
        }
        return o.str();
    }
};

// The fatal assertions end this function only; the caller has to ask for a fatal failure and stop
// by itself.
void Check_invariants(Data& d, int month) {
    const Save& s = *d.save;
    for (int t = 0; t < slave_type_count; ++t) {
        ASSERT_GE(s.secur[size_t(t)], 0) << month;
        for (int l = 0; l < level_count; ++l) {
            ASSERT_GE(d.slave_quan(t, l), 0) << month;
            ASSERT_GE(Frm::Idle_slave(t, l), 0) << "placed above owned after the repair, month " << month;
        }
    }
    for (int t = 0; t < d.slave_price.Rows(); ++t)
        for (int l = 0; l < d.slave_price.Cols(); ++l) {
            const float base = float(d.slave_price_base(t, l));
            // The bounds are cut to whole numbers as the prices are: a base of 80 allows 47 to
            // 136.
            ASSERT_GE(d.slave_price(t, l), int32_t(base / 1.7f)) << month;
            ASSERT_LE(d.slave_price(t, l), int32_t(base * 1.7f)) << month;
        }
    for (size_t l = 0; l < s.employ_price.size(); ++l) {
        ASSERT_GE(s.employ_price[l], d.employ_price_base[l] / 1.7f) << month;
        ASSERT_LE(s.employ_price[l], d.employ_price_base[l] * 1.7f) << month;
    }
    // A NaN fails both comparisons, so it is caught here as well.
    for (float r : s.biz_rival) ASSERT_TRUE(r >= 5 && r <= 80) << month;
    for (float r : s.ent_rival) ASSERT_TRUE(r >= 5 && r <= 85) << month;
    ASSERT_GE(s.progress, 0.0f) << month;
    // What the run stores reads back within every valid range.
    Save back = s;
    Save_main player = *d.m_save;
    Read_notes run_notes, player_notes;
    std::string why;
    ASSERT_TRUE(Read_record(Save_text(s), back, why, [](bool, int) { return 0.0f; }, &run_notes)) << why;
    ASSERT_TRUE(Read_record(Save_text(*d.m_save), player, why, &player_notes)) << why;
    // An empty list means the reader accepted each value as stored. The message calls front() only
    // after the assertion has failed, when the list has an entry.
    ASSERT_TRUE(run_notes.repairs.empty()) << month << ": " << run_notes.repairs.front();
    ASSERT_TRUE(player_notes.repairs.empty()) << month << ": " << player_notes.repairs.front();
    // A finished run may have its countdown at 0 or its progress at 100, so these bounds hold only
    // while it goes on.
    if (!s.rez_done) {
        ASSERT_LT(s.progress, 100.0f) << month;
        ASSERT_GE(s.mount_for_bankrot, 1) << month;
        ASSERT_LE(s.mount_for_bankrot, 24) << month;
    }
}

TEST(Long_run, two_thousand_months_keep_every_invariant) {
    Long_run run(42);
    int month = 0, months_on = 0;
    while (month < 2000) {
        // One check grants 24 months at most, so a longer step would lose months. 2000 is 83 full
        // steps and a last one of 8 hours.
        const int64_t hours = std::min(24, 2000 - month);
        run.clock.Advance(hours * 3600);
        run.d->Up_char_to_time();
        month += int(hours);
        if (!run.d->save->rez_done) ++months_on;
        Check_invariants(*run.d, month);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_FALSE(run.d->save->rez_done) << "the checks of a run in progress held for all " << months_on << " catch-ups";
    EXPECT_EQ(run.d->m_save->game_time, 2000);
    EXPECT_EQ(run.d->save->time_minutes, 2000 * 60);
}

TEST(Long_run, the_same_seed_stores_the_same_records) {
    std::string stored[2];
    for (std::string& out : stored) {
        // Built inside the loop, so the first run is gone before the second boots and each starts
        // from empty preferences.
        Long_run run(9);
        for (int i = 0; i < 25; ++i) {
            run.clock.Advance(24 * 3600);
            run.d->Up_char_to_time();
        }
        run.d->Save_data();
        out = run.Stored();
    }
    // Guards the comparison below, which two empty records would also pass.
    EXPECT_GT(stored[0].size(), 1000u);
    EXPECT_EQ(stored[0], stored[1]);
}

}  // namespace
