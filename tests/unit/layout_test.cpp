#include "app/layout.h"

#include <gtest/gtest.h>

namespace morvalin {
namespace {

struct WorkedExample {
  const char* name;
  int outerWidth, outerHeight;
  Layout expected;
};

Layout expected(int pageW, int pageH, LayoutRect surface, LayoutRect image, int label4, int label5,
                int combo3, int checkLeft, int checkTop, int b1Left, int b1Top, int b2Left) {
  Layout l;
  l.pageWidth = pageW;
  l.pageHeight = pageH;
  l.drawArea = surface;
  l.image1 = image;
  l.label4Left = label4;
  l.label5Left = label5;
  l.comboBox3Left = combo3;
  l.checkBox1Left = checkLeft;
  l.checkBox1Top = checkTop;
  l.button1Left = b1Left;
  l.button1Top = b1Top;
  l.button2Left = b2Left;
  l.button2Top = b1Top;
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
    EXPECT_EQ(got.drawArea, e.drawArea);
    EXPECT_EQ(got.image1, e.image1);
    EXPECT_EQ(got.label4Left, e.label4Left);
    EXPECT_EQ(got.label5Left, e.label5Left);
    EXPECT_EQ(got.comboBox3Left, e.comboBox3Left);
    EXPECT_EQ(got.checkBox1Left, e.checkBox1Left);
    EXPECT_EQ(got.checkBox1Top, e.checkBox1Top);
    EXPECT_EQ(got.button1Left, e.button1Left);
    EXPECT_EQ(got.button1Top, e.button1Top);
    EXPECT_EQ(got.button2Left, e.button2Left);
    EXPECT_EQ(got.button2Top, e.button2Top);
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
    EXPECT_EQ(l.pageWidth, c.pageMinW);
    EXPECT_EQ(l.pageHeight, c.pageMinH);
    EXPECT_GE(l.drawArea.width, 130);
    EXPECT_EQ(l.drawArea.height, l.drawArea.width);
    EXPECT_GE(l.image1.width, 130);
    EXPECT_EQ(l.image1.height, l.image1.width);
  }
}

TEST(LayoutTest, PageControlNeverBelowItsMinimum) {
  EXPECT_EQ(pageWidthFor(1000, 500), 958);
  EXPECT_EQ(pageHeightFor(700, 300), 643);
  EXPECT_EQ(pageWidthFor(400, 569), 569);
  EXPECT_EQ(pageHeightFor(100, 395), 395);
}

TEST(LayoutTest, WindowBelowAnyMinimumGivesNoNegativeSizes) {
  LayoutInput in;
  in.outerWidth = 50;
  in.outerHeight = 40;
  const Layout l = computeLayout(in);
  EXPECT_EQ(l.pageWidth, 8);
  EXPECT_EQ(l.pageHeight, 0);
  EXPECT_EQ(l.drawArea, (LayoutRect{20, 50, 0, 0}));
  EXPECT_EQ(l.image1.width, 0);
  EXPECT_EQ(l.image1.height, 0);
}

}  // namespace
}  // namespace morvalin
