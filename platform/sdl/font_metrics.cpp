/*
 * Answers how tall a wrapped text will be: zero for an empty text, the engine's estimate when
 * there is no font chain, and otherwise a real layout made while holding the chain's lock.
 */
#include "platform/sdl/font_metrics.h"

#include <algorithm>

#include "platform/sdl/tree_painter.h"

namespace platform {

Font_metrics::Font_metrics(std::shared_future<Font_chain*> fonts, Tree_painter& painter)
    : fonts_(std::move(fonts)), lock_(painter.Fonts_lock()), painter_(&painter) {}

int Font_metrics::Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const {
    if (text.empty()) return 0;
    Font_chain* fonts = fonts_.valid() ? fonts_.get() : nullptr;
    if (!fonts) return estimate_.Wrapped_height_px(text, width_px, font_px, bold);
    std::lock_guard<std::mutex> hold(lock_);
    if (painter_) return painter_->Measure(*fonts, text, std::max(width_px, 0), std::max(font_px, 1), bold);
    return Lay_out_text(*fonts, text, std::max(font_px, 1), bold, std::max(width_px, 0)).h;
}

// Polls with a zero wait, so asking never blocks on fonts that are still loading; until they are
// ready the answer is 0.
uint64_t Font_metrics::Generation() const {
    Font_chain* fonts = fonts_.valid() && fonts_.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                            ? fonts_.get()
                            : nullptr;
    return fonts ? fonts->Generation() : 0;
}

}  // namespace platform
