#pragma once
// The base of every game component. The engine calls, in this order:
// Awake once when the scene (or template copy) that made it is complete,
// On_enable whenever its object becomes active in the tree, Start once before
// its first frame, Update every frame while active, On_disable, and the
// application notifications On_pause, On_focus and On_quit.

#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void On_enable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void On_disable() {}
    virtual void On_pause(bool /*paused*/) {}
    virtual void On_focus(bool /*focused*/) {}
    virtual void On_quit() {}

    Object& object() const { return *object_; }
    bool Active() const { return object_ && object_->Active_in_tree(); }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    void Start_routine(Routine r);
    void Stop_all_routines();
    std::vector<Routine>& Routines() { return routines_; }

private:
    Object* object_ = nullptr;
    std::vector<Routine> routines_;
    bool awake_ = false;
    bool started_ = false;
    bool enabled_ = false;   // On_enable delivered and not yet On_disable
    friend class Object;
    friend class Engine;
};

}  // namespace engine
