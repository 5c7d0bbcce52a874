#pragma once
// What the window and the web page show of the start's notices.

#include <cstdio>
#include <string>
#include <utility>

#include "core/data.h"
#include "engine/engine.h"

namespace app {

// Messages the start-up could not show itself (a record or store kept aside)
// open once, as information windows, as soon as a scene controller is up.
inline void Show_notices(engine::Engine&) {
    if (Data::S) Data::Tell_store_recovery();   // a page's store, checked after its first frame
    if (Data::notices.empty() || !Data::S || !Data::S->canvas_for_inst) return;
    for (const std::string& n : std::exchange(Data::notices, {})) {
        std::fprintf(stderr, "chainhold: %s\n", n.c_str());
        Data::S->Info_win("Notice", n);
    }
}

}  // namespace app
