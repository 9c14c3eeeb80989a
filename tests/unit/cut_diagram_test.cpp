#include "cut/cut_diagram.h"

#include <gtest/gtest.h>

#include <memory>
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

TEST(CutInputTest, CarriesTheDocumentsStepsTableAndDirection) {
  MeasurementDocument document;
  document.setSteps(45, 15);
  document.setCutDirection(135);
  const CutInput in = cutInput(document);
  EXPECT_EQ(in.data, &document.values());
  EXPECT_EQ(in.horzStep, 45);
  EXPECT_EQ(in.vertStep, 15);
  EXPECT_EQ(in.horzLast, 7);
  EXPECT_EQ(in.vertLast, 6);
  EXPECT_EQ(in.cutDirection, 135);

  document.setSteps(90, 30);  // the direction starts again at 0
  EXPECT_EQ(cutInput(document).cutDirection, 0);
  EXPECT_EQ(cutInput(document).horzLast, 3);
  EXPECT_EQ(cutInput(document).vertLast, 3);
}

}  // namespace
}  // namespace morvalin
