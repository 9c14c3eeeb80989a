#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_shape.h"
#include "data/table.h"
#include "data/table_content.h"

namespace morvalin {

// Every direction and vertical angle some choice of steps can show: directions every 15
// degrees, angles every 5 degrees from the zenith to the horizon.
constexpr int kStoredDirectionStep = 15, kStoredAngleStep = 5;
constexpr int kStoredDirections = 360 / kStoredDirectionStep;
constexpr int kStoredAngles = 90 / kStoredAngleStep + 1;
// Cell texts by direction and angle, [direction / 15][angle / 5].
using TextsByAngle = std::array<std::array<std::string, kStoredAngles>, kStoredDirections>;

// A text kept at a direction and a vertical angle, in degrees.
struct KeptText {
  int direction = 0;
  int angle = 0;
  std::string text;
  friend bool operator==(const KeptText&, const KeptText&) = default;
};

// A table as the pictures, the numbers and the files see it: the steps, the cell texts as typed
// and their values. A text belongs to the direction and angle it was typed at, not to a place in
// the grid: other steps show it where that direction and angle are, and keep it while they do
// not show it. A plain value: no history and no signals (MeasurementDocument adds those).
class MeasurementTable {
 public:
  MeasurementTable();
  // The table a file holds.
  explicit MeasurementTable(const TableContent& content);

  const GridShape& shape() const { return shape_; }
  int horizontalStep() const { return shape_.horzStep; }
  int verticalStep() const { return shape_.vertStep; }
  int lastDirectionIndex() const { return shape_.horzLast; }
  int lastAngleIndex() const { return shape_.vertLast; }

  // Whether the current steps show the cell.
  bool shows(CellIndex cell) const;
  // The text of a cell the current steps show; empty for any other.
  const std::string& text(CellIndex cell) const;
  // The texts of the cells the current steps show, by position.
  CellTexts texts() const;
  // Every text kept, shown by the current steps or not.
  const TextsByAngle& textsByAngle() const { return texts_; }
  const Table& values() const { return values_; }
  // The largest value of the shown cells; nothing when any of them is negative or not a number,
  // or when all of them are zero.
  std::optional<double> drawableMaximum() const;
  // The direction (degrees) of entry `index` of the cut-direction list.
  int cutDirectionAt(int index) const;
  // The table as a file holds it: the steps, the texts they show, the unit and the sense.
  TableContent content() const;
  // What the values are measured in, as the user or the file wrote it; empty when not given.
  const std::string& unit() const { return unit_; }
  void setUnit(const std::string& unit) { unit_ = unit; }
  DirectionSense sense() const { return sense_; }
  void setSense(DirectionSense sense) { sense_ = sense; }

  // The texts kept at directions and angles the current steps do not show, by direction.
  std::vector<KeptText> hiddenTexts() const;
  // Puts texts back where they were kept; a place the current steps show keeps its own text.
  void restoreHiddenTexts(const std::vector<KeptText>& texts);

  // Stores the text of a shown cell; whether it changed.
  bool setText(CellIndex cell, const std::string& text);
  void setTextsByAngle(const TextsByAngle& texts);
  // New steps keep every text at its direction and angle.
  void setSteps(int horizontalStep, int verticalStep);

  // Where the text of a cell under the given steps is kept.
  static std::size_t storedDirection(const GridShape& shape, int direction);
  static std::size_t storedAngle(const GridShape& shape, int angle);

 private:
  void refreshValues();

  GridShape shape_;
  TextsByAngle texts_{};
  Table values_;
  std::string unit_;
  DirectionSense sense_ = DirectionSense::Clockwise;
};

// Steps (horizontal, vertical) under which the texts show, as few pairs as cover them all,
// the pair that shows the most first.
std::vector<std::pair<int, int>> stepsShowing(const std::vector<KeptText>& texts);

}  // namespace morvalin
