#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/synth.h"
#include "platform/system_services.h"

namespace platform {

namespace {


std::vector<int16_t> Interleave(const std::vector<int16_t>& mono, int channels) {
    if (channels == 1) return mono;
    std::vector<int16_t> out(mono.size() * size_t(channels));
    for (size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = mono[i];
    return out;
}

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
    void* lib_ = nullptr;
    Set_handler set_ = nullptr;
};

}  // namespace

std::unique_ptr<engine::Audio> Sdl_audio::Open() {
    Quiet_alsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<Silent_audio>();
    // 2048 frames wake the mixer about 22 times a second and keep a tap's
    // click within 50 ms of the tap.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<Silent_audio>();
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1 || rate < 8000) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<Silent_audio>();
    }
    Mix_AllocateChannels(2);
    return std::unique_ptr<engine::Audio>(new Sdl_audio(rate, channels));
}

Sdl_audio::Sdl_audio(int rate, int channels) : rate_(rate), channels_(channels) {
    // The interface sounds take a few milliseconds; made beside the window's
    // start-up they are ready long before the first tap.
    sounds_ = std::async(std::launch::async, [rate, channels] {
        std::map<std::string, std::vector<int16_t>> out;
        for (const std::string& name : synth::Sound_names())
            out[name] = Interleave(synth::Render(name, rate), channels);
        return out;
    });
}

Sdl_audio::~Sdl_audio() {
    for (auto& [name, job] : music_jobs_)
        if (job.valid()) job.wait();
    if (sounds_.valid()) sounds_.wait();
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);   // frees the header only; the samples are ours
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sdl_audio::Add_clip(const std::string& name, std::vector<int16_t> frames) {
    Clip& clip = clips_[name];
    if (clip.chunk) return;
    clip.frames = std::move(frames);
    if (!clip.frames.empty())
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.frames.data()),
                                       Uint32(clip.frames.size() * sizeof(int16_t)));
}

Sdl_audio::Clip* Sdl_audio::Sound(const std::string& name) {
    if (sounds_.valid())   // the first sound waits for the worker, once
        for (auto& [n, frames] : sounds_.get()) Add_clip(n, std::move(frames));
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void Sdl_audio::Start_music() {
    if (music_wanted_.empty()) return;
    auto it = clips_.find(music_wanted_);
    if (it == clips_.end()) {
        // A track takes tens of milliseconds to make: made on a worker, it
        // starts when ready instead of holding up the first frame.
        if (!music_jobs_.count(music_wanted_)) {
            std::string name = music_wanted_;
            music_jobs_[name] = std::async(std::launch::async, [this, name] { Make_music(name); });
        }
        return;
    }
    if (!it->second.chunk) return;
    Mix_PlayChannel(music_channel, it->second.chunk, music_loop_ ? -1 : 0);
    if (!music_on_) Mix_Pause(music_channel);
    music_started_ = true;
}

void Sdl_audio::Make_music(const std::string& name) {
    std::vector<int16_t> frames = Interleave(synth::Render(name, rate_), channels_);
    std::lock_guard lock(mutex_);
    Add_clip(name, std::move(frames));
    if (music_wanted_ == name && !music_started_) Start_music();
}

void Sdl_audio::Play(engine::Sound_source& source) {
    std::lock_guard lock(mutex_);
    if (source.id == 0) source.id = next_id_++;
    if (source.music) {
        Mix_HaltChannel(music_channel);
        owner_[music_channel] = source.id;
        music_wanted_ = source.clip;
        music_loop_ = source.loop;
        music_started_ = false;
        Start_music();
        return;
    }
    if (!sound_on_) return;
    Clip* clip = Sound(source.clip);
    if (!clip || !clip->chunk) return;
    owner_[sound_channel] = source.id;
    Mix_PlayChannel(sound_channel, clip->chunk, source.loop ? -1 : 0);
}

void Sdl_audio::Stop(engine::Sound_source& source) {
    std::lock_guard lock(mutex_);
    if (source.id == 0) return;
    for (int ch : {music_channel, sound_channel}) {
        if (owner_[ch] != source.id) continue;
        Mix_HaltChannel(ch);
        owner_[ch] = 0;
        if (ch == music_channel) {
            music_wanted_.clear();
            music_started_ = false;
        }
    }
}

bool Sdl_audio::Is_playing(const engine::Sound_source& source) const {
    std::lock_guard lock(mutex_);
    if (source.id == 0) return false;
    const int ch = source.music ? music_channel : sound_channel;
    if (owner_[ch] != source.id) return false;
    // Music counts as playing while switched off or still being made.
    if (ch == music_channel && !music_wanted_.empty()) return music_loop_ || Mix_Playing(ch) || !music_started_;
    return Mix_Playing(ch) != 0;
}

void Sdl_audio::Set_music_on(bool on) {
    std::lock_guard lock(mutex_);
    music_on_ = on;
    if (on)
        Mix_Resume(music_channel);
    else
        Mix_Pause(music_channel);
}

void Sdl_audio::Set_sound_on(bool on) {
    std::lock_guard lock(mutex_);
    sound_on_ = on;
    if (!on) Mix_HaltChannel(sound_channel);
}

}  // namespace platform
