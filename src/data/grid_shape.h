#pragma once

#include <string>
#include <vector>

namespace morvalin {

// Everything about the table's grid that follows from the two step choices: counts, header texts
// and the cut directions.
struct GridShape {
  int horzStep = 30, vertStep = 10;
  int colCount = 0, rowCount = 0;
  int horzLast = 0, vertLast = 0;
  std::vector<std::string> colHeaders;  // [col] for col 1..colCount-1; [0] stays empty
  std::vector<std::string> rowHeaders;  // [row] for row 1..rowCount-1; [0] stays empty
  std::vector<std::string> directions;  // the cut directions below 180
};

GridShape computeGridShape(int horzStep, int vertStep);

}  // namespace morvalin
