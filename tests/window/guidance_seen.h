#pragma once
// For the capture programs: the first-run guidance opens its window after a
// few seconds of play, and on a loaded machine a capture's first frames can
// take that long, so the window would cover the screen being captured.

#include "core/data.h"
#include "engine/engine.h"

// Marks the guidance seen and loads the scene again; true when it did (the
// scene of this frame is on its way out).
inline bool Reload_with_guidance_seen(engine::Engine& e) {
    Data* d = Data::S;
    if (!d || !d->m_save || d->m_save->learn_done) return false;
    d->m_save->learn_done = true;
    d->Save_data();
    e.Load_scene(e.Scene_name());
    return true;
}
