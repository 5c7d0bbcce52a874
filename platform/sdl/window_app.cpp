#include "platform/sdl/window_app.h"

#include <charconv>

#include <CLI/CLI.hpp>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <future>
#include <mutex>
#include <regex>
#include <thread>

#include "platform/sdl/deferred_audio.h"
#include "platform/sdl/font_find.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/start_trace.h"
#include "platform/folder_lock.h"
#include "platform/sqlite_backups.h"
#include "platform/sqlite_prefs.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/system_services.h"

namespace platform {

namespace {

// The desktop hands links and shared files to the user's handlers. SDL
// cannot tell whether anything opened them, only whether it could ask.
class Sdl_os : public Desktop_os {
public:
    using Desktop_os::Desktop_os;
    bool Open_link(const std::string& url) override {
        opened_links.push_back(url);
        return SDL_OpenURL(url.c_str()) == 0;
    }
    bool Share_file(const std::string& path, const std::string&, const std::string&) override {
        shared_files.push_back(path);
        return SDL_OpenURL(("file://" + path).c_str()) == 0;
    }
};

class Sdl_clipboard : public engine::Clipboard {
public:
    bool Set_text(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    std::optional<std::string> Text() const override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* t = SDL_GetClipboardText();
        if (!t) return std::nullopt;
        std::string out = t;
        SDL_free(t);
        if (out.empty()) return std::nullopt;
        return out;
    }
};

// Frames a capture runs before it reads the picture: the loader opens the
// menu in its first frame and the menu's components start in the next.
constexpr int capture_frames = 5;


// Opens the device on a worker. The window takes it at its next frame; one
// that quits first never waits for it: the worker then silences what it
// opened and leaves it to the process's exit.
class Audio_opener {
public:
    void Start() {
        std::thread([sh = sh_] {
            std::unique_ptr<engine::Audio> a = Sdl_audio::Open();
            std::lock_guard lock(sh->m);
            if (sh->abandoned) {
                if (auto* s = dynamic_cast<Sdl_audio*>(a.get())) s->Stop_for_exit();
                return;
            }
            sh->ready = std::move(a);
            // Wakes the loop, so the device is taken without waiting for input.
            SDL_Event ev{};
            ev.type = SDL_USEREVENT;
            SDL_PushEvent(&ev);
        }).detach();
    }
    std::unique_ptr<engine::Audio> Take() {
        std::lock_guard lock(sh_->m);
        return std::move(sh_->ready);
    }
    ~Audio_opener() {
        std::lock_guard lock(sh_->m);
        sh_->abandoned = true;
        if (auto* s = dynamic_cast<Sdl_audio*>(sh_->ready.get())) s->Stop_for_exit();
    }

private:
    struct Shared {
        std::mutex m;
        std::unique_ptr<engine::Audio> ready;
        bool abandoned = false;
    };
    std::shared_ptr<Shared> sh_ = std::make_shared<Shared>();
};

// CHAINHOLD_FIRST_FRAME_STAMP=FILE writes the wall-clock time (ns) at which
// the first frame was presented, so a script can time the start from outside.
void Stamp_first_frame() {
    const char* path = std::getenv("CHAINHOLD_FIRST_FRAME_STAMP");
    if (!path) return;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        std::fclose(f);
    }
}

uint64_t Time_seed() {
    auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return uint64_t(t) ^ (uint64_t(getpid()) << 32);
}

// A start that cannot go on: the message where the program shows it.
int Fail(const Window_hooks& hooks, const std::string& message) {
    if (hooks.fatal) hooks.fatal(message);
    else std::fprintf(stderr, "chainhold: %s\n", message.c_str());
    return 2;
}

// The C library's allocator, set for a start that makes a few big pictures on
// many threads: a block of 128 KiB or more always gets its own mapping, so
// freeing it gives the memory back (by default the bar rises to the largest
// block freed, and every later picture band stays in the heap for good); and
// the threads share a few heaps instead of keeping one each.
void Tune_allocator() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

std::optional<int> Parse_window_args(int argc, char** argv, Window_args& out) {
    CLI::App app{"Chainhold: an idle estate-management game in a window.", "chainhold"};
    std::string size, seed;
    app.add_option("--data-dir", out.data_dir, "Folder of the saved game (default: " + Default_data_folder() + ")");
    app.add_option("--capture", out.capture,
                   "Render, write the picture to FILE (.png or .jpg) and quit, without waiting for input");
    app.add_option("--scene", out.scene, "Scene to open first (Main, Game; default: the loader)");
    app.add_option("--size", size, "Window size in pixels, WxH (default 540x960)");
    app.add_option("--frames", out.frames, "Run N frames without waiting, then quit")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615 (default: the time), "
                                   "so two captures draw the same pictures");
    app.add_flag("--dev", out.dev,
                 "Developer shortcuts: Left Shift with R (clear the store), M (money), Y (twelve months) ...; "
                 "a player's game has none");
    app.set_version_flag("--version", std::string("chainhold ") + CHAINHOLD_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (!size.empty()) {
        std::smatch m;
        if (!std::regex_match(size, m, std::regex(R"((\d{1,5})[xX](\d{1,5}))")) || std::stoi(m[1]) < 1 ||
            std::stoi(m[2]) < 1) {
            std::fprintf(stderr, "--size: expected WxH in pixels, as 540x960, not \"%s\"\n", size.c_str());
            return 2;
        }
        out.width = std::stoi(m[1]);
        out.height = std::stoi(m[2]);
    }
    if (!seed.empty()) {
        uint64_t v = 0;
        const char* end = seed.data() + seed.size();
        auto r = std::from_chars(seed.data(), end, v);
        if (seed[0] < '0' || seed[0] > '9' || r.ec != std::errc() || r.ptr != end) {
            std::fprintf(stderr, "--seed: a whole number from 0 to 18446744073709551615, not \"%s\"\n", seed.c_str());
            return 2;
        }
        out.seed = v;
    }
    if (!out.capture.empty() && out.frames == 0) out.frames = capture_frames;
    return std::nullopt;
}

int Run_window_app(const Window_args& args, const Window_hooks& hooks) {
    Tune_allocator();
    Trace_start("main");
    std::string folder = args.data_dir.empty() ? Default_data_folder() : args.data_dir;
    // Taken before anything of the folder is read, so a second program
    // touches nothing of the first one's.
    Folder_lock lock = Folder_lock::Take(folder);
    if (lock.state() == Folder_lock::State::taken) {
        // The message box needs the video subsystem; without a display the
        // program still says why on stderr.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        Fail(hooks, lock.why());
        return Folder_lock::exit_in_use;
    }
    Window_config cfg;
    cfg.width = args.width;
    cfg.height = args.height;
    cfg.assets_dir = hooks.assets_dir;
    cfg.title = hooks.title;
    cfg.cache_dir = folder + "/cache";
    // Beside the store, not among the rasters: the picture cache holds only pictures.
    Remember_faces_in(folder + "/font-faces");
    std::unique_ptr<Sdl_window> window = Sdl_window::Create(cfg);
    System_clock clock;
    Random random(args.seed ? *args.seed : Time_seed());
    Sdl_os os(folder);
    Deferred_audio audio;
    Sqlite_prefs::Opened store;
    std::optional<Sqlite_backups> backups;   // made with the store, on the worker
    Sdl_clipboard clipboard;
    engine::Services sv;
    sv.clock = &clock;
    sv.random = &random;
    sv.audio = &audio;
    sv.os = &os;
    sv.ads = hooks.ads;
    sv.screen = window.get();
    sv.clipboard = &clipboard;
    sv.text_metrics = &window->Metrics();
    std::optional<engine::Engine> engine;
    std::string first = args.scene.empty() ? hooks.first_scene : args.scene;

    // The store, the scene and the first screen's pictures are made on a
    // worker while SDL brings its video up here and opens the window, which
    // only this thread may do. The window opens once the worker knows the
    // start can go on (the store open, the scene there), so a start that
    // fails shows no window; the worker then still builds the scene.
    std::string stage_error;
    std::promise<bool> can_go_on;
    std::thread stage([&] {
        auto fail = [&](std::string why) {
            stage_error = std::move(why);
            can_go_on.set_value(false);
        };
        store = Sqlite_prefs::Open(folder);
        if (!store.prefs) return fail(store.error);
        // A folder the store could use but the lock could not is not played
        // unguarded.
        if (lock.state() != Folder_lock::State::held) return fail(lock.why());
        Trace_start("store");
        sv.prefs = store.prefs.get();
        sv.backups = &backups.emplace(*store.prefs, folder);
        engine::Engine& e = engine.emplace(sv);
        if (hooks.register_scenes) hooks.register_scenes(e);
        if (!e.Has_scene(first)) return fail("there is no scene \"" + first + "\"");
        if (!store.notice.empty()) {
            if (hooks.store_notice) hooks.store_notice(store.recovery);
            else std::fprintf(stderr, "chainhold: %s\n", store.notice.c_str());
        }
        can_go_on.set_value(true);
        e.Load_scene(first);
        e.Apply_pending_load();
        // Components start in a frame, and a start may change what the first
        // screen shows (the game's background is picked at random then): a
        // frame of no time runs here, so the pictures made ahead are the ones
        // the first frame draws.
        e.Frame(0);
        Trace_start("scene");
        window->Prefetch(e);
        Trace_start("prefetch");
    });
    std::string error;
    int code = 0;
    const bool video = window->Start_video(error);
    const bool opened = video && can_go_on.get_future().get() && window->Open_window(error, code);
    stage.join();
    if (!stage_error.empty()) return Fail(hooks, stage_error);
    if (!opened) return Fail(hooks, error);
    window->Attach();
    engine::Engine& e = *engine;
    Trace_start("window");

    Run_options opt;
    opt.frames = args.frames;
    opt.capture = args.capture;
    Audio_opener opener;
    bool attached = false;
    opt.after_frame = [&] {
        if (!attached)
            if (std::unique_ptr<engine::Audio> a = opener.Take()) {
                audio.Attach(std::move(a));
                attached = true;
                Trace_start("audio");
            }
        if (hooks.after_frame) hooks.after_frame(e);
    };
    if (hooks.on_resize) opt.on_resize = [&] { hooks.on_resize(e); };
    opt.after_present = [&] {
        Stamp_first_frame();
        Trace_start("first frame");
        // A capture is a picture: it has no use for a sound device.
        if (args.capture.empty()) opener.Start();
    };
    code = window->Run(e, opt);
    audio.Stop_for_exit();
    return code;
}

}  // namespace platform
