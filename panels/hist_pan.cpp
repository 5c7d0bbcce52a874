#include "panels/hist_pan.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "formulas/frm.h"
#include "core/away.h"

namespace {

// 1, 2 or 5 times a power of ten, the smallest at least `raw`.
double Round_step(double raw) {
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

std::string Date_of(int32_t month) {
    // A month's row is written when it ends, on day month * 30 of the run.
    return Frm::Int_to_time_date(Sat_mul(month, Clock::minutes_per_month / 2));
}

}  // namespace

Chart_scale Scale_for(const std::vector<float>& values) {
    Chart_scale s;
    double lo = 0, hi = 0;
    if (!values.empty()) {
        auto [a, b] = std::minmax_element(values.begin(), values.end());
        lo = *a;
        hi = *b;
    }
    // A flat line sits in the middle of a band around its value.
    if (hi - lo < 1e-6 * std::max({1.0, std::abs(lo), std::abs(hi)})) {
        const double pad = std::max(1.0, std::abs(lo) * 0.1);
        lo -= pad;
        hi += pad;
    }
    // Two steps span the scale, so the middle level is a round number too.
    double step = Round_step((hi - lo) / 2);
    double bottom = std::floor(lo / step) * step, top = std::ceil(hi / step) * step;
    while ((top - bottom) / step > 2.5) {
        step = Round_step(step * 1.01);
        bottom = std::floor(lo / step) * step;
        top = std::ceil(hi / step) * step;
    }
    if ((top - bottom) / step < 1.5) top = bottom + 2 * step;
    s.low = float(bottom);
    s.high = float(top);
    s.levels = {float(bottom), float(bottom + step), float(top)};
    // Two round steps from a round bottom put zero, when it is inside, on the middle level.
    s.rules.assign(s.levels.begin(), s.levels.end());
    return s;
}

Hist_pan::~Hist_pan() {
    Unpublish();
}

void Hist_pan::Awake() {
    Publish();
    data = Data::S;
}

void Hist_pan::Open_pan() {
    data->Play_touch();
    hist_pan->Set_active(true);
    Up_pan();
}

void Hist_pan::Up_pan() {
    const std::vector<History_row> rows = data->History();
    charts_obj->Set_active(!rows.empty());
    empty_obj->Set_active(rows.empty());
    if (rows.empty()) return;

    std::array<std::vector<float>, series_count> v;
    for (auto& s : v) s.reserve(rows.size());
    for (const History_row& r : rows) {
        v[money].push_back(float(r.figures.money));
        v[balance].push_back(float(r.balance));
        v[progress].push_back(r.figures.progress);
        v[rebels].push_back(r.rebels);
    }
    const size_t mid = (rows.size() - 1) / 2;
    for (int i = 0; i < series_count; ++i) {
        Chart_refs& c = charts[size_t(i)];
        const bool percent = i == progress || i == rebels;
        auto text = [percent](float x) { return percent ? Data::Numf(x) + "%" : Data::Num(x); };
        const Chart_scale s = Scale_for(v[size_t(i)]);
        for (size_t k = 0; k < s.levels.size(); ++k) c.levels[k]->Set_text(text(s.levels[k]));
        c.latest->Set_text(i == balance ? Data::Numf_plus_minus(v[size_t(i)].back()) : text(v[size_t(i)].back()));
        c.dates[0]->Set_text(rows.size() > 2 ? Date_of(rows.front().month) : "");
        c.dates[1]->Set_text(rows.size() > 2 ? Date_of(rows[mid].month) : "");
        c.dates[2]->Set_text(Date_of(rows.back().month));
        c.chart->Set_series(std::move(v[size_t(i)]), s.low, s.high, s.rules);
    }
}

void Hist_pan::Close_pan() {
    data->Play_touch();
    hist_pan->Set_active(false);
}
