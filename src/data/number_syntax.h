#pragma once

#include <optional>
#include <string_view>

namespace morvalin {

// Reads a cell text as typed: leading spaces, optional sign, digits, optional point and
// digits, optional exponent, nothing after. A comma counts as the point. Computed in long
// double. Returns nothing for a text that is not a number.
std::optional<long double> parseCellNumber(std::string_view text);

// The table value for a cell text: the number rounded to double; nothing for a text that is not
// a number or whose value lies beyond the range of a double.
std::optional<double> cellValue(std::string_view text);

}  // namespace morvalin
