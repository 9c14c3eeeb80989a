#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_shape.h"
#include "data/table.h"
#include "data/table_content.h"
#include "data/validation.h"

namespace morvalin {

// How the 3D graph is looked at.
struct Viewpoint {
  double tilt = 20.0;      // degrees about the horizontal axis, 0 … 90
  double turn = 5.0;       // degrees about the vertical axis
  double cameraZ = -12.0;  // distance of the camera along the view axis
  bool showCutPlane = false;
  friend bool operator==(const Viewpoint&, const Viewpoint&) = default;
};

// Marks the pictures may carry besides what they always show; all off by default, and then the
// pictures are exactly the plain ones.
struct PictureMarks {
  bool cutScale = false;         // the cut: value rings, angle spokes, the two halves named
  bool graphDirections = false;  // the 3D graph: 0°, 90°, 180°, 270° written at the rim
  bool colourByValue = false;    // the 3D graph coloured by value (with a colour bar), not by angle
  friend bool operator==(const PictureMarks&, const PictureMarks&) = default;
};

// Every direction and vertical angle some choice of steps can show: directions every 15
// degrees, angles every 5 degrees from the zenith to the horizon.
constexpr int kStoredDirectionStep = 15, kStoredAngleStep = 5;
constexpr int kStoredDirections = 360 / kStoredDirectionStep;
constexpr int kStoredAngles = 90 / kStoredAngleStep + 1;
// Cell texts by direction and angle, [direction / 15][angle / 5].
using TextsByAngle = std::array<std::array<std::string, kStoredAngles>, kStoredDirections>;
// Which of those cells hold a value interpolated by an import rather than measured.
using InterpolatedByAngle = std::array<std::array<bool, kStoredAngles>, kStoredDirections>;

// One measurement: the steps, the cell texts as typed, the chosen cut direction and the view
// of the 3D graph, and the file it belongs to. The texts are the only store; values, the status
// and the drawable maximum follow from them. A text belongs to the direction and angle it was
// typed at, not to a place in the grid: other steps show it where that direction and angle are,
// and keep it while they do not show it.
//
// What the user changes in the table goes through the undo history (typeText, leaveCell,
// confirmCell, changeSteps); the plain setters below change the table without it. The history's
// clean point is the table as last opened or saved.
class MeasurementDocument : public QObject {
  Q_OBJECT

 public:
  explicit MeasurementDocument(QObject* parent = nullptr);

  int horizontalStep() const { return shape_.horzStep; }
  int verticalStep() const { return shape_.vertStep; }
  const GridShape& shape() const { return shape_; }
  int lastDirectionIndex() const { return shape_.horzLast; }
  int lastAngleIndex() const { return shape_.vertLast; }

  // The text of a cell the current steps show; empty for any other.
  const std::string& text(CellIndex cell) const;
  // The texts of the cells the current steps show, by position.
  CellTexts texts() const;
  const Table& values() const { return values_; }
  const Validation& validation() const { return validation_; }
  // The largest value of the shown cells, or -1 when any of them is negative or not a number,
  // or when all of them are zero.
  double drawableMaximum() const;

  int cutDirection() const { return cutDirection_; }
  // The direction (degrees) of entry `index` of the cut-direction list.
  int cutDirectionAt(int index) const;
  const Viewpoint& view() const { return view_; }
  const PictureMarks& marks() const { return marks_; }
  void setMarks(const PictureMarks& marks);

  // The file the table was opened from or saved to; empty for a new table.
  const QString& filePath() const { return filePath_; }
  void setFilePath(const QString& path);
  // Changed since it was opened or saved.
  bool isModified() const { return !history_.isClean(); }
  QUndoStack& history() { return history_; }
  const QUndoStack& history() const { return history_; }
  // The table as a file holds it: the steps and the texts they show.
  TableContent content() const;

  // Typing in a cell: every keystroke's text, one undo step until the cell is left.
  void typeText(CellIndex cell, const std::string& text);
  // The cell is left: its typing step ends, and the table is judged again.
  void leaveCell(CellIndex cell);
  // Another step choice, as one undo step.
  void changeSteps(int horizontalStep, int verticalStep);
  // Many cells at once (a paste, a cut, emptying a block) as one undo step called `name`.
  void editCells(const std::vector<CellEdit>& edits, const QString& name);
  // A word for the status line about the change just made (cells a paste left out); the next
  // change of the table clears it.
  const std::string& notice() const { return notice_; }
  void setNotice(const std::string& notice);
  // A table opened or started anew: the history starts again, clean. Cells the table's steps do
  // not show are emptied; the file path is the caller's to set.
  void replaceTable(const TableContent& table);
  // A table made from another kind of file (a photometric one): the history starts again with a
  // new empty table as the clean point, and the table arrives on top of it as one undo step, so
  // that it is unsaved. The cells listed (by position under the table's steps) are marked as
  // interpolated; `message` becomes the notice.
  void importTable(const TableContent& table, const std::vector<CellIndex>& interpolated,
                   const std::string& message);
  // A shown cell whose value an import interpolated and whose text no edit has changed since.
  bool isInterpolated(CellIndex cell) const;
  // A table brought back from elsewhere (a recovery file) that is not what its file holds.
  void markModified();
  // The table was saved: the history's clean point moves here.
  void markSaved();

  // Stores the text of a shown cell as typed and judges the table again, even when the text is
  // unchanged. A changed text is no longer an interpolated one.
  void setText(CellIndex cell, const std::string& text);
  // The zenith is one point shared by every direction: one text stands for the whole row.
  void fillZenithRow(const std::string& text);
  // Enter on a cell: a text in the zenith row fills the row (one undo step) and goes on to the
  // first cell of the next row; otherwise the next cell in reading order, staying on the last
  // one.
  CellIndex confirmCell(CellIndex cell);
  // New steps keep every text at its direction and angle; the table is judged again and the
  // cut direction starts again at 0.
  void setSteps(int horizontalStep, int verticalStep);
  void setCutDirection(int degrees);

  // A drag of (dx, dy) pixels: half a degree a pixel, tilt held within 0 … 90, turn in whole
  // degrees below 360.
  void turnBy(std::int64_t dx, std::int64_t dy);
  // A wheel turn moves the camera by delta / kWheelDeltaPerCameraUnit while it stays between -16
  // and -5.
  void zoom(int wheelDelta);
  void setShowCutPlane(bool shown);
  // The view the graph starts with (the cut plane stays as chosen).
  void resetView();

 signals:
  void textChanged(int direction, int angle);
  // A shown cell became interpolated or stopped being so.
  void interpolationChanged(int direction, int angle);
  void stepsChanged();
  void validationChanged();
  void filePathChanged();
  void modifiedChanged(bool modified);
  void noticeChanged();
  void marksChanged();

 private:
  friend class TypingCommand;
  friend class TableStateCommand;
  struct TableState {
    int horizontalStep = 30, verticalStep = 10;
    TextsByAngle texts{};
    InterpolatedByAngle interpolated{};
  };
  TableState state() const;
  // The table's texts at their directions and angles, nothing interpolated.
  static TableState stateOf(const TableContent& table);
  void setInterpolated(CellIndex cell, bool interpolated);
  // Makes the table the given one, telling the grid what changed and judging it once.
  void restore(const TableState& state, bool stepsAnew);
  void refreshValues();
  void validate();
  bool shows(CellIndex cell) const;
  std::string& stored(CellIndex cell);
  const std::string& stored(CellIndex cell) const;
  bool& storedInterpolated(CellIndex cell);
  void clearNotice();

  GridShape shape_;
  TextsByAngle texts_{};
  InterpolatedByAngle interpolated_{};
  Table values_;
  Validation validation_;
  int cutDirection_ = 0;
  Viewpoint view_;
  PictureMarks marks_;
  QString filePath_;
  QUndoStack history_;
  // The cell whose typing forms the open undo step, if any.
  std::optional<CellIndex> typingCell_;
  int typingSession_ = 0;
  std::string notice_;
};

}  // namespace morvalin
