#include "ground/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "unit/unit_support.h"

namespace morvalin {
namespace {

const Rgb kRed{255, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kPen{0, 0, 200};
const Rgb kBrush{0, 200, 0};

using Pixels = std::set<std::pair<int, int>>;

Pixels pixelsOf(const Bitmap& b, Rgb c) {
  Pixels out;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) == c) out.insert({x, y});
  return out;
}

// --- Rectangle ---------------------------------------------------------------------------

struct RectCase {
  const char* name;
  int x1, y1, x2, y2;
  int penCount, brushCount;
  std::vector<std::pair<int, int>> penAt, brushAt, untouchedAt;
};

TEST(CanvasRectangleTest, CoversHalfOpenAreaWithOutlineInPen) {
  const RectCase cases[] = {
      // 6 x 4: outline 16 pixels, inside 4 x 2; the right column is x2 - 1, x2 itself is not hit.
      {"plain",
       2,
       3,
       8,
       7,
       16,
       8,
       {{2, 3}, {7, 6}, {7, 3}, {2, 6}},
       {{3, 4}, {6, 5}},
       {{8, 3}, {2, 7}, {1, 3}, {2, 2}}},
      // Corners given the other way round cover the same pixels.
      {"swapped corners", 8, 7, 2, 3, 16, 8, {{2, 3}, {7, 6}}, {{3, 4}}, {{8, 7}}},
      {"one pixel wide", 4, 1, 5, 5, 4, 0, {{4, 1}, {4, 4}}, {}, {{5, 1}, {4, 5}}},
      {"empty", 3, 3, 3, 9, 0, 0, {}, {}, {{3, 3}}},
      // Clipped: the outline lies outside, so the whole picture is interior.
      {"larger than the picture", -5, -5, 100, 100, 0, 12 * 10, {}, {{0, 0}, {11, 9}}, {}},
      {"extreme coordinates", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 12 * 10, {}, {{0, 0}}, {}},
      {"left edge visible", 0, -5, 100, 100, 10, 110, {{0, 0}, {0, 9}}, {{1, 0}}, {}},
      {"entirely outside", 20, 20, 30, 30, 0, 0, {}, {}, {{11, 9}}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap b(12, 10);
    b.fill(kRed);
    Canvas canvas(b);
    canvas.setPenColor(kPen);
    canvas.setBrushColor(kBrush);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(pixelsOf(b, kPen).size(), static_cast<std::size_t>(c.penCount));
    EXPECT_EQ(pixelsOf(b, kBrush).size(), static_cast<std::size_t>(c.brushCount));
    for (auto [x, y] : c.penAt) EXPECT_EQ(b.pixel(x, y), kPen) << x << "," << y;
    for (auto [x, y] : c.brushAt) EXPECT_EQ(b.pixel(x, y), kBrush) << x << "," << y;
    for (auto [x, y] : c.untouchedAt) EXPECT_EQ(b.pixel(x, y), kRed) << x << "," << y;
  }
}

// --- Lines -------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  Pixels expected;  // exactly the pixels the pen lights
};

// Exact halves fall to the smaller coordinate across the major axis in every octant.
const LineCase kLines[] = {
    {"octant E-SE, ties", 10, 10, 14, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
    {"octant E-NE, ties", 10, 10, 14, 8, {{10, 10}, {11, 9}, {12, 9}, {13, 8}}},
    {"octant W-SW, ties", 10, 10, 6, 12, {{10, 10}, {9, 10}, {8, 11}, {7, 11}}},
    {"octant W-NW, ties", 10, 10, 6, 8, {{10, 10}, {9, 9}, {8, 9}, {7, 8}}},
    {"octant S-SE, ties", 10, 10, 12, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
    {"octant S-SW, ties", 10, 10, 8, 14, {{10, 10}, {9, 11}, {9, 12}, {8, 13}}},
    {"octant N-NE, ties", 10, 10, 12, 6, {{10, 10}, {10, 9}, {11, 8}, {11, 7}}},
    {"octant N-NW, ties", 10, 10, 8, 6, {{10, 10}, {9, 9}, {9, 8}, {8, 7}}},
    {"shallow, no ties", 10, 10, 15, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
    {"steep up-left, no ties", 10, 10, 8, 5, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}}},
    {"diagonal", 10, 10, 7, 13, {{10, 10}, {9, 11}, {8, 12}}},
    {"horizontal", 3, 4, 7, 4, {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
    {"horizontal leftwards", 7, 4, 3, 4, {{7, 4}, {6, 4}, {5, 4}, {4, 4}}},
    {"vertical", 2, 2, 2, 5, {{2, 2}, {2, 3}, {2, 4}}},
    {"vertical upwards", 2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
    {"single step", 5, 5, 6, 5, {{5, 5}}},
    {"zero length", 5, 5, 5, 5, {}},
    {"clipped at the left", -3, 1, 2, 1, {{0, 1}, {1, 1}}},
    {"clipped at the bottom", 1, 17, 1, 25, {{1, 17}, {1, 18}, {1, 19}}},
};

TEST(CanvasLineTest, LightsBresenhamPixelsWithoutTheEnd) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Bitmap b(20, 20);
    b.fill(kWhite);
    Canvas canvas(b);
    canvas.setPenColor(kBlack);
    canvas.moveTo(c.x0, c.y0);
    canvas.lineTo(c.x1, c.y1);
    EXPECT_EQ(pixelsOf(b, kBlack), c.expected);
  }
}

// The same segment drawn backwards differs only by which end is left out.
TEST(CanvasLineTest, ReversedSegmentLightsTheSamePixels) {
  for (const LineCase& c : kLines) {
    if (c.x0 < 0 || c.y1 >= 20 || (c.x0 == c.x1 && c.y0 == c.y1)) continue;
    SCOPED_TRACE(c.name);
    Bitmap forward(20, 20), backward(20, 20);
    Canvas f(forward), r(backward);
    f.setPenColor(kWhite);
    r.setPenColor(kWhite);
    f.moveTo(c.x0, c.y0);
    f.lineTo(c.x1, c.y1);
    r.moveTo(c.x1, c.y1);
    r.lineTo(c.x0, c.y0);
    Pixels expected = pixelsOf(forward, kWhite);
    expected.erase({c.x0, c.y0});
    expected.insert({c.x1, c.y1});
    Pixels got = pixelsOf(backward, kWhite);
    EXPECT_EQ(got, expected);
  }
}

TEST(CanvasLineTest, EndBecomesCurrentPointAndStartsTheNextLine) {
  Bitmap b(10, 10);
  b.fill(kWhite);
  Canvas canvas(b);
  canvas.setPenColor(kBlack);
  canvas.moveTo(1, 1);
  canvas.lineTo(5, 1);
  canvas.lineTo(5, 4);
  const Pixels expected{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
  EXPECT_EQ(pixelsOf(b, kBlack), expected);
}

TEST(CanvasLineTest, ExtremeCoordinatesAreClippedNotFatal) {
  Bitmap b(8, 8);
  b.fill(kWhite);
  Canvas canvas(b);
  canvas.setPenColor(kBlack);
  // Through the whole picture: the diagonal from corner to corner of the integer range.
  canvas.moveTo(INT_MIN, INT_MIN);
  canvas.lineTo(INT_MAX, INT_MAX);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.pixel(i, i), kBlack) << i;
  EXPECT_EQ(pixelsOf(b, kBlack).size(), 8u);

  b.fill(kWhite);
  canvas.moveTo(INT_MAX, 3);
  canvas.lineTo(INT_MIN, 3);
  EXPECT_EQ(pixelsOf(b, kBlack).size(), 8u);
  EXPECT_EQ(b.pixel(0, 3), kBlack);

  // A slope just off -1 over the whole range: the products of the step need 128 bits.
  b.fill(kWhite);
  canvas.moveTo(INT_MIN, INT_MAX);
  canvas.lineTo(INT_MAX, INT_MIN + 5);
  EXPECT_EQ(pixelsOf(b, kBlack), (Pixels{{0, 2}, {1, 1}, {2, 0}}));

  b.fill(kWhite);
  canvas.lineTo(-1000000000, 2000000000);
  EXPECT_EQ(pixelsOf(b, kBlack).size(), 0u);

  Bitmap empty;
  Canvas none(empty);
  none.moveTo(-5, -5);
  none.lineTo(5, 5);
  none.rectangle(0, 0, 5, 5);
  none.setFont("Arial", 12);
  none.textOut(0, 0, "Zenit");
  EXPECT_TRUE(empty.empty());
}

// A wide pen lays a round dot of its width on every pixel of the thin line, the end included:
// across a straight line exactly the width, along it half the width beyond each end.
TEST(CanvasLineTest, WidePenDrawsRoundDotsAlongTheLine) {
  const struct {
    const char* name;
    int width;
    int x1, y1, x2, y2;
    Pixels across;    // the pen's pixels in one column (or row) through the line's middle
    int left, right;  // the first and last column the line reaches (rows for an upright line)
  } cases[] = {
      {"odd, across", 5, 10, 10, 30, 10, {{20, 8}, {20, 9}, {20, 10}, {20, 11}, {20, 12}}, 8, 32},
      // An even dot is centred on the corner above and left of its pixel.
      {"even, across", 4, 10, 10, 30, 10, {{20, 8}, {20, 9}, {20, 10}, {20, 11}}, 8, 31},
      {"odd, upright", 3, 15, 30, 15, 5, {{14, 17}, {15, 17}, {16, 17}}, 4, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap b(40, 40);
    b.fill(kWhite);
    Canvas canvas(b);
    canvas.setPenColor(kPen);
    canvas.setPenWidth(c.width);
    canvas.moveTo(c.x1, c.y1);
    canvas.lineTo(c.x2, c.y2);
    const Pixels pen = pixelsOf(b, kPen);
    const bool upright = c.x1 == c.x2;
    Pixels middle;
    int first = 40, last = -1;
    for (auto [x, y] : pen) {
      if (upright ? y == 17 : x == 20) middle.insert({x, y});
      first = std::min(first, upright ? y : x);
      last = std::max(last, upright ? y : x);
    }
    EXPECT_EQ(middle, c.across);
    EXPECT_EQ(first, c.left);
    EXPECT_EQ(last, c.right);
    // A line to where the pen is paints nothing, as a thin one does.
    Bitmap still(40, 40);
    still.fill(kWhite);
    Canvas stay(still);
    stay.setPenWidth(c.width);
    stay.moveTo(20, 20);
    stay.lineTo(20, 20);
    EXPECT_TRUE(pixelsOf(still, kWhite).size() == 40u * 40u);
  }
}

// --- Text --------------------------------------------------------------------------------

TEST(CanvasTextTest, WidthOfZenitInArial) {
  struct Case {
    int ppi, points, width;
  };
  // At 72 pixels per inch a point is a pixel; 27 points at 96 are 36 pixels.
  const Case cases[] = {{72, 36, 80}, {72, 27, 61}, {72, 4, 8}, {96, 27, 80}, {96, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.ppi);
    Bitmap b(4, 4);
    Canvas canvas(b, c.ppi);
    canvas.setFont("Arial", c.points);
    EXPECT_EQ(canvas.textWidth("Zenit"), c.width);
    EXPECT_EQ(canvas.textWidth("Zenit"), c.width);  // the cached face answers alike
  }
}

TEST(CanvasTextTest, WidthFollowsTheCurrentFont) {
  Bitmap b(4, 4);
  Canvas canvas(b);
  canvas.setFont("Arial", 27);
  const int large = canvas.textWidth("Zenit");
  canvas.setFont("Arial", 3);
  EXPECT_EQ(canvas.textWidth("Zenit"), 8);
  canvas.setFont("Arial", 27);
  EXPECT_EQ(canvas.textWidth("Zenit"), large);
  EXPECT_EQ(canvas.textWidth(""), 0);
  // The default font of a new canvas measures too.
  Canvas fresh(b);
  EXPECT_GT(fresh.textWidth("Zenit"), 0);
}

TEST(CanvasTextTest, CellIsFilledInBrushAndGlyphsAreAntialiasedBlack) {
  Bitmap b(140, 70);
  b.fill(kRed);
  Canvas canvas(b);
  canvas.setBrushColor(kWhite);
  canvas.setFont("Arial", 27);  // an em of 36 pixels
  const int w = canvas.textWidth("Zenit");
  const int h = canvas.textHeight("Zenit");
  EXPECT_GE(h, 36);
  EXPECT_LT(h, 48);
  canvas.textOut(10, 12, "Zenit");

  int black = 0, grey = 0;
  for (int y = 12; y < 12 + h; ++y) {
    for (int x = 10; x < 10 + w; ++x) {
      const Rgb p = b.pixel(x, y);
      ASSERT_EQ(p.r, p.g) << "not a blend of black over white at " << x << "," << y;
      ASSERT_EQ(p.g, p.b);
      if (p.r == 0) ++black;
      if (p.r > 0 && p.r < 255) ++grey;
    }
  }
  EXPECT_GT(black, 100);
  EXPECT_GT(grey, 10);
  EXPECT_EQ(b.pixel(10, 12), kWhite);  // the corner of the cell is background
  // Nothing outside the cell changes.
  for (int x = 0; x < b.width(); ++x) {
    EXPECT_EQ(b.pixel(x, 11), kRed) << x;
    EXPECT_EQ(b.pixel(x, 12 + h), kRed) << x;
  }
  for (int y = 0; y < b.height(); ++y) {
    EXPECT_EQ(b.pixel(9, y), kRed) << y;
    EXPECT_EQ(b.pixel(10 + w, y), kRed) << y;
  }
}

TEST(CanvasTextTest, CzechLettersAreDecodedFromUtf8) {
  Bitmap plain(60, 60), accented(60, 60);
  Canvas a(plain), c(accented);
  for (Canvas* canvas : {&a, &c}) {
    canvas->setBrushColor(kWhite);
    canvas->setFont("Arial", 27);
  }
  a.textOut(0, 0, "R");
  c.textOut(0, 0, "Ř");
  EXPECT_NE(pixelsOf(plain, kBlack), pixelsOf(accented, kBlack));  // the caron is drawn
  // One glyph per character, not per byte.
  EXPECT_EQ(c.textWidth("Řez"), c.textWidth("Ř") + c.textWidth("e") + c.textWidth("z"));
  EXPECT_EQ(c.textWidth("ěščřžýáíé"), c.textWidth("ě") + c.textWidth("ščřžýáíé"));
  // Broken sequences still measure and draw.
  EXPECT_GT(c.textWidth("\xC5"), 0);
  EXPECT_GT(c.textWidth("a\xFF\xE2\x82"), c.textWidth("a"));
  c.textOut(-30, 50, "\xF0\x9F\x98 abc");
}

TEST(CanvasTest, RecordsEveryCall) {
  Bitmap b(20, 20);
  Canvas canvas(b);
  canvas.setPenColor(kPen);
  canvas.setBrushColor(kBrush);
  canvas.rectangle(1, 2, 3, 4);
  canvas.moveTo(5, 6);
  canvas.lineTo(7, 8);
  canvas.setFont("Arial", 11);
  EXPECT_GT(canvas.textWidth("x"), 0);  // a query, not recorded
  canvas.textOut(9, 10, "Zenit");

  EXPECT_EQ(canvas.ops(),
            (std::vector<CanvasOp>{penColorOp(kPen), brushColorOp(kBrush), rectangleOp(1, 2, 3, 4),
                                   moveToOp(5, 6), lineToOp(7, 8), fontOp("Arial", 11),
                                   textOutOp(9, 10, "Zenit")}));
  EXPECT_EQ(canvas.penColor(), kPen);
  EXPECT_EQ(canvas.brushColor(), kBrush);
  EXPECT_EQ(canvas.fontName(), "Arial");
  EXPECT_EQ(canvas.fontSize(), 11);
}

TEST(CanvasTextTest, UnusualFontsNeverFail) {
  Bitmap b(50, 50);
  Canvas canvas(b);
  for (int size : {0, -8, 1, 100000, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(size);
    canvas.setFont("Arial", size);
    EXPECT_GE(canvas.textWidth("Zenit"), 0);
    canvas.textOut(INT_MAX - 3, INT_MIN + 1, "Zenit");
  }
  canvas.setFont("No Such Family Anywhere", 10);  // fontconfig falls back to some face
  EXPECT_GE(canvas.textWidth("Zenit"), 0);
  canvas.textOut(0, 0, "Zenit");
}

}  // namespace
}  // namespace morvalin
