#include "core/data.h"

#include "dev/cheats.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "core/vocabulary.h"
#include "text/txt.h"

Data* Data::S = nullptr;
int32_t Data::diff_num = 0;
int32_t Data::target = 0;
std::optional<std::vector<bool>> Data::mods;
bool Data::test_ads = false;
std::vector<std::string> Data::notices;

Data::Data() = default;

Data::~Data() {
    if (S == this) S = nullptr;
    if (Frm::data == this) Frm::Ini(nullptr, nullptr, nullptr);
}

void Data::Awake() {
    Ini_numbers();
    S = this;
    // The header (`inter`) is bound by the game scene's builder.
    Txt::Ini_text();

    auto& sv = engine::Sv();
    float match = engine::Canvas::Match_for_screen(sv.screen->Width_px(), sv.screen->Height_px());
    for (engine::Object* layer : canvases)
        if (layer && layer->canvas()) layer->canvas()->Set_match(match);

    if (music && !tracks.empty()) {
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
    Cheats::Shortcuts();
}

engine::Routine Data::Store_soon() {
    co_await engine::Wait_real_seconds{Clock::store_seconds};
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
