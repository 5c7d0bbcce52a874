#pragma once
// Sound through SDL2_mixer: the interface sounds and music of platform/synth,
// made on worker threads and played from memory. Two mixer channels: one
// for music (looped), one for interface sounds, where a new sound cuts off
// the one still playing. The switches pause music and mute sounds; storing
// them is the menu's business.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services.h"

struct Mix_Chunk;

namespace platform {

class Sdl_audio : public engine::Audio {
public:
    // Opens the audio device and starts making the interface sounds. With no
    // device (no sound card, or a CI machine without the dummy driver) the
    // game runs silently: the result is then a quiet implementation, and
    // nothing is reported.
    static std::unique_ptr<engine::Audio> Open();
    ~Sdl_audio() override;

    void Play(engine::Sound_source& source) override;
    void Stop(engine::Sound_source& source) override;
    bool Is_playing(const engine::Sound_source& source) const override;
    void Set_music_on(bool on) override;
    void Set_sound_on(bool on) override;

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }

private:
    Sdl_audio(int rate, int channels);

    // A clip as the device plays it. Mix_QuickLoad_RAW does not copy, so the
    // samples live here as long as the chunk.
    struct Clip {
        std::vector<int16_t> frames;
        Mix_Chunk* chunk = nullptr;
    };
    enum Channel { music_channel = 0, sound_channel = 1 };

    // These run with mutex_ held.
    void Add_clip(const std::string& name, std::vector<int16_t> frames);
    Clip* Sound(const std::string& name);
    void Start_music();
    // On a worker thread: makes a track and starts it if it is still wanted.
    void Make_music(const std::string& name);

    const int rate_, channels_;
    mutable std::mutex mutex_;
    std::map<std::string, Clip> clips_;
    std::future<std::map<std::string, std::vector<int16_t>>> sounds_;
    std::map<std::string, std::future<void>> music_jobs_;
    std::string music_wanted_;   // the clip the music source asks for
    bool music_loop_ = true;
    bool music_started_ = false;   // false while its track is still being made
    int owner_[2] = {0, 0};      // which source a channel plays for
    int next_id_ = 1;
    bool music_on_ = true, sound_on_ = true;
};

}  // namespace platform
