#pragma once
// The history rows of a store, committed and held, so every store keeps them
// alike: held appends and deletions are seen by reads at once and land (or
// stay held) with the store's commit.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"

namespace engine {

class Row_log {
public:
    // A row already committed (read when the store opens).
    void Load(int32_t month, std::string text) { committed_[month] = std::move(text); }

    void Append(int32_t month, const std::string& text, int32_t keep) {
        held_.push_back({month, text});
        keep_ = std::max<int32_t>(keep, 0);
    }
    void Clear() {
        held_.clear();
        clearing_ = true;
    }
    bool Pending() const { return clearing_ || !held_.empty(); }

    // What a commit must write: delete everything first (Clearing), put the
    // held rows in order, then delete every row older than First_kept.
    bool Clearing() const { return clearing_; }
    const std::vector<Prefs::Row>& Held() const { return held_; }
    std::optional<int32_t> First_kept() const {
        std::vector<int32_t> months;
        months.reserve((clearing_ ? 0 : committed_.size()) + held_.size());
        if (!clearing_)
            for (const auto& [m, t] : committed_) months.push_back(m);
        for (const Prefs::Row& r : held_) months.push_back(r.month);
        std::sort(months.begin(), months.end());
        months.erase(std::unique(months.begin(), months.end()), months.end());
        if (months.size() <= size_t(keep_)) return std::nullopt;
        return months[months.size() - size_t(keep_)];
    }

    // The commit landed.
    void Settle() {
        const std::optional<int32_t> first = First_kept();
        if (clearing_) committed_.clear();
        for (Prefs::Row& r : held_) committed_[r.month] = std::move(r.text);
        if (first) committed_.erase(committed_.begin(), committed_.lower_bound(*first));
        held_.clear();
        clearing_ = false;
    }

    std::vector<Prefs::Row> Committed() const {
        std::vector<Prefs::Row> out;
        for (const auto& [m, t] : committed_) out.push_back({m, t});
        return out;
    }

    std::vector<Prefs::Row> Rows() const {
        const std::optional<int32_t> first = First_kept();
        std::map<int32_t, const std::string*> merged;
        if (!clearing_)
            for (const auto& [m, t] : committed_) merged[m] = &t;
        for (const Prefs::Row& r : held_) merged[r.month] = &r.text;
        std::vector<Prefs::Row> out;
        out.reserve(merged.size());
        for (auto it = first ? merged.lower_bound(*first) : merged.begin(); it != merged.end(); ++it)
            out.push_back({it->first, *it->second});
        return out;
    }

private:
    std::map<int32_t, std::string> committed_;
    std::vector<Prefs::Row> held_;
    bool clearing_ = false;
    int32_t keep_ = std::numeric_limits<int32_t>::max();
};

}  // namespace engine
