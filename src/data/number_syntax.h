#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ground/number_text.h"

namespace morvalin {

// Reads a cell text as typed: leading spaces, optional sign, digits, optional point and
// digits, optional exponent, nothing after. A comma counts as the point. Computed in long
// double. Returns nothing for a text that is not a number.
std::optional<long double> parseCellNumber(std::string_view text);

// The table value for a cell text: the number rounded to double; nothing for a text that is not
// a number or whose value lies beyond the range of a double.
std::optional<double> cellValue(std::string_view text);

// A cell text as the interface shows it: a number with the decimal mark of `mark`, anything else
// as typed. The table and its files keep the text as typed; only what is shown changes.
std::string shownCellText(std::string_view text, DecimalMark mark);

// The decimal mark of the interface's current language: the one its translation names, the
// Czech comma where no translation is installed.
DecimalMark interfaceDecimalMark();

}  // namespace morvalin
