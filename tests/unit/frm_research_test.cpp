// Difficulty, research strength and prices, bribes, fees and the monthly balance.

#include <gtest/gtest.h>

#include "core/vocabulary.h"

#include <climits>

#include "support/estate.h"

namespace {

TEST(Frm_research, difficulty_factor) {
    struct Case { int diff; float factor; };
    for (Case c : {Case{0, 0.7f}, Case{1, 1.0f}, Case{2, 1.2f}, Case{3, 1.5f}, Case{4, 1.0f}, Case{-1, 1.0f}}) {
        Estate e(c.diff);
        EXPECT_EQ(Frm::Diff(), c.factor) << "difficulty " << c.diff;
    }
}

TEST(Frm_research, strength_is_step_times_level) {
    Estate e(1);
    for (int n = 0; n < tech_count; ++n) EXPECT_EQ(Frm::Tech_factor(n), 0.0f) << "item " << n;
    e.save.tech_lvl = {2, 1, 3, 4, 5, 2, 3};
    const float expected[] = {10, 6, 24, 20, 15, 7, 0.012f};
    for (int n = 0; n < tech_count; ++n) EXPECT_EQ(Frm::Tech_factor(n), expected[n]) << "item " << n;
    EXPECT_EQ(Frm::Tech_lvl_all(), 20);
}

TEST(Frm_research, first_research_price_by_difficulty) {
    const int32_t expected[] = {769, 1100, 1320, 1650};
    for (int diff = 0; diff < 4; ++diff) {
        Estate e(diff);
        EXPECT_EQ(Frm::Tech_up_price(), expected[diff]) << "difficulty " << diff;
    }
}

TEST(Frm_research, research_price_grows_with_any_item) {
    Estate e(1);
    const int32_t expected[] = {1100, 1375, 1718, 2148, 2685, 3356, 4196, 5245, 6556, 8195, 10244};
    for (int bought = 0; bought < 11; ++bought) {
        // Spread the purchases over the items: only their sum counts.
        e.save.tech_lvl.assign(7, 0);
        for (int k = 0; k < bought; ++k) e.save.tech_lvl[size_t(k % tech_count)] += 1;
        EXPECT_EQ(Frm::Tech_up_price(), expected[bought]) << bought << " bought";
    }
}

TEST(Frm_research, bribe_price_by_goal_progress_and_difficulty) {
    struct Case { int diff, target; float progress; int32_t expected; };
    for (Case c : {Case{1, 1, 0, 2500}, Case{0, 1, 0, 1749}, Case{1, 1, 50, 117254}, Case{1, 1, 90, 2547296},
                   Case{1, 0, 100, 2500}, Case{1, 0, 50, 117254}, Case{1, 0, 10, 2547296},
                   Case{1, 0, 10.5f, 2451137}}) {
        Estate e(c.diff);
        e.save.target = c.target;
        e.save.progress = c.progress;
        EXPECT_EQ(Frm::Progress_pay_price(), c.expected)
            << "goal " << c.target << " progress " << c.progress << " difficulty " << c.diff;
    }
}

TEST(Frm_research, manager_fees_only_while_switched_on) {
    Estate e(2);
    e.d.slave_quan(0, 0) = 400;
    e.d.slave_quan(2, 1) = 600;
    e.save.employ = {20, 0, 5};
    EXPECT_EQ(Frm::Other_consum(), 0);
    e.save.biz_manag = true;
    EXPECT_EQ(Frm::Other_consum(), 1200);
    e.save.ent_manag = true;
    EXPECT_EQ(Frm::Other_consum(), 1230);
    e.save.biz_manag = false;
    EXPECT_EQ(Frm::Other_consum(), 30);
}

TEST(Frm_research, monthly_balance) {
    {
        Estate e(1);  // a new run: 500 idle workers, nothing built
        e.d.slave_quan(0, 0) = 500;
        EXPECT_EQ(Frm::Profit_all(), -2700);
    }
    {
        // The plantation of 250 (2363) and the farm of 200 (2240), less the
        // workers' upkeep (600 food, 750 training, 20 for 2 guards), the
        // salaries (2000) and the business manager (250).
        Estate e(1);
        e.save.build_lvl[0] = 1;
        e.Place(0, 0, 250);
        e.save.ent_lvl[0] = 1;
        e.Employ(0, 0, 200);
        e.save.secur[0] = 2;
        EXPECT_EQ(Frm::Profit_all(), 2363 + 2240 - 1370 - 2000);
        e.save.biz_manag = true;
        EXPECT_EQ(Frm::Profit_all(), 2363 + 2240 - 1370 - 2000 - 250);
    }
}

TEST(Frm_research, prices_and_balance_saturate_instead_of_wrapping) {
    Estate e(3);
    e.save.tech_lvl = {100, 100, 0, 0, 0, 0, 0};
    EXPECT_EQ(Frm::Tech_up_price(), INT32_MAX);
    e.save.target = 1;
    e.save.progress = 1000;  // beyond any bar, still no wrap
    EXPECT_EQ(Frm::Progress_pay_price(), INT32_MAX);

    // Upkeep beyond the range: the balance stops at the lower limit.
    e.d.slave_quan(0, 0) = e.d.slave_quan(1, 0) = 2000000000;
    e.save.food_lvl = {100, 100, 0};
    e.save.biz_manag = true;
    EXPECT_EQ(Frm::Profit_all(), INT32_MIN);

    // Income beyond the range: it stops at the upper limit.
    Estate rich(0);
    for (int b = 0; b < 9; ++b) {
        rich.save.build_lvl[size_t(b)] = 1;
        rich.d.slave_to_build(b, 2) = 1000000000;
    }
    EXPECT_EQ(Frm::Profit_all(), INT32_MAX);
}

}  // namespace
