#include "ground/round_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "ground/number_text.h"

namespace morvalin {
namespace {

// Whether digits × 10^exponent reads well in plain digits: not more than nine digits before
// the comma, nor more than four zeros after it before the first digit.
bool fitsPlainDigits(long long digits, int exponent) {
  const int length = static_cast<int>(integerText(digits).size());
  return exponent >= 0 ? length + exponent <= 9 : length + exponent > -5;
}

// digits × 10^exponent with a decimal comma, as the program writes numbers: in plain digits
// ("0,25", "7500") or with one digit before the comma and an exponent ("2,5e-308").
std::string decimalText(long long digits, int exponent, bool plain) {
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  const std::string text = integerText(digits);
  const int length = static_cast<int>(text.size());
  std::string out;
  if (plain && exponent >= 0) {
    out = text;
    out.append(static_cast<std::size_t>(exponent), '0');
  } else if (plain && length + exponent > 0) {
    out = text.substr(0, static_cast<std::size_t>(length + exponent));
    out += ',';
    out += text.substr(static_cast<std::size_t>(length + exponent));
  } else if (plain) {
    out = "0,";
    out.append(static_cast<std::size_t>(-(length + exponent)), '0');
    out += text;
  } else {
    out = text.substr(0, 1);
    if (length > 1) {
      out += ',';
      out += text.substr(1);
    }
    out += 'e';
    out += integerText(exponent + length - 1);
  }
  return out;
}

}  // namespace

long double ScaleStep::value(int mark) const {
  return static_cast<long double>(mark * digits) * std::pow(10.0L, exponent);
}

std::string ScaleStep::text(int mark) const {
  if (mark == 0) return "0";
  const bool plain = fitsPlainDigits(digits, exponent) && fitsPlainDigits(count * digits, exponent);
  return decimalText(mark * digits, exponent, plain);
}

ScaleStep scaleStepFor(long double maximum) {
  int decade = static_cast<int>(std::floor(std::log10(maximum)));
  while (decade > -400 && std::pow(10.0L, decade) > maximum) --decade;
  while (decade < 400 && std::pow(10.0L, decade + 1) <= maximum) ++decade;
  const ScaleStep candidates[] = {{5, decade, 0},     {25, decade - 1, 0}, {2, decade, 0},
                                  {1, decade, 0},     {5, decade - 1, 0},  {25, decade - 2, 0},
                                  {2, decade - 1, 0}, {1, decade - 1, 0}};
  ScaleStep chosen = candidates[std::size(candidates) - 1];
  for (const ScaleStep& candidate : candidates) {
    // A hair of tolerance: a maximum of 0,3 is three tenths, not 2,999… of them.
    const long double rings = std::floor(maximum / candidate.value(1) + 1e-9L);
    if (rings >= 3) {
      chosen = candidate;
      chosen.count = static_cast<int>(std::min(rings, 5.0L));
      return chosen;
    }
  }
  chosen.count = 3;
  return chosen;
}

}  // namespace morvalin
