#include "core/shortest_text.h"

#include <cassert>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace {

template <class T>
T Read_back(const char* text);
template <>
double Read_back<double>(const char* text) { return std::strtod(text, nullptr); }
template <>
float Read_back<float>(const char* text) { return std::strtof(text, nullptr); }

// A candidate: `mantissa` of exactly `count` digits (no leading zero), the
// value mantissa x 10^(exponent - count + 1).
struct Candidate {
    uint64_t mantissa;
    int count;
    int exponent;
};

constexpr uint64_t pow10_u64[] = {1,
                                  10,
                                  100,
                                  1000,
                                  10000,
                                  100000,
                                  1000000,
                                  10000000,
                                  100000000,
                                  1000000000,
                                  10000000000,
                                  100000000000,
                                  1000000000000,
                                  10000000000000,
                                  100000000000000,
                                  1000000000000000,
                                  10000000000000000,
                                  100000000000000000};

// |v| correctly rounded to `count` significant digits, through printf. The
// decimal point is whatever the C locale writes, so it is skipped by kind.
Candidate Rounded(double a, int count) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, a);
    Candidate c{0, count, 0};
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') c.mantissa = c.mantissa * 10 + uint64_t(*p - '0');
    assert(*p == 'e');
    c.exponent = int(std::strtol(p + 1, nullptr, 10));
    return c;
}

// The candidate one unit of its last digit away, kept at `count` digits:
// 999 + 1 is 100 one place up, 100 - 1 is 999 one place down.
Candidate Step(Candidate c, int direction) {
    const int n = c.count;
    if (direction > 0) {
        if (++c.mantissa == pow10_u64[n]) {
            c.mantissa = pow10_u64[n - 1];
            ++c.exponent;
        }
    } else {
        if (c.mantissa-- == pow10_u64[n - 1]) {
            c.mantissa = pow10_u64[n] - 1;
            --c.exponent;
        }
    }
    return c;
}

template <class T>
T Value_of(const Candidate& c) {
    // "123e-5": no decimal point, so the locale cannot change how it reads.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%" PRIu64 "e%d", c.mantissa, c.exponent - c.count + 1);
    return Read_back<T>(buf);
}

// The candidate of `count` digits that reads back to `a`, if there is one.
// If the nearest one does not, the only other that can is its neighbour on
// the far side of `a`, where the gap to the next value is wider (just above
// a power of two).
template <class T>
bool Of_length(T a, int count, Candidate& out) {
    const Candidate near = Rounded(double(a), count);
    const T near_value = Value_of<T>(near);
    if (near_value == a) {
        out = near;
        return true;
    }
    // Reading rounds monotonically, so the value read lies on the same side
    // of `a` as the digits do.
    const Candidate far = Step(near, near_value < a ? 1 : -1);
    if (Value_of<T>(far) == a) {
        out = far;
        return true;
    }
    return false;
}

template <class T>
Shortest_digits Shortest(T v) {
    assert(std::isfinite(v) && v != 0);
    constexpr int most = std::is_same_v<T, float> ? 9 : 17;   // always enough to read back
    const T a = std::fabs(v);
    // Having a candidate of n digits implies one of n + 1 (a trailing zero),
    // so the shortest length can be found by bisection.
    Candidate best = Rounded(double(a), most);   // the candidate of length hi
    int lo = 1, hi = most;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        Candidate c;
        if (Of_length(a, mid, c)) {
            best = c;
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }

    Shortest_digits d;
    d.negative = std::signbit(v);
    d.exponent = best.exponent;
    // Trailing zeros are not significant digits: 1e20 is "1", not "100".
    uint64_t m = best.mantissa;
    int n = best.count;
    while (n > 1 && m % 10 == 0) {
        m /= 10;
        --n;
    }
    d.count = n;
    for (int i = n - 1; i >= 0; --i, m /= 10) d.digits[i] = char('0' + m % 10);
    return d;
}

template <class T>
std::string Text(T v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    const Shortest_digits d = Shortest(v);
    const int n = d.count;
    const int point = d.exponent + 1;   // digits before the decimal point

    const int e = std::abs(d.exponent);
    const int scientific_length = n + (n > 1) + 2 + (e >= 100 ? 3 : 2);
    const int positional_length = point <= 0 ? 2 - point + n : point >= n ? point : n + 1;

    std::string out = d.negative ? "-" : "";
    if (positional_length <= scientific_length) {
        if (point <= 0) {
            out += "0.";
            out.append(size_t(-point), '0');
            out.append(d.digits, size_t(n));
        } else if (point > n) {
            // A whole number is written with all its digits, as printf's %f
            // does: 2^56 is 72057594037927936, not 72057594037927940.
            char buf[48];
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(double(v)));
            out += buf;
        } else if (point == n) {
            out.append(d.digits, size_t(n));
        } else {
            out.append(d.digits, size_t(point));
            out += '.';
            out.append(d.digits + point, size_t(n - point));
        }
        return out;
    }
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out.append(d.digits + 1, size_t(n - 1));
    }
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

}  // namespace

Shortest_digits Shortest_of(double v) { return Shortest(v); }
Shortest_digits Shortest_of(float v) { return Shortest(v); }
std::string Shortest_text(double v) { return Text(v); }
std::string Shortest_text(float v) { return Text(v); }
