#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace morvalin {

class MeasurementGrid;

// The grid as assistive technology reads it: a table of the shown angles, each data cell with
// its text, its direction's and angle's header cells, whether it is the current or a selected
// cell, and what its marks say. The grid paints its cells itself, so without this a screen reader
// finds one unnamed area holding the cell editor.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(MeasurementGrid* grid);
  ~GridAccessible() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Rows and columns of values; the headers are cells of their own, outside these counts.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  // Selecting is the keyboard's and the mouse's: a reader cannot select rows or columns here.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  MeasurementGrid* grid() const;
  // The cell (col, row) of the grid, headers at 0, registered once and kept until the shape
  // changes.
  QAccessibleInterface* gridCell(int col, int row) const;

 private:
  void forgetCells();

  mutable QHash<int, QAccessible::Id> cells_;  // by the cell's index among the children
};

// Lets the toolkit make a GridAccessible for every grid; installed once, by the first grid.
void installGridAccessibility();

}  // namespace morvalin
