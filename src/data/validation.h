#pragma once

#include <functional>
#include <string>

#include "data/table.h"

namespace morvalin {

struct Validation {
  std::string status;      // text of the status label
  bool directionsEnabled;  // the cut-direction list may be used
};

// Judges the grid's data cells in reading order. cellText(col, row) gives a cell's text,
// headers included (col 0 / row 0).
Validation validateCells(int colCount, int rowCount,
                         const std::function<const std::string&(int col, int row)>& cellText,
                         const Table& data);

}  // namespace morvalin
