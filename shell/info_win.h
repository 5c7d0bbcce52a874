#pragma once
// The information window: a title, a text and one close button. One
// component per open window; the opener (Data::Info_win) sets both labels.

#include "engine/component.h"
#include "engine/object.h"

class Info_win : public engine::Component {
public:
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;

    // Bound to the close button and the back key: touch sound, then the window goes.
    void Close();
};
