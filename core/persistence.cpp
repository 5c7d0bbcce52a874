// Creating, loading and storing the two records and the count grids.

#include "core/records.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include "core/data.h"
#include "core/time_text.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "text/txt.h"
#include "text/names.h"

namespace {

using engine::Sv;

// The grids' cells in the order of `grid_stores`.
constexpr Grid Data::*grids[] = {&Data::slave_quan, &Data::slave_to_build, &Data::slave_price, &Data::employ_to_ent};
static_assert(std::size(grids) == std::size(grid_stores));

// A cell the store holds as text reads as an integer with either fallback.
bool Is_text(const engine::Prefs& prefs, const std::string& key) {
    return prefs.Has(key) && prefs.Get_int(key, 0) != prefs.Get_int(key, 1);
}

// A record that cannot be used as it is stored is kept under a key of its own
// that nothing deletes, so the player's data is never lost to a bad write or a
// damaged file. The run's grid keys are kept beside it with the same suffix,
// so the copy holds everything that was the run. Returns the record's key.
std::string Keep_aside(const std::string& key, const std::string& raw, const std::string& kind) {
    auto& prefs = *Sv().prefs;
    const std::string stamp = "_" + kind + "_" + Format_local_time(Sv().clock->Now());
    std::string suffix = stamp;
    for (int n = 2; prefs.Has(key + suffix); ++n) suffix = stamp + "_" + std::to_string(n);
    prefs.Set_string(key + suffix, raw);
    if (key == Keys::save)
        for (const Grid_store& g : grid_stores)
            for (int c = 0; c < g.rows * level_count; ++c) {
                const std::string cell = Cell_key(g, c);
                if (Is_text(prefs, cell)) prefs.Set_string(cell + suffix, prefs.Get_string(cell));
                else if (prefs.Has(cell)) prefs.Set_int(cell + suffix, prefs.Get_int(cell));
            }
    return key + suffix;
}

void Keep_unreadable(const std::string& key, const std::string& raw, const std::string& why) {
    std::string backup = Keep_aside(key, raw, "unreadable");
    Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::record_unreadable].View(), {key, why, backup}));
}

// A record read with repairs goes on as repaired: the text as it was is kept
// aside and the repaired one stored in the same commit, so the player is told
// once. A `last_time` that is not a date is the clock's to tell, so it alone
// keeps the copy without a notice of its own.
// `store_repaired` writes what else was repaired (the run's grids), after the
// copy is taken. The repaired text is made only when there is one to store.
template <class Record>
void Keep_repaired(const std::string& key, const std::string& raw, const Record& repaired,
                   const Read_notes& notes, const std::function<void()>& store_repaired = {}) {
    if (notes.repairs.empty() && !notes.last_time_unreadable) return;
    std::string backup = Keep_aside(key, raw, "repaired");
    auto& prefs = *Sv().prefs;
    if (!notes.repairs.empty()) {
        std::string list;
        for (const std::string& r : notes.repairs) list += (list.empty() ? "" : "; ") + r;
        Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::record_repaired].View(), {key, list, backup}));
        prefs.Set_string(key, Save_text(repaired));
        if (store_repaired) store_repaired();
    }
    if (!prefs.Commit()) Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::store_failed].View(), {prefs.Last_error()}));
}

// A new run's competition: businesses from one range, enterprises from another.
float Draw_rival(bool is_biz) {
    return is_biz ? Sv().random->Range(New_run::biz_rival_min, New_run::biz_rival_max)
                  : Sv().random->Range(New_run::ent_rival_min, New_run::ent_rival_max);
}

// A member the stored text lacks takes its new value, and the player is told
// which: "money missing -> 15000". A record read whole is not written out.
template <class Record>
void Note_missing(Read_notes& notes, const Record& record) {
    if (notes.missing.empty()) return;
    const Record_json read = To_json(record);
    for (const std::string& name : notes.missing) notes.repairs.push_back(name + " missing -> " + read.at(name).dump());
}

// Reads the run's grids over `grid`, which holds a new run's: a cell the
// store lacks keeps that value, one the game cannot produce (text, or below
// the grid's lowest) takes it or the lowest; each noted like the records'.
void Read_grid(const Grid_store& g, Grid& grid, std::vector<std::string>& repairs) {
    const engine::Prefs& prefs = *Sv().prefs;
    const int cells = g.rows * level_count;
    int missing = 0;
    for (int c = 0; c < cells; ++c) missing += !prefs.Has(Cell_key(g, c));
    // A grid lost whole is one phrase, not a list of every cell.
    if (missing == cells) {
        repairs.push_back(std::string(g.key) + "0.." + std::to_string(cells - 1) + " missing -> a new run's");
        return;
    }
    for (int c = 0; c < cells; ++c) {
        const std::string key = Cell_key(g, c);
        int32_t& cell = grid(c / level_count, c % level_count);
        if (!prefs.Has(key)) {
            repairs.push_back(key + " missing -> " + std::to_string(cell));
        } else if (Is_text(prefs, key)) {
            repairs.push_back(key + " " + Record_json(prefs.Get_string(key)).dump() + " -> " + std::to_string(cell));
        } else if (const int32_t v = prefs.Get_int(key); v < g.lowest) {
            repairs.push_back(key + " " + std::to_string(v) + " -> " + std::to_string(g.lowest));
            cell = g.lowest;
        } else {
            cell = v;
        }
    }
}

Save_main Fresh_main() {
    Save_main m;
    m.mods_open.assign(mod_count, false);
    m.ads_target_num = New_player::ads_target_num;
    return m;
}

}  // namespace

void Data::New_main_save() {
    m_save = std::make_unique<Save_main>(Fresh_main());
    Save_data();
}

void Data::Load_data_main() {
    std::string raw = Sv().prefs->Get_string(Keys::save_main);
    Save_main m = Fresh_main();
    std::string why;
    Read_notes notes;
    if (Read_record(raw, m, why, &notes)) {
        Note_missing(notes, m);
        Keep_repaired(Keys::save_main, raw, m, notes);
        m_save = std::make_unique<Save_main>(std::move(m));
        return;
    }
    Keep_unreadable(Keys::save_main, raw, why);
    New_main_save();
}

void Data::New_game() {
    save = std::make_unique<Save>();
    save->last_time = Format_local_time(Sv().clock->Now());
    save->time = New_run::first_month;

    New_run_grids();

    save->diff_num = diff_num;
    save->target = target;
    save->mods = mods ? *mods : std::vector<bool>(mod_count, false);
    save->mods.resize(mod_count, false);
    Frm::Ini(this, save.get(), m_save.get());
    save->liber_global = start_liber_global * Frm::Diff();
    save->money = start_money;
    if (save->mods[Mod::Emperor]) save->money = New_run::emperor_money;
    save->tax = start_tax * Frm::Diff();

    std::vector<bool> chosen = save->mods;
    Size_new_run_arrays(*save, employ_price_base);
    save->mods = std::move(chosen);
    // Competition is drawn businesses first, then enterprises, each in order.
    for (float& r : save->biz_rival) r = Draw_rival(true);
    for (float& r : save->ent_rival) r = Draw_rival(false);
    save->mount_for_bankrot = New_run::months_to_bankruptcy;
    // Whatever way the last run went, its months are not this one's.
    Sv().prefs->Delete_rows();
    Save_data();
}

void Data::Load_data_game() {
    std::string raw = Sv().prefs->Get_string(Keys::save);

    // What a member missing from an older record reads as: its new-run value.
    Save s;
    s.time = New_run::first_month;
    s.target = target;
    s.diff_num = diff_num;
    s.mount_for_bankrot = New_run::months_to_bankruptcy;
    Size_new_run_arrays(s, employ_price_base);
    s.last_time = Format_local_time(Sv().clock->Now());
    std::string why;
    auto pad = [](bool is_biz, int) { return Draw_rival(is_biz); };
    Read_notes notes;
    if (!Read_record(raw, s, why, pad, &notes)) {
        Keep_unreadable(Keys::save, raw, why);
        New_game();
        return;
    }
    // Start values that depend on other members follow the record's own
    // difficulty and add-ons.
    save = std::make_unique<Save>(std::move(s));
    Frm::Ini(this, save.get(), m_save.get());
    const std::vector<std::string>& missing = notes.missing;
    auto lacks = [&](const char* name) { return std::find(missing.begin(), missing.end(), name) != missing.end(); };
    if (lacks("liber_global")) save->liber_global = start_liber_global * Frm::Diff();
    if (lacks("tax")) save->tax = start_tax * Frm::Diff();
    if (lacks("money")) save->money = save->mods[Mod::Emperor] ? New_run::emperor_money : start_money;
    Note_missing(notes, *save);

    New_run_grids();
    for (size_t i = 0; i < std::size(grids); ++i) Read_grid(grid_stores[i], this->*grids[i], notes.repairs);
    Keep_repaired(Keys::save, raw, *save, notes, [this] { Store_grids(); });
}

void Data::New_run_grids() {
    slave_quan = Grid(slave_type_count, level_count);
    slave_quan(Slave::Workers, 0) = New_run::workers;
    slave_to_build = Grid(build_count, level_count);
    slave_price = slave_price_base;
    employ_to_ent = Grid(enterprise_count, level_count);
}

void Data::Store_grids() {
    auto& prefs = *Sv().prefs;
    for (size_t i = 0; i < std::size(grids); ++i) {
        const Grid& grid = this->*grids[i];
        for (int c = 0; c < grid.Rows() * grid.Cols(); ++c)
            prefs.Set_int(Cell_key(grid_stores[i], c), grid(c / grid.Cols(), c % grid.Cols()));
    }
}

void Data::Save_data() {
    if (records_replaced_) return;
    auto& prefs = *Sv().prefs;
    if (save && scene_num == 1 && !save->rez_done) {
        prefs.Set_string(Keys::save, Save_text(*save));
        Store_grids();
    }
    if (m_save) prefs.Set_string(Keys::save_main, Save_text(*m_save));
    if (!prefs.Commit())
        notices.push_back(Txt::Fill_in(Txt::own[Own_text::store_failed].View(), {prefs.Last_error()}));
}
