/*
 * Creates one scene's controller and decides when its records are stored. Awake fills the tables,
 * publishes the controller, then loads or makes the player record before the run, since New_game
 * binds and stores both. The static fields outlive a controller, so choices and notices carry over
 * to the next scene. Update turns a tap into one delayed Save_data, while a pause, lost focus or
 * quit calls it at once. The destructor withdraws what Awake published.
 */
#include "core/data.h"

#include <utility>

#include "engine/engine.h"
#include "formulas/frm.h"
#include "core/vocabulary.h"
#include "text/txt.h"

int32_t Data::diff_num = 0;
int32_t Data::target = 0;
// Without a value New_game starts the run with the add-ons off.
std::optional<std::vector<bool>> Data::mods;
bool Data::test_ads = false;
std::vector<std::string> Data::notices;
engine::Store_recovery Data::store_recovery;

namespace {

constexpr int text_damaged_new = 3, text_empty_restored = 61, text_unwritable_copied = 62,
              text_unwritable_restored = 63, text_unwritable_new = 64, text_damaged_restored = 65;

std::string Recovery_notice(const engine::Store_recovery& r) {
    using Kind = engine::Store_recovery::Kind;
    switch (r.kind) {
        case Kind::none: return {};
        case Kind::damaged_new: return Txt::Fill_in(Txt::own[text_damaged_new].View(), {r.why, r.kept_at});
        case Kind::damaged_restored:
            return Txt::Fill_in(Txt::own[text_damaged_restored].View(), {r.why, r.restored_from, r.kept_at});
        case Kind::empty_restored:
            return Txt::Fill_in(Txt::own[text_empty_restored].View(), {r.restored_from, r.kept_at});
        case Kind::unwritable_copied:
            return Txt::Fill_in(Txt::own[text_unwritable_copied].View(), {r.why, r.kept_at});
        case Kind::unwritable_restored:
            return Txt::Fill_in(Txt::own[text_unwritable_restored].View(), {r.why, r.restored_from, r.kept_at});
        case Kind::unwritable_new: return Txt::Fill_in(Txt::own[text_unwritable_new].View(), {r.why, r.kept_at});
    }
    return {};
}

}  // namespace

void Data::Tell_store_recovery() {
    // The exchange empties store_recovery, so a later call does not tell the same recovery again.
    if (store_recovery.kind != engine::Store_recovery::Kind::none)
        notices.push_back(Recovery_notice(std::exchange(store_recovery, {})));
}

Data::Data() = default;

Data::~Data() {
    Unpublish();
    // The next scene's controller may already have bound Frm to itself, and that binding must
    // survive this one's end.
    if (Frm::data == this) Frm::Ini(nullptr, nullptr, nullptr);
}

void Data::Awake() {
    Ini_numbers();
    Publish();
    // The header (`inter`) is bound by the game scene's builder.
    Txt::Ini_text();
    Tell_store_recovery();

    auto& sv = engine::Sv();
    float match = engine::Canvas::Match_for_screen(sv.screen->Width_px(), sv.screen->Height_px());
    for (engine::Object* layer : canvases)
        if (layer && layer->canvas()) layer->canvas()->Set_match(match);

    if (music && !tracks.empty()) {
        // With 3 tracks the bounds are 0 and 2; the empty check above keeps the upper one from
        // being -1.
        int i = sv.random->Range(0, int32_t(tracks.size()) - 1);
        music->clip = tracks[size_t(i)];
        music->loop = true;
        music->music = true;
        sv.audio->Play(*music);
    }

    if (sv.prefs->Has(Keys::save_main))
        Load_data_main();
    else
        New_main_save();

    if (scene_num == 0) {
        test_ads = testing_ads;
    } else if (scene_num == 1) {
        if (sv.prefs->Has(Keys::save))
            Load_data_game();
        else
            New_game();
    }
    // In the menu save is null here; in the game scene this repeats the binding New_game or
    // Load_data_game made for its own use of the formulas.
    Frm::Ini(this, save.get(), m_save.get());
}

void Data::Start() {
    // Only the game scene keeps time and guides; the menu does nothing at start.
    if (scene_num != 1) return;
    Start_routine(Up_time());
    if (!m_save->learn_done) Start_routine(Learn_coor());
}

// The developer shortcuts are read here, in both scenes (a --dev game only).
void Data::Update() {
    // A frame with no tap starts nothing, so an idle window keeps sleeping.
    if (engine::Take_acted() && !store_due_) {
        store_due_ = true;
        Start_routine(Store_soon());
    }
    if (each_frame) each_frame();
}

Outcome_view& Data::Screens() {
    static Outcome_view none;
    return view ? *view : none;
}

engine::Routine Data::Store_soon() {
    co_await engine::Wait_real_seconds{Clock::store_seconds};
    // Cleared before the store, so a tap from here on starts a new wait.
    store_due_ = false;
    Save_data();
}

void Data::On_pause(bool paused) {
    if (paused) Save_data();
}

void Data::On_focus(bool focused) {
    if (!focused) Save_data();
}

void Data::On_quit() { Save_data(); }
