#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>

namespace platform::synth {

namespace {

constexpr float two_pi = 2 * std::numbers::pi_v<float>;

// xorshift32: the noise of every pluck and the small timing drifts of the
// players come from here, so a clip is the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float Next() {   // -1 .. 1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(int32_t(s_)) / 2147483648.0f;
    }

private:
    uint32_t s_;
};

float Midi_freq(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A mono buffer being written. When `loop` is set, whatever runs past the end
// is folded back onto the start, so a music track repeats without a seam.
struct Track {
    std::vector<float> s;
    int rate = 44100;
    bool loop = false;

    Track(int rate, double seconds, bool loop)
        : s(size_t(std::lround(seconds * rate)), 0.0f), rate(rate), loop(loop) {}
    // Adds `v` at sample `i`; returns false once past the end of a one-shot clip.
    bool Add(size_t i, float v) {
        if (i >= s.size()) {
            if (!loop) return false;
            i %= s.size();
        }
        s[i] += v;
        return true;
    }
    size_t At(double seconds) const { return size_t(std::max(0.0, seconds) * rate); }
};

struct Pluck_voice {
    float t60 = 1.5f;        // seconds for a free string to fall by 60 dB
    float bright = 0.5f;     // 0 a soft thumb, 1 a quill
    float position = 0.2f;   // pluck point as a share of the string length
};

// A plucked string (Karplus-Strong: a noise burst circulating in a delay line
// one period long through a gentle low-pass), with a first-order all-pass for
// exact tuning. `hold` seconds after the onset the string is damped with a
// short release, as a player lifts the finger.
void Add_pluck(Track& t, double at, float midi, float amp, const Pluck_voice& v, uint32_t seed,
               float hold = 1e9f) {
    const float period = float(t.rate) / Midi_freq(midi);
    int delay = int(period - 0.5f - 0.1f);
    if (delay < 2) return;
    const float frac = period - 0.5f - float(delay);
    const float c = (1 - frac) / (1 + frac);

    // The excitation: smoothed noise, combed at the pluck point, centred and
    // scaled so every pitch sounds about as loud.
    std::vector<float> line(static_cast<size_t>(delay));
    Noise n(seed);
    const float smooth = 0.15f + 0.85f * v.bright;
    float e = 0;
    for (float& x : line) {
        e += smooth * (n.Next() - e);
        x = e;
    }
    const int p = std::max(1, int(std::lround(v.position * float(delay))));
    std::vector<float> raw = line;
    for (int i = 0; i < delay; ++i) line[size_t(i)] = raw[size_t(i)] - raw[size_t((i - p + delay) % delay)];
    double mean = 0, energy = 0;
    for (float x : line) mean += x;
    mean /= delay;
    for (float& x : line) {
        x -= float(mean);
        energy += double(x) * x;
    }
    const float rms = float(std::sqrt(energy / delay));
    if (rms <= 0) return;
    for (float& x : line) x *= amp / rms;

    const float gain = std::pow(10.0f, -3.0f * period / (float(t.rate) * v.t60));
    const float life = std::min(v.t60, hold + 0.08f);
    const size_t length = size_t(life * float(t.rate));
    const size_t release_start = size_t(std::min(hold, life) * float(t.rate));
    const float release_step = 1.0f / (0.08f * float(t.rate));
    // Even a quill takes a millisecond to leave the string; without it every
    // onset would be a click.
    const size_t attack = size_t(0.0015f * float(t.rate));

    size_t pos = t.At(at);
    if (pos >= t.s.size()) {
        if (!t.loop) return;
        pos %= t.s.size();
    }
    float* dst = t.s.data();
    const size_t size = t.s.size();
    int idx = 0;
    float prev = 0, ap_x = 0, ap_y = 0, env = 0;
    for (size_t k = 0; k < length; ++k) {
        float out = line[size_t(idx)];
        float avg = 0.5f * (out + prev) * gain;
        prev = out;
        float ap = c * avg + ap_x - c * ap_y;
        ap_x = avg;
        ap_y = ap;
        line[size_t(idx)] = ap;
        if (++idx == delay) idx = 0;
        if (k < attack) env = float(k) / attack;
        else if (k >= release_start) env = std::max(0.0f, env - release_step);
        dst[pos] += out * env;
        if (++pos == size) {
            if (!t.loop) break;
            pos = 0;
        }
    }
}

// A sine by rotation: each step turns the phasor by `w` radians, with a
// series for the turn so a gliding pitch costs no library call per sample.
// The series holds up to about a third of the rate; above that (a chime's
// upper partial at 22050 Hz) it shrinks the phasor to nothing within 1024
// steps, so the turn is computed exactly there.
class Phasor {
public:
    float Step(float w) {
        const float w2 = w * w;
        const bool series = std::fabs(w) < 1.9f;
        const float c = series ? 1 - w2 * (0.5f - w2 / 24.0f) : std::cos(w);
        const float s = series ? w * (1 - w2 * (1 / 6.0f - w2 / 120.0f)) : std::sin(w);
        const float re = re_ * c - im_ * s;
        im_ = re_ * s + im_ * c;
        re_ = re;
        if (++count_ == 1024) {   // keep the phasor on the unit circle
            count_ = 0;
            const float m = 1 / std::sqrt(re_ * re_ + im_ * im_);
            re_ *= m;
            im_ *= m;
        }
        return im_;
    }

private:
    float re_ = 1, im_ = 0;
    int count_ = 0;
};

// A small bell-like clink: three inharmonic partials, quick to fade.
void Add_chime(Track& t, double at, float freq, float amp, float decay) {
    struct Partial { float ratio, level, decay_share; };
    constexpr Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.76f, 0.32f, 0.55f}, {5.40f, 0.10f, 0.3f}};
    const size_t start = t.At(at);
    const size_t length = size_t(decay * 6.0f * float(t.rate));
    const float attack = 0.002f * float(t.rate);
    for (const Partial& p : partials) {
        const float w = two_pi * freq * p.ratio / float(t.rate);
        const float fall = std::exp(-1.0f / (decay * p.decay_share * float(t.rate)));
        float env = amp * p.level;
        Phasor osc;
        for (size_t k = 0; k < length; ++k) {
            float a = float(k) < attack ? float(k) / attack : 1.0f;
            if (!t.Add(start + k, env * a * osc.Step(w))) break;
            env *= fall;
        }
    }
}

// A knock on wood or a drum skin: a sine whose pitch falls from `f0` to `f1`,
// with a burst of dark noise for the strike.
void Add_thump(Track& t, double at, float f0, float f1, float decay, float amp, float noise_amp,
               uint32_t seed) {
    const size_t start = t.At(at);
    const size_t length = size_t(decay * 6.0f * float(t.rate));
    const float fall = std::exp(-1.0f / (decay * float(t.rate)));
    const float glide = std::exp(-1.0f / (0.03f * float(t.rate)));
    const float noise_fall = std::exp(-1.0f / (0.012f * float(t.rate)));
    const size_t noise_length = size_t(0.012f * 7.0f * float(t.rate));
    const float attack = 0.001f * float(t.rate);
    Noise n(seed);
    Phasor osc;
    float f = f0, env = amp, nenv = noise_amp, lp = 0;
    for (size_t k = 0; k < length; ++k) {
        f = f1 + (f - f1) * glide;
        float v = env * osc.Step(two_pi * f / float(t.rate));
        if (k < noise_length) {
            lp += 0.25f * (n.Next() - lp);
            v += nenv * lp;
            nenv *= noise_fall;
        }
        float a = float(k) < attack ? float(k) / attack : 1.0f;
        if (!t.Add(start + k, a * v)) break;
        env *= fall;
    }
}

// ---- Filters over a whole clip. A looping clip is run twice round, so the
// filter's state at its start is the state its end leaves behind.

template <class Step>
void Over(Track& t, Step&& step) {
    if (t.loop) {
        // Every filter here forgets within a second; warming it on the end of
        // the clip is as good as a whole lap.
        size_t warm = std::min(t.s.size(), size_t(t.rate));
        for (size_t i = t.s.size() - warm; i < t.s.size(); ++i) step(t.s[i]);
    }
    for (float& x : t.s) x = step(x);
}

void Low_pass(Track& t, float cutoff) {
    const float a = 1 - std::exp(-two_pi * cutoff / float(t.rate));
    float y = 0;
    Over(t, [&](float x) { return y += a * (x - y); });
}

void Block_dc(Track& t) {
    const float r = 1 - two_pi * 20.0f / float(t.rate);
    float x1 = 0, y1 = 0;
    Over(t, [&](float x) {
        float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        return y;
    });
}

// A small room: four damped feedback combs into two all-passes.
class Delay {
public:
    explicit Delay(size_t n) : d_(std::max<size_t>(n, 1), 0.0f) {}
    float Out() const { return d_[i_]; }
    void In(float v) {
        d_[i_] = v;
        if (++i_ == d_.size()) i_ = 0;
    }

private:
    std::vector<float> d_;
    size_t i_ = 0;
};

void Room(Track& t, float wet) {
    const float ms = float(t.rate) / 1000.0f;
    Delay c0(size_t(29.7f * ms)), c1(size_t(37.1f * ms)), c2(size_t(41.1f * ms)), c3(size_t(43.7f * ms));
    Delay a0(size_t(5.0f * ms)), a1(size_t(1.7f * ms));
    float d0 = 0, d1 = 0, d2 = 0, d3 = 0;
    auto comb = [](Delay& c, float& damp, float x) {
        float y = c.Out();
        damp += 0.35f * (y - damp);
        c.In(x + 0.80f * damp);
        return y;
    };
    auto allpass = [](Delay& a, float x) {
        float b = a.Out();
        float y = b - 0.5f * x;
        a.In(x + 0.5f * y);
        return y;
    };
    Over(t, [&](float x) {
        float sum = 0.25f * (comb(c0, d0, x) + comb(c1, d1, x) + comb(c2, d2, x) + comb(c3, d3, x));
        return x + wet * allpass(a1, allpass(a0, sum));
    });
}

// Fades the last `seconds` of a one-shot clip so it never ends on a click.
void Fade_out(Track& t, float seconds) {
    size_t n = std::min(t.s.size(), size_t(seconds * float(t.rate)));
    for (size_t k = 0; k < n; ++k) t.s[t.s.size() - n + k] *= 1.0f - float(k + 1) / float(n);
}

// A gentle tape-like saturation: the loudest plucks are rounded off, so the
// tune can sit louder under its peak.
void Soften_peaks(Track& t, float drive) {
    float top = 0;
    for (float x : t.s) top = std::max(top, std::fabs(x));
    if (top <= 0) return;
    const float k = drive / top;
    for (float& x : t.s) {   // a Pade form of tanh, close enough below |3|
        float y = k * x;
        x = y * (27 + y * y) / (27 + 9 * y * y);
    }
}

// The half-band filter that doubles a clip's rate: the odd samples come from
// a short windowed sinc, the even ones are the originals.
struct Half_band {
    static constexpr int taps = 6;
    std::array<float, taps> h{};

    Half_band() {
        float sum = 0;
        for (int k = 0; k < taps; ++k) {
            float x = float(k) + 0.5f;
            float w = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * x / (float(taps) + 0.5f));
            h[size_t(k)] = std::sin(std::numbers::pi_v<float> * x) / (std::numbers::pi_v<float> * x) * w;
            sum += 2 * h[size_t(k)];
        }
        for (float& v : h) v /= sum;
    }
    // The sample between in[i] and in[i + 1] of a looped (or else silent-edged) clip.
    float Odd(const std::vector<float>& in, bool loop, size_t i) const {
        const size_t n = in.size();
        float v = 0;
        if (i >= size_t(taps) && i + taps < n) {
            for (int k = 0; k < taps; ++k) v += h[size_t(k)] * (in[i - size_t(k)] + in[i + 1 + size_t(k)]);
            return v;
        }
        auto at = [&](long j) -> float {
            if (j >= 0 && size_t(j) < n) return in[size_t(j)];
            if (!loop || n == 0) return 0.0f;
            long m = long(n);
            return in[size_t(((j % m) + m) % m)];
        };
        const long c = long(i);
        for (int k = 0; k < taps; ++k) v += h[size_t(k)] * (at(c - k) + at(c + 1 + k));
        return v;
    }
};

int16_t Pcm(float x, float scale) {
    float v = std::clamp(x * scale, -32767.0f, 32767.0f);
    return int16_t(v < 0 ? v - 0.5f : v + 0.5f);
}

std::vector<int16_t> To_pcm(Track& t, float peak) {
    float top = 0;
    for (float x : t.s) top = std::max(top, std::fabs(x));
    const float scale = top > 0 ? peak * 32767.0f / top : 0.0f;
    std::vector<int16_t> out(t.s.size());
    for (size_t i = 0; i < t.s.size(); ++i) out[i] = Pcm(t.s[i], scale);
    return out;
}

// ---- Music: a ground of chords, a written melody, and the lute's left hand
// (bass) and broken chords derived from the ground.

struct Chord {
    const char* name;   // "Dm", "A", "C" ...: root, then "m" for minor
    float beats;
};

struct Tune {
    float bpm;
    int meter;   // beats to the bar
    std::vector<Chord> ground;
    const char* melody;   // "D5:1 F5:2 r:1 ...": note, octave, beats (kept until changed)
    Pluck_voice tune_voice, chord_voice, bass_voice;
    float strum_level, arpeggio_level, bass_level, room;
    uint32_t seed;
};

int Pitch_class(char letter) {
    constexpr int classes[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    return classes[letter - 'A'];
}

struct Note {
    float beat, beats;
    int midi;   // -1 for a rest
};

std::vector<Note> Parse_melody(const char* text) {
    std::vector<Note> notes;
    float beat = 0, beats = 1;
    const char* p = text;
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        int midi = -1;
        if (*p == 'r') {
            ++p;
        } else {
            assert(*p >= 'A' && *p <= 'G');
            int pc = Pitch_class(*p++);
            if (*p == '#') ++pc, ++p;
            else if (*p == 'b') --pc, ++p;
            int octave = *p++ - '0';
            midi = 12 * (octave + 1) + pc;
        }
        if (*p == ':') beats = std::strtof(p + 1, const_cast<char**>(&p));
        notes.push_back({beat, beats, midi});
        beat += beats;
    }
    return notes;
}

struct Chord_tones {
    int bass;                 // root in the bass register
    std::array<int, 3> mid;   // the triad, closely voiced from G3 up
};

Chord_tones Voice_chord(const char* name) {
    int pc = Pitch_class(name[0]);
    const char* q = name + 1;
    if (*q == '#') ++pc, ++q;
    else if (*q == 'b') --pc, ++q;
    bool minor = *q == 'm';
    int root = (pc + 12) % 12;
    Chord_tones t{};
    t.bass = 36 + root;                 // C2 .. B2
    if (t.bass < 40) t.bass += 12;      // keep the bass between E2 and D#3
    int third = root + (minor ? 3 : 4), fifth = root + 7;
    std::array<int, 3> pcs{root, third % 12, fifth % 12};
    for (size_t i = 0; i < 3; ++i) {
        int m = 55 + ((pcs[i] - 55 % 12) + 24) % 12;   // lowest copy at or above G3
        t.mid[i] = m;
    }
    std::sort(t.mid.begin(), t.mid.end());
    return t;
}

float Total_beats(const Tune& tune) {
    float b = 0;
    for (const Chord& c : tune.ground) b += c.beats;
    return b;
}

// A string plucked the same way sounds the same, so each distinct note of a
// tune is played once and then laid down as often as the tune asks, at its
// own level. Two takes of each alternate, so repeats do not sound stamped.
//
// A take is dropped after its last use (counted in a first pass over the
// score), so a tune never holds all its takes at once.
class Takes {
public:
    void Count(int midi, const Pluck_voice& v, float hold) {
        Key key{midi, &v, int(std::lround(hold * 1000)), 0};
        key.take = counted_[key]++ % 2;
        ++uses_[key];
    }
    void Lay(Track& t, double at, int midi, float amp, const Pluck_voice& v, float hold) {
        Key key{midi, &v, int(std::lround(hold * 1000)), 0};
        key.take = next_[key]++ % 2;
        auto it = takes_.find(key);
        if (it == takes_.end()) {
            float life = std::min(v.t60, hold + 0.08f);
            Track one(t.rate, double(life), false);
            uint32_t seed = uint32_t(midi * 7919 + key.hold_ms * 31 + key.take * 104729) ^ uint32_t(made_++);
            Add_pluck(one, 0, float(midi), 1.0f, v, seed, hold);
            it = takes_.emplace(key, std::move(one.s)).first;
        }
        const std::vector<float>& take = it->second;
        size_t pos = t.At(at) % t.s.size();
        for (size_t k = 0; k < take.size();) {
            size_t run = std::min(take.size() - k, t.s.size() - pos);
            float* dst = t.s.data() + pos;
            const float* src = take.data() + k;
            for (size_t i = 0; i < run; ++i) dst[i] += amp * src[i];
            k += run;
            pos = 0;
        }
        if (--uses_[key] <= 0) takes_.erase(it);
    }

private:
    struct Key {
        int midi;
        const Pluck_voice* voice;
        int hold_ms, take;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, std::vector<float>> takes_;
    std::map<Key, int> next_, counted_, uses_;
    size_t made_ = 0;
};

// Every note of a tune, in order: lay(at, midi, amp, voice, hold).
template <class Lay>
void Score(const Tune& tune, Lay&& lay) {
    const float beat_s = 60.0f / tune.bpm;
    Noise feel(tune.seed);
    // A player is never quite on the grid: a few milliseconds and a little
    // weight either way.
    auto when = [&](float beat) { return double(beat * beat_s) + 0.004 * feel.Next(); };
    auto weight = [&](float level) { return level * (1.0f + 0.08f * feel.Next()); };

    float beat = 0;
    for (const Chord& c : tune.ground) {
        Chord_tones tones = Voice_chord(c.name);
        bool downbeat = std::fmod(beat, float(tune.meter)) == 0.0f;
        lay(when(beat), tones.bass, weight(tune.bass_level * (downbeat ? 1.0f : 0.8f)), tune.bass_voice,
            c.beats * beat_s + 0.3f);
        if (tune.meter == 4 && c.beats == 4)
            lay(when(beat + 2), tones.bass + 7, weight(tune.bass_level * 0.6f), tune.bass_voice, 2 * beat_s + 0.2f);
        for (size_t i = 0; i < 3; ++i)
            lay(when(beat) + 0.018 * double(i + 1), tones.mid[i], weight(tune.strum_level), tune.chord_voice, 0.9f);
        constexpr int figure[] = {0, 1, 2, 1};
        int k = 1;
        for (float b = 0.5f; b < c.beats; b += 0.5f, ++k) {
            float level = tune.arpeggio_level * (std::fmod(b, 1.0f) == 0.0f ? 1.1f : 0.9f);
            lay(when(beat + b), tones.mid[size_t(figure[k % 4])], weight(level), tune.chord_voice, 0.8f);
        }
        beat += c.beats;
    }
    for (const Note& n : Parse_melody(tune.melody)) {
        if (n.midi < 0) continue;
        lay(when(n.beat), n.midi, weight(1.0f), tune.tune_voice, n.beats * beat_s + 0.15f);
    }
}

// A tune played and mixed, before its last step to 16 bits. Strings this soft
// have nothing above a quarter of a 44.1 kHz rate, so at such rates the tune
// is played at half the rate (`half`), to be doubled as it is read: half the
// work and half the memory.
Track Play_tune(const Tune& tune, int rate, bool& half) {
    half = rate >= 32000 && rate % 2 == 0;
    Track t(half ? rate / 2 : rate, double(Total_beats(tune) * (60.0f / tune.bpm)), true);
    Takes takes;
    Score(tune, [&](double, int midi, float, const Pluck_voice& v, float hold) { takes.Count(midi, v, hold); });
    Score(tune, [&](double at, int midi, float amp, const Pluck_voice& v, float hold) {
        takes.Lay(t, at, midi, amp, v, hold);
    });
    Low_pass(t, 5200.0f);
    Room(t, tune.room);
    Block_dc(t);
    Soften_peaks(t, 1.6f);
    return t;
}

// A pavane-like ground in D minor, three beats to the bar, on a soft lute.
const Tune& Tune_0() {
    static const Tune& tune = *new Tune{
        92.0f,
        3,
        {{"Dm", 3}, {"A", 3}, {"Dm", 3}, {"C", 3}, {"F", 3}, {"C", 3}, {"Dm", 3}, {"A", 3},
         {"Dm", 3}, {"A", 3}, {"Dm", 3}, {"C", 3}, {"F", 3}, {"C", 3}, {"Dm", 1}, {"A", 2}, {"Dm", 3}},
        "D5:1 F5:2 E5:1.5 D5:0.5 C#5:1 D5:1 A4:2 C5:1 E5:1.5 D5:0.5 "
        "C5:1 F5:2 E5:1.5 D5:0.5 C5:1 A4:1 D5:1.5 E5:0.5 C#5:3 "
        "F5:1 A5:2 G5:1 E5:1.5 C#5:0.5 D5:1 F5:1.5 E5:0.5 E5:1 G5:1.5 E5:0.5 "
        "F5:1 A5:1.5 G5:0.5 E5:1 C5:1.5 D5:0.5 F5:1 E5:1 C#5:1 D5:3",
        {1.6f, 0.45f, 0.22f},
        {1.1f, 0.35f, 0.25f},
        {2.6f, 0.30f, 0.18f},
        0.30f,
        0.34f,
        0.80f,
        0.22f,
        0x1600u,
    };
    return tune;
}

// A lively ground in G major, four beats to the bar, on a brighter,
// harpsichord-like quill.
const Tune& Tune_1() {
    static const Tune& tune = *new Tune{
        100.0f,
        4,
        {{"G", 4}, {"C", 4}, {"G", 4}, {"D", 4}, {"G", 4}, {"C", 4}, {"G", 2}, {"D", 2}, {"G", 4},
         {"Em", 4}, {"C", 4}, {"G", 4}, {"D", 4}, {"Em", 4}, {"C", 4}, {"G", 2}, {"D", 2}, {"G", 4}},
        "D5:1 B4:0.5 C5:0.5 D5:1 G5:1 E5:1.5 D5:0.5 C5:1 E5:1 D5:1 B4:1 G4:1 B4:1 "
        "A4:1.5 B4:0.5 C5:1 A4:1 B4:1 D5:0.5 C5:0.5 B4:1 D5:1 C5:1 E5:1 G5:1.5 E5:0.5 "
        "D5:1 B4:1 A4:1 F#4:1 G4:3 D5:1 "
        "E5:1 G5:1 B5:1.5 G5:0.5 E5:1.5 D5:0.5 C5:1 E5:1 D5:1 G5:1 D5:1 B4:1 "
        "A4:1 D5:1 F#5:1.5 E5:0.5 G5:1 E5:1 B4:1 E5:1 C5:1 E5:1 G5:1 E5:1 "
        "D5:1 B4:1 C5:1 A4:1 G4:4",
        {1.3f, 0.70f, 0.13f},
        {0.9f, 0.55f, 0.15f},
        {2.2f, 0.45f, 0.14f},
        0.26f,
        0.30f,
        0.75f,
        0.18f,
        0x1601u,
    };
    return tune;
}

// ---- Interface sounds.

const Pluck_voice tick_voice{0.09f, 0.35f, 0.3f};
const Pluck_voice muted_voice{0.22f, 0.2f, 0.25f};
const Pluck_voice harp_voice{0.9f, 0.55f, 0.2f};
const Pluck_voice low_voice{1.4f, 0.3f, 0.2f};

std::vector<int16_t> Touch(int rate, float midi, uint32_t seed) {
    Track t(rate, 0.16, false);
    Add_pluck(t, 0, midi, 1.0f, tick_voice, seed);
    Add_thump(t, 0, 420, 300, 0.012f, 0.5f, 0.25f, seed + 1);
    Fade_out(t, 0.03f);
    Block_dc(t);
    return To_pcm(t, touch_peak);
}

std::vector<int16_t> Error(int rate, float first, float second, uint32_t seed) {
    Track t(rate, 0.42, false);
    Add_pluck(t, 0, first, 1.0f, muted_voice, seed);
    Add_thump(t, 0, 160, 110, 0.03f, 0.6f, 0.2f, seed + 1);
    Add_pluck(t, 0.13, second, 1.0f, muted_voice, seed + 2);
    Add_thump(t, 0.13, 140, 95, 0.035f, 0.6f, 0.2f, seed + 3);
    Fade_out(t, 0.06f);
    Block_dc(t);
    return To_pcm(t, sound_peak * 0.9f);
}

std::vector<int16_t> Build(int rate, std::initializer_list<float> chord, uint32_t seed) {
    Track t(rate, 1.05, false);
    Add_thump(t, 0.00, 260, 170, 0.03f, 0.8f, 0.6f, seed);
    Add_thump(t, 0.13, 240, 160, 0.03f, 0.7f, 0.5f, seed + 1);
    double at = 0.27;
    for (float m : chord) {
        Add_pluck(t, at, m, 0.8f, harp_voice, ++seed);
        at += 0.07;
    }
    Room(t, 0.15f);
    Fade_out(t, 0.15f);
    Block_dc(t);
    return To_pcm(t, sound_peak);
}

std::vector<int16_t> Money(int rate, std::initializer_list<float> clinks, uint32_t seed) {
    Track t(rate, 0.55, false);
    double at = 0;
    float level = 1.0f;
    for (float f : clinks) {
        Add_chime(t, at, f, level, 0.06f);
        Add_thump(t, at, 900, 700, 0.004f, 0.15f, 0.3f, ++seed);
        at += 0.075;
        level *= 0.8f;
    }
    Low_pass(t, 7000.0f);
    Fade_out(t, 0.08f);
    Block_dc(t);
    return To_pcm(t, sound_peak * 0.85f);
}

std::vector<int16_t> Bunt(int rate, std::initializer_list<double> hits, std::initializer_list<float> chord,
                          uint32_t seed) {
    Track t(rate, 1.7, false);
    double last = 0;
    for (double at : hits) {
        Add_thump(t, at, 130, 52, 0.22f, 1.0f, 0.5f, ++seed);
        last = at;
    }
    for (float m : chord) Add_pluck(t, last, m, 0.45f, low_voice, ++seed);
    Low_pass(t, 4000.0f);
    Room(t, 0.2f);
    Fade_out(t, 0.2f);
    Block_dc(t);
    return To_pcm(t, sound_peak);
}

struct Recipe {
    const char* name;
    std::function<std::vector<int16_t>(int)> make;
};

// Interface sounds; a worker may still be making one while the process exits,
// so this table (and the tunes) are never destroyed.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe>& recipes = *new std::vector<Recipe>{
        {"touch_0", [](int r) { return Touch(r, 76, 11); }},
        {"touch_1", [](int r) { return Touch(r, 79, 12); }},
        {"touch_2", [](int r) { return Touch(r, 74, 13); }},
        {"error_0", [](int r) { return Error(r, 52, 47, 21); }},
        {"error_1", [](int r) { return Error(r, 50, 45, 22); }},
        {"build_0", [](int r) { return Build(r, {67, 71, 74, 79}, 31); }},
        {"build_1", [](int r) { return Build(r, {60, 64, 67, 72}, 32); }},
        {"money_0", [](int r) { return Money(r, {1568, 2093}, 41); }},
        {"money_1", [](int r) { return Money(r, {1760, 2349}, 42); }},
        {"money_2", [](int r) { return Money(r, {2093, 1568, 1760}, 43); }},
        {"bunt_0", [](int r) { return Bunt(r, {0.0, 0.3, 0.45, 0.75}, {38, 50, 53, 57}, 51); }},
        {"bunt_1", [](int r) { return Bunt(r, {0.0, 0.2, 0.4, 0.7}, {40, 52, 55, 59}, 52); }},
    };
    return recipes;
}

const Tune* Tune_of(std::string_view name) {
    if (name == "music_0") return &Tune_0();
    if (name == "music_1") return &Tune_1();
    return nullptr;
}

void Put_le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

const std::vector<std::string>& Sound_names() {
    static const std::vector<std::string>& names = *[] {
        auto* out = new std::vector<std::string>;
        for (const Recipe& r : Recipes()) out->emplace_back(r.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& Music_names() {
    static const std::vector<std::string>& names = *new std::vector<std::string>{"music_0", "music_1"};
    return names;
}

std::unique_ptr<Music> Music::Make(std::string_view name, int rate) {
    const Tune* tune = Tune_of(name);
    if (!tune || rate < 8000) return nullptr;
    std::unique_ptr<Music> m(new Music);
    Track t = Play_tune(*tune, rate, m->half_);
    m->s_ = std::move(t.s);
    // The scale comes from the loudest sample of the lap as it will be read.
    float top = 0;
    for (float x : m->s_) top = std::max(top, std::fabs(x));
    if (m->half_) {
        const Half_band band;
        for (size_t i = 0; i < m->s_.size(); ++i) top = std::max(top, std::fabs(band.Odd(m->s_, true, i)));
    }
    m->scale_ = top > 0 ? music_peak * 32767.0f / top : 0.0f;
    return m;
}

size_t Music::Frames() const { return half_ ? 2 * s_.size() : s_.size(); }

size_t Music::Read(size_t pos, int16_t* out, size_t n) const {
    const size_t lap = Frames();
    if (lap == 0) {
        std::fill(out, out + n, int16_t(0));
        return 0;
    }
    pos %= lap;
    static const Half_band band;
    for (size_t k = 0; k < n; ++k) {
        float x = !half_ ? s_[pos] : pos % 2 == 0 ? s_[pos / 2] : band.Odd(s_, true, pos / 2);
        out[k] = Pcm(x, scale_);
        if (++pos == lap) pos = 0;
    }
    return pos;
}

bool Is_music(std::string_view name) { return name.starts_with("music_"); }

std::vector<int16_t> Render(std::string_view name, int rate) {
    if (rate < 8000) return {};
    if (Is_music(name)) {
        std::unique_ptr<Music> m = Music::Make(name, rate);
        if (!m) return {};
        std::vector<int16_t> out(m->Frames());
        m->Read(0, out.data(), out.size());
        return out;
    }
    for (const Recipe& r : Recipes())
        if (name == r.name) return r.make(rate);
    return {};
}

std::string Wav_bytes(const std::vector<int16_t>& mono, int rate) {
    const uint32_t data = uint32_t(mono.size() * 2);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    Put_le(out, 36 + data, 4);
    out += "WAVEfmt ";
    Put_le(out, 16, 4);
    Put_le(out, 1, 2);   // PCM
    Put_le(out, 1, 2);   // mono
    Put_le(out, uint32_t(rate), 4);
    Put_le(out, uint32_t(rate) * 2, 4);
    Put_le(out, 2, 2);
    Put_le(out, 16, 2);
    out += "data";
    Put_le(out, data, 4);
    for (int16_t s : mono) Put_le(out, uint16_t(s), 2);
    return out;
}

}  // namespace platform::synth
