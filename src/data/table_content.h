#pragma once

#include <string>

#include "data/table.h"

namespace morvalin {

// How the directions run, seen from above: clockwise as compass bearings (a typed table), or
// counter-clockwise as a luminaire's C-planes (IES and EULUMDAT files).
enum class DirectionSense { Clockwise, CounterClockwise };

// What a table file holds: the two steps, the texts of the cells those steps show, exactly as
// typed ([direction index][angle index]; cells the steps do not show are empty), the unit of the
// values (empty: none given) and the sense the directions run in.
struct TableContent {
  int horizontalStep = 30;
  int verticalStep = 10;
  CellTexts texts;
  std::string unit;
  DirectionSense sense = DirectionSense::Clockwise;
  friend bool operator==(const TableContent&, const TableContent&) = default;
};

// The steps a grid can have: directions every 30, 45, 60 or 90 degrees, angles every 10, 15 or
// 30 degrees from the zenith to the horizon.
constexpr int kHorizontalSteps[] = {30, 45, 60, 90};
constexpr int kVerticalSteps[] = {10, 15, 30};

}  // namespace morvalin
