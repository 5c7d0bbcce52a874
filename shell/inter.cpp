#include "shell/inter.h"

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/estate_tiles.h"

Inter* Inter::S = nullptr;

Inter::~Inter() {
    if (S == this) S = nullptr;
}

void Inter::Awake() {
    S = this;
    // The controller wakes first, so the run exists by now; the clock's first
    // check, at the controller's start, already refreshes this header.
    data = Data::S;
    save = data->save.get();
}

void Inter::Start() {
    if (fon_im && !data->fon_sprites.empty()) {
        int32_t i = engine::Sv().random->Range(0, int32_t(data->fon_sprites.size()) - 1);
        fon_im->Set_sprite(data->fon_sprites[size_t(i)]);
    }
    Up_main_screen();
}

void Inter::Up_main_screen() {
    money_txt->Set_text(Data::Num(save->money));
    money_txt->Set_color(save->money < 0 ? colors::red : colors::green);

    const int32_t g = Frm::Secur_all();
    const float b = Frm::Slave_bunt_middle();
    const int32_t n = Frm::Slave_all();
    // Each guard stands against ten rebels.
    const float r = b / 100 * float(n);
    const float guard_weight = 10 * float(g);
    secur_txt->Set_text(Data::Num(g));
    secur_txt->Set_color(r * 1.8f < guard_weight ? colors::green : r > guard_weight ? colors::red : colors::yellow);

    Data::Numf_3_color(*bunt_txt, b, 12, 5);
    bunt_txt->Set_text(bunt_txt->Text() + "%");
    Data::Numf_plus_minus_color(*profit_txt, float(Frm::Profit_all()));
    slaves_all_txt->Set_text(Data::Num(n));
    // The tiles under the header show figures of the same moment.
    if (Estate_tiles::S) Estate_tiles::S->Up();
}

void Inter::Menu() {
    data->Play_touch();
    data->Save_data();
    engine::Engine::S->Load_scene("Main");
}

void Inter::Speed(int) {}

void Inter::Stop_for_pan() {}

void Inter::Resume_for_pan() { Up_main_screen(); }

void Inter::Close_start_win() {
    data->Play_touch();
    start_win->Set_active(false);
    Up_main_screen();
}
