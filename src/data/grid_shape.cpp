/*
 * Derives the table's grid counts, header texts and cut directions from the horizontal and
 * vertical steps.
 */
#include "data/grid_shape.h"

#include <cstdio>

namespace morvalin {
namespace {

std::string formatInt(const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

GridShape computeGridShape(int horzStep, int vertStep) {
  GridShape s;
  // Steps that are not positive fall back to 30 and 10, which also keeps the divisions below off
  // zero.
  s.horzStep = horzStep > 0 ? horzStep : 30;
  s.vertStep = vertStep > 0 ? vertStep : 10;
  // Index 0 is the empty header cell: steps 30 and 10 give 13 columns headed 0 … 330 and 11 rows
  // headed 0 … 90, so horzLast is 11 and vertLast is 9.
  s.colCount = 360 / s.horzStep + 1;
  s.rowCount = 90 / s.vertStep + 2;
  s.horzLast = s.colCount - 2;
  s.vertLast = s.rowCount - 2;

  s.colHeaders.assign(static_cast<std::size_t>(s.colCount), std::string());
  for (int col = 1; col < s.colCount; ++col)
    s.colHeaders[static_cast<std::size_t>(col)] = formatInt("%6d", (col - 1) * s.horzStep);
  s.rowHeaders.assign(static_cast<std::size_t>(s.rowCount), std::string());
  for (int row = 1; row < s.rowCount; ++row)
    s.rowHeaders[static_cast<std::size_t>(row)] = formatInt("%5d", (row - 1) * s.vertStep);

  // With a step of 30 this keeps 0 … 150, six directions.
  for (int e = 0; e <= s.horzLast; ++e) {
    if (e * s.horzStep < 180) s.directions.push_back(formatInt("%d", e * s.horzStep));
  }
  return s;
}

}  // namespace morvalin
