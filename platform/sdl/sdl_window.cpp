#include "platform/sdl/sdl_window.h"

#include <SDL_ttf.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/back_key.h"
#include "platform/sdl/canvas_frame.h"
#include "platform/sdl/image_lib.h"
#include "platform/sdl/start_trace.h"

namespace platform {

namespace {

constexpr double min_frame_seconds = 1.0 / 60;    // the fastest the loop ever runs
constexpr double max_sleep_seconds = 3600;        // a wait with no deadline wakes hourly anyway
constexpr int quiet_ms = 250;                     // a wait this long finds time to write the disk cache

// The art is found relative to the program, never at a path compiled in, so an
// installed game cannot read the source tree: next to it in the build folder
// (a link to assets/), under ../share/chainhold/ once installed.
std::string Find_assets(const std::string& configured) {
    if (!configured.empty()) return configured;
    char* base = SDL_GetBasePath();
    if (!base) return "assets";
    std::string b = base;
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(b + "assets", ec)) return b + "assets";
    return b + "../share/chainhold/assets";
}

std::string Lower_extension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Xlib's input method reads the locale's whole compose table (thousands of
// lines, a character at a time, slower still once the process has threads)
// while SDL's video starts: most of that start. The game takes no text, so
// the input method is given an empty table. Set before any thread starts and
// put back once the video is up, so a program the game opens (a browser, for
// a link) sees the environment as it was.
class Empty_compose_table {
public:
    Empty_compose_table() {
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
        setenv(name, "/dev/null", 1);
    }
    void Restore() {
        if (restored_) return;
        restored_ = true;
        if (had_) setenv(name, old_.c_str(), 1);
        else unsetenv(name);
    }

private:
    static constexpr const char* name = "XCOMPOSEFILE";
    std::string old_;
    bool had_ = false, restored_ = false;
};

#if !defined(__EMSCRIPTEN__)
// Has the pages of [p, p + n) mapped for writing, leaving what they hold
// (and nothing written: a kernel before 5.14 refuses, and nothing happens).
void Map_in(void* p, size_t n) {
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;
#endif
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = uintptr_t(p) & ~(page - 1), to = (uintptr_t(p) + n + page - 1) & ~(page - 1);
    // In two halves at once: the kernel then takes about half the time.
    const uintptr_t half = from + ((to - from) / page / 2) * page;
    Worker other([from, half] { madvise(reinterpret_cast<void*>(from), half - from, MADV_POPULATE_WRITE); });
    madvise(reinterpret_cast<void*>(half), to - half, MADV_POPULATE_WRITE);
    other.join();
#else
    (void)p;
    (void)n;
#endif
}
#endif

}  // namespace

struct Sdl_window::Env_guard : Empty_compose_table {};

Sdl_window::Sdl_window(const Window_config& cfg) : cfg_(cfg) {}

std::string Key_name(SDL_Keycode k) {
    switch (k) {
        case SDLK_LSHIFT: return "LShift";
        case SDLK_RSHIFT: return "RShift";
        case SDLK_LCTRL: return "LCtrl";
        case SDLK_RCTRL: return "RCtrl";
        case SDLK_LALT: return "LAlt";
        case SDLK_RALT: return "RAlt";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_AC_BACK: return "Escape";   // the Android back key
        default: break;
    }
    std::string n = SDL_GetKeyName(k);
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
    if (n.size() == 1) n[0] = char(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}

std::unique_ptr<Sdl_window> Sdl_window::Create(const Window_config& cfg) {
    std::unique_ptr<Sdl_window> w(new Sdl_window(cfg));
    w->env_ = std::make_unique<Env_guard>();
    // fontconfig's start and opening the faces take about as long as SDL's
    // video does, and need nothing of it.
    std::promise<Font_chain*> fonts;
    w->fonts_ready_ = fonts.get_future().share();
    w->font_thread_ = Worker([self = w.get(), fonts = std::move(fonts)]() mutable {
        if (TTF_Init() != 0) {
            self->font_error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            self->font_exit_code_ = 1;
        } else if (!(self->fonts_ = Font_chain::Open(self->font_error_))) {
            self->font_exit_code_ = 2;
        }
        fonts.set_value(self->fonts_.get());
    });
    w->painter_ = std::make_unique<Tree_painter>(Find_assets(cfg.assets_dir), cfg.cache_dir);
    if (cfg.texts_anew) w->painter_->Texts_anew();
    w->metrics_ = std::make_unique<Font_metrics>(w->fonts_ready_, *w->painter_);
#if !defined(__EMSCRIPTEN__)
    // A page has no window icon (its manifest names the icons): nothing to draw.
    w->icon_ = Async([p = w->painter_.get()] { return p->Make_picture("app_icon", 128, 128); });
#endif
    return w;
}

void Sdl_window::Prefetch(engine::Engine& e) {
    if (attached_ || !e.Root()) return;
    painter_->Prefetch(Lay_out(*e.Root(), Width_px(), Height_px()), fonts_ready_);
}

bool Sdl_window::Start_video(std::string& error) {
    if (video_) return true;
    if (!video_error_.empty()) {
        error = video_error_;
        return false;
    }
    // The software renderer on a plain window surface starts in a fraction of
    // the time of a GL context and needs no GPU memory; the frame is redrawn
    // only when it changed, so there is little for a GPU to do. A renderer
    // asked for by name (SDL_RENDER_DRIVER) is honoured, with vsync.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    software_ = !asked || std::string(asked) == "software";
    if (software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = video_error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    video_ = true;
    Trace_start("video");
    return true;
}

bool Sdl_window::Open_window(std::string& error, int& exit_code) {
    exit_code = 1;
    if (!Start_video(error)) return false;
    const bool software = software_;
    // No window for a game that cannot write a word.
    Font_chain* fonts = fonts_ready_.get();
    font_thread_.join();
    Trace_start("fonts");
    if (!fonts) {
        error = font_error_;
        exit_code = font_exit_code_;
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // A page's canvas is as big as the page's style makes it; the window is
    // its pixels, which the page sets (Set_size), not SDL's guess at them.
    const Uint32 window_flags = 0;
#else
    const Uint32 window_flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(cfg_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg_.width,
                               cfg_.height, window_flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
#if defined(__EMSCRIPTEN__)
    if (software) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (!Make_frame(w, h, error)) return false;
    } else
#endif
    {
        Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    Trace_start("renderer");
    // The software renderer draws into the window's pixels, on X11 shared
    // memory fresh from the system: the first frame's writes would stop at
    // each page (~10 ms for 1080 x 2400). A worker maps them in while the
    // scene is finished and its pictures are taken; the first draw waits.
    // (A page has no such memory, and its renderer draws into a frame of its own.)
#if !defined(__EMSCRIPTEN__)
    if (software)
        if (SDL_Surface* frame = SDL_GetWindowSurface(window_); frame && frame->pixels)
            frame_mapper_ = Worker([p = frame->pixels, n = size_t(frame->pitch) * size_t(frame->h)] { Map_in(p, n); });
#endif
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    renderer_name_ = info.name ? info.name : "?";
    // No text editing anywhere: keep the input method out of the event queue.
    SDL_StopTextInput();
    exit_code = 0;
    return true;
}

void Sdl_window::Attach() {
    if (attached_ || !renderer_) return;
    // Only now, with no other thread that reads the environment left.
    env_->Restore();
    if (icon_.valid()) {
        Raster icon = icon_.get();
        if (icon.surface) SDL_SetWindowIcon(window_, icon.surface);
        painter_->Save_later(std::move(icon));
    }
    painter_->Attach(renderer_, *fonts_, frame_);
    attached_ = true;
    // The scene was fitted to the configured size; a screen that scales
    // (high DPI) gives more pixels.
    if (Width_px() != cfg_.width || Height_px() != cfg_.height) resized_ = true;
}

bool Sdl_window::Open(std::string& error, int& exit_code) {
    if (!Open_window(error, exit_code)) return false;
    Attach();
    return true;
}

bool Sdl_window::Make_frame(int w, int h, std::string& error) {
#if defined(__EMSCRIPTEN__)
    SDL_Surface* frame = Make_canvas_frame(w, h);
    SDL_Renderer* r = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!r) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Free_canvas_frame(frame);
        return false;
    }
    // The textures go with the old renderer; the painter makes them again.
    if (renderer_) {
        painter_->Detach();
        SDL_DestroyRenderer(renderer_);
    }
    Free_canvas_frame(frame_);
    frame_ = frame;
    renderer_ = r;
    return true;
#else
    (void)w, (void)h;
    error = "no frame of its own outside a page";
    return false;
#endif
}

std::unique_ptr<Sdl_window> Sdl_window::Open(const Window_config& cfg, std::string& error, int& exit_code) {
    std::unique_ptr<Sdl_window> w = Create(cfg);
    if (!w->Open(error, exit_code)) return nullptr;
    return w;
}

Sdl_window::~Sdl_window() {
    if (env_) env_->Restore();
    if (font_thread_.joinable()) font_thread_.join();
    frame_mapper_.join();
    if (icon_.valid()) SDL_FreeSurface(icon_.get().surface);
    painter_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
#if defined(__EMSCRIPTEN__)
    Free_canvas_frame(frame_);
#endif
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Sdl_window::Set_size(int w, int h) {
    if (!window_ || w < 1 || h < 1) return;
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    if (now_w != w || now_h != h) SDL_SetWindowSize(window_, w, h);
#if defined(__EMSCRIPTEN__)
    // The frame is the canvas's size. Should a new one fail, the old stays
    // (the canvas shows what fits of it) and the next pass tries again.
    if (!frame_ || (frame_->w == w && frame_->h == h)) return;
    std::string error;
    if (!Make_frame(w, h, error)) {
        std::fprintf(stderr, "chainhold: %s\n", error.c_str());
        return;
    }
    if (attached_) painter_->Attach(renderer_, *fonts_, frame_);
    resized_ = need_draw_ = true;
#endif
}

int Sdl_window::Width_px() const {
    if (!attached_) return cfg_.width;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Sdl_window::Height_px() const {
    if (!attached_) return cfg_.height;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::vector<Placed> Sdl_window::Layout(engine::Engine& e) {
    if (!e.Root()) return {};
    return Lay_out(*e.Root(), Width_px(), Height_px());
}

bool Sdl_window::Redraw(engine::Engine& e, bool present) {
    std::vector<Placed> items = Layout(e);
    if (!traced_) Trace_start("layout");
    if (frame_mapper_.joinable()) {
        painter_->Take_made();
        frame_mapper_.join();
        Trace_start("frame mapped");
    }
    painter_->Draw(items);
    // A text asked for letters of a face still to come: the screen keeps
    // what it shows until the face is in (Faces_arrived), rather than show
    // boxes in their place.
    if (present && fonts_ && fonts_->Waiting()) return false;
#if defined(__EMSCRIPTEN__)
    if (present && frame_) {
        SDL_RenderFlush(renderer_);
        Put_on_canvas(frame_);
    } else
#endif
    if (present) SDL_RenderPresent(renderer_);
    if (!traced_ && present) Trace_start("presented");
    traced_ = true;
    return present;
}

void Sdl_window::Faces_arrived(bool arrived) {
    if (!fonts_) return;
    fonts_->Faces_arrived(arrived);
    need_draw_ = true;
}

bool Sdl_window::Capture(const std::string& path) {
    std::string ext = Lower_extension(path);
    bool jpeg = ext == "jpg" || ext == "jpeg";
    if (!jpeg && ext != "png") {
        std::fprintf(stderr, "chainhold: a capture is written as .png or .jpg, not \"%s\"\n", path.c_str());
        return false;
    }
    if (!renderer_) return false;
    // Read back before the frame is presented: afterwards the back buffer is undefined.
    if (engine_) Redraw(*engine_, false);
    int w = Width_px(), h = Height_px();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    const Image_lib* img = ok ? Image_library() : nullptr;
    ok = img && (jpeg ? img->save_jpg(s, path.c_str(), 92) : img->save_png(s, path.c_str())) == 0;
    if (!ok) std::fprintf(stderr, "chainhold: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    need_draw_ = true;   // the frame read back is presented by the loop
    return ok;
}

void Sdl_window::Pointer_xy(int wx, int wy, float& x, float& y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    x = float(wx) * float(Width_px()) / float(std::max(ww, 1));
    y = float(wy) * float(Height_px()) / float(std::max(wh, 1));
}

void Sdl_window::Handle(engine::Engine& e, const SDL_Event& ev, bool& quit) {
    float x = 0, y = 0;
    switch (ev.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) e.Pause(paused_ = true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) e.Pause(paused_ = false);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    if (!paused_) e.Pause(paused_ = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) {
                        minimised_ = false;
                        if (paused_) e.Pause(paused_ = false);
                    }
                    need_draw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: e.Focus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: e.Focus(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = need_draw_ = true; break;
                case SDL_WINDOWEVENT_EXPOSED: need_draw_ = true; break;
                case SDL_WINDOWEVENT_LEAVE: pointer_.Leave(Layout(e)); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            Pointer_xy(ev.button.x, ev.button.y, x, y);
            pointer_.Down(Layout(e), x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            Pointer_xy(ev.button.x, ev.button.y, x, y);
            pointer_.Up(Layout(e), x, y);
            break;
        case SDL_MOUSEMOTION:
            Pointer_xy(ev.motion.x, ev.motion.y, x, y);
            pointer_.Move(Layout(e), x, y);
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Pointer_xy(mx, my, x, y);
            float lines = ev.wheel.preciseY;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            pointer_.Wheel(Layout(e), x, y, lines);
            break;
        }
        case SDL_KEYDOWN: {
            if (ev.key.repeat) break;
            std::string name = Key_name(ev.key.keysym.sym);
            e.keyboard.Press(name);
            if (name == "Escape" && e.Root()) engine::Press_back(*e.Root());
            break;
        }
        case SDL_KEYUP: e.keyboard.Release(Key_name(ev.key.keysym.sym)); break;
        default: break;
    }
}

int Sdl_window::Run(engine::Engine& e, const Run_options& opt) {
    Loop loop = Begin_loop(e);
    while (Loop_pass(e, opt, loop, true)) {
    }
    return End_loop(e, loop);
}

Sdl_window::Loop Sdl_window::Begin_loop(engine::Engine& e) {
    engine_ = &e;
    Loop loop;
    loop.last = SDL_GetPerformanceCounter();
    return loop;
}

int Sdl_window::End_loop(engine::Engine& e, Loop& loop) {
    e.Quit();
    engine_ = nullptr;
    return loop.code;
}

bool Sdl_window::Loop_pass(engine::Engine& e, const Run_options& opt, Loop& loop, bool may_wait) {
    if (!loop.started) {
        loop.started = true;
        loop.frames_left = opt.frames;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto since_last = [&] { return double(SDL_GetPerformanceCounter() - loop.last) / double(freq); };
    bool quit = false;
    SDL_Event ev;
    if (loop.frames_left > 0 || !may_wait) {
        while (SDL_PollEvent(&ev)) Handle(e, ev, quit);
        // Without a wait (a browser calls each pass at its own frame rate),
        // a pass with no input, nothing to draw and no routine due does nothing.
        if (!may_wait && loop.frames_left == 0 && !quit && !need_draw_ && !resized_) {
            std::optional<double> d = e.Next_deadline();
            double due = d ? std::max(*d, min_frame_seconds) : max_sleep_seconds;
            if (since_last() < due && !engine::Is_dirty()) return true;
        }
    } else {
        // Sleep until input or the next routine deadline; a routine that
        // waits for the next frame or a condition gets at most 60 frames a second.
        std::optional<double> d = e.Next_deadline();
        int timeout = -1;
        if (need_draw_) timeout = 0;
        else if (d) {
            double wait = std::max(*d, min_frame_seconds - since_last());
            timeout = int(std::ceil(std::clamp(wait, 0.0, max_sleep_seconds) * 1000));
        }
        if (timeout < 0 || timeout > quiet_ms) painter_->Save_rasters();
        bool got = timeout < 0 ? SDL_WaitEvent(&ev) != 0 : SDL_WaitEventTimeout(&ev, timeout) != 0;
        if (got) {
            Handle(e, ev, quit);
            while (SDL_PollEvent(&ev)) Handle(e, ev, quit);
        }
    }
    if (quit) return false;
    if (resized_) {
        resized_ = false;
        if (opt.on_resize) opt.on_resize();
    }
    Uint64 now = SDL_GetPerformanceCounter();
    e.Frame(double(now - loop.last) / double(freq));
    loop.last = now;
    if (opt.after_frame) opt.after_frame();
    bool dirty = engine::Take_dirty();
    if ((dirty || need_draw_) && !minimised_) {
        need_draw_ = false;
        if (Redraw(e, true)) {
            if (!loop.presented) {
                if (opt.after_present) opt.after_present();
                painter_->Save_rasters();   // while the player looks at the first frame
            }
            loop.presented = true;
        }
    }
    if (loop.frames_left > 0 && --loop.frames_left == 0) {
        if (!opt.capture.empty() && !Capture(opt.capture)) loop.code = 1;
        return false;
    }
    return true;
}

}  // namespace platform
