/*
 * Builds the measurement grid from the two step lists and keeps the table data and its status in
 * step with what is typed. SetupGrid reads the steps, sizes and labels the grid, derives the page
 * and window minimums, and refills the cut-direction list. Each edited cell goes through
 * StringGrid1SetEditText into FData and then ValidateTable, which updates Label3 and decides
 * whether a cut direction may be chosen. Enter moves the cursor through the data cells, and in the
 * zenith row it copies one value across the whole row.
 */
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

#include "app/form1.h"
#include "data/grid_shape.h"
#include "data/number_syntax.h"
#include "data/validation.h"
#include "platform/string_grid.h"

namespace morvalin {

void TForm1::SetupGrid() {
  // With no entry selected the steps fall back to 30 and 10; otherwise the list text is read as a
  // number.
  FHorzStep = ComboBox1->currentIndex() < 0 ? 30 : ComboBox1->currentText().toInt();
  FVertStep = ComboBox2->currentIndex() < 0 ? 10 : ComboBox2->currentText().toInt();
  const GridShape shape = computeGridShape(FHorzStep, FVertStep);

  StringGrid1->SetColCount(shape.colCount);
  StringGrid1->SetRowCount(shape.rowCount);
  for (int col = 0; col < StringGrid1->ColCount(); ++col) StringGrid1->SetColWidths(col, 40);
  for (int col = 1; col < StringGrid1->ColCount(); ++col)
    StringGrid1->SetCells(col, 0, shape.colHeaders[static_cast<std::size_t>(col)]);
  for (int row = 1; row < StringGrid1->RowCount(); ++row)
    StringGrid1->SetCells(0, row, shape.rowHeaders[static_cast<std::size_t>(row)]);
  // Every column and row is sized like the header column and header row, each plus one grid line;
  // for example, 5 columns of 40 with a line width of 1 give 205 pixels.
  StringGrid1->resize(
      (StringGrid1->ColWidths(0) + StringGrid1->GridLineWidth()) * StringGrid1->ColCount(),
      (StringGrid1->RowHeights(0) + StringGrid1->GridLineWidth()) * StringGrid1->RowCount());

  const int pageMinWidth = std::max(StringGrid1->x() + StringGrid1->width() + 20, 500);
  const int pageMinHeight = std::max(StringGrid1->y() + StringGrid1->height() + 40, 300);
  PageControl1->setMinimumSize(pageMinWidth, pageMinHeight);
  // The outer minimum is the page minimum plus the page offset on both sides plus 10 and 25 for
  // the frame; ApplyFormMinimum turns it into a client size.
  formMinWidth_ = PageControl1->x() * 2 + pageMinWidth + 10;
  formMinHeight_ = PageControl1->y() * 2 + pageMinHeight + 25;
  ApplyFormMinimum();

  // These are zero-based indices of the last data column and row, since the header takes one
  // column and one row; a ColCount of 5 gives 3.
  FHorzLast = StringGrid1->ColCount() - 2;
  FVertLast = StringGrid1->RowCount() - 2;

  ComboBox3->clear();
  for (const std::string& direction : shape.directions)
    ComboBox3->addItem(QString::fromStdString(direction));
  // Selecting from code raises no activated signal, so FCutDirection is reset here directly.
  ComboBox3->setCurrentIndex(0);
  FCutDirection = 0;
}

void TForm1::ComboBox1Change() {
  SetupGrid();
}

void TForm1::StringGrid1SetEditText(int aCol, int aRow, const std::string& value) {
  // Header cells and cells beyond the table's capacity are ignored; FData is indexed from the
  // first data cell.
  if (aCol < 1 || aCol > kMaxDirections || aRow < 1 || aRow > kMaxAngles) return;
  FData[static_cast<std::size_t>(aCol - 1)][static_cast<std::size_t>(aRow - 1)] = cellValue(value);
  ValidateTable();
}

void TForm1::StringGrid1KeyPress(char& key) {
  if (key != '\r') return;
  if (StringGrid1->Row() == 1 && !StringGrid1->Cells(StringGrid1->Col(), 1).empty()) {
    // The zenith is one point shared by every direction: one value stands for the whole row.
    const std::string text = StringGrid1->Cells(StringGrid1->Col(), 1);
    for (int col = 1; col < StringGrid1->ColCount(); ++col) {
      StringGrid1->SetCells(col, 1, text);
      // Each copied cell goes through the same handler, so FData and the status follow the grid.
      StringGrid1SetEditText(col, 1, text);
    }
    StringGrid1->SetCol(1);
    StringGrid1->SetRow(2);
    return;
  }
  // Enter moves right and wraps to the first data column of the next row; at the last cell it
  // stays.
  if (StringGrid1->Col() < StringGrid1->ColCount() - 1) {
    StringGrid1->SetCol(StringGrid1->Col() + 1);
  } else if (StringGrid1->Row() < StringGrid1->RowCount() - 1) {
    StringGrid1->SetCol(1);
    StringGrid1->SetRow(StringGrid1->Row() + 1);
  }
}

double TForm1::tableMaximum() const {
  return morvalin::tableMaximum(FData, FHorzLast, FVertLast);
}

void TForm1::ValidateTable() {
  // The list stays disabled unless the validation allows directions.
  ComboBox3->setEnabled(false);
  const Validation result = validateCells(
      StringGrid1->ColCount(), StringGrid1->RowCount(),
      [this](int col, int row) -> const std::string& { return StringGrid1->Cells(col, row); },
      FData);
  Label3->setText(QString::fromStdString(result.status));
  Label3->resize(QFontMetrics(Label3->font()).horizontalAdvance(Label3->text()), Label3->height());
  ComboBox3->setEnabled(result.directionsEnabled);
}

}  // namespace morvalin
