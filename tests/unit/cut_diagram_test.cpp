#include "cut/cut_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "unit/unit_support.h"

namespace morvalin {
namespace {

using K = CanvasOp::Kind;
using Point = std::pair<int, int>;

const Rgb kGrey{128, 128, 128};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

// What a table that cannot be drawn gives: a plain grey area.
std::vector<CanvasOp> greyArea(int width, int height) {
  return {penColorOp(kGrey), brushColorOp(kGrey), rectangleOp(0, 0, width, height)};
}

// Horizontal step 90 and vertical step 30: four columns of four angles, every value positive.
class CutDiagramTest : public testing::Test {
 protected:
  CutDiagramTest() {
    for (auto& column : table_) column.fill(kNoValue);
    const double columns[4][4] = {
        {100, 80, 70, 50}, {90, 20, 25, 35}, {95, 60, 40, 30}, {85, 45, 55, 65}};
    for (int h = 0; h < 4; ++h)
      for (int v = 0; v < 4; ++v) table_[h][v] = columns[h][v];
    input_.data = &table_;
    input_.horzStep = 90;
    input_.vertStep = 30;
    input_.horzLast = 3;
    input_.vertLast = 3;
    input_.cutDirection = 0;
  }

  const std::vector<CanvasOp>& draw(int w, int h) {
    bitmap_.resize(w, h);
    canvas_ = std::make_unique<Canvas>(bitmap_);
    drawCut(*canvas_, w, h, input_);
    return canvas_->ops();
  }

  std::vector<Point> points(K kind) const {
    std::vector<Point> out;
    for (const CanvasOp& op : canvas_->ops())
      if (op.kind == kind) out.push_back({op.x1, op.y1});
    return out;
  }

  Table table_{};
  CutInput input_;
  Bitmap bitmap_;
  std::unique_ptr<Canvas> canvas_;
};

TEST_F(CutDiagramTest, WorkedExampleGeometry) {
  const auto& ops = draw(600, 600);
  ASSERT_EQ(ops.size(), 4u + 4 + 4 + 2 + 2 * 54 + 2 + 2);

  // White first, then the black pen over a white brush.
  EXPECT_EQ(std::vector<CanvasOp>(ops.begin(), ops.begin() + 4),
            (std::vector<CanvasOp>{penColorOp(kWhite), brushColorOp(kWhite),
                                   rectangleOp(0, 0, 600, 600), penColorOp(kBlack)}));
  EXPECT_EQ(canvas_->brushColor(), kWhite);

  const std::vector<Point> moves = points(K::MoveTo);
  const std::vector<Point> lines = points(K::LineTo);
  ASSERT_EQ(moves.size(), 2u + 1 + 54 + 1);
  ASSERT_EQ(lines.size(), 6u + 1 + 54 + 1);
  // Both halves from the zenith of column 0.
  EXPECT_EQ(moves[0], Point(300, 180));
  EXPECT_EQ(moves[1], Point(300, 180));
  EXPECT_EQ(std::vector<Point>(lines.begin(), lines.begin() + 3),
            (std::vector<Point>{{396, 254}, {445, 336}, {420, 420}}));
  EXPECT_EQ(std::vector<Point>(lines.begin() + 3, lines.begin() + 6),
            (std::vector<Point>{{228, 295}, {217, 372}, {228, 420}}));
  // Horizon, first and last hatch mark, axis.
  EXPECT_EQ(moves[2], Point(36, 420));
  EXPECT_EQ(lines[6], Point(564, 420));
  EXPECT_EQ(moves[3], Point(50, 420));
  EXPECT_EQ(lines[7], Point(30, 456));
  EXPECT_EQ(moves[56], Point(559, 420));
  EXPECT_EQ(lines[60], Point(539, 456));
  EXPECT_EQ(moves[57], Point(300, 90));
  EXPECT_EQ(lines[61], Point(300, 420));
  // The label last, centred over the axis.
  EXPECT_EQ(std::vector<CanvasOp>(ops.end() - 2, ops.end()),
            (std::vector<CanvasOp>{fontOp("Arial", 27), textOutOp(300 - 80 / 2, 42, "Zenit")}));
}

TEST_F(CutDiagramTest, WorkedExamplePixels) {
  draw(600, 600);
  for (int y : {90, 200, 419, 420}) EXPECT_EQ(bitmap_.pixel(300, y), kBlack) << y;
  EXPECT_EQ(bitmap_.pixel(300, 89), kWhite);   // the axis starts at 90
  EXPECT_EQ(bitmap_.pixel(300, 421), kWhite);  // and ends on the horizon
  for (int x : {36, 300, 563}) EXPECT_EQ(bitmap_.pixel(x, 420), kBlack) << x;
  EXPECT_EQ(bitmap_.pixel(564, 420), kWhite);
  EXPECT_EQ(bitmap_.pixel(300, 180), kBlack);  // the zenith point
  for (Point p : {Point(0, 0), Point(599, 0), Point(0, 599), Point(599, 599), Point(150, 150)})
    EXPECT_EQ(bitmap_.pixel(p.first, p.second), kWhite) << p.first << "," << p.second;
  // The label cell: white background, dark glyphs inside.
  int dark = 0;
  for (int y = 42; y < 42 + canvas_->textHeight("Zenit"); ++y)
    for (int x = 260; x < 340; ++x) dark += bitmap_.pixel(x, y).r < 64;
  EXPECT_GT(dark, 100);
  EXPECT_EQ(bitmap_.pixel(260, 42), kWhite);
}

TEST_F(CutDiagramTest, UndrawableTableGivesPlainGrey) {
  struct Case {
    const char* name;
    int h, v;
    double value;
  };
  const Case cases[] = {
      {"not set", 2, 1, kNoValue}, {"negative", 3, 3, -0.5}, {"negative zenith", 0, 0, -5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double saved = table_[c.h][c.v];
    table_[c.h][c.v] = c.value;
    const auto& ops = draw(31, 17);
    table_[c.h][c.v] = saved;

    EXPECT_EQ(ops, greyArea(31, 17));
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 31; ++x) ASSERT_EQ(bitmap_.pixel(x, y), kGrey) << x << "," << y;
    EXPECT_EQ(canvas_->fontName(), Canvas(bitmap_).fontName());  // the font is left alone
    EXPECT_EQ(canvas_->fontSize(), Canvas(bitmap_).fontSize());
  }
  // A zero is a reading: its vertex lies at the centre and the cut is drawn.
  table_[3][3] = 0.0;
  EXPECT_NE(draw(31, 17), greyArea(31, 17));
}

TEST_F(CutDiagramTest, ImpossibleInputGivesGreyInsteadOfFailing) {
  struct Case {
    const char* name;
    CutInput input;
  };
  CutInput noTable = input_;
  noTable.data = nullptr;
  CutInput zeroStep = input_;
  zeroStep.horzStep = 0;
  CutInput beyondColumns = input_;
  beyondColumns.cutDirection = 270;  // its opposite column lies outside the table
  CutInput negative = input_;
  negative.cutDirection = -90;
  CutInput tooManyAngles = input_;
  tooManyAngles.vertLast = kMaxAngles;
  const Case cases[] = {{"no table", noTable},
                        {"zero step", zeroStep},
                        {"direction beyond the columns", beyondColumns},
                        {"negative direction", negative},
                        {"more angles than the table holds", tooManyAngles}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_ = c.input;
    EXPECT_EQ(draw(20, 20), greyArea(20, 20));
    EXPECT_EQ(bitmap_.pixel(10, 10), kGrey);
  }
}

TEST_F(CutDiagramTest, DrawableTableCoversAnEarlierPicture) {
  bitmap_.resize(50, 50);
  bitmap_.fill(kGrey);
  Canvas canvas(bitmap_);
  drawCut(canvas, 50, 50, input_);
  for (Point p : {Point(0, 0), Point(49, 0), Point(0, 49), Point(49, 49)})
    EXPECT_EQ(bitmap_.pixel(p.first, p.second), kWhite) << p.first << "," << p.second;
}

TEST_F(CutDiagramTest, DirectionChoosesTheColumnPair) {
  struct Case {
    int direction;
    int rightEnd, leftEnd;  // x where each half meets the horizon
  };
  // Columns 0 and 2 end on 50 and 30, columns 1 and 3 on 35 and 65; s = 2.4.
  const Case cases[] = {{0, 300 + 120, 300 - 72}, {90, 300 + 84, 300 - 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    input_.cutDirection = c.direction;
    draw(600, 600);
    const std::vector<Point> lines = points(K::LineTo);
    const std::vector<Point> moves = points(K::MoveTo);
    // The zenith of column 0 tops both halves whatever the direction.
    EXPECT_EQ(moves[0], Point(300, 180));
    EXPECT_EQ(moves[1], Point(300, 180));
    EXPECT_EQ(lines[2], Point(c.rightEnd, 420));
    EXPECT_EQ(lines[5], Point(c.leftEnd, 420));
  }
}

TEST_F(CutDiagramTest, VerticalStepSetsTheSegmentsPerHalf) {
  input_.vertStep = 10;
  input_.vertLast = 9;
  for (int h = 0; h < 4; ++h)
    for (int v = 4; v <= 9; ++v) table_[h][v] = 10 + v;
  draw(200, 200);
  EXPECT_EQ(points(K::MoveTo).size(), 2u + 1 + 54 + 1);
  EXPECT_EQ(points(K::LineTo).size(), 18u + 1 + 54 + 1);
}

// Exact halves go to the even neighbour: W = 500 and M = 100 make s exactly 2.
TEST_F(CutDiagramTest, HalvesRoundToEven) {
  table_[0][3] = 30.25;  // 60.5 pixels out
  table_[2][3] = 30.75;  // 61.5 pixels out
  draw(500, 500);
  const std::vector<Point> lines = points(K::LineTo);
  EXPECT_EQ(lines[2], Point(250 + 60, 350));
  EXPECT_EQ(lines[5], Point(250 - 62, 350));
}

TEST_F(CutDiagramTest, OddWidthPutsTheAxisLeftOfTheMiddle) {
  draw(601, 601);
  const std::vector<Point> moves = points(K::MoveTo);
  const std::vector<Point> lines = points(K::LineTo);
  EXPECT_EQ(moves[0].first, 300);
  EXPECT_EQ(moves.back().first, 300);
  EXPECT_EQ(lines.back().first, 300);
  EXPECT_EQ(bitmap_.pixel(300, 300), kBlack);
  EXPECT_EQ(bitmap_.pixel(301, 300), kWhite);
}

TEST_F(CutDiagramTest, LabelSizeFollowsTheHeight) {
  struct Case {
    int width, height, fontSize, top;
  };
  const Case cases[] = {{105, 105, 4, 7}, {600, 600, 27, 42}, {600, 300, 13, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const auto& ops = draw(c.width, c.height);
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[ops.size() - 2].kind, K::Font);
    EXPECT_EQ(ops[ops.size() - 2].fontSize, c.fontSize);
    EXPECT_EQ(ops.back().y1, c.top);
    EXPECT_EQ(ops.back().x1, c.width / 2 - canvas_->textWidth("Zenit") / 2);
  }
}

TEST_F(CutDiagramTest, TinyAndExtremeValuesStillDraw) {
  struct Case {
    const char* name;
    double zenith;
    int size;
  };
  const Case cases[] = {{"denormal maximum", 4.9e-324, 60},
                        {"huge zenith", 1e308, 60},
                        {"tiny picture", 100, 1},
                        {"empty picture", 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& column : table_)
      for (double& value : column)
        if (value > 0) value = c.zenith;
    draw(c.size, c.size);
    EXPECT_GT(canvas_->ops().size(), 3u);
  }
}

// Where a text op lands: its cell measured in the font it was drawn in.
struct TextCell {
  std::string text;
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
};

std::vector<TextCell> textCells(const std::vector<CanvasOp>& ops) {
  Bitmap scratch(1, 1);
  Canvas measure(scratch);
  std::vector<TextCell> cells;
  for (const CanvasOp& op : ops) {
    if (op.kind == K::Font) measure.setFont(op.text, op.fontSize);
    if (op.kind != K::TextOut) continue;
    cells.push_back({op.text, op.x1, op.y1, op.x1 + measure.textWidth(op.text),
                     op.y1 + measure.textHeight(op.text)});
  }
  return cells;
}

// The ops the scale adds: everything between the white background and the black pen.
std::vector<CanvasOp> scaleOps(const std::vector<CanvasOp>& ops) {
  const auto black = std::find(ops.begin() + 4, ops.end(), penColorOp(kBlack));
  return std::vector<CanvasOp>(ops.begin() + 3, black);
}

// A ring label's number: the decimal comma read as a point.
std::optional<double> labelValue(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A polyline of the scale: a MoveTo and the LineTos after it.
std::vector<std::vector<Point>> polylines(const std::vector<CanvasOp>& ops) {
  std::vector<std::vector<Point>> lines;
  for (const CanvasOp& op : ops) {
    if (op.kind == K::MoveTo) lines.push_back({{op.x1, op.y1}});
    if (op.kind == K::LineTo && !lines.empty()) lines.back().push_back({op.x1, op.y1});
  }
  return lines;
}

class CutScaleTest : public CutDiagramTest {
 protected:
  CutScaleTest() { input_.scale = true; }

  // Every used entry of the table set to `value`: a flat hemisphere whose maximum is `value`.
  void fillWith(double value) {
    for (int h = 0; h <= input_.horzLast; ++h)
      for (int v = 0; v <= input_.vertLast; ++v) table_[h][v] = value;
  }
};

TEST_F(CutScaleTest, AddsItsMarksBeneathTheUnchangedCurve) {
  input_.scale = false;
  const std::vector<CanvasOp> plain = draw(600, 600);
  input_.scale = true;
  const std::vector<CanvasOp> scaled = draw(600, 600);
  const std::vector<CanvasOp> scale = scaleOps(scaled);
  ASSERT_GT(scale.size(), 1u);
  EXPECT_EQ(scale.front(), penColorOp(Rgb{200, 200, 200}));
  // Background, then the scale, then exactly the plain picture's ops.
  EXPECT_EQ(std::vector<CanvasOp>(scaled.begin(), scaled.begin() + 3),
            std::vector<CanvasOp>(plain.begin(), plain.begin() + 3));
  EXPECT_EQ(std::vector<CanvasOp>(scaled.begin() + 3 + scale.size(), scaled.end()),
            std::vector<CanvasOp>(plain.begin() + 3, plain.end()));
  // The curve stays black over the grey.
  EXPECT_EQ(bitmap_.pixel(300, 180), kBlack);
  EXPECT_EQ(bitmap_.pixel(420, 419), kBlack);
}

// Rings at the coarsest of 1, 2, 2.5 or 5 times a power of ten that gives three to five of them
// up to the maximum; values written as the program writes numbers, outermost first, each on its
// ring, and left out where a label would cover the one before.
TEST_F(CutScaleTest, RingsAtRoundValuesWithTheirValuesOnThem) {
  struct Case {
    double maximum;
    std::vector<double> rings;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {100, {25, 50, 75, 100}, {"100", "75", "50", "25"}},
      {0.3, {0.1, 0.2, 0.3}, {"0,3", "0,2", "0,1"}},
      {7.5, {2.5, 5, 7.5}, {"7,5", "5", "2,5"}},
      {8, {2.5, 5, 7.5}, {"7,5", "5", "2,5"}},
      {2.9, {0.5, 1, 1.5, 2, 2.5}, {"2,5", "2", "1,5", "1", "0,5"}},
      {12345, {2500, 5000, 7500, 10000}, {"10000", "5000", "2500"}},
      {0.00012, {2.5e-5, 5e-5, 7.5e-5, 1e-4}, {"0,0001", "0,00005"}},
      {0.000012, {2.5e-6, 5e-6, 7.5e-6, 1e-5}, {"1e-5", "7,5e-6", "5e-6", "2,5e-6"}},
      {1e9, {2.5e8, 5e8, 7.5e8, 1e9}, {"1e9", "7,5e8", "5e8", "2,5e8"}},
      {1e-307, {2.5e-308, 5e-308, 7.5e-308, 1e-307}, {"1e-307", "5e-308"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    fillWith(c.maximum);
    const std::vector<CanvasOp> scale = scaleOps(draw(600, 600));

    // Rings are half circles over the horizon, the maximum at 0.4 of the width.
    std::vector<std::vector<Point>> rings;
    for (const std::vector<Point>& line : polylines(scale))
      if (line.size() == 181) rings.push_back(line);
    ASSERT_EQ(rings.size(), c.rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const double radius = c.rings[i] / c.maximum * 240;
      EXPECT_NEAR(rings[i].front().first, 300 - radius, 0.5) << c.rings[i];
      EXPECT_NEAR(rings[i][90].second, 420 - radius, 0.5) << c.rings[i];
      EXPECT_NEAR(rings[i].back().first, 300 + radius, 0.5) << c.rings[i];
    }

    std::vector<TextCell> labels;
    for (const TextCell& cell : textCells(scale))
      if (labelValue(cell.text)) labels.push_back(cell);
    std::vector<std::string> texts;
    for (const TextCell& cell : labels) texts.push_back(cell.text);
    EXPECT_EQ(texts, c.labels);
    // Each label's cell holds vertices of the ring for its value.
    for (const TextCell& cell : labels) {
      SCOPED_TRACE(cell.text);
      const auto value = std::find_if(c.rings.begin(), c.rings.end(), [&](double ring) {
        return std::abs(ring - *labelValue(cell.text)) <= 1e-9 * ring;
      });
      ASSERT_NE(value, c.rings.end());
      const std::vector<Point>& ring = rings[static_cast<std::size_t>(value - c.rings.begin())];
      EXPECT_GE(std::count_if(ring.begin(), ring.end(),
                              [&](Point p) {
                                return p.first >= cell.left && p.first < cell.right &&
                                       p.second >= cell.top && p.second < cell.bottom;
                              }),
                2);
    }
  }
}

// The largest ring's value says what the values are measured in, when the table says it.
TEST_F(CutScaleTest, TheLargestRingCarriesTheUnit) {
  fillWith(100);
  input_.unit = "cd/klm";
  std::vector<std::string> texts;
  for (const TextCell& cell : textCells(scaleOps(draw(600, 600))))
    if (cell.text.find("cd/klm") != std::string::npos || labelValue(cell.text))
      texts.push_back(cell.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"100 cd/klm", "75", "50", "25"}));
}

TEST_F(CutScaleTest, SpokesEndAtTheGridsAnglesWithTheirDegrees) {
  struct Case {
    int vertStep, vertLast;
  };
  for (const Case c : {Case{30, 3}, Case{10, 9}, Case{15, 6}}) {
    SCOPED_TRACE(c.vertStep);
    input_.vertStep = c.vertStep;
    input_.vertLast = c.vertLast;
    fillWith(100);
    const std::vector<CanvasOp> scale = scaleOps(draw(600, 600));
    // Spokes start at the centre and reach as far as the horizon.
    std::vector<double> angles;
    for (const std::vector<Point>& line : polylines(scale)) {
      if (line.front() != Point(300, 420)) continue;
      ASSERT_EQ(line.size(), 2u);
      const double dx = line[1].first - 300, dy = 420 - line[1].second;
      EXPECT_NEAR(std::hypot(dx, dy), 264, 1);
      angles.push_back(std::atan2(dx, dy) * 180 / std::numbers::pi);
    }
    ASSERT_EQ(angles.size(), 2u * (c.vertLast + 1) - 1);  // one spoke up the axis
    for (int v = 0; v <= c.vertLast; ++v) {
      for (int side : {1, -1}) {
        const double expected = side * v * c.vertStep;
        EXPECT_EQ(std::count_if(angles.begin(), angles.end(),
                                [&](double a) { return std::abs(a - expected) < 0.3; }),
                  1)
            << expected;
      }
    }
    // Each angle written once per half near the end of its spoke.
    for (const TextCell& cell : textCells(scale)) {
      if (cell.text.find("°") == std::string::npos || cell.text.find("φ") != std::string::npos)
        continue;
      SCOPED_TRACE(cell.text);
      const double degrees = std::stoi(cell.text);
      const double dx = cell.centreX() - 300, dy = 420 - cell.centreY();
      EXPECT_GE(std::hypot(dx, dy), 264);
      EXPECT_LE(std::hypot(dx, dy), 264 + 50);
      EXPECT_NEAR(std::abs(std::atan2(dx, dy) * 180 / std::numbers::pi), degrees, 10);
    }
  }
}

TEST_F(CutScaleTest, HalvesNamedOnTheirSides) {
  struct Case {
    int direction;
    std::string right, left;
  };
  const Case cases[] = {{0, "φ = 0°", "φ = 180°"}, {90, "φ = 90°", "φ = 270°"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    input_.cutDirection = c.direction;
    const std::vector<TextCell> cells = textCells(scaleOps(draw(600, 600)));
    const auto named = [&](const std::string& text) {
      return std::find_if(cells.begin(), cells.end(),
                          [&](const TextCell& cell) { return cell.text == text; });
    };
    const auto right = named(c.right), left = named(c.left);
    ASSERT_NE(right, cells.end());
    ASSERT_NE(left, cells.end());
    EXPECT_GT(right->left, 300);
    EXPECT_LT(left->right, 300);
    // Below the ground hatching, clear of the curve.
    EXPECT_GT(right->top, 420 + 36);
    EXPECT_GT(left->top, 420 + 36);
  }
}

TEST_F(CutScaleTest, EverythingStaysInsideThePicture) {
  for (int size : {105, 250, 600, 4096}) {
    SCOPED_TRACE(size);
    const std::vector<CanvasOp>& ops = draw(size, size);
    for (const CanvasOp& op : ops) {
      if (op.kind != K::MoveTo && op.kind != K::LineTo) continue;
      EXPECT_TRUE(op.x1 >= 0 && op.x1 < size && op.y1 >= 0 && op.y1 < size)
          << op.x1 << "," << op.y1;
    }
    const std::vector<TextCell> cells = textCells(ops);
    for (const TextCell& cell : cells) {
      EXPECT_TRUE(cell.left >= 0 && cell.right <= size && cell.top >= 0 && cell.bottom <= size)
          << cell.text;
      for (const TextCell& other : cells) {
        if (&other == &cell) continue;
        EXPECT_FALSE(cell.left < other.right && other.left < cell.right &&
                     cell.top < other.bottom && other.top < cell.bottom)
            << cell.text << " covers " << other.text;
      }
    }
    // Labels too small to read are left out; rings and spokes stay.
    const std::vector<TextCell> scaleCells = textCells(scaleOps(ops));
    if (size == 105) {
      EXPECT_TRUE(scaleCells.empty());
    } else {
      EXPECT_GE(scaleCells.size(), 2u + 7 + 4);
    }
    EXPECT_GE(polylines(scaleOps(ops)).size(), 4u + 7);
  }
}

// A maximum so small that 0.4 W / M overflows draws the shape a maximum of 1 gives; so does a
// huge one, which keeps the plain scale. (A shaped table of denormals is left out: its values
// themselves lose digits.)
TEST_F(CutDiagramTest, TinyAndHugeValuesGiveTheShapeOfOrdinaryOnes) {
  struct Case {
    const char* name;
    double maximum;
    bool flat;  // every value the maximum, or the fixture's shape scaled to it
  };
  const Case cases[] = {{"1e-307", 1e-307, true},
                        {"denormal", 4.9e-324, true},
                        {"greatest double", DBL_MAX, true},
                        {"shape at 1e-307", 1e-307, false}};
  const Table shaped = table_;
  const auto fill = [&](double maximum, bool flat) {
    for (int h = 0; h < 4; ++h)
      for (int v = 0; v < 4; ++v) table_[h][v] = flat ? maximum : shaped[h][v] / 100 * maximum;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(1, c.flat);
    const std::vector<CanvasOp> ordinary = draw(600, 600);
    fill(c.maximum, c.flat);
    EXPECT_EQ(draw(600, 600), ordinary);

    // With the scale the curve is the same too; the rings follow the maximum's round values.
    input_.scale = true;
    std::vector<CanvasOp> scaled = draw(600, 600);
    input_.scale = false;
    scaled.erase(scaled.begin() + 3, scaled.begin() + 3 + scaleOps(scaled).size());
    EXPECT_EQ(scaled, ordinary);
  }
  // Nothing reaches an infinite distance: every point stays within the picture.
  fill(1e-320, false);
  input_.scale = true;
  for (const CanvasOp& op : draw(600, 600)) {
    if (op.kind != K::MoveTo && op.kind != K::LineTo) continue;
    EXPECT_TRUE(op.x1 >= 0 && op.x1 < 600 && op.y1 >= 0 && op.y1 < 600) << op.x1 << "," << op.y1;
  }
}

TEST_F(CutDiagramTest, PointerFindsTheNearestDrawnVertex) {
  using Found = std::optional<MeasuredPoint>;
  struct Case {
    const char* name;
    int direction, x, y, radius;
    Found expected;
  };
  const Case cases[] = {
      {"on the zenith", 0, 300, 180, 5, MeasuredPoint{0, 0, 100}},
      {"near a right vertex", 0, 398, 256, 3, MeasuredPoint{0, 30, 80}},
      {"on a left vertex", 0, 228, 420, 0, MeasuredPoint{180, 90, 30}},
      {"one pixel off with no reach", 0, 229, 420, 0, std::nullopt},
      {"just out of reach", 0, 401, 258, 6, std::nullopt},
      {"just in reach", 0, 401, 258, 7, MeasuredPoint{0, 30, 80}},
      {"nearer of two", 0, 432, 380, 50, MeasuredPoint{0, 90, 50}},
      {"empty middle", 0, 300, 330, 20, std::nullopt},
      {"other pair of columns", 90, 144, 420, 2, MeasuredPoint{270, 90, 65}},
      {"zenith under another direction", 90, 300, 181, 2, MeasuredPoint{90, 0, 100}},
      {"far pointer", 0, INT_MIN, INT_MAX, INT_MAX, std::nullopt},
      {"corner with a vast reach", 0, 0, 0, INT_MAX, MeasuredPoint{0, 0, 100}},
      {"negative reach", 0, 300, 180, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_.cutDirection = c.direction;
    EXPECT_EQ(cutPointNear(input_, 600, 600, c.x, c.y, c.radius), c.expected);
  }
  table_[1][2] = -1;
  EXPECT_EQ(cutPointNear(input_, 600, 600, 300, 180, 5), std::nullopt);
}

// Whatever the table and size, each drawn vertex of the curve is found where it was drawn.
TEST_F(CutDiagramTest, PointerFindsEveryVertexWhereItWasDrawn) {
  struct Case {
    int size;
    double factor;
  };
  for (const Case c : {Case{600, 1}, Case{137, 1}, Case{600, 1e-309}}) {
    SCOPED_TRACE(c.size);
    for (int h = 0; h < 4; ++h)
      for (int v = 0; v < 4; ++v) table_[h][v] *= c.factor;
    draw(c.size, c.size);
    const std::vector<Point> moves = points(K::MoveTo);
    const std::vector<Point> lines = points(K::LineTo);
    const std::vector<Point> curve = {moves[0], lines[0], lines[1], lines[2],
                                      lines[3], lines[4], lines[5]};
    for (const Point& p : curve) {
      const std::optional<MeasuredPoint> found =
          cutPointNear(input_, c.size, c.size, p.first, p.second, 0);
      ASSERT_TRUE(found) << p.first << "," << p.second;
    }
    EXPECT_EQ(cutPointNear(input_, c.size, c.size, lines[2].first, lines[2].second, 0),
              (MeasuredPoint{0, 90, table_[0][3]}));
    EXPECT_EQ(cutPointNear(input_, c.size, c.size, lines[5].first, lines[5].second, 0),
              (MeasuredPoint{180, 90, table_[2][3]}));
  }
}

TEST(CutInputTest, CarriesTheDocumentsStepsTableAndDirection) {
  ViewedDocument document;
  document.setSteps(45, 15);
  document.setCutDirection(135);
  const CutInput in = cutInput(document);
  EXPECT_EQ(in.data, &document.values());
  EXPECT_EQ(in.horzStep, 45);
  EXPECT_EQ(in.vertStep, 15);
  EXPECT_EQ(in.horzLast, 7);
  EXPECT_EQ(in.vertLast, 6);
  EXPECT_EQ(in.cutDirection, 135);
  EXPECT_FALSE(in.scale);
  PictureMarks marks;
  marks.cutScale = true;
  document.setMarks(marks);
  EXPECT_TRUE(cutInput(document).scale);

  document.setSteps(90, 30);  // the direction starts again at 0
  EXPECT_EQ(cutInput(document).cutDirection, 0);
  EXPECT_EQ(cutInput(document).horzLast, 3);
  EXPECT_EQ(cutInput(document).vertLast, 3);
}

}  // namespace
}  // namespace morvalin
