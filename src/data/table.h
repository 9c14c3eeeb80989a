#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace morvalin {

constexpr int kMaxDirections = 12;  // horizontal step 30: 0 … 330
constexpr int kMaxAngles = 10;      // vertical step 10: 0 … 90
constexpr double kNoValue = -1.0;   // not set, or not a number

// A cell holds one number, whose exact text takes at most 25 characters (17 significant digits,
// a sign, a mark, a three-digit exponent): readers refuse a longer cell text and the editor takes
// no more, so that no text beyond any number's length reaches a cell. Counted in characters, as
// UTF-8 text starts them (the editor counts UTF-16 units, which are never fewer).
constexpr std::size_t kMaxCellCharacters = 64;

// The measurement table, indexed [h][v]: direction h × horizontal step, angle v × vertical
// step from the zenith.
using Table = std::array<std::array<double, kMaxAngles>, kMaxDirections>;

// The cell texts as typed, indexed like the table.
using CellTexts = std::array<std::array<std::string, kMaxAngles>, kMaxDirections>;

// A data cell of the table: direction index (times the horizontal step gives degrees) and
// angle index (times the vertical step gives degrees from the zenith; 0 is the zenith).
struct CellIndex {
  int direction = 0;
  int angle = 0;
  friend bool operator==(const CellIndex&, const CellIndex&) = default;
};

// A new text for one cell.
struct CellEdit {
  CellIndex cell;
  std::string text;
  friend bool operator==(const CellEdit&, const CellEdit&) = default;
};

// A measured point in degrees, as the pictures show it under the pointer.
struct MeasuredPoint {
  int direction = 0;  // degrees, 0 … 359
  int angle = 0;      // degrees from the zenith
  double value = 0;
  friend bool operator==(const MeasuredPoint&, const MeasuredPoint&) = default;
};

Table emptyTable();

// The largest entry of the used part [0..horzLast][0..vertLast], or -1 when any used entry is
// negative (or not a number), when every one is zero, or when the table has no extent.
double tableMaximum(const Table& data, int horzLast, int vertLast);

}  // namespace morvalin
