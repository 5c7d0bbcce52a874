// Desire for freedom, rebels, escapees and the rebellion chance.

#include <gtest/gtest.h>

#include "core/vocabulary.h"

#include "support/estate.h"

namespace {

// Difficulty 1, no research, no add-ons, global desire 10, food level 0,
// 500 level-0 workers.
struct Unrest {
    // The order must match the brace list in Read_workers: all the fields are floats, so a swapped
    // pair would still compile. The first six describe type 0, the last two the whole estate.
    float happy, desire, guard, rebels, runners, escaping, middle, chance;
};

// Takes a snapshot, so call it after the Estate is fully set up; later changes do not reach the
// returned values.
Unrest Read_workers() {
    return {Frm::Work_happy_middle(0), Frm::Liber_to_type(0),   Frm::Secur_factor(0),
            Frm::Slave_bunt(0),        Frm::Slave_run(0),       Frm::Slave_run_mouns_persent(0),
            Frm::Slave_bunt_middle(),  Frm::Bunt_ver_mouns()};
}

TEST(Frm_freedom, idle_workers_without_guards_all_rebel) {
    Estate e(1);
    e.d.slave_quan(0, 0) = 500;
    Unrest u = Read_workers();
    EXPECT_EQ(u.happy, 100.0f);
    // Desire is 10 / 0.5 / (conditions / 100 + 0.5); idle slaves count as conditions 100, which
    // gives 20 / 1.5.
    EXPECT_EQ(u.desire, 13.333333f);
    // With slaves but no guards the factor is 0.2 and not zero, so the division by it stays
    // defined. Uncapped rebels would be 13.333333 x 0.5 / 0.2 = 33.3.
    EXPECT_EQ(u.guard, 0.2f);
    EXPECT_EQ(u.rebels, 13.333333f);  // capped at the desire
    // Runners are the desire left over after the rebels, so a capped type has none.
    EXPECT_EQ(u.runners, 0.0f);
    EXPECT_EQ(u.escaping, 0.0f);
    EXPECT_EQ(u.middle, 13.333333f);
    EXPECT_EQ(u.chance, 1.1111110f);
}

TEST(Frm_freedom, guards_conditions_calm_and_add_ons) {
    struct Case {
        const char* what;
        bool placed, calm, rebels_mod;
        float desire, rebels, runners, escaping;
    };
    // Rebels are desire x 0.5 / guard factor, runners are desire less rebels, and escapees are
    // runners / 12 / guard factor. For conditions 30: 25 x 0.5 / 1.02 = 12.25, leaving 12.75 to
    // run. The calm cuts the rebels to a fifth but not the desire, so more run. "Rebels"
    // multiplies the desire by 1.5 and doubles the rebelling share.
    const Case cases[] = {
        {"17 guards, idle", false, false, false, 13.333333f, 6.5359478f, 6.7973852f, 0.5553419f},
        {"17 guards, conditions 30", true, false, false, 25.0f, 12.254902f, 12.745098f, 1.0412662f},
        {"the same in the calm", true, true, false, 25.0f, 2.4509804f, 22.549019f, 1.8422402f},
        // Escapees here follow from the figures before them: (37.5 - 36.764706) / 12 / 1.02.
        {"the same with \"Rebels\"", true, false, true, 37.5f, 36.764706f, 0.73529434f, 0.060073067f},
    };
    for (const Case& c : cases) {
        Estate e(1);
        if (c.placed)
            e.Place(0, 0, 500);  // the plantation: working conditions 30
        else
            e.d.slave_quan(0, 0) = 500;
        // 17 guards over 500 slaves give 17 x 30 / 500 = 1.02.
        e.save.secur[0] = 17;
        if (c.calm) e.save.terror = 12;
        e.save.mods[Mod::Rebels] = c.rebels_mod;
        Unrest u = Read_workers();
        EXPECT_EQ(u.guard, 1.02f) << c.what;
        EXPECT_EQ(u.desire, c.desire) << c.what;
        EXPECT_EQ(u.rebels, c.rebels) << c.what;
        EXPECT_EQ(u.runners, c.runners) << c.what;
        EXPECT_EQ(u.escaping, c.escaping) << c.what;
        // Only type 0 has slaves, so the mean over types must equal its own share.
        EXPECT_EQ(u.middle, c.rebels) << c.what;
    }
}

// Rebels, runners, escapees and the chance all derive from the desire, so a desire of zero clears
// them together.
TEST(Frm_freedom, obedient_add_on_silences_everyone) {
    Estate e(1);
    e.Place(0, 0, 500);
    e.save.secur[0] = 17;
    e.save.mods[Mod::Obedient] = true;
    e.save.mods[Mod::Rebels] = true;  // cannot bring the desire back
    Unrest u = Read_workers();
    EXPECT_EQ(u.desire, 0.0f);
    EXPECT_EQ(u.rebels, 0.0f);
    EXPECT_EQ(u.runners, 0.0f);
    EXPECT_EQ(u.escaping, 0.0f);
    EXPECT_EQ(u.chance, 0.0f);
}

TEST(Frm_freedom, research_lowers_desire_and_rebels) {
    Estate e(1);
    e.d.slave_quan(0, 0) = 500;
    e.save.secur[0] = 17;
    e.save.tech_lvl[Tech::Reward_for_obedience] = 5;  // 15 percent off the desire
    e.save.tech_lvl[Tech::Punishments] = 2;           // 10 percent off the rebels
    // Repeats the calculation step by step in float, because EXPECT_EQ compares exactly and
    // another order of operations could round differently.
    float desire = 13.333333f - 15 * 13.333333f / 100;
    EXPECT_EQ(Frm::Liber_to_type(0), desire);
    // 1.0f is the workers' own weight, in the place where pleasure slaves have 0.7. Roughly: 11.33
    // x 0.5 / 1.02 = 5.56, then 10 percent off gives 5.
    float rebels = desire * 0.5f * 1.0f / 1.02f;
    EXPECT_EQ(Frm::Slave_bunt(0), rebels - rebels * 10 / 100);
}

TEST(Frm_freedom, empty_types_and_empty_estate) {
    Estate e(1);
    // Guards without slaves to watch: the factor must be the neutral 1 and not a division by zero.
    e.save.secur[1] = 20;
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(Frm::Work_happy_middle(t), 0.0f) << "type " << t;
        EXPECT_EQ(Frm::Liber_to_type(t), 0.0f) << "type " << t;
        EXPECT_EQ(Frm::Slave_bunt(t), 0.0f) << "type " << t;
        EXPECT_EQ(Frm::Secur_factor(t), 1.0f) << "type " << t;
        EXPECT_EQ(Frm::Slave_run_mouns_persent(t), 0.0f) << "type " << t;
    }
    EXPECT_EQ(Frm::Slave_bunt_middle(), 0.0f);
    EXPECT_EQ(Frm::Bunt_ver_mouns(), 0.0f);

    // Gladiators alone: the empty types add nothing to the mean.
    e.d.slave_quan(1, 1) = 300;
    EXPECT_EQ(Frm::Slave_bunt_middle(), Frm::Slave_bunt(1));
}

TEST(Frm_freedom, mean_over_types_weighs_by_count) {
    Estate e(1);
    e.d.slave_quan(0, 0) = 300;  // workers, idle: 13.333333 rebels
    e.d.slave_quan(2, 0) = 100;  // pleasure slaves, idle, gentler: 0.7 of their share
    e.save.secur[2] = 10;        // factor 3: 13.333333 x 0.5 x 0.7 / 3
    float pleasure = 13.333333f * 0.5f * 0.7f / 3.0f;
    EXPECT_EQ(Frm::Slave_bunt(2), pleasure);
    // Terms stand in type order, the empty gladiators included. The result is about 10.39, where a
    // plain mean of the two types would give about 7.4.
    EXPECT_EQ(Frm::Slave_bunt_middle(), (0 + 13.333333f * 300 + 0.0f + pleasure * 100) / 400);
}

TEST(Frm_freedom, mixed_conditions_food_and_unclamped_desire) {
    Estate e(1);
    e.Place(3, 0, 100);  // brothel, conditions 20
    e.Place(5, 2, 100);  // elite club, conditions 70
    e.d.slave_quan(2, 1) = 200;  // idle
    // Place also adds the slaves to the owned count, so the type holds 400 and the mean is 29000 /
    // 400 = 72.5.
    EXPECT_EQ(Frm::Work_happy_middle(2), (20.0f * 100 + 70 * 100 + 100 * 200) / 400);
    e.save.food_lvl[2] = 2;  // desire divided by 1.3 per level
    // The product is formed in double from the widened 1.3f and only then narrowed, to match the
    // expected value to the last bit.
    float q = float(double(1.3f) * double(1.3f) * 0.5);
    EXPECT_EQ(Frm::Liber_to_type(2), 10 / q / (72.5f / 100 + 0.5f));

    Estate hot(1);
    hot.Place(3, 0, 100);
    hot.save.liber_global = 60;
    // 60 / 0.5 / 0.7 is about 171, so the desire may pass 100 percent and callers cannot rely on
    // that bound.
    EXPECT_EQ(Frm::Liber_to_type(2), 60 / 0.5f / (20.0f / 100 + 0.5f));
    EXPECT_GT(Frm::Liber_to_type(2), 100.0f);
}

}  // namespace
