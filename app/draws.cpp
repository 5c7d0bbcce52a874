/*
 * Answers random draws from a queue of scripted numbers first and from the seeded generator once
 * the queue is empty. Loading fills the queue; each draw takes one value from its front, checks it
 * against the bounds asked for, and logs the result. A misfit throws before logging, so the
 * message's draw number is the zero-based count of draws logged so far.
 */
#include "app/draws.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "core/decimal_text.h"

namespace app {

namespace {

std::string Number_text(double v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

}  // namespace

bool Draw_source::Load(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so messages match the file's own numbering.
        ++n;
        size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        size_t b = line.find_last_not_of(" \t\r");
        std::string v = line.substr(a, b - a + 1);
        std::optional<double> d = Parse_decimal(v);
        if (!d) {
            why = "line " + std::to_string(n) + " is not a number: \"" + v + "\"";
            return false;
        }
        // Values queued before a bad line stay queued.
        script_.emplace_back(n, *d);
    }
    return true;
}

float Draw_source::Range(float a, float b) {
    float v;
    if (!script_.empty()) {
        auto [line, d] = script_.front();
        script_.pop_front();
        v = float(d);
        // Compared after narrowing, so a scripted 0.1 meets a bound of 0.1f; the negated form also
        // rejects NaN.
        if (!(v >= a && v <= b))
            throw Draw_error("draw " + std::to_string(log_.size()) + " (float from " + Number_text(a) + " to " +
                             Number_text(b) + "): line " + std::to_string(line) + " gives " + Number_text(d));
    } else {
        v = seeded_.Range(a, b);
    }
    log_.push_back({true, a, b, v});
    return v;
}

int32_t Draw_source::Range(int32_t a, int32_t b) {
    int32_t v;
    if (!script_.empty()) {
        auto [line, d] = script_.front();
        script_.pop_front();
        // Checked as a double before the cast: 2.5 is refused, not cut to 2.
        if (d != std::floor(d) || d < a || d > b)
            throw Draw_error("draw " + std::to_string(log_.size()) + " (int from " + std::to_string(a) + " to " +
                             std::to_string(b) + "): line " + std::to_string(line) + " gives " + Number_text(d));
        v = int32_t(d);
    } else {
        v = seeded_.Range(a, b);
    }
    log_.push_back({false, double(a), double(b), double(v)});
    return v;
}

}  // namespace app
