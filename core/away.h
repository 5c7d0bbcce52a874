#pragma once
// What a catch-up gathers as it runs: the estate's figures before and after
// for the welcome-back window, and one history row per month for the store.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/vocabulary.h"
#include "engine/services.h"

// The figures the away report compares and every history row keeps.
struct Estate_figures {
    int32_t money = 0;
    std::array<int32_t, slave_type_count> slaves{};   // owned, all levels
    int32_t guards = 0;
    float progress = 0;
    friend bool operator==(const Estate_figures&, const Estate_figures&) = default;
};

struct Away_report {
    enum class Rebellion { none, suppressed, successful };
    Estate_figures before, after;
    int32_t first_month = 0;   // the history month of the catch-up's first month
    int32_t months = 0;        // processed so far
    int32_t escapes = 0, promotions = 0, months_in_debt = 0;
    Rebellion rebellion = Rebellion::none;
};

struct History_row {
    int32_t month = 0;   // game months since the run began; it ends on day month * 30
    Estate_figures figures;
    int32_t balance = 0;   // the month's income less its costs
    float rebels = 0;      // rebels' share of all slaves, percent
    int32_t escapes = 0, promotions = 0;
    bool rebellion = false;
    friend bool operator==(const History_row&, const History_row&) = default;
};

std::string History_text(const History_row& row);
// A stored row read back; nothing when its text is not one the game writes.
std::optional<History_row> Read_history_row(const engine::Prefs::Row& row);
