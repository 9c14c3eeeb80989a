/*
 * Keeps a fixed store of texts for up to 13 columns and 11 rows and draws the visible part as a
 * grid whose first row and column are fixed headers. A single line editor lies over the current
 * cell. The editor's event filter sends arrows, paging, Home, End and Enter to HandleEditorKey,
 * which turns them into moves through moveTo; other keys go on to the editor. Typed changes reach
 * ReportEdit, which writes the cell and calls OnSetEditText. moveTo, SetCells and the count
 * setters reload and reposition the editor through LoadEditor and PlaceEditor, and CellRect is the
 * one geometry source shared by painting, editor placement and repaint regions.
 */
#include "platform/string_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace morvalin {
namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QWidget(parent) {
  // Widths and heights exist for every slot of the store, not only the visible counts, so a column
  // shown later by SetColCount already has a size and CellRect can sum across hidden slots.
  colWidths_.assign(kMaxCols, kDefaultColWidth);
  rowHeights_.assign(kMaxRows, kDefaultRowHeight);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the whole widget itself, so Qt is told not to erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);

  editor_ = new QLineEdit(this);
  editor_->setFrame(false);
  // Text in the editor sits where the cell draws it, so typing does not make it jump.
  editor_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  editor_->setTextMargins(0, 1, 0, 0);
  // The filter lets eventFilter see the editor's key presses before the editor does; returning
  // true there keeps the key from it.
  editor_->installEventFilter(this);
  // The grid takes the focus for its editor: Tab leaves the grid as a whole.
  setFocusProxy(editor_);
  // textEdited fires only for changes typed by the user, not for setText, so LoadEditor and
  // SetCells never reach ReportEdit.
  connect(editor_, &QLineEdit::textEdited, this, &StringGrid::ReportEdit);
  // The editor starts on cell (1, 1), the first non-fixed cell, with its text selected and its
  // geometry set.
  LoadEditor();
  PlaceEditor();
}

const std::string& StringGrid::Cells(int col, int row) const {
  // Out-of-range positions get a reference to this one empty string, so callers always receive a
  // valid reference.
  static const std::string kNone;
  if (col < 0 || row < 0 || col >= kMaxCols || row >= kMaxRows) return kNone;
  return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void StringGrid::SetCells(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col >= kMaxCols || row >= kMaxRows) return;
  cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
  if (col == col_ && row == row_) {
    // The open editor shows the new text; the caret goes to its end as after any reload.
    editor_->setText(QString::fromStdString(text));
  }
  update(CellRect(col, row));
}

void StringGrid::SetColCount(int count) {
  // At least 2, so one fixed column and one data column remain; for example count 0 gives 2, and a
  // current column 4 then becomes 1.
  colCount_ = std::clamp(count, 2, kMaxCols);
  // A current cell beyond the new extent moves to the last remaining column, silently.
  if (col_ >= colCount_) {
    col_ = colCount_ - 1;
    LoadEditor();
  }
  PlaceEditor();
  update();
}

void StringGrid::SetRowCount(int count) {
  rowCount_ = std::clamp(count, 2, kMaxRows);
  if (row_ >= rowCount_) {
    row_ = rowCount_ - 1;
    LoadEditor();
  }
  PlaceEditor();
  update();
}

void StringGrid::SetColWidths(int col, int width) {
  // Bounded by the store, not by the visible count, so hidden columns can be sized ahead; negative
  // widths become 0.
  if (col < 0 || col >= kMaxCols) return;
  colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
  PlaceEditor();
  update();
}

void StringGrid::SetRowHeights(int row, int height) {
  if (row < 0 || row >= kMaxRows) return;
  rowHeights_[static_cast<std::size_t>(row)] = std::max(0, height);
  PlaceEditor();
  update();
}

// Each preceding slot adds its size plus one grid line. With default sizes, cell (2, 1) starts at
// x = 2 × (64 + 1) = 130 and y = 24 + 1 = 25, and is 64 × 24.
QRect StringGrid::CellRect(int col, int row) const {
  int x = 0, y = 0;
  for (int c = 0; c < col && c < kMaxCols; ++c) x += ColWidths(c) + GridLineWidth();
  for (int r = 0; r < row && r < kMaxRows; ++r) y += RowHeights(r) + GridLineWidth();
  return QRect(x, y, ColWidths(std::min(col, kMaxCols - 1)),
               RowHeights(std::min(row, kMaxRows - 1)));
}

// Each column owns its right grid line: with default widths x = 64 is still column 0 and x = 65 is
// column 1. Points left of 0 or past the last visible column give -1.
int StringGrid::ColumnAt(int x) const {
  int left = 0;
  for (int c = 0; c < colCount_; ++c) {
    const int right = left + ColWidths(c) + GridLineWidth();
    if (x >= left && x < right) return c;
    left = right;
  }
  return -1;
}

int StringGrid::RowAt(int y) const {
  int top = 0;
  for (int r = 0; r < rowCount_; ++r) {
    const int bottom = top + RowHeights(r) + GridLineWidth();
    if (y >= top && y < bottom) return r;
    top = bottom;
  }
  return -1;
}

// Targets are clamped into the data area, so keys and SetCol/SetRow can pass any value; Up from
// row 1 stays on row 1 and returns here without a report.
void StringGrid::moveTo(int col, int row) {
  col = std::clamp(col, FixedCols(), colCount_ - 1);
  row = std::clamp(row, FixedRows(), rowCount_ - 1);
  if (col == col_ && row == row_) return;
  // The cell being left is reported once more with its unchanged text.
  const int leftCol = col_, leftRow = row_;
  // The old rectangle is taken before col_ and row_ change; repainting it draws the text the
  // editor used to cover.
  const QRect oldRect = CellRect(leftCol, leftRow);
  col_ = col;
  row_ = row;
  LoadEditor();
  PlaceEditor();
  update(oldRect);
  // The callback runs after col_ and row_ already name the new cell and the editor holds its text,
  // so a handler reading Col() and Row() sees the destination.
  if (OnSetEditText) OnSetEditText(leftCol, leftRow, Cells(leftCol, leftRow));
}

void StringGrid::LoadEditor() {
  editor_->setText(QString::fromStdString(Cells(col_, row_)));
  // With all selected, the next typed character replaces the whole text.
  editor_->selectAll();
}

void StringGrid::PlaceEditor() {
  editor_->setGeometry(CellRect(col_, row_));
}

void StringGrid::ReportEdit(const QString& text) {
  const std::string value = text.toStdString();
  // col_ and row_ stay inside the store because moveTo and the count setters clamp them, so this
  // indexing needs no check.
  cells_[static_cast<std::size_t>(col_)][static_cast<std::size_t>(row_)] = value;
  if (OnSetEditText) OnSetEditText(col_, row_, value);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
  // HandleEditorKey's result decides whether the editor still receives the key.
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    return HandleEditorKey(static_cast<QKeyEvent*>(event));
  }
  if (watched == editor_ && event->type() == QEvent::ShortcutOverride) {
    // Keep Enter and the navigation keys for the grid even if a shortcut would claim them.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Accepting the override makes Return and Enter arrive as ordinary key presses, which
    // HandleEditorKey then consumes.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool StringGrid::HandleEditorKey(QKeyEvent* key) {
  const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  const QString text = editor_->text();
  // The flags are taken before any move. With an empty text there is no selection, so
  // wholeSelected is false while atStart and atEnd are both true, and Left or Right always leave
  // the cell.
  const bool wholeSelected = editor_->hasSelectedText() && editor_->selectedText() == text;
  const bool atStart = !editor_->hasSelectedText() && editor_->cursorPosition() == 0;
  const bool atEnd = !editor_->hasSelectedText() && editor_->cursorPosition() == text.size();
  // One page is the number of data rows: with 5 rows PageDown jumps 4, and moveTo clamps the
  // result to the last row.
  const int pageRows = rowCount_ - FixedRows();

  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      char c = '\r';
      if (OnKeyPress) OnKeyPress(c);
      // Whatever the handler did, the editor (perhaps on a new cell) toggles its selection.
      const QString now = editor_->text();
      if (editor_->hasSelectedText() && editor_->selectedText() == now) {
        editor_->deselect();
        editor_->setCursorPosition(static_cast<int>(now.size()));
      } else {
        editor_->selectAll();
      }
      // Consumed, so the key never reaches the editor's own handling.
      return true;
    }
    case Qt::Key_Up:
      moveTo(col_, row_ - 1);
      return true;
    case Qt::Key_Down:
      moveTo(col_, row_ + 1);
      return true;
    case Qt::Key_PageUp:
      moveTo(col_, row_ - pageRows);
      return true;
    case Qt::Key_PageDown:
      moveTo(col_, row_ + pageRows);
      return true;
    case Qt::Key_Left:
      // Otherwise the key falls through to the editor, which moves the caret inside the text.
      if (atStart || wholeSelected || ctrl) {
        moveTo(col_ - 1, row_);
        return true;
      }
      break;
    case Qt::Key_Right:
      if (atEnd || wholeSelected || ctrl) {
        moveTo(col_ + 1, row_);
        return true;
      }
      break;
    case Qt::Key_Home:
      if (atStart || wholeSelected || ctrl) {
        // Home goes to the first data column of this row; with Ctrl to the first data cell (1, 1).
        moveTo(FixedCols(), ctrl ? FixedRows() : row_);
        return true;
      }
      break;
    case Qt::Key_End:
      if (atEnd || wholeSelected || ctrl) {
        // End goes to the last visible column; with Ctrl to the bottom-right visible cell.
        moveTo(colCount_ - 1, ctrl ? rowCount_ - 1 : row_);
        return true;
      }
      break;
    default:
      // Only the first Latin-1 byte of the key's text is offered, as a notification: the function
      // still returns false, so the editor inserts the character whatever the handler does to c.
      if (OnKeyPress && !key->text().isEmpty()) {
        const QByteArray latin = key->text().toLatin1();
        char c = latin.isEmpty() ? '\0' : latin[0];
        OnKeyPress(c);
      }
      break;
  }
  return false;  // the editor handles the key itself
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int col = ColumnAt(p.x());
  const int row = RowAt(p.y());
  // The -1 that ColumnAt and RowAt give outside the visible cells fails these tests, as do clicks
  // on the headers; focus goes to the editor in every case.
  if (col >= FixedCols() && row >= FixedRows()) moveTo(col, row);
  editor_->setFocus(Qt::MouseFocusReason);
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceEditor();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Focus arriving at the grid is forwarded to the editor with the same reason, so keyboard input
  // lands in the editor.
  editor_->setFocus(event->reason());
}

void StringGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  // Needed because of WA_OpaquePaintEvent: space right of and below the visible cells would
  // otherwise be left undrawn.
  p.fillRect(rect(), pal.color(QPalette::Window));
  const QColor fixedLine = pal.color(QPalette::Shadow);
  const QColor dataLine = pal.color(QPalette::Mid);
  for (int c = 0; c < colCount_; ++c) {
    for (int r = 0; r < rowCount_; ++r) {
      const QRect cell = CellRect(c, r);
      // Fixed means in the first column or the first row; those cells use button colours.
      const bool fixed = c < FixedCols() || r < FixedRows();
      p.fillRect(cell, fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
      // Grid lines run along the right and bottom edge of every cell.
      p.fillRect(QRect(cell.right() + 1, cell.top(), GridLineWidth(), cell.height() + 1),
                 fixed ? fixedLine : dataLine);
      p.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, GridLineWidth()),
                 fixed ? fixedLine : dataLine);
      if (fixed) {
        // A raised edge, as header cells have on the desktop.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
      }
      const std::string& text = Cells(c, r);
      if (!text.empty()) {
        p.setPen(pal.color(fixed ? QPalette::ButtonText : QPalette::Text));
        // Text is inset 2 pixels from the cell's top-left; the current cell's text is painted too
        // but lies under the editor.
        p.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdString(text));
      }
    }
  }
}

}  // namespace morvalin
