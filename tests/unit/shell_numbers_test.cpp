/*
 * Pins the exact texts and colours that Data's number formatters produce. The plain formatters are
 * checked first through tables of input and expected text, since the colouring functions put the
 * same texts on a label. Most cases sit on or beside a boundary: a suffix change, a rounding tie,
 * the smallest value shown or a colour threshold. The decimal separator comes from the live
 * engine's services, so that test builds an engine, while the others run without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data.h"
#include "engine/engine.h"
#include "support/fakes.h"

namespace {

struct Text_case {
    double value;
    const char* text;
};

// The suffix depends on the raw value: 999.6 is below 1000, so it rounds to "1000", not "1K", and
// 999999 becomes 999.999 thousands, hence "1000K". Scaled figures keep about three digits: 1.23K,
// 12.3K, 123K. T is the last suffix.
TEST(Num, compact_texts_choose_the_suffix_before_rounding) {
    // Only the first entry names its type; the list's element type is deduced from it, and the
    // bare braces after it convert to that.
    for (Text_case c : {Text_case{7, "7"},
                        {999.4, "999"},
                        {999.6, "1000"},
                        {1000, "1K"},
                        {1234, "1.23K"},
                        {12345, "12.3K"},
                        {123456, "123K"},
                        {999999, "1000K"},
                        {-2500, "-2.5K"},
                        {1500000, "1.5M"},
                        {2e9, "2B"},
                        {3.4e12, "3.4T"},
                        {1e15, "1000T"},
                        {-1e15, "-1000T"},
                        {0, "0"},
                        {-0.4, "0"},   // rounds to negative zero, shown unsigned
                        {-7.6, "-8"}}) {
        // The value is streamed because all rows share this line, and a failure would not
        // otherwise show which input it was.
        EXPECT_EQ(Data::Num(c.value), c.text) << c.value;
    }
}

TEST(Num, huge_values_stay_positional_up_to_fifteen_digits) {
    // Past the trillions the figure grows in front of "T"; the general form
    // switches to an exponent only beyond fifteen digits.
    for (Text_case c : {Text_case{1e20, "100000000T"},
                        {1e26, "100000000000000T"},
                        {1e27, "1E+15T"},
                        {-1.5e30, "-1.5E+18T"}}) {
        EXPECT_EQ(Data::Num(c.value), c.text) << c.value;
    }
}

TEST(Numf, decimals_for_small_values_and_the_float_threshold) {
    for (Text_case c : {Text_case{0.005, "0"},
                        {0.0123, "0.01"},
                        {3.14159, "3.14"},
                        {12.345, "12.3"},
                        {99.96, "100"},
                        {1234.5, "1.23K"},
                        {0.0079, "0"},
                        {double(0.008f), "0.01"},   // as a float formula delivers it
                        {0.008, "0"},               // the double lies just below
                        {-0.009, "-0.01"},
                        {-0.0079, "0"},
                        {-3.14159, "-3.14"},
                        {0.3f, "0.3"},              // a widened float keeps its short text
                        {10, "10"},
                        {100, "100"}}) {
        EXPECT_EQ(Data::Numf(c.value), c.text) << c.value;
    }
}

TEST(Number_rounding, ties_go_to_even_on_the_scaled_double) {
    // The value is scaled by a power of ten in double, then rounded half to
    // even: 2.675 (binary 2.67499999...) scales to exactly 267.5 -> 2.68;
    // 0.545 scales to 54.50000000000001 -> 0.55; 1.015 to 101.49999999999999 -> 1.01.
    for (Text_case c : {Text_case{2.675, "2.68"},
                        {0.545, "0.55"},
                        {1.015, "1.01"},
                        {0.125, "0.12"},
                        {0.135, "0.14"},
                        {10.25, "10.2"},
                        {10.35, "10.4"}}) {
        EXPECT_EQ(Data::Numf(c.value), c.text) << c.value;
    }
    // Num shows no decimals below 1000, so here the ties fall on whole numbers.
    for (Text_case c : {Text_case{2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {0.5, "0"}})
        EXPECT_EQ(Data::Num(c.value), c.text) << c.value;
    EXPECT_EQ(Data::Num(2500), "2.5K");
    EXPECT_EQ(Data::Num(1245), "1.25K");   // 124.50000000000001 rounds up
    EXPECT_EQ(Data::Num(102500), "102K");  // exact tie at 0 decimals
}

// The plus follows the raw value, not the rounded text: 0.001 reads "+0", while -0.001 rounds to
// negative zero and loses its sign.
TEST(Numf_plus_minus, plus_only_for_positive_values) {
    for (Text_case c : {Text_case{0, "0"},
                        {0.001, "+0"},
                        {-0.001, "0"},
                        {3.14159, "+3.14"},
                        {1500, "+1.5K"},
                        {-2500, "-2.5K"}}) {
        EXPECT_EQ(Data::Numf_plus_minus(c.value), c.text) << c.value;
    }
}

TEST(Number_text, uses_the_culture_decimal_separator) {
    EXPECT_EQ(Data::Numf(3.14159), "3.14");   // no engine: the invariant point
    Fixed_os os;
    os.separator = ",";
    // The formatters take no engine argument, so this object must stay alive through the loop. It
    // holds a pointer to os, which is declared earlier and so destroyed later.
    engine::Engine eng(engine::Services{.os = &os});
    struct Case {
        std::string (*format)(double);
        double value;
        const char* text;
    };
    for (Case c : {Case{Data::Numf, 3.14159, "3,14"},
                   {Data::Num, 1234, "1,23K"},
                   {Data::Num, 1000, "1K"},
                   {Data::Numf, -0.009, "-0,01"},
                   {Data::Num, 1e27, "1E+15T"},
                   {Data::Num, -1.5e30, "-1,5E+18T"}}) {
        EXPECT_EQ(c.format(c.value), c.text) << c.value;
    }
}

struct Band_case {
    float number, num_1, num_2;
    engine::Color color;
};

// The float suffixes matter: 235 / 255 in integers would be 0.
const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1},
    white{1, 1, 1, 1};

// The order of the two thresholds sets the direction. A value equal to a threshold belongs to the
// band above it, so 10 in 10..20 is already yellow. With equal thresholds the yellow band is
// empty.
TEST(Numf_3_color, bands_with_values_on_the_thresholds) {
    for (Band_case c : {// higher is better: below 10 red, below 20 yellow
                        Band_case{9.99f, 10, 20, red},
                        {10, 10, 20, yellow},
                        {19.99f, 10, 20, yellow},
                        {20, 10, 20, green},
                        // lower is better: below 10 green, below 20 yellow
                        {9.99f, 20, 10, green},
                        {10, 20, 10, yellow},
                        {19.99f, 20, 10, yellow},
                        {20, 20, 10, red},
                        // equal thresholds read as lower is better
                        {4.99f, 5, 5, green},
                        {5, 5, 5, red}}) {
        engine::Text_label label;
        Data::Numf_3_color(label, c.number, c.num_1, c.num_2);
        EXPECT_EQ(label.Col(), c.color) << c.number << " in " << c.num_1 << ".." << c.num_2;
        EXPECT_EQ(label.Text(), Data::Numf(c.number));
    }
}

TEST(Numf_plus_minus_color, text_and_sign_colour) {
    struct Case {
        float number;
        const char* text;
        engine::Color color;
    };
    for (Case c : {Case{2.5f, "+2.5", green}, {-1.25f, "-1.25", red}, {0, "0", white},
                   {0.001f, "+0", green}}) {
        engine::Text_label label;
        // A colour no case expects, so a label left untouched fails, including for zero, which
        // must be set to white.
        label.Set_color({0.1f, 0.2f, 0.3f, 0.4f});
        Data::Numf_plus_minus_color(label, c.number);
        EXPECT_EQ(label.Text(), c.text);
        EXPECT_EQ(label.Col(), c.color) << c.number;

        // Reuses the label: the new text must replace the old one, with the suffix placed straight
        // after the number.
        Data::Numf_plus_minus_color(label, c.number, "/month.");
        EXPECT_EQ(label.Text(), std::string(c.text) + "/month.");
        EXPECT_EQ(label.Col(), c.color);
    }
}

}  // namespace
