#pragma once

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "ground/number_text.h"

class QLineEdit;

namespace morvalin {

// The grid's lines between cells, in pixels.
constexpr int kGridLineWidth = 1;

class MeasurementDocument;

// The table of a measurement document as a grid with a header row (directions) and a header
// column (vertical angles), and an editor that is always open on the current cell. It shows
// the document's texts and writes what is typed through the document; it keeps no texts of its
// own. Cells are addressed as (col, row) with the headers at 0: data cell (col, row) is the
// document's cell (col - 1, row - 1).
//
// - every change typed in the editor is written to the document at once, whole, as typing (one
//   undo step a cell); leaving a cell tells the document, which ends that step and brings its
//   status up to date;
// - the undo and redo keys are left to the window's actions, not to the editor's own history;
// - Enter never inserts a line break: it is reported through enterPressed, after which the
//   editor (perhaps on another cell) toggles between "whole text selected" and "caret at the
//   end"; moving to a cell selects its whole text;
// - a block of cells is selected from the current cell to another one (Shift with the arrows or
//   a click, a mouse drag, Ctrl+A); copy, cut, paste and Delete work on the block, each as one
//   undo step, while a part of one cell's text selected in the editor is the editor's own;
// - the corner shows the values' unit;
// - a column is as wide as its widest text, never narrower than its designed width and never
//   wider than a number needs: no value shows cut into another number;
// - the cell the status speaks of is marked, and a text wider than its cell (a long word)
//   shows whole in a tool tip;
// - a value an import interpolated is set apart by its shape, not by colour alone: italic, muted,
//   with a dotted underline (as abbreviations are), and says so in its tool tip; a problem mark
//   on the same cell still shows in full.
class MeasurementGrid : public QWidget {
  Q_OBJECT

 public:
  explicit MeasurementGrid(MeasurementDocument* document, QWidget* parent = nullptr);

  int colCount() const;
  int rowCount() const;
  int currentCol() const { return col_; }
  int currentRow() const { return row_; }
  void setCurrentCell(int col, int row);
  // Back to the first data cell with its whole text selected, as for a table just opened.
  void restart();
  // What a cell shows: a header, or the document's text of a data cell.
  QString cellText(int col, int row) const;
  // What a data cell's marks say, for those who cannot see them: the problem the status names
  // there, and that an import interpolated it; empty for a plain cell.
  QString cellRemark(int col, int row) const;

  // The selected data cells: from the current cell to the selection's other corner, or all.
  QRect selection() const;
  // Keeps the current cell and selects up to (col, row).
  void extendSelection(int col, int row);
  // Selects every data cell; the current cell stays.
  void selectAll();
  void copySelection();
  void cutSelection();
  // Empties the selected cells.
  void deleteSelection();
  // Pastes the clipboard's text from the selection's first cell right and down, or by the
  // angles in its first row and column.
  void pasteClipboard();
  // Asked before a paste switches a table that holds texts to other steps (horizontal,
  // vertical), so that a block's angles all find a cell; true: switch.
  void setStepSwitchQuestion(std::function<bool(int, int)> ask) {
    askToSwitchSteps_ = std::move(ask);
  }

  int columnWidth(int col) const { return colWidths_[static_cast<std::size_t>(col)]; }
  // The designed width of a column: the narrowest it gets, however short its texts.
  void setSmallestColumnWidth(int col, int width);
  // The width of the columns and their lines under the current steps.
  int gridWidth() const;
  int rowHeight(int row) const { return rowHeights_[static_cast<std::size_t>(row)]; }
  void setRowHeight(int row, int height);

  QLineEdit* editor() const { return editor_; }
  QRect cellRect(int col, int row) const;  // the cell without its grid lines

 signals:
  void enterPressed();
  // A column grew or shrank with its texts: gridWidth() changed.
  void columnsResized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showText(int direction, int angle);
  void showInterpolation(int direction, int angle);
  // The editor looks like the cell it covers: tinted when marked, italic when interpolated.
  void styleEditor();
  void followSteps();
  // Each column as wide as its texts need, within its bounds; `only`: that column alone, the
  // others unchanged (one cell's text changed: a keystroke measures one column, not all).
  void fitColumns(int only = -1);
  int neededWidth(int col) const;
  void loadEditor();
  void placeEditor();
  bool handleEditorKey(QKeyEvent* key);
  bool isWindowShortcut(const QKeyEvent* key) const;
  void writeEdit(const QString& text);
  int columnAt(int x) const;
  int rowAt(int y) const;
  // Moves the selection's far corner, repainting what changes.
  void setExtent(int col, int row);
  bool hasBlock() const { return allCells_ || extentCol_ != col_ || extentRow_ != row_; }
  QRect cellArea(const QRect& cells) const;  // the cells' pixels with their frames
  void markProblem();
  bool showToolTip(int col, int row, const QPoint& globalPosition);
  // No shown cell holds a text.
  bool isTableEmpty() const;

  MeasurementDocument* document_;
  std::vector<int> colWidths_;
  std::vector<int> smallestColWidths_;
  std::vector<int> rowHeights_;
  int col_ = 1, row_ = 1;
  int extentCol_ = 1, extentRow_ = 1;  // the selection's far corner
  bool allCells_ = false;              // every cell selected, the current one kept where it was
  bool selecting_ = false;             // a mouse drag selects
  QRect markedArea_;                   // where the marked cell was drawn
  QLineEdit* editor_ = nullptr;
  std::function<bool(int, int)> askToSwitchSteps_;
  // The interface language's decimal mark, looked up once a language: every cell's text is
  // shown with it on every keystroke.
  DecimalMark decimalMark_;
};

}  // namespace morvalin
