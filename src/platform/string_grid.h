#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;

namespace morvalin {

// A string grid with an editor that is always open on the current cell.
//
// What the measurement page relies on:
// - texts live in a fixed 13 × 11 store, so cells beyond the current counts keep their texts
//   and reappear with them when the grid grows;
// - every change the user makes in the editor first becomes the cell's text and is then
//   reported whole through OnSetEditText; leaving a cell reports it once more;
// - texts written by the program (SetCells) and loading a cell into the editor are not
//   reported;
// - Enter is offered to OnKeyPress, never inserts a line break and then toggles between "whole
//   text selected" and "caret at the end"; moving to a cell selects its whole text.
class StringGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxCols = 13;
  static constexpr int kMaxRows = 11;

  explicit StringGrid(QWidget* parent = nullptr);

  std::function<void(int col, int row, const std::string& value)> OnSetEditText;
  std::function<void(char& key)> OnKeyPress;

  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);

  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { moveTo(col, row_); }
  void SetRow(int row) { moveTo(col_, row); }

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedCols() const { return 1; }
  int FixedRows() const { return 1; }

  int ColWidths(int col) const { return colWidths_[static_cast<std::size_t>(col)]; }
  void SetColWidths(int col, int width);
  int RowHeights(int row) const { return rowHeights_[static_cast<std::size_t>(row)]; }
  void SetRowHeights(int row, int height);
  int GridLineWidth() const { return 1; }

  QLineEdit* editor() const { return editor_; }
  QRect CellRect(int col, int row) const;  // the cell without its grid lines

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void moveTo(int col, int row);
  void LoadEditor();
  void PlaceEditor();
  bool HandleEditorKey(QKeyEvent* key);
  void ReportEdit(const QString& text);
  int ColumnAt(int x) const;
  int RowAt(int y) const;

  std::array<std::array<std::string, kMaxRows>, kMaxCols> cells_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int colCount_ = 5, rowCount_ = 5;
  int col_ = 1, row_ = 1;
  QLineEdit* editor_ = nullptr;
};

}  // namespace morvalin
