#pragma once
// The history view, opened from the summary panel: the stored months of the
// run as four line charts (money, balance, progress, rebels' share) with
// their scales, the game dates under them and the latest value of each.
// Laid out by scenes/hist_pan_layout.cpp.

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;

// A chart's vertical scale: two round steps that hold every value, three
// labelled levels (bottom, middle, top) with a line across at each.
struct Chart_scale {
    float low = 0, high = 1;
    std::array<float, 3> levels{};   // bottom, middle, top
    std::vector<float> rules;        // where lines run across
};
Chart_scale Scale_for(const std::vector<float>& values);

class Hist_pan : public engine::Component, public engine::Published<Hist_pan> {
public:
    enum Series : int { money, balance, progress, rebels, series_count };
    struct Chart_refs {
        engine::Chart* chart = nullptr;
        engine::Text_label* latest = nullptr;             // beside the title, in the line's colour
        std::array<engine::Text_label*, 3> levels{};      // bottom, middle, top of the scale
        std::array<engine::Text_label*, 3> dates{};       // first, middle, last month
    };

    Data* data = nullptr;
    // ---- Bound by the layout ----
    engine::Object* hist_pan = nullptr;      // the panel itself, hidden until opened
    engine::Object* charts_obj = nullptr;    // the four charts, hidden without months
    engine::Object* empty_obj = nullptr;     // the line saying no month is stored yet
    std::array<Chart_refs, series_count> charts{};

    ~Hist_pan() override;
    void Awake() override;   // publishes itself; takes the controller

    void Open_pan();    // touch sound, reads the stored months, shows the panel
    void Up_pan();      // redraws the charts from the stored months
    void Close_pan();   // touch sound, hides the panel
};
