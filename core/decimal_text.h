#pragma once
// A finite decimal number's text read as a double: the whole text or
// nothing, in the forms std::from_chars reads (no space, no '+', no
// hexadecimal); infinities, NaN and numbers too large for a double are
// nothing too. Built on strtod in the C locale the programs keep, since not
// every standard library we build with has the floating from_chars.

#include <optional>
#include <string_view>

std::optional<double> Parse_decimal(std::string_view text);
