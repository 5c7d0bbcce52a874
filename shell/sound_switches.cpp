/*
 * Reads each switch from the preferences at every call, with no copy held here; the setters store
 * first and then tell the audio service. Apply ends with Settings::Apply, so one call brings back
 * switches, volumes and notation together.
 */
#include "shell/sound_switches.h"

#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/settings.h"

namespace {

// Any stored number other than 0 counts as on.
bool Stored_on(const char* key) { return engine::Sv().prefs->Get_int(key, 1) != 0; }

void Store(const char* key, bool on) { Settings::Store(key, on ? 1 : 0); }

}  // namespace

bool Sound_switches::Sound_on() { return Stored_on(Keys::sound_on); }
bool Sound_switches::Music_on() { return Stored_on(Keys::music_on); }

void Sound_switches::Set_sound(bool on) {
    Store(Keys::sound_on, on);
    engine::Sv().audio->Set_sound_on(on);
}

void Sound_switches::Set_music(bool on) {
    Store(Keys::music_on, on);
    engine::Sv().audio->Set_music_on(on);
}

void Sound_switches::Apply() {
    engine::Sv().audio->Set_music_on(Music_on());
    engine::Sv().audio->Set_sound_on(Sound_on());
    Settings::Apply();
}
