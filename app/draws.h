#pragma once
// The console's random source: each scripted value answers the next draw, in
// the order the game makes them; past the script the seeded generator goes
// on. Every draw is recorded, so a session can show where two runs part.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system_services.h"

namespace app {

struct Draw {
    bool is_float;
    double low, high, value;
};

// A scripted value that does not fit the draw it answers.
struct Draw_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Draw_source : public engine::Random_source {
public:
    explicit Draw_source(uint64_t seed) : seeded_(seed) {}
    // One value a line; false with the line's number when a line is no number.
    bool Load(const std::string& text, std::string& why);
    float Range(float a, float b) override;
    int32_t Range(int32_t a, int32_t b) override;
    const std::vector<Draw>& Log() const { return log_; }

private:
    platform::Random seeded_;
    std::deque<std::pair<int, double>> script_;   // line number, value
    std::vector<Draw> log_;
};

}  // namespace app
