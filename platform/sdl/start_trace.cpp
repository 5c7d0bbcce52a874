#include "platform/sdl/start_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)
// clang-format off
// On a page every step is a performance mark ("chainhold:STEP", seen in the
// browser's profiles) and its time in window.chainhold.steps, where a
// benchmark reads it; neither costs the start anything worth counting.
EM_JS(void, Js_mark_step, (const char* step), {
  var s = UTF8ToString(step), c = window.chainhold;
  if (performance.mark) performance.mark('chainhold:' + s);
  if (c) { c.steps = c.steps || {}; if (!(s in c.steps)) c.steps[s] = performance.now(); }
});
// clang-format on
#endif

void Trace_start(const char* step) {
    static const bool on = std::getenv("CHAINHOLD_TRACE_START") != nullptr;
    static const auto t0 = std::chrono::steady_clock::now();
#if defined(__EMSCRIPTEN__)
    Js_mark_step(step);
#endif
    if (on)
        std::fprintf(stderr, "start: %-16s %7.1f ms\n", step,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

}  // namespace platform
