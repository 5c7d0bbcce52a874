// Sound on SDL's dummy device: one interface channel where
// a new sound cuts off the last, music on its own looping channel, the two
// switches, and silence without an error when there is no device at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_audio.h"

namespace {

// Checks sound playback through the engine::Audio interface, with no real sound card needed. The
// fixture opens a device on SDL's dummy driver and keeps two views of it: the interface that plays
// and stops sources, and the concrete class, which also tells whether music has started or is
// paused. Music becomes ready on another thread, so tests poll before asking about it. The last
// test opens its own audio under a driver name that doesn't exist.
engine::Sound_source Sound(const char* clip) { return {clip, false, false, 0}; }
engine::Sound_source Music(const char* clip) { return {clip, true, true, 0}; }

class Sdl_audio_dummy : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL reads the variable when it picks an audio driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = platform::Sdl_audio::Open();
        real = dynamic_cast<platform::Sdl_audio*>(audio.get());
        // A fatal failure in SetUp skips the test body, so tests can use real without a null
        // check.
        ASSERT_NE(real, nullptr) << "the dummy driver always opens";
    }
    void TearDown() override {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<engine::Audio> audio;
    // Borrowed from audio, so it dangles once TearDown resets that.
    platform::Sdl_audio* real = nullptr;
};

}  // namespace

TEST_F(Sdl_audio_dummy, a_new_sound_cuts_off_the_one_playing) {
    auto bunt = Sound("bunt_0"), money = Sound("money_0");
    audio->Play(bunt);
    EXPECT_TRUE(audio->Is_playing(bunt));
    audio->Play(money);
    EXPECT_FALSE(audio->Is_playing(bunt));
    EXPECT_TRUE(audio->Is_playing(money));
    audio->Stop(bunt);   // not the one playing: nothing happens
    EXPECT_TRUE(audio->Is_playing(money));
    audio->Stop(money);
    EXPECT_FALSE(audio->Is_playing(money));

    auto unknown = Sound("no_such_clip");
    audio->Play(unknown);
    EXPECT_FALSE(audio->Is_playing(unknown));
}

TEST_F(Sdl_audio_dummy, music_loops_on_its_own_channel_beside_sounds) {
    auto music = Music("music_0"), touch = Sound("touch_0");
    audio->Play(music);
    audio->Play(touch);
    // Asked before the wait below: music must count as playing from Play on, even while its track
    // is still being made.
    EXPECT_TRUE(audio->Is_playing(music));
    EXPECT_TRUE(audio->Is_playing(touch));
    // The track is made on a worker and then started.
    for (int i = 0; i < 200 && !real->Music_started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The poll gives up after 200 waits of 10 ms, about 2 s, so a track that never starts fails
    // here instead of hanging.
    EXPECT_TRUE(real->Music_started());
    EXPECT_TRUE(audio->Is_playing(music));
    audio->Stop(music);
    EXPECT_FALSE(audio->Is_playing(music));
    EXPECT_FALSE(real->Music_started());
}

TEST_F(Sdl_audio_dummy, switches_pause_music_and_mute_sounds) {
    auto music = Music("music_1"), touch = Sound("touch_1");
    audio->Set_music_on(false);
    audio->Play(music);
    for (int i = 0; i < 200 && !real->Music_started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(real->Music_paused()) << "music switched off starts paused";
    audio->Set_music_on(true);
    EXPECT_FALSE(real->Music_paused());

    audio->Play(touch);
    EXPECT_TRUE(audio->Is_playing(touch));
    audio->Set_sound_on(false);
    EXPECT_FALSE(audio->Is_playing(touch));
    // Play while sounds are off must leave the source not playing, so it is played again after the
    // switch.
    audio->Play(touch);
    EXPECT_FALSE(audio->Is_playing(touch));
    audio->Set_sound_on(true);
    audio->Play(touch);
    EXPECT_TRUE(audio->Is_playing(touch));
}

TEST(Sdl_audio, no_device_means_silence_not_failure) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto audio = platform::Sdl_audio::Open();
    // Unset before the first ASSERT, which could return early and leave the bad driver name to
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    // A null cast on a non-null pointer shows that Open gave a different engine::Audio, whose
    // calls below must all be harmless.
    EXPECT_EQ(dynamic_cast<platform::Sdl_audio*>(audio.get()), nullptr);
    auto music = Music("music_0"), touch = Sound("touch_0");
    audio->Play(music);
    audio->Play(touch);
    audio->Set_music_on(false);
    audio->Set_sound_on(false);
    audio->Stop(music);
    EXPECT_FALSE(audio->Is_playing(touch));
}
