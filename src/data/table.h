#pragma once

#include <array>
#include <string>

namespace morvalin {

constexpr int kMaxDirections = 12;  // horizontal step 30: 0 … 330
constexpr int kMaxAngles = 10;      // vertical step 10: 0 … 90
constexpr double kNoValue = -1.0;   // not set, or not a number

// The measurement table, indexed [h][v]: direction h × horizontal step, angle v × vertical
// step from the zenith.
using Table = std::array<std::array<double, kMaxAngles>, kMaxDirections>;

// The cell texts as typed, indexed like the table.
using CellTexts = std::array<std::array<std::string, kMaxAngles>, kMaxDirections>;

Table emptyTable();

// The largest entry of the used part [0..horzLast][0..vertLast], or -1 when any used entry is
// not greater than 0 (or the table has no extent).
double tableMaximum(const Table& data, int horzLast, int vertLast);

}  // namespace morvalin
