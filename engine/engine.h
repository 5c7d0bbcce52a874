#pragma once
// The engine: a registry of scenes, the frame loop, the clocks of timed
// routines and the services. One engine runs at a time and is reachable as
// Engine::S (the game code reaches the platform only through it).

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/services.h"

namespace engine {

// What the platform hands the engine. The store, the clock and the random
// source are required to load a scene; an optional service left null is
// replaced by the engine's stand-in, so every pointer of a running engine's
// services is set.
struct Services {
    Prefs* prefs = nullptr;         // required
    Wall_clock* clock = nullptr;    // required
    Random_source* random = nullptr;   // required
    Audio* audio = nullptr;
    Ads* ads = nullptr;
    Os* os = nullptr;
    Screen* screen = nullptr;
    Backups* backups = nullptr;
    Clipboard* clipboard = nullptr;
    Text_metrics* text_metrics = nullptr;
};

// A scene builder fills the scene root: objects, widgets and components with
// their fields bound. Components are woken in the order they were added, so a
// builder adds the scene's controller first.
using Scene_builder = std::function<void(Object& root)>;

class Engine {
public:
    static Engine* S;

    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services services;
    Keyboard keyboard;

    // Scenes.
    void Register_scene(std::string name, int number, Scene_builder builder);
    bool Has_scene(const std::string& name) const;
    // Takes effect at the end of the current frame (at once when no frame runs).
    bool Load_scene(const std::string& name);
    bool Load_scene(int number);
    const std::string& Scene_name() const { return scene_name_; }
    int Scene_number() const { return scene_number_; }
    Object* Root() const { return root_.get(); }
    bool Scene_load_pending() const { return pending_scene_.has_value(); }

    // Copies a template under `parent`; its components wake before this returns.
    Object& Instantiate(const Template& t, Object& parent, const std::string& name = {});

    // One frame: advances the clocks by `real_dt` seconds (scaled by the time
    // scale for game time), starts new components, runs Update, resumes the
    // routines that are due, then end-of-frame routines and a pending scene load.
    void Frame(double real_dt);
    // A routine's deadline is met this close: frame steps summed in floating
    // point fall a rounding short of a deadline they reach in whole.
    static constexpr double deadline_slack = 1e-6;
    // Seconds of real time until the earliest routine deadline: 0 when a
    // routine waits for the next frame or a condition, empty when none waits.
    std::optional<double> Next_deadline() const;

    double Time() const { return scaled_time_; }
    double Real_time() const { return real_time_; }
    float Time_scale() const { return time_scale_; }
    void Set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
    long Frame_count() const { return frame_count_; }

    // Application notifications, delivered to every component of the scene.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

    // Applies a pending scene load outside a frame (start-up, tests, console).
    void Apply_pending_load();

private:
    friend class Object;
    friend class Component;
    // Bookkeeping of Object and Component.
    void Attached(Component* c);
    void Forget(Component* c);
    bool Alive(const Component* c) const;
    void Wake_pending();
    // Objects and routines ended while one may still be running are kept
    // until the frame is over.
    void Bury(std::unique_ptr<Object> o);
    void Bury(std::vector<Routine>&& r);
    void Collect();

    struct Scene_entry {
        std::string name;
        int number;
        Scene_builder builder;
    };
    void Do_load(const std::string& name);
    void Destroy_scene();
    void Start_pending();
    void Run_routines(bool end_of_frame);
    void For_each_component(const std::function<void(Component&)>& f);

    std::unique_ptr<Audio> no_audio_;
    std::unique_ptr<Ads> no_ads_;
    std::unique_ptr<Os> no_os_;
    std::unique_ptr<Screen> no_screen_;
    std::unique_ptr<Backups> no_backups_;
    std::unique_ptr<Clipboard> no_clipboard_;
    std::unique_ptr<Text_metrics> text_estimate_;
    std::vector<Scene_entry> scenes_;
    std::unique_ptr<Object> root_;
    std::string scene_name_;
    int scene_number_ = -1;
    std::optional<std::string> pending_scene_;
    std::vector<Component*> to_awake_;
    std::vector<Component*> to_start_;
    std::unordered_set<const Component*> alive_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Routine> dead_routines_;
    int building_ = 0;
    bool in_frame_ = false;
    double scaled_time_ = 0, real_time_ = 0;
    float time_scale_ = 1;
    long frame_count_ = 0;
};

// The running engine's services: the one way game code reaches the platform.
inline Services& Sv() {
    assert(Engine::S && "services are reached inside a running engine");
    return Engine::S->services;
}

}  // namespace engine
