#pragma once
// Developer shortcuts: Left Shift with a key, read every frame by the scene
// controller, and the operations they use. They act only in a game started
// with --dev (Cheats::enabled), so no stray Shift+R costs a player the run.
// The scene attaches the shortcuts to the controller's every-frame step.

#include <cstdint>
#include <functional>
#include <string>

#include "core/time_text.h"
#include "engine/component.h"
#include "engine/published.h"

class Data;
struct Save;
struct Save_main;

class Cheats : public engine::Component, public engine::Published<Cheats> {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    Save_main* m_save = nullptr;
    std::function<void()> show_interstitial;   // bound by the scene

    // Set by the programs from --dev; off in a player's game.
    static bool enabled;

    ~Cheats() override;
    void Awake() override;   // publishes itself
    void Start() override;   // takes the controller and the records

    // Deletes every stored key and opens the menu; needs no run.
    static void Restart();
    void Ads_inter();
    void Money();                 // +100000
    void Slave();                 // +1000 in every cell of the slave counts
    void Bunt();
    void Rezult(bool win);
    // The controller's Skip_time, then the game scene again, whose clock
    // catches up the months. Nothing without a run in play.
    void Plus_time(int32_t minutes);

    // The shortcuts of this frame (the controller's every-frame step).
    static void Shortcuts();
    // The store screenshot: its file name for a language code, a screen size
    // and a moment; a code no language has counts as "en".
    static std::string Screenshot_name(const std::string& code, int width, int height, const Civil_time& at);
    static std::string Screenshot_tag(int width, int height);
    static void Store_screenshot();   // into the data folder's "screenshots/"
};
