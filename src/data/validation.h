#pragma once

#include <string>

#include "data/grid_shape.h"
#include "data/table.h"

namespace morvalin {

struct Validation {
  std::string status;              // text of the status line
  bool directionsEnabled = false;  // the cut-direction list may be used
  friend bool operator==(const Validation&, const Validation&) = default;
};

// Judges the cells the shape shows, in reading order (angle by angle, each row from direction
// 0): the first empty cell, or the first whose value is not a number >= 0, is named by its
// vertical angle and direction. values[h][v] is the value of texts[h][v].
Validation validateTable(const GridShape& shape, const CellTexts& texts, const Table& values);

}  // namespace morvalin
