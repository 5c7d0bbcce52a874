#pragma once
// A popup's panel as tall as its text: the text keeps its place in the panel
// and the panel grows or shrinks around it, centred where it was, between a
// least height and the visible canvas less a margin above and below. Past
// that the text's own label copes (a message shrinks its type, a long one
// scrolls). The layout binds the fields; the opener calls Fit once the text
// is set.

#include <cstdint>

#include "engine/object.h"

struct Text_fit {
    engine::Object* panel = nullptr;
    engine::Text_label* text = nullptr;
    float text_width = 0;   // reference pixels, the text's box
    float chrome = 0;       // the panel's height besides the text
    float min_height = 0;
    float margin = 0;       // kept clear above and below the panel

    // Sets the panel's height for the text the label holds now and returns it.
    float Fit();
    // Fits again when the screen changed size since the last fit, or the
    // measurements did (a font came in).
    void Refit_if_resized();

private:
    int fitted_w_ = 0, fitted_h_ = 0;
    uint64_t fitted_generation_ = 0;
};
