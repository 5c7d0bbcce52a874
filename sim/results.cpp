// The end of a run: the goal test, the result window and the prize.

#include <limits>

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "sim/rez_win.h"
#include "text/txt.h"
#include "text/names.h"

void Data::Exam_rezult() {
    if (save->target == Goal::Tyrant) {
        if (save->money >= Frm::Target_money()) Rezult(true);
        else if (save->progress >= 100) Rezult(false);
    } else if (save->target == Goal::Liberator) {
        if (save->progress >= 100) Rezult(true);
    }
}

void Data::Rezult(bool win) {
    if (save->rez_done) return;
    save->rez_done = true;

    Rez_win_proxy& w = *rez_win;
    w.rez_win->Set_active(true);
    // Above the reports of the months before it (a debt warning, a rebellion).
    if (engine::Object* holder = w.rez_win->Parent()) holder->Set_sibling_index(std::numeric_limits<int>::max());
    Play_touch();
    w.time->Set_text(Frm::Int_to_time(save->time_minutes / 2));
    // A stored record can hold any difficulty; it reads as Medium, as the
    // formulas already take it.
    const int diff = save->diff_num >= 0 && save->diff_num < difficulty_count ? save->diff_num : Difficulty::Medium;
    w.diff_txt->Set_text(Txt::diff_title[size_t(diff)]);
    if (size_t(diff) < diff_sprites.size()) w.diff_im->Set_sprite(diff_sprites[size_t(diff)]);
    const int32_t prize = Frm::Priz_to_rez(win);
    w.priz->Set_text(Num(prize));

    if (win) {
        w.title->Set_text(Txt::wrd[Wrd_text::victory]);
        w.title->Set_color(colors::green);
        w.info->Set_text(save->target == Goal::Liberator ? Txt::wrd[Wrd_text::victory_liberator] : Txt::wrd[Wrd_text::victory_tyrant]);
    } else {
        w.title->Set_text(Txt::wrd[Wrd_text::defeat]);
        w.title->Set_color(colors::red);
        if (save->money < 0 && save->mount_for_bankrot <= 0) w.info->Set_text(Txt::wrd[Wrd_text::sold_for_debt]);
        else w.info->Set_text(save->target == Goal::Liberator ? std::string() : Txt::wrd[Wrd_text::defeat_abolished].Str());
    }

    m_save->prem_val = Sat_add(m_save->prem_val, prize);
    // The deletion lands in the same commit as the player record, so no crash
    // can leave a finished run to be continued.
    engine::Sv().prefs->Delete(Keys::save);
    engine::Sv().prefs->Delete_rows();   // the run's history goes with it
    Save_data();
}
