/*
 * Checks float and double printing two ways: hand-picked values against fixed texts, then large
 * sets of difficult values against the standard library. The comparison runs both the finished
 * text and the raw digits with their exponent through the same values, so an error in either shows
 * up by itself. The library part is compiled only where the floating-point form of std::to_chars
 * exists; elsewhere the fixed texts are the whole test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/shortest_text.h"

namespace {

TEST(Shortest_text, worked_texts) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of the plain and the exponent form is expected, and a tie goes to the plain one:
    // 0.001 and 1e-03 both take five characters, so 0.001 stays, while 0.0001 takes six and gives
    // way to 1e-04.
    for (Case c : {Case{0.67499995f, "0.67499995"}, {0.1f, "0.1"}, {1.0f, "1"}, {-2.5f, "-2.5"},
                   {100.0f, "100"}, {123456.0f, "123456"}, {1e20f, "1e+20"}, {1.5e10f, "1.5e+10"},
                   {0.001f, "0.001"}, {0.0001f, "1e-04"}, {1e-5f, "1e-05"}, {67108872.0f, "67108872"}, {1.25e-5f, "1.25e-05"}, {0.0f, "0"},
                   {-0.0f, "-0"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
                   {std::numeric_limits<float>::denorm_min(), "1e-45"},
                   {std::numeric_limits<float>::infinity(), "inf"}})
        EXPECT_EQ(Shortest_text(c.value), c.text) << c.text;
    EXPECT_EQ(Shortest_text(0.1), "0.1");
    // Widening 0.1f gives a double that is not the nearest one to 0.1, so it needs 17 digits to
    // read back.
    EXPECT_EQ(Shortest_text(double(0.1f)), "0.10000000149011612");
    EXPECT_EQ(Shortest_text(1e100), "1e+100");
    EXPECT_EQ(Shortest_text(std::numeric_limits<double>::denorm_min()), "5e-324");
    EXPECT_EQ(Shortest_text(std::nan("")), "nan");
}

TEST(Shortest_of, digits_and_exponent) {
    const Shortest_digits d = Shortest_of(-0.00123);
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(std::string(d.digits, size_t(d.count)), "123");
    // The exponent belongs to the first digit: 0.00123 is 1.23 times ten to the -3, whatever the
    // count of digits.
    EXPECT_EQ(d.exponent, -3);
    const Shortest_digits big = Shortest_of(1e20f);
    EXPECT_FALSE(big.negative);
    EXPECT_EQ(std::string(big.digits, size_t(big.count)), "1");
    EXPECT_EQ(big.exponent, 20);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <class T>
std::string Library_text(T v, std::chars_format f = std::chars_format{}) {
    char buf[64];
    // An empty format selects the overload that picks the shorter form by itself; passing a format
    // would force that notation.
    auto res = f == std::chars_format{} ? std::to_chars(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v, f);
    return std::string(buf, res.ptr);
}

// The scientific text the digits stand for, as the library writes it.
std::string Scientific_of(const Shortest_digits& d) {
    std::string s = d.negative ? "-" : "";
    s += d.digits[0];
    if (d.count > 1) s += "." + std::string(d.digits + 1, size_t(d.count - 1));
    const int e = std::abs(d.exponent);
    // The library writes at least two exponent digits, hence the padding below 10.
    return s + (d.exponent < 0 ? "e-" : "e+") + (e < 10 ? "0" : "") + std::to_string(e);
}

// Values where shortest texts go wrong: powers of two (the gap below is half
// the gap above), both ends of the range, subnormals, long runs of
// neighbours (ties between two equally short texts among them), and many
// random bit patterns.
template <class T, class Bits>
std::vector<T> Hard_values(int random_count) {
    std::vector<T> v;
    auto add = [&](T x) {
        if (std::isfinite(x) && x != 0) {
            v.push_back(x);
            v.push_back(-x);
        }
    };
    // For float this starts at -125 - 24 = -149, the exponent of the smallest subnormal.
    for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
         e < std::numeric_limits<T>::max_exponent; ++e) {
        const T p = std::ldexp(T(1), e);
        T below = p, above = p;
        add(p);
        for (int i = 0; i < 3; ++i) {
            // Below the smallest subnormal the next value is 0, which add drops.
            add(below = std::nextafter(below, T(0)));
            add(above = std::nextafter(above, std::numeric_limits<T>::infinity()));
        }
    }
    for (T start : {T(1), T(8589934592.0), T(0.001), std::numeric_limits<T>::denorm_min(),
                    std::numeric_limits<T>::max() / 2}) {
        T x = start;
        for (int i = 0; i < 20000; ++i) add(x = std::nextafter(x, std::numeric_limits<T>::infinity()));
    }
    add(std::numeric_limits<T>::max());
    add(std::numeric_limits<T>::min());
    // The fixed seed makes a failing bit pattern come back on the next run.
    std::mt19937_64 random(20261225);
    while (int(v.size()) < random_count) add(std::bit_cast<T>(Bits(random())));
    return v;
}

template <class T, class Bits>
void Expect_same_as_library(int random_count) {
    int mismatches = 0;
    for (T x : Hard_values<T, Bits>(random_count)) {
        const std::string plain = Library_text(x);
        const std::string scientific = Library_text(x, std::chars_format::scientific);
        if (Shortest_text(x) != plain || Scientific_of(Shortest_of(x)) != scientific) {
            // Every mismatch is counted but ten are printed, so a broad failure stays readable.
            if (++mismatches <= 10)
                ADD_FAILURE() << "bits " << std::bit_cast<Bits>(x) << ": " << Shortest_text(x) << " / "
                              << Scientific_of(Shortest_of(x)) << ", the library writes " << plain << " / "
                              << scientific;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Shortest_text, floats_match_the_standard_library) { Expect_same_as_library<float, uint32_t>(400000); }

TEST(Shortest_text, doubles_match_the_standard_library) { Expect_same_as_library<double, uint64_t>(400000); }

#endif

}  // namespace
