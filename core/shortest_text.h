#pragma once
// The shortest decimal digits that read back to the identical float or
// double, and the plain text made of them ("0.67499995", not
// "0.6749999523162842"). Built on the C library's correctly rounded printf
// and strtod, so every standard library we build with gives the same texts.

#include <string>

struct Shortest_digits {
    bool negative = false;
    int count = 0;       // significant digits, 1 to 17
    int exponent = 0;    // the value is d[0].d[1]d[2]... x 10^exponent
    char digits[17] = {};
};

// `v` must be finite and non-zero. Of the shortest digit strings that read
// back to `v`, the one nearest to it (ties to an even last digit).
Shortest_digits Shortest_of(double v);
Shortest_digits Shortest_of(float v);

// Positional or scientific ("1e+20", "1e-05"), whichever is shorter, the
// positional form on a tie, a whole number with all its digits; "0", "-0",
// "inf", "-inf", "nan" as they are.
std::string Shortest_text(double v);
std::string Shortest_text(float v);
