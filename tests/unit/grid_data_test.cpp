#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/grid_shape.h"
#include "data/table.h"
#include "data/validation.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

TEST(GridShape, EveryStepCombination) {
  const struct {
    int horz, colCount;
    std::vector<std::string> directions;
  } horz[] = {
      {30, 13, {"0", "30", "60", "90", "120", "150"}},
      {45, 9, {"0", "45", "90", "135"}},
      {60, 7, {"0", "60", "120"}},
      {90, 5, {"0", "90"}},
  };
  const struct { int vert, rowCount; } vert[] = {{10, 11}, {15, 8}, {30, 5}};

  for (const auto& h : horz) {
    for (const auto& v : vert) {
      SCOPED_TRACE(std::to_string(h.horz) + "/" + std::to_string(v.vert));
      const GridShape s = computeGridShape(h.horz, v.vert);
      EXPECT_EQ(s.colCount, h.colCount);
      EXPECT_EQ(s.rowCount, v.rowCount);
      EXPECT_EQ(s.horzLast, h.colCount - 2);
      EXPECT_EQ(s.vertLast, v.rowCount - 2);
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

// The cells the steps 30/10 show, texts and values kept apart: the judge takes both as given,
// so a value need not be the one its text reads as.
class ValidationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shape_ = computeGridShape(30, 10);
    data_ = emptyTable();
    texts_ = CellTexts{};
  }
  void set(int h, int v, const std::string& text, double value) {
    texts_[h][v] = text;
    data_[h][v] = value;
  }
  void fillAll(double value) {
    for (int h = 0; h <= shape_.horzLast; ++h)
      for (int v = 0; v <= shape_.vertLast; ++v) set(h, v, "x", value);
  }
  Validation run() const { return validateTable(shape_, texts_, data_); }

  GridShape shape_;
  Table data_;
  CellTexts texts_;
};

TEST_F(ValidationFixture, EmptyTableAsksForData) {
  EXPECT_EQ(run(), (Validation{"Zadejte data měření", false, std::nullopt}));
}

// The status names the cell by its direction and angle, each with its word, and says which
// cell it is, so the grid can mark it.
TEST_F(ValidationFixture, FirstProblemInReadingOrderIsNamed) {
  const struct {
    const char* name;
    bool fillFirst;  // every cell holds 1 before the listed ones are set
    std::vector<std::tuple<int, int, std::string, double>> cells;  // direction, angle
    const char* status;
    std::optional<CellIndex> named;
  } cases[] = {
      // clang-format off
      {"only zenith of direction 0 filled", false, {{0, 0, "5", 5}},
       "Buňka ve směru 30°, úhel 0° je prázdná", CellIndex{1, 0}},
      {"text at angle 20, direction 60", true, {{2, 2, "abc", -1}},
       "Chybná hodnota v buňce ve směru 60°, úhel 20°", CellIndex{2, 2}},
      {"bad in row 0 beats empty in row 10", true, {{11, 0, "abc", -1}, {0, 1, "", -1}},
       "Chybná hodnota v buňce ve směru 330°, úhel 0°", CellIndex{11, 0}},
      {"empty in row 0 beats bad in row 10", true, {{11, 0, "", -1}, {0, 1, "abc", -1}},
       "Buňka ve směru 330°, úhel 0° je prázdná", CellIndex{11, 0}},
      {"left column first within a row", true, {{4, 3, "", -1}, {3, 3, "-5", -5}},
       "Záporná hodnota v buňce ve směru 90°, úhel 30°: hodnoty musí být nula nebo větší",
       CellIndex{3, 3}},
      {"blanks only are filled but bad", true, {{1, 9, "  ", -1}},
       "Chybná hodnota v buňce ve směru 30°, úhel 90°", CellIndex{1, 9}},
      // A number below zero is told apart from a text that is no number.
      {"minus five is bad", true, {{0, 0, "-5", -5}},
       "Záporná hodnota v buňce ve směru 0°, úhel 0°: hodnoty musí být nula nebo větší",
       CellIndex{0, 0}},
      {"minus zero is zero", true, {{0, 0, "-0", 0}}, "", std::nullopt},
      {"the value is judged, not the text", true, {{8, 5, "7", -1}},
       "Chybná hodnota v buňce ve směru 240°, úhel 50°", CellIndex{8, 5}},
      {"a zero passes", true, {{6, 6, "0", 0}}, "", std::nullopt},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.fillFirst) fillAll(1);
    for (const auto& [h, v, text, value] : c.cells) set(h, v, text, value);
    EXPECT_EQ(run(), (Validation{c.status, std::string(c.status).empty(), c.named}));
  }
}

TEST_F(ValidationFixture, ATableOfZerosIsNamedAndNotDrawn) {
  fillAll(0);
  EXPECT_EQ(run(), (Validation{"Všechny hodnoty jsou nulové", false, std::nullopt}));
  EXPECT_EQ(tableMaximum(data_, 11, 9), -1.0);
  // One value above zero is enough; the problems of single cells still come first.
  set(5, 5, "0,5", 0.5);
  EXPECT_EQ(run(), (Validation{"", true, std::nullopt}));
  EXPECT_EQ(tableMaximum(data_, 11, 9), 0.5);
  set(0, 0, "", -1);
  EXPECT_EQ(run().cell, (CellIndex{0, 0}));
}

TEST_F(ValidationFixture, OnlyTheShownCellsAreJudged) {
  shape_ = computeGridShape(90, 30);  // directions 0 … 3, angles 0 … 3
  set(4, 0, "abc", -1);
  set(0, 4, "7", 7);
  set(11, 9, "7", 7);
  EXPECT_EQ(run(), (Validation{"Zadejte data měření", false, std::nullopt}));
  fillAll(1);
  EXPECT_EQ(run(), (Validation{"", true, std::nullopt}));
  set(3, 3, "", -1);
  EXPECT_EQ(run(),
            (Validation{"Buňka ve směru 270°, úhel 90° je prázdná", false, CellIndex{3, 3}}));
}

TEST_F(ValidationFixture, MaximumNeedsEveryUsedValueAtLeastZero) {
  set(0, 0, "5", 5);
  EXPECT_EQ(tableMaximum(data_, shape_.horzLast, shape_.vertLast), -1.0);

  fillAll(2);
  data_[6][4] = 9.5;
  EXPECT_EQ(tableMaximum(data_, 11, 9), 9.5);

  data_[6][6] = 0;  // a dark direction is a reading too
  EXPECT_TRUE(run().directionsEnabled);
  EXPECT_EQ(tableMaximum(data_, 11, 9), 9.5);

  data_[6][6] = -0.5;
  EXPECT_EQ(tableMaximum(data_, 11, 9), -1.0);
  data_[6][6] = std::nan("");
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
