#pragma once
// Sound on SDL2's audio device: the interface sounds and music of
// platform/synth, mixed by the device's callback. Two channels: music
// (looped), made on a worker and finished block by block as it plays, and
// interface sounds, where a new sound cuts off the one still playing. The
// switches pause music and mute sounds, the volumes scale each channel;
// storing them is the menu's business.
// No mixer library: every clip is our own 16-bit samples, so nothing is
// decoded and no codec is loaded.

#include <SDL.h>

#include <memory>

#include "engine/services.h"

namespace platform {

class Sdl_audio : public engine::Audio {
public:
    // Opens the audio device and starts making the interface sounds. With no
    // device (no sound card, or a CI machine without the dummy driver) the
    // game runs silently: the result is then a quiet implementation, and
    // nothing is reported. Any thread; it may take a tenth of a second.
    static std::unique_ptr<engine::Audio> Open();
    ~Sdl_audio() override;
    Sdl_audio(const Sdl_audio&) = delete;
    Sdl_audio& operator=(const Sdl_audio&) = delete;

    void Play(engine::Sound_source& source) override;
    void Stop(engine::Sound_source& source) override;
    bool Is_playing(const engine::Sound_source& source) const override;
    void Set_music_on(bool on) override;
    void Set_sound_on(bool on) override;
    void Set_music_volume(float v) override;
    void Set_sound_volume(float v) override;

    int Rate() const;
    int Channels() const;
    // What the device plays now: a track is on the music channel (paused or
    // not), and whether it is paused.
    bool Music_started() const;
    bool Music_paused() const;

    // For a process about to exit: silences the device at once and leaves it
    // open. Closing it would wait for the device thread's sleep (up to a
    // buffer) and a track still being made; the system reclaims both at exit.
    // Nothing plays afterwards.
    void Stop_for_exit();

    struct Shared;   // what the device thread and the workers share

private:
    Sdl_audio(SDL_AudioDeviceID dev, std::shared_ptr<Shared> sh);
    void Start_music();   // with the lock held

    SDL_AudioDeviceID dev_;
    std::shared_ptr<Shared> sh_;
    bool left_open_ = false;
};

}  // namespace platform
