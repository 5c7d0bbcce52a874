#pragma once
// How many slaves or employees one press of a plus or minus button moves out
// of a pool of n: a small pool all at once, then blocks of 50, and a twentieth
// of a large pool, so a big estate needs no hundred presses.

#include <cstdint>

inline int32_t Move_step(int32_t n) {
    if (n < 50) return n;
    if (n <= 1000) return 50;
    return n / 20;
}
