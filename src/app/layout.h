#pragma once

#include "data/grid_shape.h"
#include "widgets/measurement_grid.h"

namespace morvalin {

// The window's designed pixels. The grid's cells and lines:
constexpr int kColumnWidth = 40;
constexpr int kHeaderRowHeight = 24;
constexpr int kGridLeft = 16, kGridTop = 80;  // on the data page
constexpr int kPageLeft = 16, kPageTop = 16;  // page control on the main window
// The sizes are laid out for a window frame of this many pixels around the client area: the
// window's sizes are outer sizes, its frame included, whatever frame the desktop really draws.
constexpr int kFrameAllowanceWidth = 10, kFrameAllowanceHeight = 25;
// Room the data page keeps right of and below the grid, and its smallest size.
constexpr int kGridRightMargin = 20, kGridBottomMargin = 40;
constexpr int kPageMinimumWidth = 500, kPageMinimumHeight = 300;

// What the steps make of the window: the grid's size, and the smallest the page control and the
// window (an outer size) may become so that the whole grid stays in view. The grid is as the
// steps design it, or `gridWidth` wide when its columns have grown with their texts.
struct WindowSizes {
  int gridWidth = 0, gridHeight = 0;
  int pageMinWidth = 0, pageMinHeight = 0;
  int outerMinWidth = 0, outerMinHeight = 0;
};
WindowSizes windowSizesFor(const GridShape& shape, int gridWidth = 0);

// What the pictures-page layout reads: the main window's outer size, the page control's
// minimum (the control never gets smaller) and the actual sizes of the self-sizing controls.
struct LayoutInput {
  int outerWidth = 0, outerHeight = 0;
  int pageMinWidth = 0, pageMinHeight = 0;
  int graphTitleWidth = 55, cutTitleWidth = 149, cutDirectionListWidth = 57;
  int showCutPlaneBoxWidth = 193, showCutPlaneBoxHeight = 17;
  int saveGraphButtonWidth = 105, saveCutButtonWidth = 105;
};

struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct Layout {
  int pageWidth = 0, pageHeight = 0;
  LayoutRect graphView;  // relative to the pictures page
  LayoutRect cutView;
  int graphTitleLeft = 0, cutTitleLeft = 0, cutDirectionListLeft = 0;
  int showCutPlaneBoxLeft = 0, showCutPlaneBoxTop = 0;
  int saveGraphButtonLeft = 0, saveGraphButtonTop = 0;
  int saveCutButtonLeft = 0, saveCutButtonTop = 0;
  friend bool operator==(const Layout&, const Layout&) = default;
};

constexpr int kGraphViewLeft = 20, kGraphViewTop = 50;

// The page control's size from the window's outer size.
int pageWidthFor(int outerWidth, int pageMinWidth);
int pageHeightFor(int outerHeight, int pageMinHeight);

Layout computeLayout(const LayoutInput& in);

}  // namespace morvalin
