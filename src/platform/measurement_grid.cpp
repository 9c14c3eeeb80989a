#include "platform/measurement_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "data/grid_shape.h"
#include "data/measurement_document.h"

namespace morvalin {
namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kMaxCols = kMaxDirections + 1;
constexpr int kMaxRows = kMaxAngles + 1;

bool isHistoryKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
         QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

}  // namespace

MeasurementGrid::MeasurementGrid(MeasurementDocument* document, QWidget* parent)
    : QWidget(parent), document_(document) {
  colWidths_.assign(kMaxCols, kDefaultColWidth);
  rowHeights_.assign(kMaxRows, kDefaultRowHeight);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);

  editor_ = new QLineEdit(this);
  editor_->setObjectName(QStringLiteral("cellEditor"));
  editor_->setFrame(false);
  // Text in the editor sits where the cell draws it, so typing does not make it jump.
  editor_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  editor_->setTextMargins(0, 1, 0, 0);
  editor_->installEventFilter(this);
  // The grid takes the focus for its editor: Tab leaves the grid as a whole.
  setFocusProxy(editor_);
  connect(editor_, &QLineEdit::textEdited, this, &MeasurementGrid::writeEdit);
  connect(document_, &MeasurementDocument::textChanged, this, &MeasurementGrid::showText);
  connect(document_, &MeasurementDocument::stepsChanged, this, &MeasurementGrid::followSteps);
  loadEditor();
  placeEditor();
}

int MeasurementGrid::colCount() const {
  return document_->shape().colCount;
}

int MeasurementGrid::rowCount() const {
  return document_->shape().rowCount;
}

QString MeasurementGrid::cellText(int col, int row) const {
  const GridShape& shape = document_->shape();
  if (row == 0) {
    if (col <= 0 || col >= shape.colCount) return {};
    return QString::fromStdString(shape.colHeaders[static_cast<std::size_t>(col)]);
  }
  if (col == 0) {
    if (row >= shape.rowCount) return {};
    return QString::fromStdString(shape.rowHeaders[static_cast<std::size_t>(row)]);
  }
  return QString::fromStdString(document_->text({col - 1, row - 1}));
}

void MeasurementGrid::showText(int direction, int angle) {
  const int col = direction + 1, row = angle + 1;
  if (col == col_ && row == row_) {
    const QString text = cellText(col, row);
    // What was typed is already in the editor, which covers the cell.
    if (editor_->text() == text) return;
    // The open editor shows the new text; the caret goes to its end as after any reload.
    editor_->setText(text);
  }
  update(cellRect(col, row));
}

void MeasurementGrid::followSteps() {
  // A current cell beyond the new extent moves to the last remaining one, silently.
  if (col_ >= colCount()) {
    col_ = colCount() - 1;
    loadEditor();
  }
  if (row_ >= rowCount()) {
    row_ = rowCount() - 1;
    loadEditor();
  }
  placeEditor();
  update();
}

void MeasurementGrid::setColumnWidth(int col, int width) {
  if (col < 0 || col >= kMaxCols) return;
  colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
  placeEditor();
  update();
}

void MeasurementGrid::setRowHeight(int row, int height) {
  if (row < 0 || row >= kMaxRows) return;
  rowHeights_[static_cast<std::size_t>(row)] = std::max(0, height);
  placeEditor();
  update();
}

QRect MeasurementGrid::cellRect(int col, int row) const {
  int x = 0, y = 0;
  for (int c = 0; c < col && c < kMaxCols; ++c) x += columnWidth(c) + kGridLineWidth;
  for (int r = 0; r < row && r < kMaxRows; ++r) y += rowHeight(r) + kGridLineWidth;
  return QRect(x, y, columnWidth(std::min(col, kMaxCols - 1)),
               rowHeight(std::min(row, kMaxRows - 1)));
}

int MeasurementGrid::columnAt(int x) const {
  int left = 0;
  for (int c = 0; c < colCount(); ++c) {
    const int right = left + columnWidth(c) + kGridLineWidth;
    if (x >= left && x < right) return c;
    left = right;
  }
  return -1;
}

int MeasurementGrid::rowAt(int y) const {
  int top = 0;
  for (int r = 0; r < rowCount(); ++r) {
    const int bottom = top + rowHeight(r) + kGridLineWidth;
    if (y >= top && y < bottom) return r;
    top = bottom;
  }
  return -1;
}

void MeasurementGrid::setCurrentCell(int col, int row) {
  col = std::clamp(col, 1, colCount() - 1);
  row = std::clamp(row, 1, rowCount() - 1);
  if (col == col_ && row == row_) return;
  const CellIndex left{col_ - 1, row_ - 1};
  const QRect oldRect = cellRect(col_, row_);
  col_ = col;
  row_ = row;
  loadEditor();
  placeEditor();
  update(oldRect);
  document_->leaveCell(left);
}

void MeasurementGrid::restart() {
  const QRect oldRect = cellRect(col_, row_);
  col_ = 1;
  row_ = 1;
  loadEditor();
  placeEditor();
  update(oldRect);
}

void MeasurementGrid::loadEditor() {
  editor_->setText(cellText(col_, row_));
  editor_->selectAll();
}

void MeasurementGrid::placeEditor() {
  editor_->setGeometry(cellRect(col_, row_));
}

void MeasurementGrid::writeEdit(const QString& text) {
  document_->typeText({col_ - 1, row_ - 1}, text.toStdString());
}

bool MeasurementGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    return handleEditorKey(static_cast<QKeyEvent*>(event));
  }
  if (watched == editor_ && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keep Enter for the grid even if a shortcut would claim it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      event->accept();
      return true;
    }
    // The editor's own undo knows one cell only; the document's history knows the table.
    if (isHistoryKey(key)) {
      event->ignore();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool MeasurementGrid::handleEditorKey(QKeyEvent* key) {
  const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  const QString text = editor_->text();
  const bool wholeSelected = editor_->hasSelectedText() && editor_->selectedText() == text;
  const bool atStart = !editor_->hasSelectedText() && editor_->cursorPosition() == 0;
  const bool atEnd = !editor_->hasSelectedText() && editor_->cursorPosition() == text.size();
  const int pageRows = rowCount() - 1;

  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      emit enterPressed();
      // Whatever the handler did, the editor (perhaps on a new cell) toggles its selection.
      const QString now = editor_->text();
      if (editor_->hasSelectedText() && editor_->selectedText() == now) {
        editor_->deselect();
        editor_->setCursorPosition(static_cast<int>(now.size()));
      } else {
        editor_->selectAll();
      }
      return true;
    }
    case Qt::Key_Up:
      setCurrentCell(col_, row_ - 1);
      return true;
    case Qt::Key_Down:
      setCurrentCell(col_, row_ + 1);
      return true;
    case Qt::Key_PageUp:
      setCurrentCell(col_, row_ - pageRows);
      return true;
    case Qt::Key_PageDown:
      setCurrentCell(col_, row_ + pageRows);
      return true;
    case Qt::Key_Left:
      if (atStart || wholeSelected || ctrl) {
        setCurrentCell(col_ - 1, row_);
        return true;
      }
      break;
    case Qt::Key_Right:
      if (atEnd || wholeSelected || ctrl) {
        setCurrentCell(col_ + 1, row_);
        return true;
      }
      break;
    case Qt::Key_Home:
      if (atStart || wholeSelected || ctrl) {
        setCurrentCell(1, ctrl ? 1 : row_);
        return true;
      }
      break;
    case Qt::Key_End:
      if (atEnd || wholeSelected || ctrl) {
        setCurrentCell(colCount() - 1, ctrl ? rowCount() - 1 : row_);
        return true;
      }
      break;
    default:
      // With nothing to undo the window's action is off and the key would reach the editor.
      if (isHistoryKey(key)) return true;
      break;
  }
  return false;  // the editor handles the key itself
}

void MeasurementGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int col = columnAt(p.x());
  const int row = rowAt(p.y());
  if (col >= 1 && row >= 1) setCurrentCell(col, row);
  editor_->setFocus(Qt::MouseFocusReason);
}

void MeasurementGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeEditor();
}

void MeasurementGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  editor_->setFocus(event->reason());
}

void MeasurementGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QPalette& pal = palette();
  // The caret blinks twice a second; only the cells under it are drawn again for it.
  const QRect dirty = event->rect();
  p.fillRect(dirty, pal.color(QPalette::Window));
  const QColor headerLine = pal.color(QPalette::Shadow);
  const QColor dataLine = pal.color(QPalette::Mid);
  for (int c = 0; c < colCount(); ++c) {
    for (int r = 0; r < rowCount(); ++r) {
      const QRect cell = cellRect(c, r);
      // The cell with its grid lines on the right and below.
      if (!dirty.intersects(cell.adjusted(0, 0, kGridLineWidth, kGridLineWidth))) continue;
      const bool header = c < 1 || r < 1;
      p.fillRect(cell, header ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
      // Grid lines run along the right and bottom edge of every cell.
      p.fillRect(QRect(cell.right() + 1, cell.top(), kGridLineWidth, cell.height() + 1),
                 header ? headerLine : dataLine);
      p.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, kGridLineWidth),
                 header ? headerLine : dataLine);
      if (header) {
        // A raised edge, as header cells have on the desktop.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
      }
      const QString text = cellText(c, r);
      if (!text.isEmpty()) {
        p.setPen(pal.color(header ? QPalette::ButtonText : QPalette::Text));
        p.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text);
      }
    }
  }
}

}  // namespace morvalin
