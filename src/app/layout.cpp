#include "app/layout.h"

#include <algorithm>

namespace morvalin {
namespace {

constexpr int kPageLeft = 16, kPageTop = 16;

// A control reports no negative size, and later steps read the sizes back from the controls.
int reported(int size) {
  return std::max(size, 0);
}

}  // namespace

// The page control cannot become smaller than its minimum size, so the result is what the
// control reports after the assignment.
int pageWidthFor(int outerWidth, int pageMinWidth) {
  return std::max(outerWidth - 2 * kPageLeft - 10, pageMinWidth);
}

int pageHeightFor(int outerHeight, int pageMinHeight) {
  return std::max(outerHeight - 2 * kPageTop - 25, pageMinHeight);
}

Layout computeLayout(const LayoutInput& in) {
  Layout l;
  l.pageWidth = pageWidthFor(in.outerWidth, in.pageMinWidth);
  l.pageHeight = pageHeightFor(in.outerHeight, in.pageMinHeight);

  // The surface is the largest square that leaves the fixed room beside and below it.
  const int side = reported(
      std::min(l.pageWidth - 3 * kDrawAreaLeft - 200, l.pageHeight - 2 * kDrawAreaTop - 70));
  l.drawArea = {kDrawAreaLeft, kDrawAreaTop, side, side};

  // The cut image takes the room to the right but never outgrows the surface.
  const int imageSide = reported(std::min(l.pageWidth - side - 3 * kDrawAreaLeft, side));
  l.image1 = {(kDrawAreaLeft + side + l.pageWidth - imageSide) / 2, kDrawAreaTop, imageSide,
              imageSide};

  l.label4Left = (side - in.label4Width) / 2 + kDrawAreaLeft;
  l.label5Left = (imageSide - in.label5Width - in.comboBox3Width) / 2 + l.image1.left;
  l.comboBox3Left = l.label5Left + in.label5Width;
  l.checkBox1Left = (imageSide - in.checkBox1Width) / 2 + l.image1.left;
  l.checkBox1Top = l.image1.top + imageSide + 10;

  // The button row sits under whichever is lower, the check box or the surface.
  l.button1Top = std::max(l.checkBox1Top + in.checkBox1Height + 10, kDrawAreaTop + side + 10);
  l.button1Left = (side - in.button1Width) / 2 + kDrawAreaLeft;
  l.button2Left = (imageSide - in.button2Width) / 2 + l.image1.left;
  l.button2Top = l.button1Top;
  return l;
}

}  // namespace morvalin
