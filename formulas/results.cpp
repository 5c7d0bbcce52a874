// The Tyrant's money target and the diamonds a result pays.

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"
#include "core/vocabulary.h"

int32_t Frm::Target_money() { return Target_money_for(save->diff_num, Mod_on(*save, Mod::Emperor)); }

int32_t Frm::Target_money_for(int32_t diff_num, bool emperor) {
    if (emperor) return 100000000;
    // Single precision on purpose: on Hard the target is 120000008.
    return To_int(Diff_of(diff_num) * 100000000.0f);
}

int32_t Frm::Priz_to_rez(bool win) {
    int32_t base = To_int(Diff() * 50);
    if (win && !Mod_on(*save, Mod::Obedient) && !Mod_on(*save, Mod::Emperor)) return Mod_on(*save, Mod::Rebels) ? base * 2 : base;
    return base / 10;
}
