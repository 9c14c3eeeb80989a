/*
 * Checks computeLayout, which turns an outer window size and the page control's minimum into a
 * page size, two square views and the positions of the controls around them. It also checks the
 * two helpers that derive the page size. The worked numbers show that the page takes the outer
 * size less 42 across and 57 down, and never goes below its minimum. Two cases are checked to the
 * pixel. The others check only the rules: square views of at least 130 at the minimum window, and
 * no negative size when the window is smaller still.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

namespace morvalin {
namespace {

struct WorkedExample {
  const char* name;
  int outerWidth, outerHeight;
  Layout expected;
};

// The two save buttons share one top here, so a layout that puts them on different rows fails the
// check.
Layout expected(int pageW, int pageH, LayoutRect surface, LayoutRect image, int label4, int label5,
                int combo3, int checkLeft, int checkTop, int b1Left, int b1Top, int b2Left) {
  Layout l;
  l.pageWidth = pageW;
  l.pageHeight = pageH;
  l.graphView = surface;
  l.cutView = image;
  l.graphTitleLeft = label4;
  l.cutTitleLeft = label5;
  l.cutDirectionListLeft = combo3;
  l.showCutPlaneBoxLeft = checkLeft;
  l.showCutPlaneBoxTop = checkTop;
  l.saveGraphButtonLeft = b1Left;
  l.saveGraphButtonTop = b1Top;
  l.saveCutButtonLeft = b2Left;
  l.saveCutButtonTop = b1Top;
  return l;
}

// Designed control widths (the defaults of LayoutInput), page control minimum 500 x 300.
TEST(LayoutTest, WorkedExamplesToThePixel) {
  const WorkedExample cases[] = {
      // The surface decides the button row: 50 + 473 + 10 > 485 + 17 + 10.
      {"1000x700", 1000, 700,
       expected(958, 643, {20, 50, 473, 473}, {513, 50, 425, 425}, 229, 622, 771, 629, 485, 204,
                533, 673)},
      // The image is limited by the surface; negative halves truncate toward zero
      // ((160 - 193) / 2 = -16); the check box decides the button row.
      {"542x387", 542, 387,
       expected(500, 330, {20, 50, 160, 160}, {260, 50, 160, 160}, 72, 237, 386, 244, 220, 47, 247,
                287)},
  };
  // Each field is compared on its own, so a failure names the field that differs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutInput in;
    in.outerWidth = c.outerWidth;
    in.outerHeight = c.outerHeight;
    in.pageMinWidth = 500;
    in.pageMinHeight = 300;
    const Layout got = computeLayout(in);
    const Layout& e = c.expected;
    EXPECT_EQ(got.pageWidth, e.pageWidth);
    EXPECT_EQ(got.pageHeight, e.pageHeight);
    EXPECT_EQ(got.graphView, e.graphView);
    EXPECT_EQ(got.cutView, e.cutView);
    EXPECT_EQ(got.graphTitleLeft, e.graphTitleLeft);
    EXPECT_EQ(got.cutTitleLeft, e.cutTitleLeft);
    EXPECT_EQ(got.cutDirectionListLeft, e.cutDirectionListLeft);
    EXPECT_EQ(got.showCutPlaneBoxLeft, e.showCutPlaneBoxLeft);
    EXPECT_EQ(got.showCutPlaneBoxTop, e.showCutPlaneBoxTop);
    EXPECT_EQ(got.saveGraphButtonLeft, e.saveGraphButtonLeft);
    EXPECT_EQ(got.saveGraphButtonTop, e.saveGraphButtonTop);
    EXPECT_EQ(got.saveCutButtonLeft, e.saveCutButtonLeft);
    EXPECT_EQ(got.saveCutButtonTop, e.saveCutButtonTop);
  }
}

TEST(LayoutTest, WindowAtItsMinimumKeepsBothPicturesAtLeast130) {
  struct Case {
    int outerW, outerH, pageMinW, pageMinH;
  };
  // The window's minimum is the page control's plus exactly what steps 1 and 2 subtract.
  const Case cases[] = {{611, 452, 569, 395}, {542, 357, 500, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outerW << "x" << c.outerH);
    LayoutInput in;
    in.outerWidth = c.outerW;
    in.outerHeight = c.outerH;
    in.pageMinWidth = c.pageMinW;
    in.pageMinHeight = c.pageMinH;
    const Layout l = computeLayout(in);
    // At the minimum window the page is exactly its minimum: 611 − 42 = 569 and 452 − 57 = 395.
    EXPECT_EQ(l.pageWidth, c.pageMinW);
    EXPECT_EQ(l.pageHeight, c.pageMinH);
    EXPECT_GE(l.graphView.width, 130);
    EXPECT_EQ(l.graphView.height, l.graphView.width);
    EXPECT_GE(l.cutView.width, 130);
    EXPECT_EQ(l.cutView.height, l.cutView.width);
  }
}

TEST(LayoutTest, PageControlNeverBelowItsMinimum) {
  // 1000 − 42 = 958 and 700 − 57 = 643; in the last two cases 358 and 43 fall below the minimum,
  // so the minimum wins.
  EXPECT_EQ(pageWidthFor(1000, 500), 958);
  EXPECT_EQ(pageHeightFor(700, 300), 643);
  EXPECT_EQ(pageWidthFor(400, 569), 569);
  EXPECT_EQ(pageHeightFor(100, 395), 395);
}

// With the minimums left at their defaults, the page is 50 − 42 = 8 wide, and 40 − 57 = −17 clamps
// to 0.
TEST(LayoutTest, WindowBelowAnyMinimumGivesNoNegativeSizes) {
  LayoutInput in;
  in.outerWidth = 50;
  in.outerHeight = 40;
  const Layout l = computeLayout(in);
  EXPECT_EQ(l.pageWidth, 8);
  EXPECT_EQ(l.pageHeight, 0);
  // The graph view keeps its origin at 20, 50 even when it has no size.
  EXPECT_EQ(l.graphView, (LayoutRect{20, 50, 0, 0}));
  EXPECT_EQ(l.cutView.width, 0);
  EXPECT_EQ(l.cutView.height, 0);
}

}  // namespace
}  // namespace morvalin
