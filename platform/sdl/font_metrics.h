#pragma once
// The text metrics service of the window: texts laid out by the font chain
// exactly as the painter lays them out, so a box sized by a measurement
// holds what is drawn in it.

#include <future>
#include <mutex>
#include <string>

#include "engine/stand_ins.h"
#include "platform/sdl/font_chain.h"

namespace platform {

class Tree_painter;

class Font_metrics : public engine::Text_metrics {
public:
    // `fonts` may still be loading: a measurement waits for them. `lock`
    // guards the chain against the painter's workers.
    Font_metrics(std::shared_future<Font_chain*> fonts, std::mutex& lock) : fonts_(std::move(fonts)), lock_(lock) {}
    // Measured by `painter` (whose Fonts_lock it takes), which keeps the first
    // screen's measurements with its texts.
    Font_metrics(std::shared_future<Font_chain*> fonts, Tree_painter& painter);
    // Without fonts (the window will not open) the engine's estimate answers.
    int Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const override;
    uint64_t Generation() const override;

private:
    std::shared_future<Font_chain*> fonts_;
    std::mutex& lock_;
    Tree_painter* painter_ = nullptr;
    engine::Text_estimate estimate_;
};

}  // namespace platform
