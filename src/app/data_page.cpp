// The data page: the grid, the two step lists and the status line.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <string>

#include "app/main_window.h"
#include "data/grid_shape.h"
#include "platform/measurement_grid.h"

namespace morvalin {

void MainWindow::applyGridShape() {
  const GridShape& shape = document_.shape();
  // The lists follow the document when a step change is undone or a table is opened.
  horizontalStepList_->setCurrentIndex(
      horizontalStepList_->findText(QString::number(shape.horzStep)));
  verticalStepList_->setCurrentIndex(verticalStepList_->findText(QString::number(shape.vertStep)));
  for (int col = 0; col < shape.colCount; ++col) grid_->setColumnWidth(col, kColumnWidth);
  grid_->resize(shape.gridWidth, shape.gridHeight);

  pages_->setMinimumSize(shape.pageMinWidth, shape.pageMinHeight);
  outerMinWidth_ = shape.outerMinWidth;
  outerMinHeight_ = shape.outerMinHeight;
  applyOuterMinimum();

  cutDirectionList_->clear();
  for (const std::string& direction : shape.directions)
    cutDirectionList_->addItem(QString::fromStdString(direction));
  cutDirectionList_->setCurrentIndex(0);
}

void MainWindow::onStepChanged() {
  const int horizontal =
      horizontalStepList_->currentIndex() < 0 ? 30 : horizontalStepList_->currentText().toInt();
  const int vertical =
      verticalStepList_->currentIndex() < 0 ? 10 : verticalStepList_->currentText().toInt();
  document_.changeSteps(horizontal, vertical);
}

void MainWindow::onEnterPressed() {
  const CellIndex next = document_.confirmCell({grid_->currentCol() - 1, grid_->currentRow() - 1});
  grid_->setCurrentCell(next.direction + 1, next.angle + 1);
}

void MainWindow::updateStatus() {
  const Validation& result = document_.validation();
  std::string status = result.status;
  if (!document_.notice().empty()) status += (status.empty() ? "" : "; ") + document_.notice();
  statusLabel_->setText(QString::fromStdString(status));
  statusLabel_->resize(QFontMetrics(statusLabel_->font()).horizontalAdvance(statusLabel_->text()),
                       statusLabel_->height());
  cutDirectionList_->setEnabled(result.directionsEnabled);
}

}  // namespace morvalin
