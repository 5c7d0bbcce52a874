#pragma once
// The sound and music switches of the menu, stored as 1 / 0 under their keys
// ("Sound_on", "Music_on"); an absent key means on.

struct Sound_switches {
    static bool Sound_on();
    static bool Music_on();
    // Stores a switch at once (a setting should outlive a crash) and applies
    // it; a store that cannot commit leaves a notice for the player.
    static void Set_sound(bool on);
    static void Set_music(bool on);
    // Applies both stored switches to the audio service (every scene start).
    static void Apply();
};
