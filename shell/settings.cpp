/*
 * Keeps the number notation and both volumes in the preferences and hands the volumes to the audio
 * service. The setters bring a value into range, store it, then put it to use. Only the notation
 * is held in memory, so until Apply or Set_notation runs it reads as suffixes; the volumes are
 * read back from the preferences at each call.
 */
#include "shell/settings.h"

#include <algorithm>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "text/txt.h"
#include "text/names.h"

int32_t Settings::notation = Settings::suffixes;

namespace {

// The clamp covers a stored number outside 0 to 100, so Share stays within 0 to 1: a stored 250
// plays as 1.0.
int32_t Stored_volume(const char* key) {
    return std::clamp(engine::Sv().prefs->Get_int(key, Settings::volume_max), 0, Settings::volume_max);
}

float Share(int32_t v) { return float(v) / float(Settings::volume_max); }

}  // namespace

void Settings::Store(const char* key, int32_t v) {
    engine::Prefs& prefs = *engine::Sv().prefs;
    prefs.Set_int(key, v);
    // A failed commit returns normally, so the volume setters still pass the new level to the
    // audio.
    if (!prefs.Commit()) Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::store_failed].View(), {prefs.Last_error()}));
}

int32_t Settings::Sound_volume() { return Stored_volume(Keys::sound_volume); }
int32_t Settings::Music_volume() { return Stored_volume(Keys::music_volume); }

void Settings::Set_notation(int32_t n) {
    notation = n == scientific ? scientific : suffixes;
    Store(Keys::notation, notation);
}

void Settings::Set_sound_volume(int32_t v) {
    v = std::clamp(v, 0, volume_max);
    Store(Keys::sound_volume, v);
    engine::Sv().audio->Set_sound_volume(Share(v));
}

void Settings::Set_music_volume(int32_t v) {
    v = std::clamp(v, 0, volume_max);
    Store(Keys::music_volume, v);
    engine::Sv().audio->Set_music_volume(Share(v));
}

void Settings::Apply() {
    notation = engine::Sv().prefs->Get_int(Keys::notation, suffixes) == scientific ? scientific : suffixes;
    engine::Sv().audio->Set_sound_volume(Share(Sound_volume()));
    engine::Sv().audio->Set_music_volume(Share(Music_volume()));
}
