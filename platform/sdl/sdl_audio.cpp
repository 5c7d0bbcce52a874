#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/synth.h"
#include "platform/system_services.h"
#include "platform/sdl/workers.h"

namespace platform {

namespace {

// ALSA prints its own complaints on stderr when a machine has no sound card,
// though a game without sound is no error here. Its handler is swapped for a
// quiet one while the device is probed. SDL loads ALSA itself, so it is only
// looked up, never linked.
class Quiet_alsa {
public:
    Quiet_alsa() {
#if defined(__linux__)
        lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib_) lib_ = dlopen("libasound.so.2", RTLD_LAZY);
        if (lib_) set_ = reinterpret_cast<Set_handler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&Ignore);
#endif
    }
    ~Quiet_alsa() {
#if defined(__linux__)
        if (set_) set_(nullptr);
        if (lib_) dlclose(lib_);
#endif
    }
    Quiet_alsa(const Quiet_alsa&) = delete;
    Quiet_alsa& operator=(const Quiet_alsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using Set_handler = int (*)(Handler);
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}
#if defined(__linux__)
    void* lib_ = nullptr;
    Set_handler set_ = nullptr;
#endif
};

enum Channel { music_channel = 0, sound_channel = 1 };

}  // namespace

// Volumes as whole multipliers of 1/gain_unit, so the mix stays in integers.
constexpr int gain_unit = 1024;

constexpr int Gain(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(gain_unit) + 0.5f); }

// Everything here is guarded by `m`; the device thread reads it in Mix.
struct Sdl_audio::Shared {
    int rate = 44100, channels = 2;
    std::mutex m;
    std::condition_variable sounds_made;
    bool sounds_ready = false;
    std::map<std::string, std::vector<int16_t>> sounds;   // mono

    const std::vector<int16_t>* sound = nullptr;   // on the sound channel; null: silent
    size_t sound_pos = 0;
    bool sound_loop = false;

    std::string music_wanted;     // the clip the music source asks for
    bool music_loop = true;
    bool music_started = false;   // false while its track is still being made
    bool music_playing = false;   // started and not run out
    std::string music_name;       // of `music`; only the track in use is kept
    std::shared_ptr<const synth::Music> music;
    size_t music_pos = 0;
    std::set<std::string> making;

    int owner[2] = {0, 0};   // which source a channel plays for
    int next_id = 1;
    bool music_on = true, sound_on = true;
    int music_gain = gain_unit, sound_gain = gain_unit;   // in 1/gain_unit steps
    std::vector<int16_t> block;   // the device thread's

    void Mix(int16_t* out, size_t frames);
    // The first sound waits for the worker, once.
    const std::vector<int16_t>* Sound(std::unique_lock<std::mutex>& lock, const std::string& name) {
        sounds_made.wait(lock, [&] { return sounds_ready; });
        auto it = sounds.find(name);
        return it == sounds.end() || it->second.empty() ? nullptr : &it->second;
    }
};

void Sdl_audio::Shared::Mix(int16_t* out, size_t frames) {
    if (block.size() < frames) block.resize(frames);
    std::fill(block.begin(), block.begin() + long(frames), int16_t(0));
    if (music_playing && music_on && music) {
        size_t n = frames;
        if (!music_loop) n = std::min(n, music->Frames() - music_pos);
        music_pos = music->Read(music_pos, block.data(), n);
        if (!music_loop && music_pos == 0) music_playing = false;   // ran out
    }
    for (size_t i = 0; i < frames; ++i) {
        int v = block[i] * music_gain / gain_unit;
        if (sound) {
            v += (*sound)[sound_pos] * sound_gain / gain_unit;
            if (++sound_pos == sound->size()) {
                sound_pos = 0;
                if (!sound_loop) sound = nullptr;
            }
        }
        const auto x = int16_t(std::clamp(v, -32768, 32767));
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = x;
    }
}

std::unique_ptr<engine::Audio> Sdl_audio::Open() {
    Quiet_alsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<Silent_audio>();
    auto sh = std::make_shared<Shared>();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 2048 frames wake the device thread about 22 times a second and keep a
    // tap's click within 50 ms of the tap.
    want.samples = 2048;
    want.userdata = sh.get();
    want.callback = [](void* user, Uint8* stream, int len) {
        auto* s = static_cast<Shared*>(user);
        std::lock_guard lock(s->m);
        s->Mix(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t) / size_t(s->channels));
    };
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<Silent_audio>();
    }
    if (have.format != AUDIO_S16SYS || have.channels < 1 || have.freq < 8000) {
        SDL_CloseAudioDevice(dev);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<Silent_audio>();
    }
    sh->rate = have.freq;
    sh->channels = have.channels;
    sh->block.resize(have.samples);
    std::unique_ptr<Sdl_audio> a(new Sdl_audio(dev, sh));
    SDL_PauseAudioDevice(dev, 0);
    return a;
}

Sdl_audio::Sdl_audio(SDL_AudioDeviceID dev, std::shared_ptr<Shared> sh) : dev_(dev), sh_(std::move(sh)) {
    // The interface sounds take a few milliseconds; made beside the window's
    // start-up they are ready long before the first tap. The workers own
    // what they write to, so nobody waits for them at exit.
    Detach([sh = sh_] {
        std::map<std::string, std::vector<int16_t>> out;
        for (const std::string& name : synth::Sound_names()) out[name] = synth::Render(name, sh->rate);
        std::lock_guard lock(sh->m);
        sh->sounds = std::move(out);
        sh->sounds_ready = true;
        sh->sounds_made.notify_all();
    });
}

// Reachable for the whole process (a leak checker sees it held), and never
// destroyed, so no exit-time destructor races the device thread.
std::shared_ptr<Sdl_audio::Shared>* audio_kept_for_exit = nullptr;

Sdl_audio::~Sdl_audio() {
    if (left_open_) {
        // The device thread keeps reading the shared state until the process
        // ends; it stays reachable from here, never freed.
        audio_kept_for_exit = new std::shared_ptr<Shared>(std::move(sh_));
        return;
    }
    SDL_CloseAudioDevice(dev_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sdl_audio::Stop_for_exit() {
    if (left_open_) return;
    SDL_PauseAudioDevice(dev_, 1);
    left_open_ = true;
}

int Sdl_audio::Rate() const { return sh_->rate; }
int Sdl_audio::Channels() const { return sh_->channels; }

bool Sdl_audio::Music_started() const {
    std::lock_guard lock(sh_->m);
    return sh_->music_playing;
}

bool Sdl_audio::Music_paused() const {
    std::lock_guard lock(sh_->m);
    return sh_->music_playing && !sh_->music_on;
}

void Sdl_audio::Start_music() {
    Shared& s = *sh_;
    if (s.music_wanted.empty()) return;
    if (s.music && s.music_name == s.music_wanted) {
        s.music_pos = 0;
        s.music_started = s.music_playing = true;
        return;
    }
    s.music.reset();
    s.music_name.clear();
    if (s.making.count(s.music_wanted)) return;
    // A track takes tens of milliseconds to make: made on a worker, it
    // starts when ready instead of holding up the first frame.
    s.making.insert(s.music_wanted);
    Detach([sh = sh_, name = s.music_wanted] {
        std::shared_ptr<const synth::Music> m = synth::Music::Make(name, sh->rate);
        std::lock_guard lock(sh->m);
        sh->making.erase(name);
        if (!m || sh->music_wanted != name || sh->music_started) return;
        sh->music = std::move(m);
        sh->music_name = name;
        sh->music_pos = 0;
        sh->music_started = sh->music_playing = true;
    });
}

void Sdl_audio::Play(engine::Sound_source& source) {
    std::unique_lock lock(sh_->m);
    Shared& s = *sh_;
    if (source.id == 0) source.id = s.next_id++;
    if (source.music) {
        s.owner[music_channel] = source.id;
        s.music_wanted = source.clip;
        s.music_loop = source.loop;
        s.music_started = s.music_playing = false;
        Start_music();
        return;
    }
    if (!s.sound_on) return;
    const std::vector<int16_t>* clip = s.Sound(lock, source.clip);
    if (!clip) return;
    s.owner[sound_channel] = source.id;
    s.sound = clip;
    s.sound_pos = 0;
    s.sound_loop = source.loop;
}

void Sdl_audio::Stop(engine::Sound_source& source) {
    std::lock_guard lock(sh_->m);
    Shared& s = *sh_;
    if (source.id == 0) return;
    if (s.owner[sound_channel] == source.id) {
        s.sound = nullptr;
        s.owner[sound_channel] = 0;
    }
    if (s.owner[music_channel] == source.id) {
        s.owner[music_channel] = 0;
        s.music_wanted.clear();
        s.music_started = s.music_playing = false;
    }
}

bool Sdl_audio::Is_playing(const engine::Sound_source& source) const {
    std::lock_guard lock(sh_->m);
    const Shared& s = *sh_;
    if (source.id == 0) return false;
    if (source.music) {
        if (s.owner[music_channel] != source.id) return false;
        // Music counts as playing while switched off or still being made.
        return !s.music_wanted.empty() && (s.music_loop || s.music_playing || !s.music_started);
    }
    return s.owner[sound_channel] == source.id && s.sound != nullptr;
}

void Sdl_audio::Set_music_on(bool on) {
    std::lock_guard lock(sh_->m);
    sh_->music_on = on;
}

void Sdl_audio::Set_music_volume(float v) {
    std::lock_guard lock(sh_->m);
    sh_->music_gain = Gain(v);
}

void Sdl_audio::Set_sound_volume(float v) {
    std::lock_guard lock(sh_->m);
    sh_->sound_gain = Gain(v);
}

void Sdl_audio::Set_sound_on(bool on) {
    std::lock_guard lock(sh_->m);
    sh_->sound_on = on;
    if (!on) sh_->sound = nullptr;
}

}  // namespace platform
