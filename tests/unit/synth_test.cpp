// The synthesised sounds and music: deterministic, audible, clean (no
// clipping, no offset, no click at either end), the right lengths, and music
// that loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/data.h"
#include "engine/engine.h"
#include "platform/synth.h"
#include "scenes/scenes.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

namespace synth = platform::synth;

namespace {

// Clips are cached at this rate, and it turns seconds into samples: a 2-second window is 88200 of
// them.
constexpr int rate = 44100;

// The first three are fractions of full scale, where 1.0 is the loudest; full_scale is a count of
// samples.
struct Levels {
    double peak = 0, rms = 0, mean = 0;
    int full_scale = 0;
};

Levels Measure(const std::vector<int16_t>& s) {
    Levels l;
    double sum = 0, sq = 0;
    for (int16_t v : s) {
        // Maps -32768 to -1.0 and 32767 to just under 1.0.
        double x = v / 32768.0;
        sum += x;
        sq += x * x;
        l.peak = std::max(l.peak, std::fabs(x));
        // Counts -32767 as well as -32768, so clipping at either negative limit is caught.
        if (v >= 32767 || v <= -32767) ++l.full_scale;
    }
    // An empty clip gives 0/0 here, a NaN, which fails any greater-than or less-than check made on
    // it.
    l.mean = sum / double(s.size());
    l.rms = std::sqrt(sq / double(s.size()));
    return l;
}

// Pass the rate the samples were made at: 22050 samples made at 22050 Hz last 1 second, but the
// default would report 0.5.
double Seconds(const std::vector<int16_t>& s, int r = rate) { return double(s.size()) / r; }

// Rendering is deterministic, so each clip is made once for the whole file.
const std::vector<int16_t>& Clip(const std::string& name) {
    // A map does not move its entries when it grows, so a reference returned earlier stays valid
    // while further clips are added.
    static std::map<std::string, std::vector<int16_t>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, synth::Render(name, rate)).first;
    return it->second;
}

std::vector<std::string> All_names() {
    std::vector<std::string> all = synth::Sound_names();
    // begin and end come from separate calls, so Music_names must return the same container each
    // time.
    all.insert(all.end(), synth::Music_names().begin(), synth::Music_names().end());
    return all;
}

}  // namespace

TEST(Synth, knows_five_sounds_with_variants_and_two_tracks) {
    for (const char* kind : {"touch_", "error_", "build_", "money_", "bunt_"}) {
        auto n = std::count_if(synth::Sound_names().begin(), synth::Sound_names().end(),
                               [&](const std::string& s) { return s.starts_with(kind); });
        EXPECT_GE(n, 2) << kind;
    }
    EXPECT_GE(synth::Music_names().size(), 2u);
    for (const std::string& m : synth::Music_names()) EXPECT_TRUE(synth::Is_music(m));
    for (const std::string& s : synth::Sound_names()) EXPECT_FALSE(synth::Is_music(s));
}

TEST(Synth, every_clip_is_clean_and_audible) {
    for (const std::string& name : All_names()) {
        SCOPED_TRACE(name);
        const auto& s = Clip(name);
        ASSERT_FALSE(s.empty());
        Levels l = Measure(s);
        const bool music = synth::Is_music(name);
        const double target = music                     ? synth::music_peak
                              : name.starts_with("touch_") ? synth::touch_peak
                                                         : synth::sound_peak;
        EXPECT_EQ(l.full_scale, 0) << "clipped samples";
        EXPECT_LE(l.peak, target + 0.001);
        // Music and touch sounds must reach 90% of their target peak, the other sounds 72% (0.9 *
        // 0.8).
        EXPECT_GE(l.peak, 0.9 * target * (music || name.starts_with("touch_") ? 1.0 : 0.8));
        EXPECT_GT(l.rms, 0.01) << "too quiet to hear";
        EXPECT_LT(std::fabs(l.mean), 0.001) << "DC offset";
        if (music) {
            EXPECT_GE(Seconds(s), 20.0);
            EXPECT_LE(Seconds(s), 40.0);
        } else {
            EXPECT_GE(Seconds(s), 0.1);
            EXPECT_LE(Seconds(s), 2.0);
            // Starts and ends at rest: no click when it starts or is cut off.
            EXPECT_LT(std::abs(s.front()), 300);
            // The end is held to a tenth of the start's limit: 30 of 32768 is about 0.0009 of full
            // scale.
            EXPECT_LT(std::abs(s.back()), 30);
        }
    }
}

TEST(Synth, sounds_fade_and_music_keeps_its_level) {
    // Level of the samples from `from` up to but not including `to`, on the same scale as Measure.
    // The range must not be empty, as its length is the divisor.
    auto slice_rms = [](const std::vector<int16_t>& s, size_t from, size_t to) {
        double sq = 0;
        for (size_t i = from; i < to; ++i) sq += double(s[i]) * s[i];
        return std::sqrt(sq / double(to - from)) / 32768.0;
    };
    for (const std::string& name : synth::Sound_names()) {
        const auto& s = Clip(name);
        size_t q = s.size() / 4;
        // Compares the first quarter with the last, which also takes the remainder: of 1003
        // samples, 0 to 249 against 750 to 1002.
        EXPECT_GT(slice_rms(s, 0, q), 8 * slice_rms(s, 3 * q, s.size())) << name << " does not die away";
    }
    for (const std::string& name : synth::Music_names()) {
        const auto& s = Clip(name);
        // Every 2-second stretch of a track is heard: no gap, no burst.
        const size_t w = 2 * rate;
        double lo = 1, hi = 0;
        // Only whole windows are measured. A 25-second track gives 12, and its last second is left
        // out.
        for (size_t i = 0; i + w <= s.size(); i += w) {
            double r = slice_rms(s, i, i + w);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_GT(lo, 0.01) << name;
        // The loudest window may be less than four times the quietest; a silent one makes the
        // ratio infinite and fails here too.
        EXPECT_LT(hi / lo, 4.0) << name;
    }
}

TEST(Synth, music_loops_without_a_click) {
    for (const std::string& name : synth::Music_names()) {
        const auto& s = Clip(name);
        std::vector<int> steps;
        steps.reserve(s.size());
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Finds the step that 99.9% of the steps do not exceed, without a full sort. Of 1,000,000
        // steps it is the one at index 999,000, so a few sharp attacks do not set the limit.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        int usual = steps[steps.size() * 999 / 1000];
        // When the track loops, the last sample is followed by the first, so that jump must be no
        // larger than one the music makes anyway.
        EXPECT_LE(std::abs(s.front() - s.back()), usual) << name;
    }
}

TEST(Synth, is_deterministic_and_follows_the_rate) {
    for (const char* name : {"touch_0", "money_2", "music_0"}) {
        SCOPED_TRACE(name);
        // Render runs afresh here, so this compares two separate renderings.
        EXPECT_EQ(synth::Render(name, rate), Clip(name));
        for (int r : {22050, 48000}) {
            auto other = synth::Render(name, r);
            // The number of samples changes with the rate but the duration must not; 0.002 seconds
            // allows about 44 samples at 22050 Hz.
            EXPECT_NEAR(Seconds(other, r), Seconds(Clip(name)), 0.002) << r;
            EXPECT_EQ(Measure(other).full_scale, 0) << r;
        }
    }
    EXPECT_NE(Clip("touch_0"), Clip("touch_1"));
    EXPECT_NE(Clip("music_0"), Clip("music_1"));
    EXPECT_TRUE(synth::Render("no_such_clip", rate).empty());
    // A rate that is too low gives an empty clip, just as an unknown name does.
    EXPECT_TRUE(synth::Render("touch_0", 1000).empty());
}

// A sound card may run at any of these rates; a sound made for it sounds
// throughout, not cut to silence part way (the chimes' upper partials did,
// below 32000 Hz).
TEST(Synth, sounds_keep_their_level_at_every_device_rate) {
    for (const std::string& name : synth::Sound_names()) {
        const double usual = Measure(Clip(name)).rms;
        for (int r : {8000, 11025, 16000, 22050, 32000, 48000, 96000}) {
            Levels l = Measure(synth::Render(name, r));
            // Levels differ by rate (each clip is scaled to its own peak), but
            // a sound that fell silent part way keeps far less than this.
            EXPECT_GT(l.rms, 0.4 * usual) << name << " at " << r;
            EXPECT_EQ(l.full_scale, 0) << name << " at " << r;
        }
    }
}

TEST(Synth, wav_file_has_a_proper_header) {
    std::vector<int16_t> s{0, 1000, -1000, 32767};
    std::string wav = synth::Wav_bytes(s, 22050);
    // Must be an ASSERT: the reads below go up to byte 47. Four samples make 44 + 8 = 52 bytes.
    ASSERT_EQ(wav.size(), 44u + 2 * s.size());
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    auto u32 = [&](size_t at) {
        // The uint8_t casts matter where char is signed: a byte of 0xe8 would otherwise widen to
        // 0xffffffe8 and spoil the higher bytes.
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 |
               uint32_t(uint8_t(wav[at + 2])) << 16 | uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 2 * s.size());
    // The second sample starts at 44 + 2 = 46, and 1000 is 0x03e8, so the low byte comes first.
    EXPECT_EQ(uint8_t(wav[46]), 0xe8);   // 1000, little-endian
    EXPECT_EQ(uint8_t(wav[47]), 0x03);
}

// The scenes name their clips; every name must be one the synthesiser makes,
// or that sound would silently never play.
TEST(Synth, makes_every_clip_the_scenes_name) {
    Memory_prefs prefs;
    Manual_clock clock;
    Seeded_random random;
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    // The services are declared before the engine, so they are destroyed after it and its pointers
    // hold for its whole life.
    engine::Engine e({&prefs, &clock, &random, &audio, nullptr, &os, &screen});
    scenes::Register_all(e);
    for (const char* scene : {"Main", "Game"}) {
        SCOPED_TRACE(scene);
        e.Load_scene(scene);
        e.Apply_pending_load();
        ASSERT_NE(Data::S, nullptr);
        // Taken anew after each load, since Data::S may point to another object once the next
        // scene is up.
        const Data& d = *Data::S;
        ASSERT_FALSE(d.tracks.empty());
        for (const auto* pool : {&d.tracks, &d.wave_touch, &d.wave_error, &d.wave_build, &d.wave_money, &d.wave_bunt}) {
            // An empty pool would pass the loop below without checking a single name.
            ASSERT_FALSE(pool->empty());
            for (const std::string& clip : *pool) {
                // Pools are told apart by address: only tracks is looked up among the music, so a
                // sound name listed there fails.
                const auto& names = pool == &d.tracks ? synth::Music_names() : synth::Sound_names();
                EXPECT_NE(std::find(names.begin(), names.end(), clip), names.end()) << clip;
            }
        }
    }
}
