// The rebellion window and the result window: what they show of the
// controller's outcomes, the close of the one and the other's way to the menu.

#include <limits>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/inter.h"
#include "shell/bunt_win.h"
#include "shell/rez_win.h"
#include "text/names.h"
#include "text/txt.h"

void Bunt_win::Show(const Fight_outcome& f) {
    Data& d = *Data::S;
    bunt_win->Set_active(true);
    d.Play_bunt();
    bunt_quan->Set_text(Data::Num(f.rebels));
    secur_quan->Set_text(Data::Num(f.guards));
    bunt_dead->Set_text(Data::Num(f.killed_rebels));
    secur_dead->Set_text(Data::Num(f.guards_lost));
    rez_title->Set_text(f.held ? Txt::wrd[Wrd_text::suppressed] : Txt::wrd[Wrd_text::rebels_won]);
    rez_title->Set_color(f.held ? colors::green : colors::red);
    rez_info->Set_text(f.held ? Txt::wrd[Wrd_text::suppressed_info] : Txt::wrd[Wrd_text::rebels_won_info]);
}

void Bunt_win::Close() {
    Data::S->Play_touch();
    bunt_win->Set_active(false);
    Inter::S->Up_main_screen();
}

void Rez_win_proxy::Show(const Run_result& r, const std::vector<std::string>& diff_sprites) {
    rez_win->Set_active(true);
    // Above the reports of the months before it (a debt warning, a rebellion).
    if (engine::Object* holder = rez_win->Parent()) holder->Set_sibling_index(std::numeric_limits<int>::max());
    Data::S->Play_touch();
    time->Set_text(Frm::Int_to_time(r.time_minutes / 2));
    diff_txt->Set_text(Txt::diff_title[size_t(r.difficulty)]);
    if (size_t(r.difficulty) < diff_sprites.size()) diff_im->Set_sprite(diff_sprites[size_t(r.difficulty)]);
    priz->Set_text(Data::Num(r.prize));
    if (r.win) {
        title->Set_text(Txt::wrd[Wrd_text::victory]);
        title->Set_color(colors::green);
        info->Set_text(r.goal == Goal::Liberator ? Txt::wrd[Wrd_text::victory_liberator] : Txt::wrd[Wrd_text::victory_tyrant]);
    } else {
        title->Set_text(Txt::wrd[Wrd_text::defeat]);
        title->Set_color(colors::red);
        if (r.bankrupt) info->Set_text(Txt::wrd[Wrd_text::sold_for_debt]);
        else info->Set_text(r.goal == Goal::Liberator ? std::string() : Txt::wrd[Wrd_text::defeat_abolished].Str());
    }
}

void Rez_win_proxy::Menu() {
    Data& d = *Data::S;
    d.Play_touch();
    engine::Sv().prefs->Delete(Keys::save);
    engine::Sv().prefs->Delete_rows();
    // The player record goes with the deletion in one commit, as the
    // header's menu button stores before it leaves.
    d.Save_data();
    engine::Engine::S->Load_scene("Main");
}
