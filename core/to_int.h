#pragma once
// Every float-to-integer step of the game truncates toward zero through here.
// A plain cast of an out-of-range value is undefined, so values beyond the
// 32-bit range stop at its limits (and NaN gives 0).

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t To_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// 32-bit money arithmetic that stops at the limits instead of wrapping.
inline int32_t Sat_add(int32_t a, int32_t b) {
    return To_int(double(a) + double(b));
}
inline int32_t Sat_mul(int32_t a, int32_t b) {
    return To_int(double(a) * double(b));
}
