/*
 * Turns registered builders into an object tree and steps it: Frame wakes, starts and updates
 * components, resumes the routines that are due and then switches scene if one was asked for.
 * Load_scene notes a name, and Apply_pending_load tears the old tree down and builds the next.
 * Components queue in to_awake_ through Attached, move on to to_start_ after Awake, and leave the
 * queues and alive_ through Forget when destroyed. Objects and routines that end mid-frame are
 * buried and freed by Collect, so code still on the call stack keeps its memory.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/stand_ins.h"

namespace engine {

Engine* Engine::S = nullptr;

// Each clock reads 0 when no engine runs, so callers need not test S first.
double Scaled_time_now() { return Engine::S ? Engine::S->Time() : 0; }
double Real_time_now() { return Engine::S ? Engine::S->Real_time() : 0; }
long Frame_now() { return Engine::S ? Engine::S->Frame_count() : 0; }

// ---- Component -----------------------------------------------------------

Component::~Component() {
    // The routines are handed over rather than freed here because one of them may be the code that
    // led to this destructor. Forget then nulls the raw pointers in the queues, so a loop walking
    // them meets null instead of freed memory.
    if (Engine::S) {
        Engine::S->Bury(std::move(routines_));
        Engine::S->Forget(this);
    }
}

void Component::Start_routine(Routine r) {
    if (!r.valid() || !Active()) return;   // an inactive object runs no routine
    routines_.push_back(std::move(r));
    // An index outlives the resume below; a reference would not, since the routine may start
    // others and make the vector reallocate.
    size_t i = routines_.size() - 1;
    routines_[i].resume();
    // The first step may have stopped every routine of this component.
    if (i < routines_.size() && routines_[i].done()) routines_.erase(routines_.begin() + long(i));
}

void Component::Stop_all_routines() {
    if (routines_.empty()) return;
    // The caller may itself be one of these routines: it runs on to its next wait and is not
    // resumed again. Without an engine, clear() destroys them on the spot.
    if (Engine::S)
        Engine::S->Bury(std::move(routines_));
    routines_.clear();
}

// ---- Keyboard ------------------------------------------------------------

bool Keyboard::Held(const std::string& key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}
bool Keyboard::Down(const std::string& key) const {
    return std::find(down_.begin(), down_.end(), key) != down_.end();
}
void Keyboard::Press(const std::string& key) {
    // held_ lasts until Release, down_ until the end of the frame. A key pressed and released
    // between two frames is thus no longer Held but still Down in the next one, so a quick tap is
    // not lost.
    if (!Held(key)) held_.push_back(key);
    if (!Down(key)) down_.push_back(key);
}
void Keyboard::Release(const std::string& key) { std::erase(held_, key); }
void Keyboard::End_frame() { down_.clear(); }

// ---- Engine --------------------------------------------------------------

Engine::Engine(Services s) : services(s) {
    assert(!S && "one engine at a time");
    S = this;
    if (!services.audio) services.audio = (no_audio_ = std::make_unique<No_audio>()).get();
    if (!services.ads) services.ads = (no_ads_ = std::make_unique<No_ads>()).get();
    if (!services.os) services.os = (no_os_ = std::make_unique<No_os>()).get();
    if (!services.screen) services.screen = (no_screen_ = std::make_unique<No_screen>()).get();
    if (!services.backups) services.backups = (no_backups_ = std::make_unique<No_backups>()).get();
    if (!services.clipboard) services.clipboard = (no_clipboard_ = std::make_unique<No_clipboard>()).get();
    if (!services.text_metrics) services.text_metrics = (text_estimate_ = std::make_unique<Text_estimate>()).get();
}

Engine::~Engine() {
    // S stays set until the scene and the buried objects are gone, because component destructors
    // still call Bury and Forget through it.
    Destroy_scene();
    Collect();
    S = nullptr;
}

void Engine::Register_scene(std::string name, int number, Scene_builder builder) {
    scenes_.push_back({std::move(name), number, std::move(builder)});
}

bool Engine::Has_scene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& e) { return e.name == name; });
}

bool Engine::Load_scene(const std::string& name) {
    if (!Has_scene(name)) return false;
    // A second request before the load is applied replaces the first.
    pending_scene_ = name;
    return true;
}

bool Engine::Load_scene(int number) {
    for (auto& e : scenes_)
        if (e.number == number) return Load_scene(e.name);
    return false;
}

void Engine::Apply_pending_load() {
    if (!pending_scene_) return;
    // The request is taken out before loading, so a load asked for by the new scene's builder or
    // an Awake is kept for the next call instead of being wiped.
    std::string name = *std::exchange(pending_scene_, std::nullopt);
    Do_load(name);
}

void Engine::Destroy_scene() {
    if (!root_) return;
    // Deactivate first so every component sees On_disable while the tree is whole.
    root_->Set_active(false);
    root_.reset();
    to_awake_.clear();
    to_start_.clear();
}

void Engine::Do_load(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& e) { return e.name == name; });
    if (it == scenes_.end()) return;
    // A platform that forgot a required service is a programming error that
    // no scene could survive; say which one before stopping.
    if (!services.prefs || !services.clock || !services.random) {
        std::fprintf(stderr, "engine: scene \"%s\" needs a store, a wall clock and a random source\n", name.c_str());
        std::abort();
    }
    // Reached after the name and the services have been checked, so an unknown name leaves the
    // current scene standing. Collect frees the old components and routines before the new builder
    // runs.
    Destroy_scene();
    Collect();
    scene_name_ = it->name;
    scene_number_ = it->number;
    root_ = std::make_unique<Object>(it->name);
    ++building_;
    it->builder(*root_);
    --building_;
    Wake_pending();
    Mark_dirty();
}

Object& Engine::Instantiate(const Template& t, Object& parent, const std::string& name) {
    // While building_ is above zero Attached only queues, so Awake finds the fields that the
    // template binds after adding the component. It is a counter because builds can nest. An empty
    // template leaves a bare child.
    ++building_;
    Object& o = parent.Add_child(name);
    if (t) t(o);
    --building_;
    Wake_pending();
    return o;
}

void Engine::Attached(Component* c) {
    alive_.insert(c);
    to_awake_.push_back(c);
    if (building_ == 0) Wake_pending();
}

void Engine::Forget(Component* c) {
    // Entries are nulled rather than erased, since Wake_pending or Start_pending may be walking
    // the same vector by index.
    alive_.erase(c);
    std::replace(to_awake_.begin(), to_awake_.end(), c, static_cast<Component*>(nullptr));
    std::replace(to_start_.begin(), to_start_.end(), c, static_cast<Component*>(nullptr));
}

// A component of a buried object still counts as alive until Collect frees it; the cleared active
// flag of that object is what keeps it from being updated.
bool Engine::Alive(const Component* c) const { return alive_.count(c) != 0; }

// Wakes, in the order they were added, the components whose objects are
// active; the others wait until their object is first activated.
void Engine::Wake_pending() {
    for (size_t i = 0; i < to_awake_.size(); ++i) {
        Component* c = to_awake_[i];
        if (!c || !Alive(c) || c->awake_) {
            to_awake_[i] = nullptr;
            continue;
        }
        if (!c->Active()) continue;
        to_awake_[i] = nullptr;
        // Set before the call, so a nested Wake_pending does not wake the component twice.
        c->awake_ = true;
        c->Awake();
        if (!Alive(c)) continue;
        // Awake may have switched its object off, or off and on again. In the second case
        // Notify_activity has already delivered On_enable, and enabled_ stops a repeat.
        if (c->Active() && !c->enabled_) {
            c->enabled_ = true;
            c->On_enable();
        }
        to_start_.push_back(c);
    }
    std::erase(to_awake_, nullptr);
}

void Engine::Start_pending() {
    // Start may add components; those start in the same pass.
    for (size_t i = 0; i < to_start_.size(); ++i) {
        Component* c = to_start_[i];
        // A component whose object is inactive keeps its place in the queue and starts in the
        // first frame that finds it active.
        if (!c || !Alive(c) || c->started_ || !c->Active()) continue;
        to_start_[i] = nullptr;
        c->started_ = true;
        c->Start();
    }
    std::erase(to_start_, nullptr);
}

void Engine::For_each_component(const std::function<void(Component&)>& f) {
    if (!root_) return;
    // The pointers are gathered first because f may add or destroy objects. Components added
    // meanwhile are not visited in this pass.
    std::vector<Component*> all;
    root_->Visit([&](Object& o) {
        for (auto& c : o.Components()) all.push_back(c.get());
    });
    for (Component* c : all)
        if (Alive(c)) f(*c);
}

void Engine::Run_routines(bool end_of_frame) {
    if (!root_) return;
    std::vector<Component*> all;
    root_->Visit([&](Object& o) {
        if (!o.Active_in_tree()) return;
        for (auto& c : o.Components())
            if (!c->Routines().empty()) all.push_back(c.get());
    });
    for (Component* c : all) {
        // A resumed routine may start others or end its own component.
        for (size_t i = 0; Alive(c) && i < c->Routines().size(); ++i) {
            Routine& r = c->Routines()[i];
            Wait_state& w = r.wait();
            bool due = false;
            switch (w.kind) {
                case Wait_state::none: due = !end_of_frame; break;
                // The slack absorbs rounding: a deadline of 1.0 counts as met at 0.9999995.
                case Wait_state::scaled: due = !end_of_frame && scaled_time_ >= w.deadline - deadline_slack; break;
                case Wait_state::real: due = !end_of_frame && real_time_ >= w.deadline - deadline_slack; break;
                case Wait_state::next_frame: due = !end_of_frame && frame_count_ > w.frame; break;
                case Wait_state::end_of_frame: due = end_of_frame; break;
                case Wait_state::until: due = !end_of_frame && w.condition && w.condition(); break;
            }
            if (!due) continue;
            c->Routines()[i].resume();
            if (!Alive(c)) break;
            // The list is fetched anew because the resumed routine may have started or stopped
            // others, leaving r and w dangling.
            auto& v = c->Routines();
            if (i < v.size() && v[i].done()) {
                v.erase(v.begin() + long(i));
                // Steps back so the routine that moved into this slot is not skipped. At index 0
                // the unsigned value wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
}

void Engine::Frame(double real_dt) {
    Collect();
    in_frame_ = true;
    ++frame_count_;
    if (real_dt < 0) real_dt = 0;
    real_time_ += real_dt;
    // With a time scale of 2, a step of 0.5 s adds 1.0 to game time and 0.5 to real time; a scale
    // of 0 freezes game time alone.
    scaled_time_ += real_dt * double(time_scale_);

    Wake_pending();
    Start_pending();
    For_each_component([](Component& c) {
        // An object switched on during this pass may hold components that have not started; their
        // first Update waits for the next frame, after Start.
        if (c.Active() && c.started_) c.Update();
    });
    Run_routines(false);
    Run_routines(true);
    keyboard.End_frame();
    in_frame_ = false;
    // Applied after every update and routine has returned, so no component loses its scene while
    // it is running.
    Apply_pending_load();
    Collect();
}

std::optional<double> Engine::Next_deadline() const {
    if (pending_scene_ || !to_start_.empty()) return 0.0;
    if (!root_) return std::nullopt;
    std::optional<double> best;
    auto take = [&](double d) {
        d = std::max(0.0, d);
        if (!best || d < *best) best = d;
    };
    root_->Visit([&](Object& o) {
        if (!o.Active_in_tree()) return;
        for (auto& c : o.Components())
            for (auto& r : c->Routines()) {
                if (r.done()) continue;
                const Wait_state& w = const_cast<Routine&>(r).wait();
                switch (w.kind) {
                    case Wait_state::scaled:
                        // Converts game seconds to real ones: deadline 10, game time 4 and scale 2
                        // give about 3 s. At scale 0 the deadline cannot come nearer, so the
                        // routine adds nothing to the result.
                        if (time_scale_ > 0) take((w.deadline - deadline_slack - scaled_time_) / double(time_scale_));
                        break;
                    case Wait_state::real: take(w.deadline - deadline_slack - real_time_); break;
                    default: take(0); break;
                }
            }
    });
    return best;
}

// Application notifications reach the components that are active now.
void Engine::Pause(bool paused) {
    For_each_component([&](Component& c) {
        // Components still waiting for Awake are passed over, so no notification comes before it.
        if (c.Active() && c.awake_) c.On_pause(paused);
    });
}

void Engine::Focus(bool focused) {
    For_each_component([&](Component& c) {
        if (c.Active() && c.awake_) c.On_focus(focused);
    });
}

void Engine::Quit() {
    For_each_component([](Component& c) {
        if (c.Active() && c.awake_) c.On_quit();
    });
}

void Engine::Bury(std::unique_ptr<Object> o) { graveyard_.push_back(std::move(o)); }

void Engine::Bury(std::vector<Routine>&& r) {
    for (auto& x : r) dead_routines_.push_back(std::move(x));
    r.clear();
}

void Engine::Collect() {
    // Destroying buried objects may bury more (their components' routines).
    while (!graveyard_.empty() || !dead_routines_.empty()) {
        // The list is moved to a local first, so destructors that bury more append to the member
        // and not to the vector being emptied; the loop then picks those up.
        auto objs = std::move(graveyard_);
        graveyard_.clear();
        objs.clear();
        auto rs = std::move(dead_routines_);
        dead_routines_.clear();
        rs.clear();
    }
}

}  // namespace engine
