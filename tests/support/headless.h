#pragma once
// The real scenes on test doubles: an in-memory store, a manual clock, a
// seeded random source, silent audio and a fixed OS and screen.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/back_key.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

struct Headless {
    Memory_prefs prefs;
    Manual_clock clock;
    Seeded_random random{7};
    Silent_audio audio;
    Fixed_os os;
    Fixed_screen screen;
    Scripted_ads ads;
    engine::Ads* ads_service = &ads;   // another service for the next Boot
    Memory_backups backups{prefs};
    Memory_clipboard clipboard;
    engine::Text_metrics* text_metrics = nullptr;   // null: the engine's estimate
    std::unique_ptr<engine::Engine> engine;

    Headless() {
        backups.committed_rows = [this] { return prefs.committed; };
        Boot();
    }
    // A new engine over the same store, as when the program starts again.
    void Boot() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(
            engine::Services{&prefs, &clock, &random, &audio, ads_service, &os, &screen, &backups, &clipboard,
                                 text_metrics});
        scenes::Register_all(*engine);
    }
    void Load(const std::string& scene) {
        engine->Load_scene(scene);
        engine->Apply_pending_load();
    }

    // Pressed as a player would: the object at a path (throws if none), whether
    // it is on screen, its text, a tap or the back key as the window delivers
    // them and then the frame in which a scene load lands.
    engine::Object& At(const std::string& path) {
        engine::Object* o = engine->Root()->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Shown(const std::string& path) {
        engine::Object* o = engine->Root()->Find(path);
        return o && o->Active_in_tree();
    }
    std::string Text(const std::string& path) { return At(path).text()->Text(); }
    bool Tap(const std::string& path) {
        engine::Object& o = At(path);
        if (!o.button() || !o.Active_in_tree()) return false;
        bool taken = o.button()->Click();
        engine->Frame(0);
        return taken;
    }
    bool Back() {
        bool taken = engine::Press_back(*engine->Root());
        engine->Frame(0);
        return taken;
    }
};
