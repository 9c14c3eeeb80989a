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
#include "data/hemisphere_summary.h"
#include "data/measurement_table.h"
#include "data/table.h"
#include "data/table_content.h"
#include "data/validation.h"

namespace morvalin {

// Which of those cells hold a value interpolated by an import rather than measured.
using InterpolatedByAngle = std::array<std::array<bool, kStoredAngles>, kStoredDirections>;

// The table the window edits: a MeasurementTable with the undo history, the file it belongs to,
// the cells an import interpolated, the status and a signal for every change. The texts are the
// only store; values, the status and the drawable maximum follow from them.
//
// What the user changes in the table goes through the undo history (typeText, leaveCell,
// confirmCell, changeSteps); the plain setters below change the table without it. The history's
// clean point is the table as last opened or saved.
class MeasurementDocument : public QObject {
  Q_OBJECT

 public:
  explicit MeasurementDocument(QObject* parent = nullptr);

  const MeasurementTable& table() const { return table_; }
  int horizontalStep() const { return table_.horizontalStep(); }
  int verticalStep() const { return table_.verticalStep(); }
  const GridShape& shape() const { return table_.shape(); }
  int lastDirectionIndex() const { return table_.lastDirectionIndex(); }
  int lastAngleIndex() const { return table_.lastAngleIndex(); }

  // The text of a cell the current steps show; empty for any other.
  const std::string& text(CellIndex cell) const { return table_.text(cell); }
  // The texts of the cells the current steps show, by position.
  CellTexts texts() const { return table_.texts(); }
  const Table& values() const { return table_.values(); }
  const Validation& validation() const { return validation_; }
  std::optional<double> drawableMaximum() const { return table_.drawableMaximum(); }
  // The direction (degrees) of entry `index` of the cut-direction list.
  int cutDirectionAt(int index) const { return table_.cutDirectionAt(index); }

  // Where the table came from: the table file it was opened from or saved to, or the file of
  // another kind it was imported from; empty for a new table.
  const QString& sourcePath() const { return sourcePath_; }
  // Made from a file of another kind, which a save must never write to.
  bool isImported() const { return imported_; }
  // The table file that keeps the table; empty for a new or imported one.
  QString filePath() const { return imported_ ? QString() : sourcePath_; }
  void setFilePath(const QString& path);
  // Changed since it was opened or saved.
  bool isModified() const { return !history_.isClean(); }
  QUndoStack& history() { return history_; }
  const QUndoStack& history() const { return history_; }
  // The table as a file holds it: the steps and the texts they show.
  TableContent content() const { return table_.content(); }

  // Typing in a cell: every keystroke's text, one undo step until the cell is left.
  void typeText(CellIndex cell, const std::string& text);
  // The cell is left: its typing step ends, and the table is judged again.
  void leaveCell(CellIndex cell);
  // Another step choice, as one undo step.
  void changeSteps(int horizontalStep, int verticalStep);
  // What the values are measured in (empty: not given), as one undo step.
  const std::string& unit() const { return table_.unit(); }
  void changeUnit(const std::string& unit);
  DirectionSense sense() const { return table_.sense(); }
  // Many cells at once (a paste, a cut, emptying a block) as one undo step called `name`.
  void editCells(const std::vector<CellEdit>& edits, const QString& name);
  // A word for the status line about the change just made (cells a paste left out); the next
  // change of the table clears it.
  const std::string& notice() const { return notice_; }
  void setNotice(const std::string& notice);
  // A table opened or started anew: the history starts again, clean. Cells the table's steps do
  // not show are emptied; the file path is the caller's to set.
  void replaceTable(const TableContent& table);
  // Texts at directions and angles the current steps hide, as a recovered table kept them; not
  // an undo step (they are part of the table that replaceTable brought back).
  void restoreHiddenTexts(const std::vector<KeptText>& texts) { table_.restoreHiddenTexts(texts); }
  // A table made from the file at `sourcePath`, of another kind (a photometric one): as opening a
  // table, the history starts again, clean, for only a change of the table is worth a question
  // before it goes. The cells listed (by position under the table's steps) are marked as
  // interpolated; `message` becomes the notice. `stated` is what the file says of its flux.
  void importTable(const TableContent& table, const std::vector<CellIndex>& interpolated,
                   const std::string& message, const QString& sourcePath,
                   const std::optional<StatedLightOutput>& stated = std::nullopt);
  // What the luminaire's file the table was imported from states of its flux, until another
  // table is opened or started.
  const std::optional<StatedLightOutput>& statedLightOutput() const { return stated_; }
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
  // New steps keep every text at its direction and angle; the table is judged again.
  void setSteps(int horizontalStep, int verticalStep);

 signals:
  void textChanged(int direction, int angle);
  // Once for every change of the texts or the steps, however many cells it touched.
  void tableChanged();
  // A shown cell became interpolated or stopped being so.
  void interpolationChanged(int direction, int angle);
  void stepsChanged();
  void unitChanged();
  void validationChanged();
  // The source path or whether it was imported changed.
  void filePathChanged();
  void modifiedChanged(bool modified);
  void noticeChanged();

 private:
  friend class TypingCommand;
  friend class TableStateCommand;
  struct TableState {
    int horizontalStep = 30, verticalStep = 10;
    TextsByAngle texts{};
    InterpolatedByAngle interpolated{};
    std::string unit;
    DirectionSense sense = DirectionSense::Clockwise;
  };
  TableState state() const;
  // The table's texts at their directions and angles, nothing interpolated.
  static TableState stateOf(const TableContent& table);
  void setInterpolated(CellIndex cell, bool interpolated);
  // Makes the table the given one, telling the grid what changed and judging it once.
  void restore(const TableState& state, bool stepsAnew);
  void validate();
  bool& storedInterpolated(CellIndex cell);
  void clearNotice();

  MeasurementTable table_;
  InterpolatedByAngle interpolated_{};
  Validation validation_;
  QString sourcePath_;
  bool imported_ = false;
  QUndoStack history_;
  // The cell whose typing forms the open undo step, if any.
  std::optional<CellIndex> typingCell_;
  int typingSession_ = 0;
  std::string notice_;
  std::optional<StatedLightOutput> stated_;
  // Set while a whole table is put in place, which reports its change once at the end.
  bool restoring_ = false;
};

}  // namespace morvalin
