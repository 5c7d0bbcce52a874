// The money target, the result's diamonds and the sign colour.

#include <gtest/gtest.h>

#include "core/vocabulary.h"

#include <cmath>

#include "support/estate.h"

namespace {

// Pins the outcome figures of Frm against fixed tables: each case builds an Estate for a
// difficulty, sets add-ons in its save, and Frm reads them without arguments.
TEST(Frm_results, money_target_by_difficulty) {
    // 120000008 is single precision at work: 100000000 times 1.2f is about 120000004.8, and floats
    // of that size lie 8 apart.
    const int32_t expected[] = {70000000, 100000000, 120000008, 150000000};
    for (int diff = 0; diff < 4; ++diff) {
        Estate e(diff);
        EXPECT_EQ(Frm::Target_money(), expected[diff]) << "difficulty " << diff;
        e.save.mods[Mod::Emperor] = true;
        EXPECT_EQ(Frm::Target_money(), 100000000) << "difficulty " << diff;
    }
}

TEST(Frm_results, prize_by_result_difficulty_and_add_ons) {
    struct Case { int diff; bool win; int mod; int32_t expected; };
    // A mod of -1 means no add-on. Fractions are cut, not rounded: a loss at difficulty 0 gives a
    // tenth of 35, so 3.
    for (Case c : {Case{0, true, -1, 35}, Case{1, true, -1, 50}, Case{2, true, -1, 60}, Case{3, true, -1, 75},
                   Case{2, true, 2, 120}, Case{2, true, 1, 6}, Case{3, true, 3, 7}, Case{0, true, 0, 35},
                   Case{0, false, -1, 3}, Case{1, false, -1, 5}, Case{2, false, -1, 6},
                   Case{3, false, -1, 7}, Case{2, false, 2, 6}}) {
        Estate e(c.diff);
        if (c.mod >= 0) e.save.mods[size_t(c.mod)] = true;
        EXPECT_EQ(Frm::Priz_to_rez(c.win), c.expected)
            << "difficulty " << c.diff << " win " << c.win << " add-on " << c.mod;
    }
}

TEST(Frm_results, sign_colour) {
    const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    EXPECT_EQ(Frm::Color_positive_or_negative(0.001f), green);
    EXPECT_EQ(Frm::Color_positive_or_negative(2700), green);
    EXPECT_EQ(Frm::Color_positive_or_negative(-0.5f), red);
    EXPECT_EQ(Frm::Color_positive_or_negative(0), engine::white);
    EXPECT_EQ(Frm::Color_positive_or_negative(-0.0f), engine::white);
    // NaN is neither above nor below zero, so it must fall through to white.
    EXPECT_EQ(Frm::Color_positive_or_negative(std::nanf("")), engine::white);
}

}  // namespace
