#pragma once
// The game's sounds and music, made in code so no sound file ships: plucked
// strings (a lute- and harpsichord-like voice), coin chimes, wooden knocks and
// soft drums. Pure and deterministic: a name and a rate always give the same
// samples, so tests can check levels without a sound device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

// Peaks as shares of full scale. Music sits lower so an interface sound on top
// of it stays clear of clipping.
inline constexpr float sound_peak = 0.55f;
inline constexpr float touch_peak = 0.40f;   // the most frequent sound, kept quiet
inline constexpr float music_peak = 0.40f;

// Every clip this synthesiser knows, interface sounds first.
const std::vector<std::string>& Sound_names();
const std::vector<std::string>& Music_names();
bool Is_music(std::string_view name);

// Mono samples at `rate` Hz; empty for an unknown name or a rate below 8000.
// A music clip is a seamless loop: its last sample leads into its first, the
// tails of its final notes already folded into its opening.
std::vector<int16_t> Render(std::string_view name, int rate);

// A RIFF/WAVE file of mono 16-bit samples.
std::string Wav_bytes(const std::vector<int16_t>& mono, int rate);

}  // namespace platform::synth
