// Slave counts, barracks, guards and upkeep.

#include <gtest/gtest.h>

#include "core/vocabulary.h"

#include <climits>

#include "support/estate.h"

namespace {

TEST(Frm_population, new_run_upkeep_by_difficulty) {
    // 500 level-0 workers, every level 0, no research.
    struct Case { int diff; int32_t food, train, consum, max_slave, exp; };
    // Bills and barracks places both scale with the difficulty factor. At difficulty 0 the float
    // 0.7 lies slightly below 0.7, so 1500 x 0.7 truncates to 1049 and 800 x 0.7 to 559. The total
    // adds the truncated parts: 840 + 1049 = 1889.
    for (Case c : {Case{1, 1200, 1500, 2700, 800, 3}, Case{0, 840, 1049, 1889, 559, 3},
                   Case{2, 1440, 1800, 3240, 960, 3}, Case{3, 1800, 2250, 4050, 1200, 3}}) {
        Estate e(c.diff);
        e.d.slave_quan(0, 0) = 500;
        EXPECT_EQ(Frm::Food_consum(0), c.food) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Train_consum(0), c.train) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Secur_consum(0), 0) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Consum_all_to_slave_type(0), c.consum) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Consum_all_to_slave(), c.consum) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Max_slave(0), c.max_slave) << "difficulty " << c.diff;
        // The price of the barracks and the level-0 experience stay the same on every difficulty,
        // unlike the bills above.
        EXPECT_EQ(Frm::Barr_price(0), 1500) << "difficulty " << c.diff;
        EXPECT_EQ(Frm::Train_exp(0), c.exp) << "difficulty " << c.diff;
    }
}

TEST(Frm_population, widened_constants_fall_below_whole_numbers) {
    Estate e(1);
    e.d.slave_quan(0, 0) = 500;
    e.save.train_lvl[0] = 1;
    // One training level multiplies the bill by 1.4, and the float 1.4 is slightly below that:
    // 1500 x 1.4 lands just under 2100.
    EXPECT_EQ(Frm::Train_consum(0), 2099);
    e.save.train_lvl[0] = 0;
    e.save.tech_lvl[Tech::Food_supplies] = 1;  // 8 percent
    EXPECT_EQ(Frm::Food_consum(0), 1104);
}

TEST(Frm_population, barracks_price_by_level) {
    Estate e(3);  // no difficulty in the price
    // Growth is 1.5 per level, truncated only at the end: level 5 is 11390, while 7593 x 1.5 would
    // give 11389.
    const int32_t expected[] = {1500, 2250, 3375, 5062, 7593, 11390, 17085, 25628};
    for (int lvl = 0; lvl < 8; ++lvl) {
        e.save.barracs_lvl[1] = lvl;
        EXPECT_EQ(Frm::Barr_price(1), expected[lvl]) << "level " << lvl;
    }
}

TEST(Frm_population, guard_step_counts_whole_hundreds) {
    struct Case { int diff; int32_t slaves, plus, price; };
    // Each whole hundred of slaves adds one guard at 120 times the difficulty factor, and the
    // remainder is dropped: 250 slaves on difficulty 0 give 2 x 120 x 0.7 = 168. Below a hundred
    // the step is empty and costs nothing.
    for (Case c : {Case{1, 99, 0, 0}, Case{1, 250, 2, 240}, Case{0, 250, 2, 168}, Case{2, 250, 2, 288},
                   Case{1, 0, 0, 0}}) {
        Estate e(c.diff);
        // Spread over levels: the step counts the whole type.
        e.d.slave_quan(2, 0) = c.slaves / 2;
        // Taking the rest by subtraction keeps odd totals whole: 99 becomes 49 + 50.
        e.d.slave_quan(2, 2) = c.slaves - c.slaves / 2;
        EXPECT_EQ(Frm::Secur_plus_quan(2), c.plus) << c.slaves << " slaves, difficulty " << c.diff;
        EXPECT_EQ(Frm::Secur_price(2), c.price) << c.slaves << " slaves, difficulty " << c.diff;
    }
}

TEST(Frm_population, training_experience_by_difficulty) {
    // The figures fit a fixed 3 plus 3 points per level, where only the level's points are divided
    // by the difficulty factor and truncated. Difficulty 0: 3 / 0.7 -> 4, so 7; difficulty 2: 3 /
    // 1.2 -> 2, so 5.
    const int32_t expected[] = {7, 6, 5, 5};
    for (int diff = 0; diff < 4; ++diff) {
        Estate e(diff);
        e.save.train_lvl[1] = 1;
        EXPECT_EQ(Frm::Train_exp(1), expected[diff]) << "difficulty " << diff;
        EXPECT_EQ(Frm::Train_exp(0), 3) << "difficulty " << diff;
    }
}

TEST(Frm_population, counts_and_idle_slaves) {
    Estate e(1);
    e.d.slave_quan(0, 0) = 100;
    e.d.slave_quan(0, 2) = 7;
    e.d.slave_quan(2, 1) = 30;
    // Here the first index is the business, while in slave_quan it is the slave type. Idle_slave
    // has to subtract every business that uses the type: 100 - 90 - 60 = -50.
    e.d.slave_to_build(0, 0) = 90;
    e.d.slave_to_build(2, 0) = 60;   // another workers' business: together more than owned
    e.d.slave_to_build(3, 0) = 40;   // a pleasure slaves' business: not a worker place
    e.d.slave_to_build(3, 1) = 10;
    e.save.secur = {3, 4, 5};
    EXPECT_EQ(Frm::Slave_all_type(0), 107);
    EXPECT_EQ(Frm::Slave_all_type(1), 0);
    EXPECT_EQ(Frm::Slave_all(), 137);
    EXPECT_EQ(Frm::Secur_all(), 12);
    EXPECT_EQ(Frm::Idle_slave(0, 0), -50);  // never clamped
    EXPECT_EQ(Frm::Idle_slave(0, 2), 7);
    // No level-0 slaves of this type are owned, so the 40 placed ones appear as a negative count.
    EXPECT_EQ(Frm::Idle_slave(2, 0), -40);
    EXPECT_EQ(Frm::Idle_slave(2, 1), 20);
}

TEST(Frm_population, type_without_slaves_pays_only_its_guards) {
    Estate e(2);
    e.d.slave_quan(0, 0) = 500;
    e.save.secur[1] = 5;
    // High food and training levels must cost nothing while the type is empty, since both bills
    // depend on its head count.
    e.save.food_lvl[1] = 4;
    e.save.train_lvl[1] = 4;
    EXPECT_EQ(Frm::Food_consum(1), 0);
    EXPECT_EQ(Frm::Train_consum(1), 0);
    EXPECT_EQ(Frm::Secur_consum(1), 60);  // 10 x 1.2 per guard
    EXPECT_EQ(Frm::Consum_all_to_slave_type(1), 60);
    EXPECT_EQ(Frm::Train_consum_all(), 1800);
    // The total joins the first type's food and training with the second type's guards, so a type
    // without slaves is not skipped.
    EXPECT_EQ(Frm::Consum_all_to_slave(), 1440 + 1800 + 60);
}

TEST(Frm_population, prices_and_bills_saturate_instead_of_wrapping) {
    Estate e(3);
    // The three levels add up to 6000000000, so the sum itself must stop at the limit before any
    // bill is worked out from it.
    e.d.slave_quan(0, 0) = e.d.slave_quan(0, 1) = e.d.slave_quan(0, 2) = 2000000000;
    // Only 1000 slaves here: the bills of this type pass the range through the level-200
    // multipliers and not through the head count.
    e.d.slave_quan(1, 0) = 1000;
    e.save.barracs_lvl[0] = 1000;
    e.save.food_lvl[1] = 200;
    e.save.train_lvl[1] = 200;
    // One type at the limit is enough to saturate both its guard bill and the guard total.
    e.save.secur[2] = INT32_MAX;
    EXPECT_EQ(Frm::Slave_all_type(0), INT32_MAX);
    EXPECT_EQ(Frm::Slave_all(), INT32_MAX);
    EXPECT_EQ(Frm::Barr_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Max_slave(0), INT32_MAX);
    EXPECT_EQ(Frm::Secur_price(0), INT32_MAX);
    EXPECT_EQ(Frm::Food_consum(0), INT32_MAX);
    EXPECT_EQ(Frm::Train_consum(0), INT32_MAX);
    EXPECT_EQ(Frm::Food_consum(1), INT32_MAX);
    EXPECT_EQ(Frm::Train_consum(1), INT32_MAX);
    EXPECT_EQ(Frm::Secur_consum(2), INT32_MAX);
    EXPECT_EQ(Frm::Secur_all(), INT32_MAX);
    EXPECT_EQ(Frm::Train_consum_all(), INT32_MAX);
    EXPECT_EQ(Frm::Consum_all_to_slave_type(0), INT32_MAX);
    EXPECT_EQ(Frm::Consum_all_to_slave(), INT32_MAX);
    e.save.train_lvl[2] = INT32_MAX;  // the level's points stop at the limit before the division
    // INT32_MAX / 1.5 is about 1431655765, just above this floor; a wrapped product of level and
    // points would not reach it.
    EXPECT_GT(Frm::Train_exp(2), 1400000000);
}

}  // namespace
