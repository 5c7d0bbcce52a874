#pragma once
// The game's sounds and music, made in code so no sound file ships: plucked
// strings (a lute- and harpsichord-like voice), coin chimes, wooden knocks and
// soft drums. Pure and deterministic: a name and a rate always give the same
// samples, so tests can check levels without a sound device.

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A music track to be read as it plays: its notes are played and mixed once,
// and the last step (at the usual rates doubling the rate, then scaling to 16
// bits) is made for each block as it is read, so only the mixed track at half
// the rate is held: a quarter of the whole clip's samples as floats. Reading
// a lap from 0 gives exactly what Render gives.
class Music {
public:
    // Null for an unknown name or a rate below 8000. Takes tens of milliseconds.
    static std::unique_ptr<Music> Make(std::string_view name, int rate);
    // Samples in one lap.
    size_t Frames() const;
    // Writes `n` mono samples from `pos`, going round at the end of the lap;
    // returns the position after them. Any thread, any number at once.
    size_t Read(size_t pos, int16_t* out, size_t n) const;

private:
    Music() = default;
    std::vector<float> s_;
    bool half_ = false;
    float scale_ = 0;
};

// A RIFF/WAVE file of mono 16-bit samples.
std::string Wav_bytes(const std::vector<int16_t>& mono, int rate);

}  // namespace platform::synth
