#include "shell/info_win.h"

#include "core/data.h"
#include "shell/inter.h"

void Info_win::Close() {
    if (Data::S) Data::S->Play_touch();
    object().Destroy();
    // Information windows open in the menu too, which has no header.
    if (Inter::S) Inter::S->Up_main_screen();
}
