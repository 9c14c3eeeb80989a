// The pictures page: the 3D graph with its drag and zoom, the cut and its direction.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

#include "app/main_window.h"
#include "cut/cut_diagram.h"
#include "widgets/image_view.h"
#include "widgets/graph_view.h"
#include "view3d/scene.h"

namespace morvalin {
namespace {

constexpr int kPicturesPageIndex = 1;

void setCursorShape(Qt::CursorShape shape) {
  // One application-wide cursor, as a single setting rather than a stack.
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  if (shape != Qt::ArrowCursor) QGuiApplication::setOverrideCursor(QCursor(shape));
}

}  // namespace

bool MainWindow::picturesShown() const {
  return pages_->currentIndex() == kPicturesPageIndex;
}

void MainWindow::onPageChanged() {
  redrawGraph();
  redrawCut();
}

void MainWindow::redrawGraph() {
  if (!picturesShown() || graphView_->isHidden()) return;
  const bool drawable = document_.drawableMaximum() > 0;
  saveGraphButton_->setEnabled(drawable);
  graphView_->present(graphFrame(document_));
  emit graphRedrawn();
}

void MainWindow::redrawCut() {
  cutView_->canvas().clearOps();  // the image's canvas lives on; keep no history of its drawings
  drawCut(cutView_->canvas(), cutView_->width(), cutView_->height(), cutInput(document_));
  // While the window paints, the image is painted in the same pass.
  if (!painting_) cutView_->update();
  saveCutButton_->setEnabled(picturesShown() && document_.drawableMaximum() > 0);
  emit cutRedrawn();
}

void MainWindow::onShowCutPlaneToggled() {
  document_.setShowCutPlane(showCutPlaneBox_->isChecked());
  redrawGraph();
}

void MainWindow::onCutDirectionChosen() {
  const int direction = document_.cutDirectionAt(cutDirectionList_->currentIndex());
  if (direction == document_.cutDirection()) return;
  document_.setCutDirection(direction);
  redrawGraph();
  redrawCut();
}

void MainWindow::beginDrag(QPoint position) {
  if (!(document_.drawableMaximum() > 0)) return;
  dragAnchor_ = position;
  dragging_ = true;
  setCursorShape(Qt::PointingHandCursor);
}

void MainWindow::continueDrag(QPoint position) {
  if (!dragging_) return;
  // Differences in 64 bits: pointer positions far apart must not wrap around.
  document_.turnBy(std::int64_t{position.x()} - dragAnchor_.x(),
                   std::int64_t{position.y()} - dragAnchor_.y());
  dragAnchor_ = position;
  redrawGraph();
}

void MainWindow::endDrag() {
  dragging_ = false;
  setCursorShape(Qt::ArrowCursor);
}

bool MainWindow::handleWheel(int wheelDelta, QPoint globalPosition) {
  if (graphView_->isHidden() || !picturesShown() || !(document_.drawableMaximum() > 0))
    return false;

  // Inclusive on all four sides: the column right of the surface and the row below it count.
  auto over = [&globalPosition](const QWidget* w) {
    const QPoint o = w->mapToGlobal(QPoint(0, 0));
    return o.x() <= globalPosition.x() && globalPosition.x() <= o.x() + w->width() &&
           o.y() <= globalPosition.y() && globalPosition.y() <= o.y() + w->height();
  };
  if (over(graphView_)) {
    document_.zoom(wheelDelta);
    redrawGraph();
    return true;
  }
  if (!over(cutView_)) return false;
  const int index = cutDirectionList_->currentIndex();
  if (wheelDelta < 0) {
    if (index < cutDirectionList_->count() - 1) cutDirectionList_->setCurrentIndex(index + 1);
  } else {
    if (index > 0) cutDirectionList_->setCurrentIndex(index - 1);
  }
  onCutDirectionChosen();
  return true;
}

}  // namespace morvalin
