#pragma once
// Work handed to other threads where the platform has them. A web page
// served without cross-origin isolation has none (no shared memory between
// workers), so there the same work runs at once on the calling thread: a
// start then takes longer, but every caller reads the same results.

#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool has_threads = false;
#else
inline constexpr bool has_threads = true;
#endif

// Cores the work may spread over: 1 without threads.
inline unsigned Cores() {
    if constexpr (!has_threads) return 1;
    unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

// A joinable worker: a thread, or the work already done once constructed.
class Worker {
public:
    Worker() = default;
    template <class F>
    explicit Worker(F&& f) {
        if constexpr (has_threads) thread_ = std::thread(std::forward<F>(f));
        else std::forward<F>(f)();
    }
    bool joinable() const { return thread_.joinable(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

// Work nobody waits for.
template <class F>
void Detach(F&& f) {
    if constexpr (has_threads) std::thread(std::forward<F>(f)).detach();
    else std::forward<F>(f)();
}

// Work whose result is asked for later.
template <class F>
auto Async(F&& f) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
    if constexpr (has_threads) return std::async(std::launch::async, std::forward<F>(f));
    else return std::async(std::launch::deferred, std::forward<F>(f));
}

}  // namespace platform
