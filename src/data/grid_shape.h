#pragma once

#include <string>
#include <vector>

namespace morvalin {

// Everything that follows from the two step choices: grid counts, header texts, the grid's
// size and the minimum sizes of the page control and the main window (outer sizes, see
// kFrameAllowanceWidth).
struct GridShape {
  int horzStep = 30, vertStep = 10;
  int colCount = 0, rowCount = 0;
  int horzLast = 0, vertLast = 0;
  int gridWidth = 0, gridHeight = 0;
  int pageMinWidth = 0, pageMinHeight = 0;
  int outerMinWidth = 0, outerMinHeight = 0;
  std::vector<std::string> colHeaders;  // [col] for col 1..colCount-1; [0] stays empty
  std::vector<std::string> rowHeaders;  // [row] for row 1..rowCount-1; [0] stays empty
  std::vector<std::string> directions;  // the cut directions below 180
};

constexpr int kColumnWidth = 40;
constexpr int kHeaderRowHeight = 24;
constexpr int kGridLineWidth = 1;
constexpr int kGridLeft = 16, kGridTop = 80;  // on the data page
constexpr int kPageLeft = 16, kPageTop = 16;  // page control on the main window
// The sizes are laid out for a window frame of this many pixels around the client area: the
// window's sizes are outer sizes, its frame included, whatever frame the desktop really draws.
constexpr int kFrameAllowanceWidth = 10, kFrameAllowanceHeight = 25;

// Room the data page keeps right of and below the grid, and its smallest size.
constexpr int kGridRightMargin = 20, kGridBottomMargin = 40;
constexpr int kPageMinimumWidth = 500, kPageMinimumHeight = 300;

GridShape computeGridShape(int horzStep, int vertStep);

}  // namespace morvalin
