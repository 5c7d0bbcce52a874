#pragma once
// The game window: an SDL2 window and renderer that draw the engine's tree,
// turn mouse, touch and keys into taps and key states, and sleep until there
// is input or a routine is due. It is also the screen service.

#include <SDL.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/pointer.h"
#include "platform/sdl/tree_painter.h"
#include "platform/sdl/workers.h"

namespace platform {

struct Window_config {
    int width = 540, height = 960;   // window size (screen coordinates)
    std::string title = "Chainhold";
    std::string assets_dir;          // empty: found next to the program or in ../share/chainhold
    std::string cache_dir;           // rasterised pictures kept between runs; empty: none
    bool texts_anew = false;         // the first screen's texts measured, none read from the shipped rasters
};

struct Run_options {
    int frames = 0;                  // > 0: run this many frames without waiting, then stop
    std::string capture;             // with frames: the picture written after the last one
    std::function<void()> after_frame;   // runs after every engine frame
    std::function<void()> on_resize;     // the drawable size changed
    std::function<void()> after_present; // once, after the first frame is on screen
};

// A start in steps, so that the slow parts overlap: Create starts loading
// the fonts on a worker thread; Prefetch has the first screen's pictures and
// texts made on workers; Start_video and Open_window bring up SDL's video,
// the window and the renderer meanwhile, which only the main thread may do;
// Attach hands the renderer to the painter once the scene is built.
class Sdl_window : public engine::Screen {
public:
    // Nothing is shown yet; until Open the screen's size is the configured one.
    static std::unique_ptr<Sdl_window> Create(const Window_config& cfg);
    // Lays out the engine's tree at the size the window will have and starts
    // making what it draws; a guess that turns out wrong only costs time.
    void Prefetch(engine::Engine& e);
    // Starts SDL's video (no joystick or game controller: with them open the
    // event wait turns into polling). Main thread; may run while another
    // thread builds the scene and calls Prefetch. False, with the message, on failure.
    bool Start_video(std::string& error);
    // Starts the video if it is not yet, waits for the fonts, opens the window
    // and the renderer. The screen keeps the configured size until Attach, so
    // another thread may still build the scene and call Prefetch meanwhile.
    // On failure: false, with the message and the exit code.
    bool Open_window(std::string& error, int& exit_code);
    // After Open_window, once no other thread builds the scene: the painter
    // takes the renderer, the screen its size, the window its icon.
    void Attach();
    // Open_window, then Attach.
    bool Open(std::string& error, int& exit_code);
    // Create and Open in one; empty on failure.
    static std::unique_ptr<Sdl_window> Open(const Window_config& cfg, std::string& error, int& exit_code);
    ~Sdl_window() override;
    Sdl_window(const Sdl_window&) = delete;
    Sdl_window& operator=(const Sdl_window&) = delete;

    // Screen service: the drawable size in pixels; Capture writes what the
    // window shows now as PNG or JPEG (by the file's extension).
    // The window's size in screen coordinates, for a window whose size the
    // program sets itself (a page's canvas, in device pixels); the loop sees
    // the change as a resize.
    void Set_size(int w, int h);
    int Width_px() const override;
    int Height_px() const override;
    bool Capture(const std::string& path) override;
    // The text metrics service, measuring with the fonts the window draws with.
    engine::Text_metrics& Metrics() { return *metrics_; }

    // The loop: until the window closes (or the frames run out). Returns 0,
    // or 1 when the asked capture could not be written.
    int Run(engine::Engine& e, const Run_options& opt);
    // The same loop a pass at a time, for a caller that must return between
    // passes (a web page yields to the browser): Begin_loop, then Loop_pass
    // until it gives false, then End_loop for Run's result. A pass that may
    // not wait returns at once when there is nothing to do.
    struct Loop {
        bool started = false, presented = false;
        int frames_left = 0, code = 0;
        Uint64 last = 0;
    };
    Loop Begin_loop(engine::Engine& e);
    bool Loop_pass(engine::Engine& e, const Run_options& opt, Loop& loop, bool may_wait);
    int End_loop(engine::Engine& e, Loop& loop);

    const char* Renderer_name() const { return renderer_name_.c_str(); }

    // The fonts, once Open_window has them (null before, or without any).
    Font_chain* Fonts() const { return fonts_.get(); }
    // A page's late faces are in their files, or will not come: the frame a
    // text held back (its letters were not there) is drawn and shown.
    void Faces_arrived(bool arrived);

private:
    explicit Sdl_window(const Window_config& cfg);
    void Handle(engine::Engine& e, const SDL_Event& ev, bool& quit);
    // False when the frame was not shown (asked not to, or held: Faces_arrived).
    bool Redraw(engine::Engine& e, bool present);
    void Pointer_xy(int wx, int wy, float& x, float& y) const;
    std::vector<Placed> Layout(engine::Engine& e);
    // A page: the software renderer on a frame of the game's own of w x h
    // (canvas_frame.h), made again when the size changes; the old frame and
    // renderer stay when a new one cannot be made.
    bool Make_frame(int w, int h, std::string& error);

    struct Env_guard;
    std::unique_ptr<Env_guard> env_;
    Window_config cfg_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;   // a page's frame; null: the window's surface
    std::unique_ptr<Font_chain> fonts_;   // set by the font thread
    std::string font_error_;
    int font_exit_code_ = 0;
    Worker font_thread_;
    Worker frame_mapper_;   // maps the window's pixels in before the first frame
    std::shared_future<Font_chain*> fonts_ready_;
    std::future<Raster> icon_;
    bool video_ = false, software_ = true, traced_ = false, attached_ = false;
    std::string video_error_;
    std::unique_ptr<Tree_painter> painter_;
    std::unique_ptr<Font_metrics> metrics_;
    Pointer pointer_;
    engine::Engine* engine_ = nullptr;
    std::string renderer_name_;
    bool paused_ = false, minimised_ = false, need_draw_ = true, resized_ = false;
};

// The SDL key name the engine's keyboard state uses: "LShift", "Escape", "M", "F1".
std::string Key_name(SDL_Keycode k);

}  // namespace platform
