/*
 * Tests for the page layout, checked against pixel-exact worked examples and against bounds at and
 * below the window's minimum. computeLayout turns an outer window size and the page control's
 * minimum into one Layout with every view and control position. pageWidthFor and pageHeightFor
 * take the page size out of the outer size. The PrintTo overloads let a failed comparison of whole
 * Layouts show each field.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace morvalin {

// GoogleTest finds this by argument-dependent lookup, so it lives in the type's namespace; it
// prints left, top, width x height.
inline void PrintTo(const LayoutRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

// Reuses the rect printer for both views, so one failed comparison lists every position side by
// side.
inline void PrintTo(const Layout& l, std::ostream* out) {
  *out << "page " << l.pageWidth << " x " << l.pageHeight << ", graph ";
  PrintTo(l.graphView, out);
  *out << ", cut ";
  PrintTo(l.cutView, out);
  *out << ", titles at " << l.graphTitleLeft << " and " << l.cutTitleLeft << ", direction list at "
       << l.cutDirectionListLeft << ", cut plane box at " << l.showCutPlaneBoxLeft << ","
       << l.showCutPlaneBoxTop << ", save buttons at " << l.saveGraphButtonLeft << ","
       << l.saveGraphButtonTop << " and " << l.saveCutButtonLeft << "," << l.saveCutButtonTop;
}

namespace {

// The controls at their natural widths (LayoutInput's defaults), page control minimum 500 x 300.
TEST(LayoutTest, WorkedExamplesToThePixel) {
  // Each case is compared as a whole Layout, so a single field one pixel off fails, named by
  // SCOPED_TRACE.
  const struct {
    const char* name;
    int outerWidth, outerHeight;
    Layout expected;
  } cases[] = {
      // The 3D view decides the button row: 50 + 473 + 10 > 485 + 17 + 10.
      {"1000x700", 1000, 700,
       Layout{.pageWidth = 958,
              .pageHeight = 643,
              .graphView = {20, 50, 473, 473},
              .cutView = {513, 50, 425, 425},
              .graphTitleLeft = 229,
              .cutTitleLeft = 622,
              .cutDirectionListLeft = 771,
              .showCutPlaneBoxLeft = 629,
              .showCutPlaneBoxTop = 485,
              .saveGraphButtonLeft = 204,
              .saveGraphButtonTop = 533,
              .saveCutButtonLeft = 673,
              .saveCutButtonTop = 533}},
      // The cut is limited by the 3D view; negative halves truncate toward zero
      // ((160 - 193) / 2 = -16); the check box decides the button row.
      {"542x387", 542, 387,
       Layout{.pageWidth = 500,
              .pageHeight = 330,
              .graphView = {20, 50, 160, 160},
              .cutView = {260, 50, 160, 160},
              .graphTitleLeft = 72,
              .cutTitleLeft = 237,
              .cutDirectionListLeft = 386,
              .showCutPlaneBoxLeft = 244,
              .showCutPlaneBoxTop = 220,
              .saveGraphButtonLeft = 47,
              .saveGraphButtonTop = 247,
              .saveCutButtonLeft = 287,
              .saveCutButtonTop = 247}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutInput in;
    in.outerWidth = c.outerWidth;
    in.outerHeight = c.outerHeight;
    // Only the page minimum is set; every other LayoutInput field keeps its default.
    in.pageMinWidth = 500;
    in.pageMinHeight = 300;
    EXPECT_EQ(computeLayout(in), c.expected);
  }
}

TEST(LayoutTest, WindowAtItsMinimumKeepsBothPicturesAtLeast130) {
  struct Case {
    int outerW, outerH, pageMinW, pageMinH;
  };
  // The window's minimum is the page control's plus exactly the frame and the page margins.
  const Case cases[] = {{611, 452, 569, 395}, {542, 357, 500, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outerW << "x" << c.outerH);
    LayoutInput in;
    in.outerWidth = c.outerW;
    in.outerHeight = c.outerH;
    in.pageMinWidth = c.pageMinW;
    in.pageMinHeight = c.pageMinH;
    // Worked: 611 - 42 = 569 and 452 - 57 = 395, so the page lands exactly on its minimum in both
    // cases.
    const Layout l = computeLayout(in);
    EXPECT_EQ(l.pageWidth, c.pageMinW);
    EXPECT_EQ(l.pageHeight, c.pageMinH);
    EXPECT_GE(l.graphView.width, 130);
    EXPECT_EQ(l.graphView.height, l.graphView.width);
    EXPECT_GE(l.cutView.width, 130);
    EXPECT_EQ(l.cutView.height, l.cutView.width);
  }
}

// The frame takes 42 across and 57 down: 1000 - 42 = 958. When the remainder is below the minimum,
// the minimum wins: 400 - 42 = 358 gives 569.
TEST(LayoutTest, PagesAreNeverSmallerThanTheirMinimum) {
  EXPECT_EQ(pageWidthFor(1000, 500), 958);
  EXPECT_EQ(pageHeightFor(700, 300), 643);
  EXPECT_EQ(pageWidthFor(400, 569), 569);
  EXPECT_EQ(pageHeightFor(100, 395), 395);
}

// Outer height 40 minus 57 would be -17; the result is 0 instead. The width is 50 - 42 = 8. The
// graph view keeps its 20,50 origin but has zero size.
TEST(LayoutTest, WindowBelowAnyMinimumGivesNoNegativeSizes) {
  LayoutInput in;
  in.outerWidth = 50;
  in.outerHeight = 40;
  const Layout l = computeLayout(in);
  EXPECT_EQ(l.pageWidth, 8);
  EXPECT_EQ(l.pageHeight, 0);
  EXPECT_EQ(l.graphView, (LayoutRect{20, 50, 0, 0}));
  EXPECT_EQ(l.cutView.width, 0);
  EXPECT_EQ(l.cutView.height, 0);
}

}  // namespace
}  // namespace morvalin
