// Number texts and their colours.
//
// The rounding rule: the value is scaled by a power of ten in double
// precision, that product is rounded half to even, and the result is scaled
// back. The product is itself rounded to a double first, so 2.675 (stored as
// 2.67499999999999982...) scales to exactly 267.5 and shows as 2.68, and
// 0.545 scales to 54.50000000000001 and shows as 0.55, where rounding the
// stored binary value in decimal would give 2.67 and 0.54.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/data.h"
#include "core/shortest_text.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "formulas/frm.h"
#include "shell/settings.h"

namespace {


// Ties to even at `digits` decimals (0 to 2). Values of 1e16 and more are
// already whole and pass unchanged.
double Round_even(double v, int digits) {
    static constexpr double pow10[] = {1, 10, 100};
    assert(digits >= 0 && digits <= 2);
    if (!(std::fabs(v) < 1e16)) return v;
    double p = pow10[digits];
    // The program never leaves the default rounding mode, so this is half to even.
    return std::nearbyint(v * p) / p;
}

std::string Decimal_separator() {
    // Number texts are static helpers, also used before any engine runs.
    return engine::Engine::S ? engine::Sv().os->Decimal_separator() : ".";
}

// The general text of a double: the shortest digits that read back to it,
// plain positional form unless the decimal point would sit more than
// max(15, digit count) places to the right or more than 3 zeros after it,
// then "1E+15" / "1E-05". No thousands separators; negative zero prints as 0.
std::string Double_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";

    const Shortest_digits d = Shortest_of(v);
    std::string out;
    out.reserve(24);
    if (d.negative) out += '-';
    const char* digits = d.digits;
    const int n = d.count;
    const int exp = d.exponent;
    int point = exp + 1;          // digits before the decimal point

    if (point > std::max(n, 15) || point < -3) {
        out += digits[0];
        if (n > 1) {
            out += Decimal_separator();
            out.append(digits + 1, size_t(n - 1));
        }
        out += exp < 0 ? "E-" : "E+";
        int e = std::abs(exp);
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    if (point <= 0) {
        out += '0';
        out += Decimal_separator();
        out.append(size_t(-point), '0');
        out.append(digits, size_t(n));
    } else if (point >= n) {
        out.append(digits, size_t(n));
        out.append(size_t(point - n), '0');
    } else {
        out.append(digits, size_t(point));
        out += Decimal_separator();
        out.append(digits + point, size_t(n - point));
    }
    return out;
}

// "1.23e6": three significant digits, ties to even like every number text.
std::string Scientific_text(double a) {
    int exp = int(std::floor(std::log10(std::fabs(a))));
    double m = Round_even(a / std::pow(10.0, exp), 2);
    if (std::fabs(m) >= 10) {   // 9.995e6 rounds up to the next power
        ++exp;
        m = Round_even(a / std::pow(10.0, exp), 2);
    }
    return Double_text(m) + "e" + std::to_string(exp);
}

}  // namespace

std::string Data::Num_1(double b, int64_t kk) {
    double x = b / double(kk);
    double ax = std::fabs(x);
    return Double_text(Round_even(x, ax >= 100 ? 0 : ax >= 10 ? 1 : 2));
}

std::string Data::Num(double a) {
    double b = std::fabs(a);
    if (Settings::notation == Settings::scientific && b >= 1e3) return Scientific_text(a);
    // The suffix is chosen before rounding: 999999 shows as 1000K, not 1M.
    if (b >= 1e12) return Num_1(a, 1000000000000) + "T";
    if (b >= 1e9) return Num_1(a, 1000000000) + "B";
    if (b >= 1e6) return Num_1(a, 1000000) + "M";
    if (b >= 1e3) return Num_1(a, 1000) + "K";
    return Double_text(Round_even(a, 0));
}

std::string Data::Numf(double c) {
    // The rates come from single-precision formulas, so the cut-off is the
    // float 0.008 (0.00800000037997961): a float 0.008 shows as 0.01, the
    // double 0.008 just below it as 0.
    static constexpr double zero_below = double(0.008f);
    double a = std::fabs(c);
    if (a >= 100) return Num(c);
    if (a >= 10) return Double_text(Round_even(c, 1));
    if (a < zero_below) return "0";
    return Double_text(Round_even(c, 2));
}

std::string Data::Numf_plus_minus(double c) {
    std::string t = Numf(c);
    return c > 0 ? "+" + t : t;
}

void Data::Numf_plus_minus_color(engine::Text_label& txt, float number) {
    txt.Set_text(Numf_plus_minus(number));
    txt.Set_color(Frm::Color_positive_or_negative(number));
}

void Data::Numf_plus_minus_color(engine::Text_label& txt, float number, const std::string& dop_txt) {
    Numf_plus_minus_color(txt, number);
    txt.Set_text(txt.Text() + dop_txt);
}

void Data::Numf_3_color(engine::Text_label& txt, float number, float num_1, float num_2) {
    txt.Set_text(Numf(number));
    engine::Color c;
    if (num_1 < num_2)   // higher is better
        c = number < num_1 ? colors::red : number < num_2 ? colors::yellow : colors::green;
    else                 // lower is better
        c = number < num_2 ? colors::green : number < num_1 ? colors::yellow : colors::red;
    txt.Set_color(c);
}
