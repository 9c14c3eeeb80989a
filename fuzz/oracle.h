#pragma once

#include <string_view>

namespace morvalin::fuzz {

// The cell-entry grammar and its value, written apart from the program's scanner: the text is
// cut into its parts (blanks, sign, mantissa, exponent) first and each part is checked on its
// own; the value comes from the C library reading a canonical form of the digits.
struct OracleReading {
  bool valid = false;
  double stored = -1.0;  // what the table must hold for the text
};

OracleReading readCellOracle(std::string_view text);

}  // namespace morvalin::fuzz
