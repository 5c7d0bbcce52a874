#include "platform/sdl/start_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

void Trace_start(const char* step) {
    static const bool on = std::getenv("CHAINHOLD_TRACE_START") != nullptr;
    static const auto t0 = std::chrono::steady_clock::now();
    if (on)
        std::fprintf(stderr, "start: %-16s %7.1f ms\n", step,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

}  // namespace platform
