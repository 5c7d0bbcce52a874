#pragma once
// The information window: a title, a text and one close button. One
// component per open window; the opener (Data::Info_win) sets both labels
// and fits the panel to the text.

#include "engine/component.h"
#include "engine/object.h"
#include "shell/text_fit.h"

class Info_win : public engine::Component {
public:
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;
    Text_fit fit;

    void Update() override { fit.Refit_if_resized(); }

    // Bound to the close button and the back key: touch sound, then the window goes.
    void Close();
};
