#pragma once
// The game window: an SDL2 window and renderer that draw the engine's tree,
// turn mouse, touch and keys into taps and key states, and sleep until there
// is input or a routine is due. It is also the screen service.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/pointer.h"
#include "platform/sdl/tree_painter.h"

namespace platform {

struct Window_config {
    int width = 540, height = 960;   // window size (screen coordinates)
    std::string title = "Chainhold";
    std::string assets_dir;          // empty: found next to the program or in the source tree
};

struct Run_options {
    int frames = 0;                  // > 0: run this many frames without waiting, then stop
    std::string capture;             // with frames: the picture written after the last one
    std::function<void()> after_frame;   // runs after every engine frame
    std::function<void()> on_resize;     // the drawable size changed
    std::function<void()> after_present; // once, after the first frame is on screen
};

class Sdl_window : public engine::Screen {
public:
    // Starts SDL's video (no joystick or game controller: with them open the
    // event wait turns into polling), the fonts and the renderer. On failure:
    // empty, with the message and the exit code to give.
    static std::unique_ptr<Sdl_window> Open(const Window_config& cfg, std::string& error, int& exit_code);
    ~Sdl_window() override;
    Sdl_window(const Sdl_window&) = delete;
    Sdl_window& operator=(const Sdl_window&) = delete;

    // Screen service: the drawable size in pixels; Capture writes what the
    // window shows now as PNG or JPEG (by the file's extension).
    int Width_px() const override;
    int Height_px() const override;
    bool Capture(const std::string& path) override;

    // The loop: until the window closes (or the frames run out). Returns 0,
    // or 1 when the asked capture could not be written.
    int Run(engine::Engine& e, const Run_options& opt);

    const char* Renderer_name() const { return renderer_name_.c_str(); }

private:
    Sdl_window() = default;
    void Handle(engine::Engine& e, const SDL_Event& ev, bool& quit);
    void Redraw(engine::Engine& e, bool present);
    void Pointer_xy(int wx, int wy, float& x, float& y) const;
    std::vector<Placed> Layout(engine::Engine& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Font_chain> fonts_;
    std::unique_ptr<Tree_painter> painter_;
    Pointer pointer_;
    engine::Engine* engine_ = nullptr;
    std::string renderer_name_;
    bool paused_ = false, minimised_ = false, need_draw_ = true, resized_ = false;
};

// The SDL key name the engine's keyboard state uses: "LShift", "Escape", "M", "F1".
std::string Key_name(SDL_Keycode k);

}  // namespace platform
