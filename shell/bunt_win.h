#pragma once
// The rebellion window: the rebels, the guards, the losses on both sides and
// the outcome, shown for the fight the controller reports; it stays until closed.

#include "core/outcomes.h"
#include "engine/component.h"
#include "engine/object.h"

class Bunt_win : public engine::Component {
public:
    engine::Object* bunt_win = nullptr;   // the window itself, hidden until a rebellion
    engine::Text_label* bunt_quan = nullptr;
    engine::Text_label* secur_quan = nullptr;
    engine::Text_label* bunt_dead = nullptr;
    engine::Text_label* secur_dead = nullptr;
    engine::Text_label* rez_title = nullptr;
    engine::Text_label* rez_info = nullptr;

    void Show(const Fight_outcome& f);   // the window, the rebellion's sound, the figures
    void Close();   // touch sound, hides the window, refreshes the header
};
