#include "widgets/measurement_grid.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/grid_shape.h"
#include "data/measurement_document.h"
#include "data/number_syntax.h"
#include "data/table.h"
#include "data/validation.h"
#include "io/clipboard_block.h"
#include "io/table_csv.h"
#include "widgets/grid_accessibility.h"

namespace morvalin {
namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kMaxCols = kMaxDirections + 1;
constexpr int kMaxRows = kMaxAngles + 1;
// A number of 16 significant digits with its sign, comma and exponent fits in this; a longer
// text is not a value, and a column kept that wide would push the window off the screen.
constexpr int kWidestColumn = 170;
// Text starts this far right of the cell's edge; the same room is kept at its end.
constexpr int kTextIndent = 2;
// The frames of the current and of the marked cell lie around the cell, over its grid lines.
constexpr int kFrameWidth = 2;
const QColor kProblemColor(192, 0, 0);
// The marked cell's ground: a pale red under dark text, a deep red under the light text of a
// dark theme, so that the value in it stays readable either way.
QColor problemTint(const QPalette& pal) {
  return pal.color(QPalette::Text).lightness() < 128 ? QColor(255, 222, 222) : QColor(96, 24, 24);
}
const char kInterpolatedTip[] =
    QT_TRANSLATE_NOOP("morvalin::MeasurementGrid", "Hodnota dopočtena interpolací");

// Interpolated values are written in a colour between the text's and the background's: present,
// but quieter than what was measured.
QColor mutedText(const QPalette& pal) {
  const QColor text = pal.color(QPalette::Text), base = pal.color(QPalette::Base);
  return QColor((text.red() * 3 + base.red() * 2) / 5, (text.green() * 3 + base.green() * 2) / 5,
                (text.blue() * 3 + base.blue() * 2) / 5);
}

QFont italic(QFont font) {
  font.setItalic(true);
  return font;
}

// A grid line as the palette gives it, unless it would hardly show against the cells (dark
// themes give #262626 lines on #242424 cells): then a colour between the cells' and their text's.
QColor visibleLine(const QColor& line, const QColor& ground, const QColor& ink) {
  constexpr int kLeastLightnessStep = 48;
  if (std::abs(line.lightness() - ground.lightness()) >= kLeastLightnessStep) return line;
  return QColor((ground.red() * 3 + ink.red() * 2) / 5, (ground.green() * 3 + ink.green() * 2) / 5,
                (ground.blue() * 3 + ink.blue() * 2) / 5);
}

bool isHistoryKey(const QKeyEvent* key) {
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
         QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

}  // namespace

MeasurementGrid::MeasurementGrid(MeasurementDocument* document, QWidget* parent)
    : QWidget(parent), document_(document), decimalMark_(interfaceDecimalMark()) {
  colWidths_.assign(kMaxCols, kDefaultColWidth);
  smallestColWidths_.assign(kMaxCols, kDefaultColWidth);
  rowHeights_.assign(kMaxRows, kDefaultRowHeight);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  installGridAccessibility();

  editor_ = new QLineEdit(this);
  editor_->setObjectName(QStringLiteral("cellEditor"));
  editor_->setFrame(false);
  // A cell holds a number; the readers refuse longer texts, and a longer one would only slow
  // the grid down.
  editor_->setMaxLength(static_cast<int>(kMaxCellCharacters));
  // Text in the editor sits where the cell draws it, so typing does not make it jump.
  editor_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  editor_->setTextMargins(0, 1, 0, 0);
  editor_->installEventFilter(this);
  // The grid takes the focus for its editor: Tab leaves the grid as a whole.
  setFocusProxy(editor_);
  connect(editor_, &QLineEdit::textEdited, this, &MeasurementGrid::writeEdit);
  connect(document_, &MeasurementDocument::textChanged, this, &MeasurementGrid::showText);
  connect(document_, &MeasurementDocument::interpolationChanged, this,
          &MeasurementGrid::showInterpolation);
  connect(document_, &MeasurementDocument::stepsChanged, this, &MeasurementGrid::followSteps);
  connect(document_, &MeasurementDocument::unitChanged, this, [this] {
    fitColumns();
    update(cellRect(0, 0));
  });
  connect(document_, &MeasurementDocument::validationChanged, this, &MeasurementGrid::markProblem);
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
    // The corner names what the values are measured in.
    if (col == 0) return QString::fromStdString(document_->unit());
    if (col >= shape.colCount) return {};
    return QString::fromStdString(shape.colHeaders[static_cast<std::size_t>(col)]);
  }
  if (col == 0) {
    if (row >= shape.rowCount) return {};
    return QString::fromStdString(shape.rowHeaders[static_cast<std::size_t>(row)]);
  }
  // The language's decimal mark: "1,5" typed under Czech reads as 1.5 to an English reader.
  return QString::fromStdString(shownCellText(document_->text({col - 1, row - 1}), decimalMark_));
}

QString MeasurementGrid::cellRemark(int col, int row) const {
  if (col < 1 || row < 1 || col >= colCount() || row >= rowCount()) return {};
  const CellIndex cell{col - 1, row - 1};
  QStringList remarks;
  if (document_->validation().cell == cell)
    remarks << QString::fromStdString(document_->validation().status);
  if (document_->isInterpolated(cell)) remarks << tr(kInterpolatedTip);
  return remarks.join(QLatin1Char('\n'));
}

void MeasurementGrid::showText(int direction, int angle) {
  const int col = direction + 1, row = angle + 1;
  fitColumns(col);
  if (col == col_ && row == row_) {
    const QString text = cellText(col, row);
    // What was typed is already in the editor, which covers the cell: as typed, or as shown.
    if (editor_->text() == text ||
        editor_->text() == QString::fromStdString(document_->text({col - 1, row - 1})))
      return;
    // The open editor shows the new text; the caret goes to its end as after any reload.
    editor_->setText(text);
  }
  update(cellRect(col, row));
}

void MeasurementGrid::showInterpolation(int direction, int angle) {
  const int col = direction + 1, row = angle + 1;
  fitColumns(col);
  if (col == col_ && row == row_) styleEditor();
  update(cellRect(col, row));
}

void MeasurementGrid::followSteps() {
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  }
  // A current cell beyond the new extent moves to the last remaining one, silently. Whatever
  // cell it is, it may show another text now: the one typed at its new angles.
  col_ = std::min(col_, colCount() - 1);
  row_ = std::min(row_, rowCount() - 1);
  allCells_ = false;
  extentCol_ = col_;
  extentRow_ = row_;
  fitColumns();
  loadEditor();
  placeEditor();
  markProblem();
  update();
}

void MeasurementGrid::setSmallestColumnWidth(int col, int width) {
  if (col < 0 || col >= kMaxCols) return;
  smallestColWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
  fitColumns();
}

int MeasurementGrid::gridWidth() const {
  int width = 0;
  for (int c = 0; c < colCount(); ++c) width += columnWidth(c) + kGridLineWidth;
  return width;
}

int MeasurementGrid::neededWidth(int col) const {
  const QFontMetrics upright(font()), slanted(italic(font()));
  int widest = 0;
  for (int row = 0; row < rowCount(); ++row) {
    const QString text = cellText(col, row);
    if (text.isEmpty()) continue;
    const bool interpolated = col > 0 && row > 0 && document_->isInterpolated({col - 1, row - 1});
    widest = std::max(widest, (interpolated ? slanted : upright).horizontalAdvance(text));
  }
  return widest + 2 * kTextIndent;
}

void MeasurementGrid::fitColumns(int only) {
  bool changed = false;
  for (int c = 0; c < kMaxCols; ++c) {
    if (only >= 0 && c != only) continue;
    const int smallest = smallestColWidths_[static_cast<std::size_t>(c)];
    const int width =
        c < colCount() ? std::max(smallest, std::min(neededWidth(c), kWidestColumn)) : smallest;
    int& kept = colWidths_[static_cast<std::size_t>(c)];
    if (kept == width) continue;
    kept = width;
    changed = true;
  }
  if (!changed) return;
  placeEditor();
  update();
  emit columnsResized();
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

QRect MeasurementGrid::cellArea(const QRect& cells) const {
  const QRect first = cellRect(cells.left(), cells.top());
  const QRect last = cellRect(cells.right(), cells.bottom());
  return first.united(last).adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
}

void MeasurementGrid::setCurrentCell(int col, int row) {
  col = std::clamp(col, 1, colCount() - 1);
  row = std::clamp(row, 1, rowCount() - 1);
  update(cellArea(selection()));
  allCells_ = false;
  extentCol_ = col;
  extentRow_ = row;
  if (col == col_ && row == row_) return;
  const CellIndex left{col_ - 1, row_ - 1};
  col_ = col;
  row_ = row;
  loadEditor();
  placeEditor();
  markProblem();
  update(cellArea(selection()));
  document_->leaveCell(left);
}

void MeasurementGrid::restart() {
  update(cellArea(selection()));
  allCells_ = false;
  col_ = extentCol_ = 1;
  row_ = extentRow_ = 1;
  loadEditor();
  placeEditor();
  markProblem();
  update(cellArea(selection()));
}

QRect MeasurementGrid::selection() const {
  if (allCells_) return QRect(QPoint(1, 1), QPoint(colCount() - 1, rowCount() - 1));
  return QRect(QPoint(std::min(col_, extentCol_), std::min(row_, extentRow_)),
               QPoint(std::max(col_, extentCol_), std::max(row_, extentRow_)));
}

void MeasurementGrid::setExtent(int col, int row) {
  col = std::clamp(col, 1, colCount() - 1);
  row = std::clamp(row, 1, rowCount() - 1);
  if (col == extentCol_ && row == extentRow_ && !allCells_) return;
  update(cellArea(selection()));
  allCells_ = false;
  extentCol_ = col;
  extentRow_ = row;
  update(cellArea(selection()));
}

void MeasurementGrid::extendSelection(int col, int row) {
  setExtent(col, row);
}

void MeasurementGrid::selectAll() {
  // The current cell stays where the user is: what is typed next goes there, while a paste
  // lands at the block's first cell as in any spreadsheet.
  allCells_ = true;
  update(cellArea(selection()));
}

void MeasurementGrid::copySelection() {
  const QRect block = selection();
  std::vector<std::vector<std::string>> rows;
  for (int row = block.top(); row <= block.bottom(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int col = block.left(); col <= block.right(); ++col)
      cells.push_back(document_->text({col - 1, row - 1}));
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(writeClipboardBlock(rows)));
}

void MeasurementGrid::deleteSelection() {
  const QRect block = selection();
  std::vector<CellEdit> edits;
  for (int row = block.top(); row <= block.bottom(); ++row)
    for (int col = block.left(); col <= block.right(); ++col)
      edits.push_back({{col - 1, row - 1}, std::string()});
  document_->editCells(edits, tr("Smazání"));
}

void MeasurementGrid::cutSelection() {
  copySelection();
  const QRect block = selection();
  std::vector<CellEdit> edits;
  for (int row = block.top(); row <= block.bottom(); ++row)
    for (int col = block.left(); col <= block.right(); ++col)
      edits.push_back({{col - 1, row - 1}, std::string()});
  document_->editCells(edits, tr("Vyjmutí"));
}

void MeasurementGrid::pasteClipboard() {
  // The reader looks no further than a table file may be long; a copy of a huge clipboard beyond
  // that would only cost memory. UTF-8 takes at least a byte a UTF-16 unit, so this many units
  // hold all the reader reads.
  const QString text = QGuiApplication::clipboard()->text();
  const ClipboardBlock block = readClipboardBlock(
      QStringView(text).left(static_cast<qsizetype>(kMaxTableFileBytes)).toUtf8().toStdString());
  if (block.rows.empty()) return;
  if (!hasBlock() && block.rows.size() == 1 && block.rows.front().size() == 1 &&
      block.tooLong.empty()) {
    // One value goes into the cell like typing, at the caret or over the selected text.
    editor_->insert(QString::fromStdString(block.rows.front().front()));
    return;
  }
  const QRect target = selection();
  const CellIndex origin{target.left() - 1, target.top() - 1};
  Placement placement = placeBlock(block, document_->shape(), origin);
  // A block whose headers name angles these steps do not show would lose them: the grid
  // switches to steps that show them, at once for an empty table, else when the user agrees.
  if (placement.leftOut > 0 && placement.stepsShowingAll) {
    const auto [horizontal, vertical] = *placement.stepsShowingAll;
    if (isTableEmpty() || (askToSwitchSteps_ && askToSwitchSteps_(horizontal, vertical))) {
      document_->changeSteps(horizontal, vertical);
      placement = placeBlock(block, document_->shape(), origin);
    }
  }
  std::vector<CellEdit> edits;
  edits.reserve(placement.cells.size());
  QRect pasted;
  for (const PlacedCell& placed : placement.cells) {
    edits.push_back({placed.cell, placed.text});
    pasted |= QRect(placed.cell.direction + 1, placed.cell.angle + 1, 1, 1);
  }
  document_->editCells(edits, tr("Vložení"));
  document_->setNotice(placement.leftOut > 0 ? cellsLeftOutNotice(placement.leftOut)
                                             : std::string());
  // What was pasted stays selected, as a spreadsheet leaves it.
  if (!pasted.isEmpty()) {
    setCurrentCell(pasted.left(), pasted.top());
    setExtent(pasted.right(), pasted.bottom());
  }
}

bool MeasurementGrid::isTableEmpty() const {
  for (int col = 1; col < colCount(); ++col)
    for (int row = 1; row < rowCount(); ++row)
      if (!document_->text({col - 1, row - 1}).empty()) return false;
  return true;
}

void MeasurementGrid::markProblem() {
  const std::optional<CellIndex> cell = document_->validation().cell;
  update(markedArea_);
  markedArea_ = cell ? cellArea(QRect(cell->direction + 1, cell->angle + 1, 1, 1)) : QRect();
  update(markedArea_);
  styleEditor();
}

void MeasurementGrid::styleEditor() {
  // The editor covers the current cell: it carries the cell's marks there.
  const std::optional<CellIndex> problem = document_->validation().cell;
  const CellIndex current{col_ - 1, row_ - 1};
  const bool interpolated = document_->isInterpolated(current);
  QPalette colours = palette();
  if (problem == current) colours.setColor(QPalette::Base, problemTint(colours));
  if (interpolated) colours.setColor(QPalette::Text, mutedText(colours));
  editor_->setPalette(colours);
  // An empty font inherits the grid's whole.
  if (editor_->font().italic() != interpolated)
    editor_->setFont(interpolated ? italic(QFont()) : QFont());
}

bool MeasurementGrid::showToolTip(int col, int row, const QPoint& globalPosition) {
  if (col < 1 || row < 1) return false;
  const QString text = cellText(col, row);
  const QRect cell = cellRect(col, row);
  const bool interpolated = document_->isInterpolated({col - 1, row - 1});
  const QFontMetrics metrics(interpolated ? italic(font()) : font());
  QString tip;
  if (!text.isEmpty() && metrics.horizontalAdvance(text) > cell.width() - 2) tip = text;
  if (interpolated) {
    if (!tip.isEmpty()) tip += QLatin1Char('\n');
    tip += tr(kInterpolatedTip);
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(globalPosition, tip, this, cell);
  return true;
}

bool MeasurementGrid::event(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // Numbers show the new language's decimal mark, and so does the open editor, unless it holds
    // what the user typed there since it was loaded.
    decimalMark_ = interfaceDecimalMark();
    fitColumns();
    if (!editor_->isModified() && editor_->text() != cellText(col_, row_)) loadEditor();
  }
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (!showToolTip(columnAt(help->pos().x()), rowAt(help->pos().y()), help->globalPos()))
      event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void MeasurementGrid::loadEditor() {
  const QString text = cellText(col_, row_);
  editor_->setText(text);
  // The editor is what has the focus: a screen reader names it by the cell's place.
  editor_->setAccessibleName(tr("Směr %1, úhel %2").arg(cellText(col_, 0), cellText(0, row_)));
  editor_->setAccessibleDescription(cellRemark(col_, row_));
  if (QAccessible::isActive()) {
    QAccessibleEvent moved(this, QAccessible::Focus);
    moved.setChild(row_ * colCount() + col_);
    QAccessible::updateAccessibility(&moved);
  }
  // All of it selected, the caret at its start: a text wider than the cell shows its beginning.
  editor_->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
}

void MeasurementGrid::placeEditor() {
  editor_->setGeometry(cellRect(col_, row_));
}

void MeasurementGrid::writeEdit(const QString& text) {
  // Typing is for the current cell alone: a block selected before gives way.
  setExtent(col_, row_);
  document_->typeText({col_ - 1, row_ - 1}, text.toStdString());
}

bool MeasurementGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    return handleEditorKey(static_cast<QKeyEvent*>(event));
  }
  // The editor covers the current cell: a click there, like a click on any other cell,
  // leaves that cell alone selected.
  if (watched == editor_ && event->type() == QEvent::MouseButtonPress && hasBlock())
    setExtent(col_, row_);
  if (watched == editor_ && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    showToolTip(col_, row_, help->globalPos());
    return true;
  }
  if (watched == editor_ && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keep Enter for the grid even if a shortcut would claim it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      event->accept();
      return true;
    }
    // The editor's own undo knows one cell only; the document's history knows the table. And
    // the window's own shortcuts work while a cell is typed in, even where the editor would
    // take the key (Ctrl+E moves to the end of the line there).
    if (isHistoryKey(key) || isWindowShortcut(key)) {
      event->ignore();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool MeasurementGrid::isWindowShortcut(const QKeyEvent* key) const {
  const QKeySequence pressed(key->keyCombination());
  const QList<QAction*> actions = window()->actions();
  return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
    return action->isEnabled() && action->shortcuts().contains(pressed);
  });
}

bool MeasurementGrid::handleEditorKey(QKeyEvent* key) {
  const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  const QString text = editor_->text();
  const bool wholeSelected = editor_->hasSelectedText() && editor_->selectedText() == text;
  const bool atStart = !editor_->hasSelectedText() && editor_->cursorPosition() == 0;
  const bool atEnd = !editor_->hasSelectedText() && editor_->cursorPosition() == text.size();
  const int pageRows = rowCount() - 1;
  const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
  // Part of one cell's text selected is the editor's to copy or cut.
  const bool partOfText = !hasBlock() && editor_->hasSelectedText() && !wholeSelected;

  if (key->matches(QKeySequence::SelectAll)) {
    // First the cell's text, as in any text field; then, or at once when there is no more of
    // it to select, every cell.
    if (!hasBlock() && !text.isEmpty() && !wholeSelected)
      editor_->selectAll();
    else
      selectAll();
    return true;
  }
  if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
    if (partOfText) return false;
    if (key->matches(QKeySequence::Copy))
      copySelection();
    else
      cutSelection();
    return true;
  }
  if (key->matches(QKeySequence::Paste)) {
    pasteClipboard();
    return true;
  }
  if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && hasBlock()) {
    deleteSelection();
    return true;
  }
  // With Shift the arrows move the selection's far corner instead of the current cell.
  const auto go = [this, shift](int col, int row) {
    if (shift)
      setExtent(col, row);
    else
      setCurrentCell(col, row);
  };
  const int fromCol = shift ? extentCol_ : col_;
  const int fromRow = shift ? extentRow_ : row_;
  // Typing while a block is selected replaces the current cell's text; the block gives way.
  if (hasBlock() && !ctrl && !key->text().isEmpty() && key->text().front().isPrint())
    editor_->selectAll();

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
      go(fromCol, fromRow - 1);
      return true;
    case Qt::Key_Down:
      go(fromCol, fromRow + 1);
      return true;
    case Qt::Key_PageUp:
      go(fromCol, fromRow - pageRows);
      return true;
    case Qt::Key_PageDown:
      go(fromCol, fromRow + pageRows);
      return true;
    case Qt::Key_Left:
      if (atStart || wholeSelected || ctrl || hasBlock()) {
        go(fromCol - 1, fromRow);
        return true;
      }
      break;
    case Qt::Key_Right:
      if (atEnd || wholeSelected || ctrl || hasBlock()) {
        go(fromCol + 1, fromRow);
        return true;
      }
      break;
    case Qt::Key_Home:
      if (atStart || wholeSelected || ctrl || hasBlock()) {
        go(1, ctrl ? 1 : fromRow);
        return true;
      }
      break;
    case Qt::Key_End:
      if (atEnd || wholeSelected || ctrl || hasBlock()) {
        go(colCount() - 1, ctrl ? rowCount() - 1 : fromRow);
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
  if (col >= 1 && row >= 1 && event->button() == Qt::LeftButton) {
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
      setExtent(col, row);
    } else {
      setCurrentCell(col, row);
      selecting_ = true;
    }
  }
  editor_->setFocus(Qt::MouseFocusReason);
}

void MeasurementGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) {
    selecting_ = false;
    return;
  }
  // Beyond the last cell the block stops at it; over the headers, at the first.
  const QPoint p = event->position().toPoint();
  const int col = columnAt(p.x());
  const int row = rowAt(p.y());
  setExtent(col < 0 ? (p.x() < 0 ? 1 : colCount() - 1) : col,
            row < 0 ? (p.y() < 0 ? 1 : rowCount() - 1) : row);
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
  const QColor headerLine = visibleLine(pal.color(QPalette::Shadow), pal.color(QPalette::Button),
                                        pal.color(QPalette::ButtonText));
  const QColor dataLine =
      visibleLine(pal.color(QPalette::Mid), pal.color(QPalette::Base), pal.color(QPalette::Text));
  const std::optional<CellIndex> problem = document_->validation().cell;
  for (int c = 0; c < colCount(); ++c) {
    for (int r = 0; r < rowCount(); ++r) {
      const QRect cell = cellRect(c, r);
      // The cell with its grid lines on the right and below.
      if (!dirty.intersects(cell.adjusted(0, 0, kGridLineWidth, kGridLineWidth))) continue;
      const bool header = c < 1 || r < 1;
      const bool selected = !header && hasBlock() && selection().contains(c, r);
      const bool marked =
          !header && problem && problem->direction + 1 == c && problem->angle + 1 == r;
      QColor background = pal.color(QPalette::Base);
      if (header) background = pal.color(QPalette::Button);
      if (selected) background = pal.color(QPalette::Highlight);
      if (marked) background = problemTint(pal);
      p.fillRect(cell, background);
      // Hatched as well as tinted: the mark must not depend on telling red from the rest.
      if (marked) p.fillRect(cell, QBrush(kProblemColor, Qt::BDiagPattern));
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
      const bool interpolated = !header && document_->isInterpolated({c - 1, r - 1});
      if (!text.isEmpty() && interpolated) {
        const QColor ink =
            selected && !marked ? pal.color(QPalette::HighlightedText) : mutedText(pal);
        p.setFont(italic(font()));
        p.setPen(ink);
        const QRect room = cell.adjusted(kTextIndent, 2, 0, 0);
        p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        // Dotted underline: one pixel on, one off, from the text's start to its end or the
        // cell's, whichever comes first.
        const QFontMetrics metrics = p.fontMetrics();
        const int underline = room.top() + metrics.ascent() + 2;
        const int end = std::min(room.left() + metrics.horizontalAdvance(text), cell.right() - 1);
        if (underline <= cell.bottom())
          for (int x = room.left(); x < end; x += 2) p.fillRect(QRect(x, underline, 1, 1), ink);
        p.setFont(font());
      } else if (!text.isEmpty()) {
        p.setPen(pal.color(header                ? QPalette::ButtonText
                           : selected && !marked ? QPalette::HighlightedText
                                                 : QPalette::Text));
        p.drawText(cell.adjusted(kTextIndent, 2, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
      }
    }
  }
  // Where typing goes, and the cell the status speaks of, framed over the grid lines.
  const auto frame = [&p](const QRect& cell, const QColor& colour) {
    const QRect outer = cell.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), kFrameWidth), colour);
    p.fillRect(QRect(outer.left(), cell.bottom() + 1, outer.width(), kFrameWidth), colour);
    p.fillRect(QRect(outer.left(), cell.top(), kFrameWidth, cell.height()), colour);
    p.fillRect(QRect(cell.right() + 1, cell.top(), kFrameWidth, cell.height()), colour);
  };
  frame(cellRect(col_, row_), pal.color(QPalette::Highlight));
  if (problem) frame(cellRect(problem->direction + 1, problem->angle + 1), kProblemColor);
}

}  // namespace morvalin
