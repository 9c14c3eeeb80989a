#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/grid_shape.h"
#include "data/table.h"
#include "data/validation.h"

namespace morvalin {
namespace {

TEST(GridShape, EveryStepCombination) {
  const struct {
    int horz, colCount, gridWidth, pageMinW, formMinW;
    std::vector<std::string> directions;
  } horz[] = {
      {30, 13, 533, 569, 611, {"0", "30", "60", "90", "120", "150"}},
      {45, 9, 369, 500, 542, {"0", "45", "90", "135"}},
      {60, 7, 287, 500, 542, {"0", "60", "120"}},
      {90, 5, 205, 500, 542, {"0", "90"}},
  };
  const struct {
    int vert, rowCount, gridHeight, pageMinH, formMinH;
  } vert[] = {{10, 11, 275, 395, 452}, {15, 8, 200, 320, 377}, {30, 5, 125, 300, 357}};

  for (const auto& h : horz) {
    for (const auto& v : vert) {
      SCOPED_TRACE(std::to_string(h.horz) + "/" + std::to_string(v.vert));
      const GridShape s = computeGridShape(h.horz, v.vert);
      EXPECT_EQ(s.colCount, h.colCount);
      EXPECT_EQ(s.rowCount, v.rowCount);
      EXPECT_EQ(s.horzLast, h.colCount - 2);
      EXPECT_EQ(s.vertLast, v.rowCount - 2);
      EXPECT_EQ(s.gridWidth, h.gridWidth);
      EXPECT_EQ(s.gridHeight, v.gridHeight);
      EXPECT_EQ(s.pageMinWidth, h.pageMinW);
      EXPECT_EQ(s.pageMinHeight, v.pageMinH);
      EXPECT_EQ(s.formMinWidth, h.formMinW);
      EXPECT_EQ(s.formMinHeight, v.formMinH);
      EXPECT_EQ(s.directions, h.directions);
      ASSERT_EQ(static_cast<int>(s.colHeaders.size()), s.colCount);
      ASSERT_EQ(static_cast<int>(s.rowHeaders.size()), s.rowCount);
      EXPECT_EQ(s.colHeaders[0], "");
      EXPECT_EQ(s.rowHeaders[0], "");
      for (int col = 1; col < s.colCount; ++col) {
        const std::string text = std::to_string((col - 1) * h.horz);
        EXPECT_EQ(s.colHeaders[col], std::string(6 - text.size(), ' ') + text);
      }
      for (int row = 1; row < s.rowCount; ++row) {
        const std::string text = std::to_string((row - 1) * v.vert);
        EXPECT_EQ(s.rowHeaders[row], std::string(5 - text.size(), ' ') + text);
      }
      EXPECT_EQ(s.rowHeaders.back(), "   90");  // the horizon is always the last row
    }
  }
}

// A 13 × 11 grid as the steps 30/10 show it, with the table kept beside it.
class ValidationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shape_ = computeGridShape(30, 10);
    data_ = emptyTable();
    texts_.assign(13, std::vector<std::string>(11));
    for (int c = 1; c < 13; ++c) texts_[c][0] = shape_.colHeaders[c];
    for (int r = 1; r < 11; ++r) texts_[0][r] = shape_.rowHeaders[r];
  }
  void set(int col, int row, const std::string& text, double value) {
    texts_[col][row] = text;
    data_[col - 1][row - 1] = value;
  }
  void fillAll(double value) {
    for (int c = 1; c < 13; ++c)
      for (int r = 1; r < 11; ++r) set(c, r, "x", value);
  }
  Validation run() {
    return validateCells(
        shape_.colCount, shape_.rowCount,
        [this](int c, int r) -> const std::string& { return texts_[c][r]; }, data_);
  }
  GridShape shape_;
  Table data_;
  std::vector<std::vector<std::string>> texts_;
};

TEST_F(ValidationFixture, EmptyTableAsksForData) {
  const Validation v = run();
  EXPECT_EQ(v.status, "Zadejte data měření");
  EXPECT_FALSE(v.directionsEnabled);
}

TEST_F(ValidationFixture, FirstProblemInReadingOrderIsNamed) {
  const struct {
    const char* name;
    bool fillFirst;  // every cell holds 1 before the listed ones are set
    std::vector<std::tuple<int, int, std::string, double>> cells;
    const char* status;
  } cases[] = {
      {"only zenith of direction 0 filled", false, {{1, 1, "5", 5}}, "Buňka (0, 30) je prázdná"},
      {"text at angle 20, direction 60",
       true,
       {{3, 3, "abc", -1}},
       "Chybná hodnota v buňce (20, 60)"},
      {"bad in row 0 beats empty in row 10",
       true,
       {{12, 1, "abc", -1}, {1, 2, "", -1}},
       "Chybná hodnota v buňce (0, 330)"},
      {"empty in row 0 beats bad in row 10",
       true,
       {{12, 1, "", -1}, {1, 2, "abc", -1}},
       "Buňka (0, 330) je prázdná"},
      {"left column first within a row",
       true,
       {{5, 4, "", -1}, {4, 4, "-5", -5}},
       "Chybná hodnota v buňce (30, 90)"},
      {"blanks only are filled but bad",
       true,
       {{2, 10, "  ", -1}},
       "Chybná hodnota v buňce (90, 30)"},
      {"minus five is bad", true, {{1, 1, "-5", -5}}, "Chybná hodnota v buňce (0, 0)"},
      {"zero passes", true, {{7, 7, "0", 0}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.fillFirst) fillAll(1);
    for (const auto& [col, row, text, value] : c.cells) set(col, row, text, value);
    const Validation v = run();
    EXPECT_EQ(v.status, c.status);
    EXPECT_EQ(v.directionsEnabled, std::string(c.status).empty());
  }
}

TEST_F(ValidationFixture, MaximumNeedsEveryUsedValuePositive) {
  set(1, 1, "5", 5);
  EXPECT_EQ(tableMaximum(data_, shape_.horzLast, shape_.vertLast), -1.0);

  fillAll(2);
  data_[6][4] = 9.5;
  EXPECT_EQ(tableMaximum(data_, 11, 9), 9.5);

  data_[6][6] = 0;  // validation accepts it, the pictures do not
  EXPECT_TRUE(run().directionsEnabled);
  EXPECT_EQ(tableMaximum(data_, 11, 9), -1.0);
}

TEST_F(ValidationFixture, MaximumReadsOnlyTheUsedPart) {
  // Steps 45/15 use [0..7][0..6]; what lies beyond has no effect.
  for (int h = 0; h <= 7; ++h)
    for (int v = 0; v <= 6; ++v) data_[h][v] = 1 + h + v;
  data_[8][0] = 1000;
  data_[0][7] = -1;
  EXPECT_EQ(tableMaximum(data_, 7, 6), 14);
  EXPECT_EQ(tableMaximum(data_, 0, 6), -1.0);  // a table without extent
}

}  // namespace
}  // namespace morvalin
