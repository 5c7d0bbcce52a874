// The end of a run: the goal test, the result and the prize.

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"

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

    Run_result r;
    r.win = win;
    r.time_minutes = save->time_minutes;
    // A stored record can hold any difficulty; it reads as Medium, as the
    // formulas already take it.
    r.difficulty = save->diff_num >= 0 && save->diff_num < difficulty_count ? save->diff_num : Difficulty::Medium;
    r.goal = save->target;
    r.prize = Frm::Priz_to_rez(win);
    r.bankrupt = save->money < 0 && save->mount_for_bankrot <= 0;
    Screens().Result(r);
    const int32_t prize = r.prize;

    m_save->prem_val = Sat_add(m_save->prem_val, prize);
    // The deletion lands in the same commit as the player record, so no crash
    // can leave a finished run to be continued.
    engine::Sv().prefs->Delete(Keys::save);
    engine::Sv().prefs->Delete_rows();   // the run's history goes with it
    Save_data();
}
