#pragma once
// The sound service until the device opens.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/services.h"
#include "platform/sdl/sdl_audio.h"

namespace platform {

// Opening the sound device (and failing to, on a machine without one) takes
// longer than opening the window, so the device is opened once the first
// frame is on screen (on a desktop by a worker; a browser allows sound only
// after the player's first tap). Until then this stands in: it keeps the
// switches and the looping sources asked to play (the menu's music starts at
// creation) and hands them over.
class Deferred_audio : public engine::Audio {
public:
    ~Deferred_audio() override { Stop_for_exit(); }
    // The process ends next: the device is silenced, not closed (see Sdl_audio).
    void Stop_for_exit() {
        if (auto* a = dynamic_cast<Sdl_audio*>(real_.get())) a->Stop_for_exit();
    }
    void Attach(std::unique_ptr<engine::Audio> real) {
        real_ = std::move(real);
        real_->Set_music_on(music_on_);
        real_->Set_sound_on(sound_on_);
        real_->Set_music_volume(music_volume_);
        real_->Set_sound_volume(sound_volume_);
        for (engine::Sound_source* s : looping_) real_->Play(*s);
        looping_.clear();
    }
    // A source destroyed before the device opened must not be handed over.
    void Forget(const engine::Sound_source& s) { std::erase(looping_, &s); }
    void Play(engine::Sound_source& s) override {
        if (real_) return real_->Play(s);
        Forget(s);
        if (s.loop) looping_.push_back(&s);
    }
    void Stop(engine::Sound_source& s) override {
        if (real_) return real_->Stop(s);
        Forget(s);
    }
    bool Is_playing(const engine::Sound_source& s) const override {
        if (real_) return real_->Is_playing(s);
        return std::find(looping_.begin(), looping_.end(), &s) != looping_.end();
    }
    void Set_music_on(bool on) override { Keep(music_on_, on, &engine::Audio::Set_music_on); }
    void Set_sound_on(bool on) override { Keep(sound_on_, on, &engine::Audio::Set_sound_on); }
    void Set_music_volume(float v) override { Keep(music_volume_, v, &engine::Audio::Set_music_volume); }
    void Set_sound_volume(float v) override { Keep(sound_volume_, v, &engine::Audio::Set_sound_volume); }

private:
    // A switch or volume: kept for the device to come, and passed on to it once open.
    template <class T>
    void Keep(T& kept, T value, void (engine::Audio::*set)(T)) {
        kept = value;
        if (real_) (*real_.*set)(value);
    }

    std::unique_ptr<engine::Audio> real_;
    std::vector<engine::Sound_source*> looping_;
    bool music_on_ = true, sound_on_ = true;
    float music_volume_ = 1, sound_volume_ = 1;
};

}  // namespace platform
