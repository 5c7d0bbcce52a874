#pragma once
// A fixture over the real scenes, headless, pressed as a player would: taps
// on the laid-out buttons, the back key, the frames in which scene loads
// take effect.

#include <gtest/gtest.h>

#include <string>

#include "core/data.h"
#include "support/headless.h"

class Scene_test : public ::testing::Test {
protected:
    // The new-game choices outlive scenes, and so would outlive a test.
    static void Reset_new_game() {
        Data::diff_num = 0;
        Data::target = 0;
        Data::mods.reset();
    }

    engine::Object& At(const std::string& path) { return h.At(path); }
    bool Shown(const std::string& path) { return h.Shown(path); }
    bool Tap(const std::string& path) { return h.Tap(path); }
    bool Back() { return h.Back(); }
    std::string Text(const std::string& path) { return h.Text(path); }
    // The menu after its first frame, the first-start notice closed.
    void Menu_ready() {
        h.Load("Main");
        h.engine->Frame(0);
        if (Shown("Windows/Info_win")) {
            ASSERT_TRUE(Tap("Windows/Info_win/panel/close"));
        }
    }

    Headless h;
};
