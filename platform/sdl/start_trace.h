#pragma once
// CHAINHOLD_TRACE_START=1 prints how long each step of the start took,
// counted from the first call.

namespace platform {

void Trace_start(const char* step);

}  // namespace platform
