#include "shell/sound_switches.h"

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/settings.h"
#include "text/txt.h"

namespace {

bool Stored_on(const char* key) { return engine::Sv().prefs->Get_int(key, 1) != 0; }

void Store(const char* key, bool on) {
    engine::Prefs& prefs = *engine::Sv().prefs;
    prefs.Set_int(key, on ? 1 : 0);
    if (!prefs.Commit()) Data::notices.push_back(Txt::Fill_in(Txt::own[2].View(), {prefs.Last_error()}));
}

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
