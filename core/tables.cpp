// The fixed balance tables, rebuilt by every controller at creation.

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"

// Whole tables are assigned, so a repeated call gives the same values. The build_char rows come in
// threes by slave type in the order 0, 2, 1, so row / 3 is not the type: row 3 belongs to type 2.
void Data::Ini_numbers() {
    start_money = New_run::money;
    start_liber_global = New_run::liber_global;
    start_tax = New_run::tax;

    // Slave type, income per slave, working conditions.
    build_char = Grid{{0, 15, 30}, {0, 22, 50}, {0, 34, 75},
                      {2, 18, 20}, {2, 25, 55}, {2, 39, 70},
                      {1, 16, 25}, {1, 26, 45}, {1, 37, 65}};
    // Nine rows, as many as build_char; the last column is 100 throughout.
    build_eff = Grid{{70, 80, 100}, {35, 75, 100}, {15, 40, 100},
                     {65, 85, 100}, {45, 70, 100}, {10, 30, 100},
                     {80, 90, 100}, {50, 75, 100}, {20, 40, 100}};
    slave_price_base = Grid{{80, 160, 320}, {90, 180, 350}, {100, 180, 330}};
    ent_eff = Grid{{70, 85, 100}, {50, 85, 100}, {30, 75, 100}, {20, 55, 100}, {10, 40, 100}};

    ent_profit = {20, 26, 35, 55, 68};
    employ_price_base = {10, 20, 40};
    slave_type_agressive = {1.0f, 1.3f, 0.7f};
    // Seven entries, as many as Tech has indices; the fractions need a float table.
    tech_step = {5, 6, 8, 5, 3, 3.5f, 0.004f};
    mods_price = {30, 50, 50, 150};
    exp_to_update = {100, 200, 0};
}

// Returns a copy, so changing it leaves the grid alone. The index is not checked here: row 1 of
// ent_eff gives {50, 85, 100}.
std::vector<int32_t> Data::Char_massiv(const Grid& massiv, int index) {
    std::vector<int32_t> row(size_t(massiv.Cols()));
    for (int k = 0; k < massiv.Cols(); ++k) row[size_t(k)] = massiv(index, k);
    return row;
}

// Fixes the first two axes and copies along the third.
std::vector<int32_t> Data::Char_massiv(const Grid3& massiv, int index_1, int index_2) {
    std::vector<int32_t> row(size_t(massiv.Size(2)));
    for (int k = 0; k < massiv.Size(2); ++k) row[size_t(k)] = massiv(index_1, index_2, k);
    return row;
}

// To_int drops the fraction toward zero: 35 at 0.5 is 17.5 and becomes 17.
std::vector<int32_t> Data::Massiv_factor(const std::vector<int32_t>& massiv, float factor) {
    std::vector<int32_t> out(massiv.size());
    for (size_t i = 0; i < massiv.size(); ++i) out[i] = To_int(float(massiv[i]) * factor);
    return out;
}

// The source stays unscaled. Scaling a result again would compound the truncation: 35 at 0.5 gives
// 17, and 17 at 2 gives 34, not 35.
Grid Data::Massiv_factor(const Grid& massiv, float factor) {
    Grid out(massiv.Rows(), massiv.Cols());
    for (int r = 0; r < massiv.Rows(); ++r)
        for (int c = 0; c < massiv.Cols(); ++c) out(r, c) = To_int(float(massiv(r, c)) * factor);
    return out;
}

// Each cell truncates alone, so cells of 15 and 15 at 0.5 sum to 14, not 15.
Grid3 Data::Massiv_factor(const Grid3& massiv, float factor) {
    Grid3 out(massiv.Size(0), massiv.Size(1), massiv.Size(2));
    for (int a = 0; a < massiv.Size(0); ++a)
        for (int b = 0; b < massiv.Size(1); ++b)
            for (int c = 0; c < massiv.Size(2); ++c) out(a, b, c) = To_int(float(massiv(a, b, c)) * factor);
    return out;
}

// No To_int here, so small fractions such as 0.004 survive scaling.
std::vector<float> Data::Massiv_factor(const std::vector<float>& massiv, float factor) {
    std::vector<float> out(massiv.size());
    for (size_t i = 0; i < massiv.size(); ++i) out[i] = massiv[i] * factor;
    return out;
}

Gridf Data::Massiv_factor(const Gridf& massiv, float factor) {
    Gridf out(massiv.Rows(), massiv.Cols());
    for (int r = 0; r < massiv.Rows(); ++r)
        for (int c = 0; c < massiv.Cols(); ++c) out(r, c) = massiv(r, c) * factor;
    return out;
}

Grid3f Data::Massiv_factor(const Grid3f& massiv, float factor) {
    Grid3f out(massiv.Size(0), massiv.Size(1), massiv.Size(2));
    for (int a = 0; a < massiv.Size(0); ++a)
        for (int b = 0; b < massiv.Size(1); ++b)
            for (int c = 0; c < massiv.Size(2); ++c) out(a, b, c) = massiv(a, b, c) * factor;
    return out;
}
