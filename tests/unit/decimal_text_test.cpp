// Parse_decimal reads what std::from_chars reads, for the finite numbers,
// and refuses what it refuses.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "core/decimal_text.h"

namespace {

// Each string goes through std::from_chars and Parse_decimal, and the two must agree on whether it
// is a number, on its value and on its sign.
std::optional<double> From_chars(const std::string& s) {
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts a valid prefix, so "1,5" would read as 1 without the end-pointer check;
    // "inf" and "nan" do parse and are dropped by isfinite.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

TEST(Decimal_text, reads_as_from_chars_does) {
    const char* cases[] = {
        "0", "-0", "1", "-1", "0.5", ".5", "5.", "-.5", "1e3", "1E3", "1e+3", "1e-3", "2.5e-7",
        "123456789012345678901234567890", "0.1", "0.30000000000000004", "1.7976931348623157e308",
        "4.9e-324", "00012", "1.5e0010",
        // refused by both
        "", "-", ".", "-.", "e3", "1e", "1e+", "+1", " 1", "1 ", "0x10", "1,5", "1.5.2", "--1", "1e3.5",
        "inf", "-inf", "nan", "infinity", "1e999", "-1e999", "١",
    };
    for (const char* c : cases) {
        const std::string s = c;
        const std::optional<double> want = From_chars(s), got = Parse_decimal(s);
        ASSERT_EQ(got.has_value(), want.has_value()) << '"' << s << '"';
        if (want) {
            EXPECT_EQ(*got, *want) << '"' << s << '"';
            // -0 equals 0 under ==, so only signbit tells whether "-0" kept its sign.
            EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << '"' << s << '"';
        }
    }
}
