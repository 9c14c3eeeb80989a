#include "oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace morvalin::fuzz {
namespace {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

OracleReading readCellOracle(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');

  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string_view rest(t);
  rest.remove_prefix(first);

  bool negative = false;
  if (rest.front() == '+' || rest.front() == '-') {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return {};

  // Exponent: everything after the first e or E, an optional sign and at least one digit.
  std::string_view mantissa = rest;
  std::string_view exponentSign;
  std::string_view exponentDigits = "0";
  const std::size_t e = rest.find_first_of("eE");
  if (e != std::string_view::npos) {
    mantissa = rest.substr(0, e);
    std::string_view exponent = rest.substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
      exponentSign = exponent.substr(0, 1);
      exponent.remove_prefix(1);
    }
    if (exponent.empty() || !allDigits(exponent)) return {};
    exponentDigits = exponent;
  }

  // Mantissa: digits, then at most one point and digits; either run may be empty.
  std::string_view whole = mantissa;
  std::string_view fraction;
  const std::size_t point = mantissa.find('.');
  if (point != std::string_view::npos) {
    whole = mantissa.substr(0, point);
    fraction = mantissa.substr(point + 1);
  }
  if (!allDigits(whole) || !allDigits(fraction)) return {};

  // A canonical text the C library reads without any of our rules: "[-]W.FeX", with empty
  // runs spelled as 0. The program never changes the C locale, so the point is ".".
  std::string canonical = negative ? "-" : "";
  canonical += whole.empty() ? std::string_view("0") : whole;
  canonical += '.';
  canonical += fraction.empty() ? std::string_view("0") : fraction;
  canonical += 'e';
  canonical += exponentSign;
  canonical += exponentDigits;
  // Straight to double: the value must be the decimal number rounded once.
  const double rounded = std::strtod(canonical.c_str(), nullptr);
  if (!std::isfinite(rounded)) return {true, -1.0};
  return {true, rounded + 0.0};
}

}  // namespace morvalin::fuzz
