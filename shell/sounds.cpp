// The five interface sounds and the stored counters.

#include <cassert>

#include "core/data.h"
#include "core/to_int.h"
#include "engine/engine.h"
#include "shell/refusal_line.h"

namespace {

// One clip of the pool on the single interface source: starting it cuts off
// whatever interface sound was still playing.
void Play_from(engine::Sound_source* source, const std::vector<std::string>& pool) {
    assert(!pool.empty());
    auto& sv = engine::Sv();
    if (!source || pool.empty()) return;
    int32_t i = sv.random->Range(0, int32_t(pool.size()) - 1);
    source->clip = pool[size_t(i)];
    sv.audio->Play(*source);
}

// Any other action clears a refusal's line: it spoke of the tap before.
void Clear_refusal() {
    if (Refusal_line::S) Refusal_line::S->Clear();
}

}  // namespace

void Data::Play_touch() {
    Clear_refusal();
    Play_from(sound_inter, wave_touch);
}
void Data::Play_error() { Play_from(sound_inter, wave_error); }
void Data::Play_build() {
    Clear_refusal();
    Play_from(sound_inter, wave_build);
}
void Data::Play_money() {
    Clear_refusal();
    Play_from(sound_inter, wave_money);
}
void Data::Play_bunt() { Play_from(sound_inter, wave_bunt); }

void Data::Prefs_plus_int(const std::string& pref, int32_t plus) {
    engine::Prefs& prefs = *engine::Sv().prefs;
    // A counter that reaches the 32-bit limit stays there rather than wrapping.
    prefs.Set_int(pref, Sat_add(prefs.Get_int(pref, 0), plus));
}
