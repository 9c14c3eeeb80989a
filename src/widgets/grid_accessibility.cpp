/*
 * Presents the measurement grid to assistive technology as a table whose children are every
 * painted cell, the headers included. A factory, installed once, makes a GridAccessible for each
 * MeasurementGrid. The table creates a cell interface only when one is asked for, registers it
 * with the toolkit and caches its id by child index, so later queries return the same object.
 * Cells read their text, place and state from the grid on every call. Table indices skip the
 * header row and column, so table (row, column) is grid cell (column + 1, row + 1); a model
 * change, or the table's end, deletes every registered cell.
 */
#include "widgets/grid_accessibility.h"

#include <QLineEdit>
#include <QPointer>

#include <algorithm>

#include "widgets/measurement_grid.h"

namespace morvalin {

namespace {

// One cell of the grid, a header or a value, found by its place: what it says is read from the
// grid each time, so an edit never leaves a reader with a stale text.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // The place is fixed for the cell's life, which is why the table drops all cells when the grid's
  // shape changes.
  GridCellAccessible(MeasurementGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

  bool isValid() const override {
    // The QPointer turns null once the grid is gone, so the cell then reports itself invalid. Only
    // the upper bounds are checked here; gridCell never makes a cell at a negative place.
    return grid_ != nullptr && col_ < grid_->colCount() && row_ < grid_->rowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table()->window(); }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    // Headers are padded to sit where they are drawn; a reader needs the number alone.
    if (t == QAccessible::Name) return grid_->cellText(col_, row_).trimmed();
    if (t == QAccessible::Description && isData()) return grid_->cellRemark(col_, row_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect cell = grid_->cellRect(col_, row_);
    // cellRect is in the grid's coordinates, while a reader wants the screen's, so only the
    // top-left corner is mapped and the size is kept.
    return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::Role role() const override {
    // Row 0 is tested first, so the corner cell (0, 0) counts as a column header.
    if (row_ == 0) return QAccessible::ColumnHeader;
    if (col_ == 0) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (!isData()) return state;
    state.selectable = true;
    state.focusable = true;
    state.editable = true;
    state.selected = isSelected();
    const bool current = col_ == grid_->currentCol() && row_ == grid_->currentRow();
    // The editor covers the current cell and holds the focus, so that cell is focused when either
    // the grid or its editor has it.
    state.focused = current && (grid_->hasFocus() || grid_->editor()->hasFocus());
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override {
    return isValid() && isData() && grid_->selection().contains(col_, row_);
  }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // The header row and column are left out: grid cell (3, 2) is table column 2, row 1, and a
  // header cell gets -1.
  int columnIndex() const override { return col_ - 1; }
  int rowIndex() const override { return row_ - 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (!isData()) return {};
    // For data cell (3, 2) the header cells are (3, 0) and (0, 2).
    return {tableOf()->gridCell(col_, 0)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    if (!isData()) return {};
    return {tableOf()->gridCell(0, row_)};
  }
  QAccessibleInterface* table() const override {
    return QAccessible::queryAccessibleInterface(grid_);
  }

 private:
  bool isData() const { return col_ > 0 && row_ > 0; }
  GridAccessible* tableOf() const { return static_cast<GridAccessible*>(table()); }

  QPointer<MeasurementGrid> grid_;
  int col_, row_;
};

QAccessibleInterface* makeGridAccessible(const QString& className, QObject* object) {
  // Any other class gets null, so the toolkit goes on to its other factories.
  if (className != QLatin1String(MeasurementGrid::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<MeasurementGrid*>(object);
  return grid != nullptr ? new GridAccessible(grid) : nullptr;
}

}  // namespace

GridAccessible::GridAccessible(MeasurementGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
  forgetCells();
}

MeasurementGrid* GridAccessible::grid() const {
  return static_cast<MeasurementGrid*>(widget());
}

QString GridAccessible::text(QAccessible::Text t) const {
  // The default name is used only when the application has set none.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
    return MeasurementGrid::tr("Tabulka měření");
  return QAccessibleWidget::text(t);
}

// The children are every cell of the grid, the headers included, row by row from the corner.
int GridAccessible::childCount() const {
  return grid()->colCount() * grid()->rowCount();
}

QAccessibleInterface* GridAccessible::child(int index) const {
  const int cols = grid()->colCount();
  if (index < 0 || index >= childCount()) return nullptr;
  // With 5 grid columns, child 12 is grid cell (2, 2).
  return gridCell(index % cols, index / cols);
}

QAccessibleInterface* GridAccessible::gridCell(int col, int row) const {
  const int cols = grid()->colCount();
  if (col < 0 || row < 0 || col >= cols || row >= grid()->rowCount()) return nullptr;
  const int index = row * cols + col;
  if (const auto found = cells_.constFind(index); found != cells_.constEnd())
    return QAccessible::accessibleInterface(*found);
  QAccessibleInterface* cell = new GridCellAccessible(grid(), col, row);
  // The toolkit takes the registered cell and gives it an id. The map keeps that id under the same
  // index child() uses, so indexOfChild can return the key as it stands.
  cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only cells already handed out are in the map; any other interface gets -1.
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it)
    if (it.value() == id) return it.key();
  return -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates. cellRect leaves the grid lines out, so a point on a line
  // between cells finds no cell and gives null.
  const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
  for (int row = 0; row < grid()->rowCount(); ++row)
    for (int col = 0; col < grid()->colCount(); ++col)
      if (grid()->cellRect(col, row).contains(local)) return gridCell(col, row);
  return nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
  return gridCell(grid()->currentCol(), grid()->currentRow());
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  // Table (row, column) becomes grid cell (column + 1, row + 1), and the bounds are checked
  // against the table's counts, which lack the headers.
  return gridCell(column + 1, row + 1);
}

int GridAccessible::columnCount() const {
  return grid()->colCount() - 1;
}

int GridAccessible::rowCount() const {
  return grid()->rowCount() - 1;
}

QString GridAccessible::columnDescription(int column) const {
  return grid()->cellText(column + 1, 0).trimmed();
}

QString GridAccessible::rowDescription(int row) const {
  return grid()->cellText(0, row + 1).trimmed();
}

int GridAccessible::selectedCellCount() const {
  const QRect selected = grid()->selection();
  // The selection is a rectangle of grid cells, so its area is the count: columns 1 to 3 of row 2
  // make 3 cells.
  return selected.width() * selected.height();
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  const QRect selected = grid()->selection();
  QList<QAccessibleInterface*> cells;
  for (int row = selected.top(); row <= selected.bottom(); ++row)
    for (int col = selected.left(); col <= selected.right(); ++col) cells << gridCell(col, row);
  return cells;
}

// A whole row or column counts as selected only when the selection spans it.
QList<int> GridAccessible::selectedColumns() const {
  const QRect selected = grid()->selection();
  QList<int> columns;
  // A column counts only when the selection runs from the first data row, 1, to the last,
  // rowCount() - 1. It is reported in table indices: grid columns 2 and 3 selected down their
  // whole height give 1 and 2.
  if (selected.top() == 1 && selected.bottom() == grid()->rowCount() - 1)
    for (int col = selected.left(); col <= selected.right(); ++col) columns << col - 1;
  return columns;
}

QList<int> GridAccessible::selectedRows() const {
  const QRect selected = grid()->selection();
  QList<int> rows;
  if (selected.left() == 1 && selected.right() == grid()->colCount() - 1)
    for (int row = selected.top(); row <= selected.bottom(); ++row) rows << row - 1;
  return rows;
}

int GridAccessible::selectedColumnCount() const {
  // These counts and checks are built from the lists, so they always agree with them.
  return static_cast<int>(selectedColumns().size());
}

int GridAccessible::selectedRowCount() const {
  return static_cast<int>(selectedRows().size());
}

bool GridAccessible::isColumnSelected(int column) const {
  return selectedColumns().contains(column);
}

bool GridAccessible::isRowSelected(int row) const {
  return selectedRows().contains(row);
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
  // Other steps, other cells: none of the registered ones may stand for a new one.
  forgetCells();
}

void GridAccessible::forgetCells() {
  // Each registered cell is deleted; clearing the map afterwards keeps gridCell from handing out
  // an id that no longer exists.
  for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

void installGridAccessibility() {
  // A function-local static is initialised only once, so the factory is installed a single time
  // however many grids are built.
  static const bool installed = [] {
    QAccessible::installFactory(&makeGridAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace morvalin
