#pragma once

#include <optional>
#include <string>

#include "data/grid_shape.h"
#include "data/table.h"

namespace morvalin {

struct Validation {
  std::string status;              // text of the status line
  bool directionsEnabled = false;  // the cut-direction list may be used
  std::optional<CellIndex> cell;   // the cell the status speaks of
  friend bool operator==(const Validation&, const Validation&) = default;
};

// Judges the cells the shape shows, in reading order (angle by angle, each row from direction
// 0): the first empty cell, or the first whose value is not a number >= 0, is named by its
// direction and vertical angle; a table of zeros only is named as such. values[h][v] is the
// value of texts[h][v].
Validation validateTable(const GridShape& shape, const CellTexts& texts, const Table& values);

// The status line's word on cells a paste had no room for.
std::string cellsLeftOutNotice(int count);

}  // namespace morvalin
