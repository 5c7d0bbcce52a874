#pragma once
// Parts shared by the summary and research panels' layouts: the panel in its
// holder over a backdrop, its frame and the cash between the title and the
// close button, and a price button with its coin. Sizes are reference pixels
// on the 1080 x 1920 canvas.

#include <functional>
#include <string>

#include "scenes/kit.h"

namespace scenes::cash_panel {

// The panel's root under `holder`, its backdrop and frame; `body` is what
// lies under the title's rule, `money` the cash. The caller hides the root
// once its contents are built.
struct Frame {
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;
    engine::Text_label* money = nullptr;
};
Frame Panel(engine::Object& holder, const std::string& name, const kit::Text& title, std::function<void()> on_close);

// A coin at the left of a primary button; its caption, the price, beside it.
engine::Text_label* Coin_caption(engine::Object& button, float coin_size);

}  // namespace scenes::cash_panel
