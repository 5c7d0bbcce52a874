#pragma once
// The settings panel's values, stored under their keys: the number notation
// ("Notation": the K/M/B/T suffixes or scientific) and the sound and music
// volumes ("Sound_volume", "Music_volume", 0 to 100; absent: 100).

#include <cstdint>

struct Settings {
    static constexpr int32_t suffixes = 0, scientific = 1;
    static constexpr int32_t volume_step = 10, volume_max = 100;
    // The notation every number text uses; read from the store at each scene start.
    static int32_t notation;

    static int32_t Sound_volume();
    static int32_t Music_volume();
    // Each stores at once (a setting should outlive a crash) and applies;
    // a store that cannot commit leaves a notice. Values are kept in range.
    static void Set_notation(int32_t n);
    static void Set_sound_volume(int32_t v);
    static void Set_music_volume(int32_t v);
    // Reads the stored values and applies them (the notation, the audio's volumes).
    static void Apply();

    // Stores one setting at once; a store that cannot commit leaves a notice.
    // The sound switches store through here too.
    static void Store(const char* key, int32_t v);
};
