#include "app/layout.h"

#include <algorithm>

namespace morvalin {
namespace {

// Beside the 3D view: the cut and its margins; below it: the check box and the button row.
constexpr int kRoomBesideGraph = 200, kRoomBelowGraph = 70;
// Controls sit this far below the picture above them.
constexpr int kRowGap = 10;

// A control reports no negative size, and later steps read the sizes back from the controls.
int reported(int size) {
  return std::max(size, 0);
}

}  // namespace

WindowSizes windowSizesFor(const GridShape& shape, int gridWidth) {
  WindowSizes s;
  s.gridWidth = std::max((kColumnWidth + kGridLineWidth) * shape.colCount, gridWidth);
  s.gridHeight = (kHeaderRowHeight + kGridLineWidth) * shape.rowCount;
  s.pageMinWidth = std::max(kGridLeft + s.gridWidth + kGridRightMargin, kPageMinimumWidth);
  s.pageMinHeight = std::max(kGridTop + s.gridHeight + kGridBottomMargin, kPageMinimumHeight);
  s.outerMinWidth = kPageLeft * 2 + s.pageMinWidth + kFrameAllowanceWidth;
  s.outerMinHeight = kPageTop * 2 + s.pageMinHeight + kFrameAllowanceHeight;
  return s;
}

// The page control cannot become smaller than its minimum size, so the result is what the
// control reports after the assignment.
int pageWidthFor(int outerWidth, int pageMinWidth) {
  return std::max(outerWidth - 2 * kPageLeft - kFrameAllowanceWidth, pageMinWidth);
}

int pageHeightFor(int outerHeight, int pageMinHeight) {
  return std::max(outerHeight - 2 * kPageTop - kFrameAllowanceHeight, pageMinHeight);
}

Layout computeLayout(const LayoutInput& in) {
  Layout l;
  l.pageWidth = pageWidthFor(in.outerWidth, in.pageMinWidth);
  l.pageHeight = pageHeightFor(in.outerHeight, in.pageMinHeight);

  // The surface is the largest square that leaves the fixed room beside and below it.
  const int side = reported(std::min(l.pageWidth - 3 * kGraphViewLeft - kRoomBesideGraph,
                                     l.pageHeight - 2 * kGraphViewTop - kRoomBelowGraph));
  l.graphView = {kGraphViewLeft, kGraphViewTop, side, side};

  // The cut image takes the room to the right but never outgrows the surface.
  const int imageSide = reported(std::min(l.pageWidth - side - 3 * kGraphViewLeft, side));
  l.cutView = {(kGraphViewLeft + side + l.pageWidth - imageSide) / 2, kGraphViewTop, imageSide,
               imageSide};

  l.graphTitleLeft = (side - in.graphTitleWidth) / 2 + kGraphViewLeft;
  l.cutTitleLeft = (imageSide - in.cutTitleWidth - in.cutDirectionListWidth) / 2 + l.cutView.left;
  l.cutDirectionListLeft = l.cutTitleLeft + in.cutTitleWidth;
  l.showCutPlaneBoxLeft = (imageSide - in.showCutPlaneBoxWidth) / 2 + l.cutView.left;
  l.showCutPlaneBoxTop = l.cutView.top + imageSide + kRowGap;

  // The button row sits under whichever is lower, the check box or the surface.
  l.saveGraphButtonTop = std::max(l.showCutPlaneBoxTop + in.showCutPlaneBoxHeight + kRowGap,
                                  kGraphViewTop + side + kRowGap);
  l.saveGraphButtonLeft = (side - in.saveGraphButtonWidth) / 2 + kGraphViewLeft;
  l.saveCutButtonLeft = (imageSide - in.saveCutButtonWidth) / 2 + l.cutView.left;
  l.saveCutButtonTop = l.saveGraphButtonTop;
  return l;
}

}  // namespace morvalin
