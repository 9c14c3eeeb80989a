#include "data/number_syntax.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace morvalin {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Exponents beyond this already overflow or underflow any double, whatever the mantissa (no
// text holds anywhere near this many digits); the cap keeps the arithmetic in range.
constexpr long kExponentCap = 1'000'000'000'000'000;

}  // namespace

std::optional<double> parseCellNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= n) return std::nullopt;  // empty, blanks only, or a lone sign

  // The value is digits × 10^scale, with the leading zeros of the digits dropped. The library
  // turns that into the nearest double in one step; summing digits ourselves would round at
  // every step and miss the nearest value for long mantissas and large exponents.
  std::string digits;
  long scale = 0;
  auto takeDigit = [&](char c, bool afterPoint) {
    if (afterPoint) --scale;
    if (digits.empty() && c == '0') return;
    digits += c;
  };

  while (i < n && isDigit(text[i])) takeDigit(text[i++], false);
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < n && isDigit(text[i])) takeDigit(text[i++], true);
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i >= n || !isDigit(text[i])) return std::nullopt;
    long exponent = 0;
    while (i < n && isDigit(text[i])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i != n) return std::nullopt;

  double value = 0;
  if (!digits.empty()) {
    const long significant = static_cast<long>(digits.size());
    digits += 'e';
    digits += std::to_string(scale);
    const std::from_chars_result read =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
      // With digits before the point the number is at least 1, so it overflowed; otherwise it
      // lies below the smallest double.
      value = significant + scale > 0 ? HUGE_VAL : 0.0;
    }
  }
  return negative ? -value : value;
}

std::optional<double> cellValue(std::string_view text) {
  std::string withPoints(text);
  for (char& c : withPoints) {
    if (c == ',') c = '.';
  }
  const std::optional<double> value = parseCellNumber(withPoints);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return *value + 0.0;  // a typed minus zero is stored as plain zero
}

std::string shownCellText(std::string_view text, DecimalMark mark) {
  std::string shown(text);
  if (!parseCellNumber(text)) return shown;
  // A number holds one mark at most, and the exponent's letter is no mark.
  const auto at =
      std::find_if(shown.begin(), shown.end(), [](char c) { return c == '.' || c == ','; });
  if (at != shown.end()) *at = static_cast<char>(mark);
  return shown;
}

DecimalMark interfaceDecimalMark() {
  const QString mark = QCoreApplication::translate(
      "DecimalMark", ",", "desetinná čárka, jíž program ukazuje čísla z tabulky");
  return mark == QStringLiteral(".") ? DecimalMark::Point : DecimalMark::Comma;
}

}  // namespace morvalin
