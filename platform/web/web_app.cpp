#include "platform/web/web_app.h"

#include <emscripten.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/back_key.h"
#include "platform/sdl/deferred_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/start_trace.h"
#include "platform/sqlite_backups.h"
#include "platform/sqlite_prefs.h"
#include "platform/web/web_services.h"

namespace platform {

namespace {

constexpr const char* data_folder = "/data";   // mounted on IndexedDB by pre.js
constexpr const char* assets_folder = "/assets";   // the preloaded art

// What a second tab is told: the store is one game's, as a data folder is
// one program's on a desktop.
constexpr const char* refused_message =
    "Chainhold is already open in another tab or window of this browser. Close this one and play there.";

// clang-format off
EM_JS(void, Js_first_frame, (), {
  if (window.chainhold && window.chainhold.firstFrame) window.chainhold.firstFrame(performance.now());
});
EM_JS(void, Js_fatal, (const char* message), {
  var m = UTF8ToString(message);
  if (window.chainhold && window.chainhold.fatal) window.chainhold.fatal(m);
});
// The canvas in device pixels: its box as the page lays it out (the safe
// area of the viewport) times the pixel ratio. The box's own fractional size,
// not clientWidth's whole CSS pixels: a 1080-pixel screen at a ratio of 2.75
// is 392.7 CSS pixels wide, and 393 of them would be a 1081-pixel canvas
// squeezed into 1080 (every pixel resampled, and the pictures shipped for
// 1080 x 2400 not taken).
EM_JS(void, Js_canvas_px, (int* w, int* h), {
  var box = Module['canvas'].getBoundingClientRect(), r = window.devicePixelRatio || 1;
  HEAP32[w >> 2] = Math.max(1, Math.round(box.width * r));
  HEAP32[h >> 2] = Math.max(1, Math.round(box.height * r));
});
// The page's answer to its ask for the store's lock (page.js).
EM_JS(int, Js_refused, (), {
  return Module['chainholdRefused'] ? 1 : 0;
});
EM_JS(int, Js_data_read_in, (), {
  return Module['chainholdDataReadIn'] ? 1 : 0;
});
// The late faces (page.js reads them in after the first frame): asked for
// at once when a text wants their letters, and whether this visit drew any
// (the next then reads them in before it starts).
EM_JS(void, Js_want_fonts, (), {
  if (window.chainhold && window.chainhold.wantFonts) window.chainhold.wantFonts();
});
EM_JS(void, Js_fonts_used, (int late), {
  if (window.chainhold && window.chainhold.fontsUsed) window.chainhold.fontsUsed(late);
});
// clang-format on

// Everything the running game needs lives here, on the heap: main returns
// and the browser calls the loop from then on.
struct Web_app {
    std::unique_ptr<Sdl_window> window;
    System_clock clock;
    std::optional<Random> random;
    Web_os os{data_folder, assets_folder};
    Deferred_audio audio;
    Sqlite_prefs::Opened store;
    std::optional<Synced_prefs> prefs;
    std::optional<Sqlite_backups> backups;
    std::optional<Synced_backups> synced_backups;
    Web_clipboard clipboard;
    engine::Services sv;
    std::optional<engine::Engine> engine;
    Run_options opt;
    Sdl_window::Loop loop;
    Web_hooks hooks;
    bool paused = false, sounding = false, ended = false, presented = false, store_made = false;
    bool fonts_wanted = false;
    int late_told = -1;   // what the page was last told of the late faces' use
};

Web_app* app = nullptr;

uint64_t Time_seed() {
    return uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
           uint64_t(emscripten_random() * 4294967296.0) << 32;
}

int Fail(const Web_hooks& hooks, const std::string& message) {
    std::fprintf(stderr, "chainhold: %s\n", message.c_str());
    if (hooks.fatal) hooks.fatal(message);
    Js_fatal(message.c_str());
    return 2;
}

// A first visit's store file is made, and the records its start stored
// landed in it, once the first frame is on screen: at the browser's next
// frame, or at a pause before it. The records stay held until they land; a
// failure is told, and the next commit tries again and reports it.
// A later visit's store, read and checked before the first frame, has its
// write check then (a store refusing writes goes on from a copy of itself,
// told as at the open) and the statements its commits run made.
void Make_store(Web_app& a) {
    if (a.store_made) return;
    a.store_made = true;
    if (a.store.prefs->Made()) {
        engine::Store_recovery recovery;
        std::string notice;
        if (!a.store.prefs->Check_writes(recovery, notice)) {
            std::fprintf(stderr, "chainhold: %s\n", a.store.prefs->Last_error().c_str());
        } else if (recovery.kind != engine::Store_recovery::Kind::none) {
            if (a.hooks.store_notice) a.hooks.store_notice(recovery);
            else std::fprintf(stderr, "chainhold: %s\n", notice.c_str());
            engine::Mark_dirty();   // a frame, after which the notice shows
        }
        Sync_data_folder();   // the check was a commit
        return;
    }
    if (!a.store.prefs->Make_file())
        std::fprintf(stderr, "chainhold: %s\n", a.store.prefs->Last_error().c_str());
    if (!a.prefs->Release()) std::fprintf(stderr, "chainhold: %s\n", a.prefs->Last_error().c_str());
    Sync_data_folder();
}

void Tell_fonts(Web_app& a);

void Pass(void*) {
    Web_app& a = *app;
    if (a.ended) return;
    if (a.presented) Make_store(a);
    // Resizes and rotations: the window follows the canvas's box.
    int w = 0, h = 0;
    Js_canvas_px(&w, &h);
    a.window->Set_size(w, h);
    if (!a.window->Loop_pass(*a.engine, a.opt, a.loop, false)) {
        a.ended = true;
        a.window->End_loop(*a.engine, a.loop);
        emscripten_cancel_main_loop();
        return;
    }
    Tell_fonts(a);
}

void Tell_fonts(Web_app& a) {
    const Font_chain* f = a.window->Fonts();
    if (!f) return;
    if (f->Waiting() && !a.fonts_wanted) {
        a.fonts_wanted = true;
        Js_want_fonts();
    }
    if (a.presented && a.late_told != int(f->Used_late())) {
        a.late_told = int(f->Used_late());
        Js_fonts_used(a.late_told);
    }
}

}  // namespace

std::optional<int> Parse_web_args(int argc, char** argv, Web_args& out) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--refused") {
            out.refused = true;
        } else if (a == "--keep-texts") {
            out.keep_texts = true;
        } else if (a == "--seed" && i + 1 < argc) {
            std::string seed = argv[++i];
            uint64_t v = 0;
            const char* end = seed.data() + seed.size();
            auto r = std::from_chars(seed.data(), end, v);
            if (seed.empty() || seed[0] < '0' || seed[0] > '9' || r.ec != std::errc() || r.ptr != end) {
                std::fprintf(stderr, "chainhold: seed: a whole number from 0 to 18446744073709551615, not \"%s\"\n",
                             seed.c_str());
                return 2;
            }
            out.seed = v;
        } else {
            std::fprintf(stderr, "chainhold: unknown argument \"%s\"\n", a.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

int Start_web_app(const Web_args& args, const Web_hooks& hooks) {
    Trace_start("main");
    if (args.refused || Js_refused()) return Fail(hooks, refused_message);
    if (!Js_data_read_in()) return Fail(hooks, "the saved game could not be read from this browser's storage");
    app = new Web_app;
    Web_app& a = *app;
    a.hooks = hooks;
    Window_config cfg;
    cfg.assets_dir = assets_folder;
    cfg.title = hooks.title;
    Js_canvas_px(&cfg.width, &cfg.height);
    // No picture cache on disk: IndexedDB would copy every picture at each
    // sync, and the browser keeps the page's files anyway. Making the texts
    // the page ships, a cache outside the synced folder.
    if (args.keep_texts) {
        cfg.cache_dir = "/made/cache";
        cfg.texts_anew = true;
    }
    a.window = Sdl_window::Create(cfg);
    Trace_start("window made");
    a.random.emplace(args.seed ? *args.seed : Time_seed());
    a.store = Sqlite_prefs::Open(data_folder, /*make_later=*/true, /*checks_later=*/true);
    if (!a.store.prefs) return Fail(hooks, a.store.error);
    Trace_start("store");
    // What the open did (a damaged store moved aside and a fresh one made)
    // is written to IndexedDB once the first frame is on screen: a page
    // closed before then finds the store as it left it and opens it the same
    // way again.
    a.prefs.emplace(*a.store.prefs);
    if (!a.store.prefs->Made()) a.prefs->Hold();
    a.backups.emplace(*a.store.prefs, data_folder);
    a.synced_backups.emplace(*a.backups);
    engine::Services& sv = a.sv;
    sv.prefs = &*a.prefs;
    sv.backups = &*a.synced_backups;
    sv.clock = &a.clock;
    sv.random = &*a.random;
    sv.audio = &a.audio;
    sv.os = &a.os;
    sv.ads = hooks.ads;
    sv.screen = a.window.get();
    sv.clipboard = &a.clipboard;
    sv.text_metrics = &a.window->Metrics();
    engine::Engine& e = a.engine.emplace(sv);
    if (hooks.register_scenes) hooks.register_scenes(e);
    if (!e.Has_scene(hooks.first_scene)) return Fail(hooks, "there is no scene \"" + hooks.first_scene + "\"");
    if (!a.store.notice.empty()) {
        if (hooks.store_notice) hooks.store_notice(a.store.recovery);
        else std::fprintf(stderr, "chainhold: %s\n", a.store.notice.c_str());
    }
    Trace_start("engine");
    e.Load_scene(hooks.first_scene);
    e.Apply_pending_load();
    e.Frame(0);
    Trace_start("scene");
    std::string error;
    int code = 0;
    if (!a.window->Open(error, code)) return Fail(hooks, error);
    if (hooks.after_frame) a.opt.after_frame = [&a] { a.hooks.after_frame(*a.engine); };
    if (hooks.on_resize) a.opt.on_resize = [&a] { a.hooks.on_resize(*a.engine); };
    a.opt.after_present = [&a] {
        Js_first_frame();
        Sync_data_folder();
        a.presented = true;
    };
    if (hooks.started) hooks.started(e);
    a.loop = a.window->Begin_loop(e);
    // The browser's own frame rate (requestAnimationFrame); a pass with
    // nothing to do returns at once.
    emscripten_set_main_loop_arg(Pass, nullptr, 0, false);
    // The first frame now, as any program draws its first before it waits,
    // not at the browser's next frame.
    Pass(nullptr);
    Trace_start("main done");
    return 0;
}

void Web_pause(bool hidden) {
    if (!app || !app->engine || app->paused == hidden) return;
    app->paused = hidden;
    if (hidden) Make_store(*app);
    // The pause stores the records (a commit, which syncs); the sync after it
    // catches anything written outside the store too.
    app->engine->Pause(hidden);
    if (hidden) Sync_data_folder();
}

bool Web_back() {
    if (!app || !app->engine || !app->engine->Root()) return false;
    bool closed = engine::Press_back(*app->engine->Root());
    engine::Mark_dirty();
    return closed;
}

void Web_sound() {
    if (!app || app->sounding) return;
    app->sounding = true;
    if (std::unique_ptr<engine::Audio> device = Sdl_audio::Open()) app->audio.Attach(std::move(device));
}

void Web_chosen(std::string bytes) {
    if (app) app->os.Chosen(std::move(bytes));
}

void Web_fonts_in(bool arrived) {
    if (!app || !app->window) return;
    app->window->Faces_arrived(arrived);
    app->fonts_wanted = false;
}

}  // namespace platform

// The page's entry points (page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void chainhold_pause(int hidden) { platform::Web_pause(hidden != 0); }
EMSCRIPTEN_KEEPALIVE int chainhold_back() { return platform::Web_back() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void chainhold_sound() { platform::Web_sound(); }
EMSCRIPTEN_KEEPALIVE void chainhold_fonts_in(int arrived) { platform::Web_fonts_in(arrived != 0); }
EMSCRIPTEN_KEEPALIVE void chainhold_chosen(const char* bytes, int size) {
    platform::Web_chosen(std::string(bytes, size_t(size)));
}
}
