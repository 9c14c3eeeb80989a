#pragma once

namespace morvalin {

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
