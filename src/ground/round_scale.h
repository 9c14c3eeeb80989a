#pragma once

#include <string>

namespace morvalin {

// The marks of a scale from zero up to a largest value, every digits × 10^exponent: the cut's
// value rings and the colour bar's ticks read as round numbers, not as the maximum's digits.
struct ScaleStep {
  long long digits = 1;
  int exponent = 0;
  int count = 0;  // marks above zero
  long double value(int mark) const;
  // The mark's value with a decimal comma. One style for the whole scale: plain digits ("0,25",
  // "7500") only when the smallest and the largest mark both read well in them, else one digit
  // before the comma and an exponent ("2,5e-308").
  std::string text(int mark) const;
};

// The coarsest of the steps 1, 2, 2.5 and 5 times a power of ten that gives at least three
// marks up to `maximum` (> 0); the next coarser one gives at most two, so this one gives at
// most five.
ScaleStep scaleStepFor(long double maximum);

}  // namespace morvalin
