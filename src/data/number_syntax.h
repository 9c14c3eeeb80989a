#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ground/number_text.h"

namespace morvalin {

// Reads a cell text as typed: leading spaces, optional sign, digits, optional point and
// digits, optional exponent, nothing after. A comma counts as the point. The value is the
// decimal number rounded once to the nearest double (rounding through a wider type first would
// miss it by one unit in the last place for some texts); beyond the range of a double it is an
// infinity, below it a zero. Returns nothing for a text that is not a number.
std::optional<double> parseCellNumber(std::string_view text);

// The table value for a cell text: the number rounded to the nearest double; nothing for a text
// that is not a number or whose value lies beyond the range of a double.
std::optional<double> cellValue(std::string_view text);

// A cell text as the interface shows it: a number with the decimal mark of `mark`, anything else
// as typed. The table and its files keep the text as typed; only what is shown changes.
std::string shownCellText(std::string_view text, DecimalMark mark);

// The decimal mark of the interface's current language: the one its translation names, the
// Czech comma where no translation is installed.
DecimalMark interfaceDecimalMark();

}  // namespace morvalin
