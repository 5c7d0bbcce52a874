// The Tyrant's money target and the diamonds a result pays.

#include "core/data.h"
#include "formulas/frm.h"
#include "formulas/helpers.h"

int32_t Frm::Target_money() {
    if (Mod_on(*save, 3)) return 100000000;
    // Single precision on purpose: on Hard the target is 120000008.
    return To_int(Diff() * 100000000.0f);
}

int32_t Frm::Priz_to_rez(bool win) {
    int32_t base = To_int(Diff() * 50);
    if (win && !Mod_on(*save, 1) && !Mod_on(*save, 3)) return Mod_on(*save, 2) ? base * 2 : base;
    return base / 10;
}
