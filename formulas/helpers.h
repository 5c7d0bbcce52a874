#pragma once
// Helpers shared by the formula files: sums that stop at the 32-bit limits,
// the growth term of prices and bills, and the add-on switches.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/save.h"
#include "core/to_int.h"

// Exact in double for any two 32-bit values, then saturated.
inline int32_t Sat_sub(int32_t a, int32_t b) { return To_int(double(a) - double(b)); }

// Sums of up to a few dozen 32-bit terms fit in 64 bits; the result saturates.
inline int32_t Sat_int(int64_t v) { return To_int(double(v)); }

// term(0) + ... + term(n - 1), summed in 64 bits and saturated once.
template <class Term>
int32_t Sat_sum(int n, Term term) {
    int64_t s = 0;
    for (int i = 0; i < n; ++i) s += term(i);
    return Sat_int(s);
}
// Every figure of a list, summed the same way.
template <class List>
int32_t Sat_sum(const List& list) {
    int64_t s = 0;
    for (auto v : list) s += v;
    return Sat_int(s);
}

// The single-precision constant widened to double, raised to the level.
inline double Grow(float base, double level) { return std::pow(double(base), level); }

// An add-on is on only if the record has its switch and the switch is set.
inline bool Mod_on(const Save& s, int num) { return size_t(num) < s.mods.size() && s.mods[size_t(num)]; }
