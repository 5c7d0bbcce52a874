#include "platform/sdl/font_metrics.h"

#include <algorithm>

namespace platform {

int Font_metrics::Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const {
    if (text.empty()) return 0;
    Font_chain* fonts = fonts_.valid() ? fonts_.get() : nullptr;
    if (!fonts) return estimate_.Wrapped_height_px(text, width_px, font_px, bold);
    std::lock_guard<std::mutex> hold(lock_);
    return Lay_out_text(*fonts, text, std::max(font_px, 1), bold, std::max(width_px, 0)).h;
}

uint64_t Font_metrics::Generation() const {
    Font_chain* fonts = fonts_.valid() && fonts_.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                            ? fonts_.get()
                            : nullptr;
    return fonts ? fonts->Generation() : 0;
}

}  // namespace platform
