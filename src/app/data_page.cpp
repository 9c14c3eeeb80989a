// The data page: the grid, the two step lists and the status line.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <string>

#include "app/main_window.h"
#include "data/grid_shape.h"
#include "data/validation.h"
#include "widgets/measurement_grid.h"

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
  // Judged here again rather than taken as stored: after a change of language the stored text
  // still speaks the old one.
  std::string status =
      validateTable(document_.shape(), document_.texts(), document_.values()).status;
  // A word on the last change goes on a line of its own below what is wrong with the table.
  if (!document_.notice().empty()) status += (status.empty() ? "" : "\n") + document_.notice();
  statusLabel_->setText(QString::fromStdString(status));
  placeStatus();
  cutDirectionList_->setEnabled(result.directionsEnabled);
}

void MainWindow::placeStatus() {
  // One line sits where the status always was. A longer one wraps in the room right of the step
  // lists and rises so that it stays clear of the grid below; one too long for that room (an
  // import's message) is set smaller until it fits, rather than running into the grid.
  constexpr int kLeft = 232, kTop = 32, kRightMargin = 8, kSmallestPixels = 10;
  const char* const fullSizeKey = "fullPixelSize";
  if (!statusLabel_->property(fullSizeKey).isValid())
    statusLabel_->setProperty(fullSizeKey, statusLabel_->font().pixelSize());
  const int fullPixels = statusLabel_->property(fullSizeKey).toInt();
  const QString text = statusLabel_->text();
  const int room = std::max(1, dataPage_->width() - kLeft - kRightMargin);
  QFont font = statusLabel_->font();
  QRect wrapped;
  for (int pixels = fullPixels; pixels >= kSmallestPixels; --pixels) {
    if (pixels > 0) font.setPixelSize(pixels);
    wrapped =
        QFontMetrics(font).boundingRect(QRect(0, 0, room, 10 * kGridTop), Qt::TextWordWrap, text);
    if (pixels <= 0 || wrapped.height() <= kGridTop - 4) break;
  }
  statusLabel_->setFont(font);
  const QFontMetrics metrics(font);
  if (wrapped.height() <= metrics.height()) {
    statusLabel_->setGeometry(kLeft, kTop, metrics.horizontalAdvance(text), metrics.height());
    return;
  }
  statusLabel_->setGeometry(kLeft, std::clamp(kGridTop - 4 - wrapped.height(), 0, kTop), room,
                            wrapped.height());
}

}  // namespace morvalin
