#include "shell/info_win.h"

#include "core/data.h"

void Info_win::Close() {
    if (Data::S) Data::S->Play_touch();
    // TODO(header): refresh the game screen header here once it exists.
    object().Destroy();
}
