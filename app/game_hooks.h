#pragma once
// What the game hands the window and the web page alike: its adverts and
// scenes, the start's notices after each frame, the refit when the screen
// changes shape, and the store's recovery for the game's own notice.

#include "app/notices.h"
#include "core/data.h"
#include "engine/services.h"
#include "platform/sdl/window_app.h"
#include "scenes/scenes.h"

namespace app {

inline void Fill_game_hooks(platform::Window_hooks& hooks, engine::Ads& ads) {
    hooks.ads = &ads;
    hooks.register_scenes = scenes::Register_all;
    hooks.after_frame = Show_notices;
    hooks.on_resize = scenes::Refit;
    hooks.store_notice = [](const engine::Store_recovery& r) { Data::store_recovery = r; };
}

}  // namespace app
