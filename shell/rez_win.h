#pragma once
// The result window of a run: victory or defeat, how long the run lasted, its
// difficulty and the diamonds won, shown for the result the controller reports.

#include <string>
#include <vector>

#include "core/outcomes.h"
#include "engine/component.h"
#include "engine/object.h"

class Rez_win_proxy : public engine::Component {
public:
    engine::Object* rez_win = nullptr;   // the window itself, hidden until the run ends
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;
    engine::Text_label* time = nullptr;
    engine::Text_label* diff_txt = nullptr;
    engine::Text_label* priz = nullptr;
    engine::Image* diff_im = nullptr;

    // The window with the touch sound; the difficulty's picture from `diff_sprites`.
    void Show(const Run_result& r, const std::vector<std::string>& diff_sprites);
    void Menu();   // stores the player record and opens "Main"
};
