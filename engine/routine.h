#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the
// engine between frames. A routine ends with its component, and when the
// component's object is deactivated.

#include <functional>
#include <limits>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

class Component;

// What a suspended routine is waiting for.
struct Wait_state {
    enum Kind { none, scaled, real, end_of_frame, next_frame, until };
    Kind kind = none;
    double deadline = 0;            // scaled or real seconds, by kind
    long frame = 0;                 // the frame in which the routine suspended
    std::function<bool()> condition; // for `until`
};

class Routine {
public:
    struct promise_type {
        Wait_state wait;
        bool finished = false;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.promise().finished; }
    Wait_state& wait() { return h_.promise().wait; }
    void resume() {
        h_.promise().wait = {};
        h_.resume();
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle h_;
};

// The awaitables. Their deadlines are set from the engine's clocks when the
// routine suspends, so they need the current times from the engine.
double Scaled_time_now();
double Real_time_now();
long Frame_now();

struct Wait_seconds {   // scaled game time
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const {
        h.promise().wait = {Wait_state::scaled, Scaled_time_now() + seconds, Frame_now(), {}};
    }
    void await_resume() const noexcept {}
};

struct Wait_real_seconds {   // unaffected by the time scale
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const {
        h.promise().wait = {Wait_state::real, Real_time_now() + seconds, Frame_now(), {}};
    }
    void await_resume() const noexcept {}
};

struct Wait_end_of_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const {
        h.promise().wait = {Wait_state::end_of_frame, 0, Frame_now(), {}};
    }
    void await_resume() const noexcept {}
};

struct Wait_next_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const {
        h.promise().wait = {Wait_state::next_frame, 0, Frame_now(), {}};
    }
    void await_resume() const noexcept {}
};

struct Wait_until {   // checked once a frame
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::handle h) const {
        h.promise().wait = {Wait_state::until, 0, Frame_now(), condition};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
