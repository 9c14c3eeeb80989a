#include "data/number_syntax.h"

#include <cmath>
#include <string>

namespace morvalin {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits beyond this count cannot change a long double mantissa; they only shift the scale.
constexpr int kSignificantDigits = 24;
// Exponents beyond this already overflow or underflow any long double.
constexpr long kExponentCap = 100000;

}  // namespace

std::optional<long double> ParseCellNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= n) return std::nullopt;  // empty, blanks only, or a lone sign

  long double mantissa = 0;
  int kept = 0;
  long scale = 0;  // power of ten that the kept digits still need
  auto takeDigit = [&](char c, bool afterPoint) {
    if (kept == 0 && c == '0') {
      if (afterPoint) --scale;
      return;
    }
    if (kept < kSignificantDigits) {
      mantissa = mantissa * 10 + (c - '0');
      ++kept;
      if (afterPoint) --scale;
    } else if (!afterPoint) {
      ++scale;
    }
  };

  while (i < n && IsDigit(text[i])) takeDigit(text[i++], false);
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    ++i;
    while (i < n && IsDigit(text[i])) takeDigit(text[i++], true);
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(text[i])) return std::nullopt;
    long exponent = 0;
    while (i < n && IsDigit(text[i])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i != n) return std::nullopt;

  long double value = mantissa;
  if (value != 0) {
    if (scale > kExponentCap) scale = kExponentCap;
    if (scale < -kExponentCap) scale = -kExponentCap;
    // Dividing by an exact power of ten rounds once; multiplying by its inexact reciprocal
    // would round twice.
    if (scale >= 0) {
      value *= std::pow(10.0L, static_cast<long double>(scale));
    } else {
      value /= std::pow(10.0L, static_cast<long double>(-scale));
    }
  }
  return negative ? -value : value;
}

double CellValue(std::string_view text) {
  std::string withPoints(text);
  for (char& c : withPoints) {
    if (c == ',') c = '.';
  }
  const std::optional<long double> number = ParseCellNumber(withPoints);
  if (!number) return -1.0;
  const double value = static_cast<double>(*number);
  if (!std::isfinite(value)) return -1.0;
  return value + 0.0;  // a typed minus zero is stored as plain zero
}

}  // namespace morvalin
