// Places, prices and income of businesses and enterprises; salaries and fees.

#include <gtest/gtest.h>

#include "core/vocabulary.h"

#include <climits>

#include "core/to_int.h"
#include "support/estate.h"

namespace {

// Level 0 means no places and no income, yet the first level already has a price: 1500 for each
// business, whatever the difficulty.
TEST(Frm_businesses, unbuilt_business_has_no_places_and_no_income) {
    for (int diff = 0; diff < 4; ++diff) {
        Estate e(diff);
        // These slaves are owned but not placed, so the zeros below also show that idle slaves
        // earn nothing.
        e.d.slave_quan(0, 0) = 500;
        for (int b = 0; b < 9; ++b) {
            EXPECT_EQ(Frm::Max_slave_to_biz(b), 0);
            EXPECT_EQ(Frm::Biz_profit(b), 0);
            EXPECT_EQ(Frm::Biz_update_price(b), 1500) << "difficulty " << diff;
        }
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(Frm::Max_employ_to_ent(n), 0);
            EXPECT_EQ(Frm::Ent_profit(n), 0);
        }
        EXPECT_EQ(Frm::Biz_profit_all(), 0);
        EXPECT_EQ(Frm::Ent_profit_all(), 0);
    }
}

TEST(Frm_businesses, next_level_prices) {
    Estate e(1);
    // The prices fit 1500 x 1.45 to the power of the level, truncated once at the end: level 3
    // costs 4572, while growing the already truncated 3153 would give 4571.
    const int32_t biz[] = {1500, 2175, 3153, 4572, 6630, 9614};
    // These fit a growth of 1.8 per level held as a float, which lies slightly below 1.8, so level
    // 1 truncates to 6299 and not 6300.
    const int32_t ent[] = {3500, 6299, 11339, 20411, 36741, 66134};
    for (int lvl = 0; lvl < 6; ++lvl) {
        e.save.build_lvl[4] = lvl;
        e.save.ent_lvl[3] = lvl;
        EXPECT_EQ(Frm::Biz_update_price(4), biz[lvl]) << "level " << lvl;
        EXPECT_EQ(Frm::Ent_update_price(3), ent[lvl]) << "level " << lvl;
        EXPECT_EQ(Frm::Max_slave_to_biz(4), 250 * lvl);
        EXPECT_EQ(Frm::Max_employ_to_ent(3), 200 * lvl);
    }
}

TEST(Frm_businesses, plantation_income_by_difficulty_and_research) {
    // Level 1, 250 level-0 slaves, competition 10 percent.
    struct Case { int diff; int monopoly_lvl; float rival; int32_t expected; };
    // The 250 slaves gross 2625, which is divided by the difficulty factor and truncated; the
    // competition's cut is then truncated on its own before it is subtracted. Difficulty 2: 2625 /
    // 1.2 -> 2187, less 218, gives 1969. Two Monopoly levels bring the competition from 10 to 9:
    // 2625 less 236 gives 2389.
    for (Case c : {Case{1, 0, 10, 2363}, Case{0, 0, 10, 3375}, Case{2, 0, 10, 1969}, Case{3, 0, 10, 1575},
                   Case{1, 2, 9, 2389}}) {
        Estate e(c.diff);
        e.save.build_lvl[0] = 1;
        e.save.biz_rival[0] = 10;
        e.save.tech_lvl[Tech::Monopoly] = c.monopoly_lvl;
        e.Place(0, 0, 250);
        EXPECT_EQ(Frm::Biz_rival_real(0), c.rival) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Biz_profit(0), c.expected) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Biz_profit_all(), c.expected) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Slave_all_to_biz(0), 250);
    }
}

// Each level is divided by the difficulty factor and truncated before the sum. Dividing the total
// once, 592 / 1.2 -> 493, would end at 370 and not 369.
TEST(Frm_businesses, income_uses_each_levels_efficiency) {
    // Arena: base 37, efficiencies 20, 40, 100; 10 of each level at difficulty 2.
    Estate e(2);
    e.save.build_lvl[8] = 1;
    e.save.biz_rival[8] = 25;
    for (int l = 0; l < 3; ++l) e.Place(8, l, 10);
    // 74 / 1.2 -> 61, 148 / 1.2 -> 123, 370 / 1.2 -> 308; 492 less 25 percent (123).
    EXPECT_EQ(Frm::Biz_profit(8), 369);
    EXPECT_EQ(Frm::Slave_all_to_biz(8), 30);
}

TEST(Frm_businesses, farm_income_by_difficulty_and_research) {
    // 200 level-0 employees, competition 20 percent.
    struct Case { int diff; int advert_lvl, tech_lvl; float rival; int32_t expected; };
    // Difficulty 0 helps an enterprise twice: the gross of 2800 becomes 2800 / 0.7 = 4000, and the
    // competition drops from 20 to 14, so 4000 - 560 = 3440. Advertisement lowers the competition,
    // while Advanced_technologies leaves it at 20 and raises the gross.
    for (Case c : {Case{1, 0, 0, 20, 2240}, Case{0, 0, 0, 14, 3440}, Case{1, 1, 0, 18.8f, 2274},
                   Case{1, 0, 2, 20, 2396}}) {
        Estate e(c.diff);
        e.save.ent_lvl[0] = 1;
        e.save.ent_rival[0] = 20;
        e.save.tech_lvl[Tech::Advertisement] = c.advert_lvl;
        e.save.tech_lvl[Tech::Advanced_technologies] = c.tech_lvl;
        e.Employ(0, 0, 200);
        EXPECT_EQ(Frm::Ent_rival_real(0), c.rival) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Ent_profit(0), c.expected) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Ent_profit_all(), c.expected) << "difficulty " << c.diff;
    }
}

TEST(Frm_businesses, employees_salaries_and_fees) {
    Estate e(1);
    e.save.employ = {100, 50, 10};
    // The first index is the enterprise and the second the level, so both level-0 placements count
    // against the same 100 hired: 100 - 60 - 50 = -10.
    e.d.employ_to_ent(0, 0) = 60;
    e.d.employ_to_ent(4, 0) = 50;  // more placed than hired
    e.d.employ_to_ent(2, 1) = 20;
    EXPECT_EQ(Frm::Employ_all(), 160);
    EXPECT_EQ(Frm::Idle_employ(0), -10);
    EXPECT_EQ(Frm::Idle_employ(1), 30);
    EXPECT_EQ(Frm::Idle_employ(2), 10);
    EXPECT_EQ(Frm::Employ_all_to_ent(0), 60);
    EXPECT_EQ(Frm::Employ_all_to_ent(2), 20);
    EXPECT_EQ(Frm::Employ_consum_all(), 2400);  // placed or idle, everyone is paid

    e.save.employ = {33, 0, 0};
    e.save.employ_price = {10.7f, 20, 40};
    // 33 x 10.7 = 353.1; the fraction is dropped after the multiplication, not from the price.
    EXPECT_EQ(Frm::Employ_consum_all(), 353);
    e.save.employ = {3, 3, 0};
    e.save.employ_price = {10.5f, 10.5f, 40};
    EXPECT_EQ(Frm::Employ_consum_all(), 62);  // 31 + 31: each level truncated on its own

    // Fees are quoted whether or not the managers are on.
    Estate f(2);
    // From here the Frm calls answer for f, the Estate built last, although e still exists. The
    // fees are one per head times 1.2: 1000 slaves give 1200, 15 employees give 18.
    f.d.slave_quan(0, 0) = 700;
    f.d.slave_quan(1, 2) = 300;
    f.save.employ = {10, 0, 5};
    EXPECT_EQ(Frm::Biz_manag_price(), 1200);
    EXPECT_EQ(Frm::Ent_manag_price(), 18);
}

TEST(Frm_businesses, prices_and_income_saturate_instead_of_wrapping) {
    Estate e(0);
    for (int b = 0; b < 9; ++b) {
        e.save.build_lvl[size_t(b)] = 100;
        // Three levels of 2000000000 pass the int32_t range, so even the head count of one
        // business has to stop at the limit.
        for (int l = 0; l < 3; ++l) e.d.slave_to_build(b, l) = 2000000000;
    }
    for (int n = 0; n < 5; ++n) {
        e.save.ent_lvl[size_t(n)] = 100;
        for (int l = 0; l < 3; ++l) e.d.employ_to_ent(n, l) = 2000000000;
    }
    e.save.employ = {INT32_MAX, INT32_MAX, 5};
    EXPECT_EQ(Frm::Biz_update_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Ent_update_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Slave_all_to_biz(0), INT32_MAX);
    EXPECT_EQ(Frm::Employ_all_to_ent(0), INT32_MAX);
    EXPECT_EQ(Frm::Employ_all(), INT32_MAX);
    // INT32_MAX becomes 2147483648 as a float, and the 0.7 of difficulty 0 keeps this fee below
    // the limit, so it is the one figure here that is not saturated.
    EXPECT_EQ(Frm::Ent_manag_price(), To_int(0.7f * 2147483648.0f));
    EXPECT_EQ(Frm::Employ_consum_all(), INT32_MAX);
    // A negative wrapped income would fail this floor. With each income above 1000000000, the
    // totals over nine businesses and five enterprises must pass the range and stop at INT32_MAX.
    for (int b = 0; b < 9; ++b) EXPECT_GT(Frm::Biz_profit(b), 1000000000) << "business " << b;
    for (int n = 0; n < 5; ++n) EXPECT_GT(Frm::Ent_profit(n), 1000000000) << "enterprise " << n;
    EXPECT_EQ(Frm::Biz_profit_all(), INT32_MAX);
    EXPECT_EQ(Frm::Ent_profit_all(), INT32_MAX);

    // Level 100 gives only 25000 places, so far higher levels are needed here: 9000000 x 250 and
    // 11000000 x 200 both exceed INT32_MAX.
    e.save.build_lvl[0] = 9000000;
    e.save.ent_lvl[0] = 11000000;
    EXPECT_EQ(Frm::Max_slave_to_biz(0), INT32_MAX);
    EXPECT_EQ(Frm::Max_employ_to_ent(0), INT32_MAX);
}

}  // namespace
