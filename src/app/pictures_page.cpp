#include "app/pictures_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>
#include <string>

#include "app/controls.h"
#include "app/layout.h"
#include "cut/cut_diagram.h"
#include "data/measurement_document.h"
#include "data/picture_view.h"
#include "data/validation.h"
#include "view3d/graph_pick.h"
#include "view3d/scene.h"
#include "widgets/graph_view.h"
#include "widgets/image_view.h"

namespace morvalin {
namespace {

// How near a measured point the pointer must rest for its value to show.
constexpr int kPointerReach = 8;

void setCursorShape(Qt::CursorShape shape) {
  // One application-wide cursor, as a single setting rather than a stack.
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  if (shape != Qt::ArrowCursor) QGuiApplication::setOverrideCursor(QCursor(shape));
}

}  // namespace

PicturesPage::PicturesPage(MeasurementDocument& document, PictureViewState& view, QWidget* parent)
    : QWidget(parent), document_(document), view_(view) {
  setObjectName(QStringLiteral("picturesPage"));
  cutView_ = new ImageView(this);
  cutView_->setObjectName(QStringLiteral("cutView"));
  cutView_->setGeometry(264, 56, 105, 105);
  // The image paints every one of its pixels; nothing underneath needs repainting for it.
  cutView_->setAttribute(Qt::WA_OpaquePaintEvent);
  graphTitle_ = makeLabel(this, "graphTitle", 40, 16, true);
  cutTitle_ = makeLabel(this, "cutTitle", 264, 16, true);
  cutDirectionList_ = makeList(this, "cutDirectionList", 360, 14, 57, 28, {});
  cutDirectionList_->setFont(windowFont(kLargeTextPixels));
  cutDirectionList_->setEnabled(false);
  showCutPlaneBox_ = new QCheckBox(this);
  showCutPlaneBox_->setObjectName(QStringLiteral("showCutPlaneBox"));
  showCutPlaneBox_->move(208, 192);
  saveGraphButton_ = makeButton(this, "saveGraphButton", 40, 296);
  saveCutButton_ = makeButton(this, "saveCutButton", 272, 296);
  graphView_ = new GraphView(this);
  graphView_->setObjectName(QStringLiteral("graphView"));
  graphView_->move(kGraphViewLeft, kGraphViewTop);
  // What the pointer rests on in either picture, besides its tool tip.
  pointerLabel_ = new QLabel(this);
  pointerLabel_->setObjectName(QStringLiteral("pointerLabel"));
  noPictureLabel_ = new QLabel(this);
  noPictureLabel_->setObjectName(QStringLiteral("noPictureLabel"));
  noPictureLabel_->setWordWrap(true);
  noPictureLabel_->setAlignment(Qt::AlignCenter);
  noPictureLabel_->hide();
  cutView_->setMouseTracking(true);
  cutView_->installEventFilter(this);
  // Home brings the 3D graph back to the view it started with.
  auto* home = new QShortcut(QKeySequence(Qt::Key_Home), this);
  home->setContext(Qt::WidgetWithChildrenShortcut);
  connect(home, &QShortcut::activated, &view_, &PictureViewState::resetViewpoint);

  setTabOrder(cutDirectionList_, showCutPlaneBox_);
  setTabOrder(showCutPlaneBox_, saveGraphButton_);
  setTabOrder(saveGraphButton_, saveCutButton_);

  // Only a user's choice reaches the change handlers: selections made from code stay silent.
  connect(cutDirectionList_, &QComboBox::activated, this, [this] { onDirectionChosen(); });
  connect(showCutPlaneBox_, &QCheckBox::clicked, this,
          [this] { view_.setShowCutPlane(showCutPlaneBox_->isChecked()); });
  connect(saveGraphButton_, &QPushButton::clicked, this, &PicturesPage::saveGraphRequested);
  connect(saveCutButton_, &QPushButton::clicked, this, &PicturesPage::saveCutRequested);
  connect(graphView_, &GraphView::pressed, this, [this](QPoint p) { beginDrag(p); });
  connect(graphView_, &GraphView::moved, this, [this](QPoint p) { continueDrag(p); });
  connect(graphView_, &GraphView::released, this, [this] { endDrag(); });
  // Resting on the surface shows the measured point under the pointer; a double click brings
  // the graph back to its start.
  connect(graphView_, &GraphView::moved, this, [this](QPoint p) { pointAtGraph(p); });
  connect(graphView_, &GraphView::doubleClicked, &view_, &PictureViewState::resetViewpoint);

  // The pictures follow the table and the view, whatever changed them.
  connect(&document_, &MeasurementDocument::stepsChanged, this, [this] { fillDirections(); });
  connect(&document_, &MeasurementDocument::validationChanged, this,
          [this] { cutDirectionList_->setEnabled(document_.validation().directionsEnabled); });
  connect(&document_, &MeasurementDocument::tableChanged, this, [this] { redraw(); });
  connect(&view_, &PictureViewState::changed, this, [this] { onViewChanged(); });
  fillDirections();
}

void PicturesPage::retranslate() {
  graphTitle_->setText(tr("3D graf"));
  // The direction list follows the title on the same line.
  cutTitle_->setText(tr("Svislý řez ve &směru "));
  for (QLabel* label : {graphTitle_, cutTitle_}) sizeToText(label);
  cutTitle_->setBuddy(cutDirectionList_);
  // The pictures are drawn, with no text a reader could find: they are named.
  graphView_->setAccessibleName(tr("3D graf"));
  cutView_->setAccessibleName(tr("Svislý řez"));
  showCutPlaneBox_->setText(tr("Zobrazovat &rovinu řezu na 3D grafu"));
  sizeToCaption(showCutPlaneBox_, 193, 17);
  saveGraphButton_->setText(tr("Uložit 3D &graf"));
  saveCutButton_->setText(tr("Uložit ř&ez"));
  for (QPushButton* button : {saveGraphButton_, saveCutButton_})
    sizeToCaption(button, kButtonWidth, kButtonHeight);
  pointerLabel_->clear();
  if (isVisibleTo(window())) showWhyNoPicture();
}

void PicturesPage::arrange(QSize pageControlMinimum, QSize window) {
  LayoutInput in;
  in.outerWidth = window.width();
  in.outerHeight = window.height();
  in.pageMinWidth = pageControlMinimum.width();
  in.pageMinHeight = pageControlMinimum.height();
  in.graphTitleWidth = graphTitle_->width();
  in.cutTitleWidth = cutTitle_->width();
  in.cutDirectionListWidth = cutDirectionList_->width();
  in.showCutPlaneBoxWidth = showCutPlaneBox_->width();
  in.showCutPlaneBoxHeight = showCutPlaneBox_->height();
  in.saveGraphButtonWidth = saveGraphButton_->width();
  in.saveCutButtonWidth = saveCutButton_->width();
  const Layout l = computeLayout(in);

  graphView_->setGeometry(l.graphView.left, l.graphView.top, l.graphView.width, l.graphView.height);
  cutView_->setGeometry(l.cutView.left, l.cutView.top, l.cutView.width, l.cutView.height);
  cutView_->setBitmapSize(l.cutView.width, l.cutView.height);
  graphTitle_->move(l.graphTitleLeft, graphTitle_->y());
  cutTitle_->move(l.cutTitleLeft, cutTitle_->y());
  cutDirectionList_->move(l.cutDirectionListLeft, cutDirectionList_->y());
  showCutPlaneBox_->move(l.showCutPlaneBoxLeft, l.showCutPlaneBoxTop);
  saveGraphButton_->move(l.saveGraphButtonLeft, l.saveGraphButtonTop);
  saveCutButton_->move(l.saveCutButtonLeft, l.saveCutButtonTop);
  pointerLabel_->move(l.saveGraphButtonLeft, l.saveGraphButtonTop + saveGraphButton_->height() + 8);
  // The cut's bitmap has the new size and nothing on it yet.
  redraw();
}

void PicturesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  redraw();
}

void PicturesPage::setChosen(bool chosen) {
  chosen_ = chosen;
  saveCutButton_->setEnabled(chosen_ && document_.drawableMaximum() > 0);
}

void PicturesPage::redraw() {
  // A page the tab control does not show is drawn when it is shown.
  if (!isVisibleTo(window())) return;
  redrawGraph();
  redrawCut();
  showWhyNoPicture();
}

void PicturesPage::showWhyNoPicture() {
  // Judged here again rather than taken as stored, so that it speaks the language chosen now.
  const QString why =
      document_.drawableMaximum() > 0
          ? QString()
          : QString::fromStdString(
                validateTable(document_.shape(), document_.texts(), document_.values()).status);
  noPictureLabel_->setText(why);
  noPictureLabel_->setVisible(!why.isEmpty());
  if (why.isEmpty()) return;
  // Over the cut's grey: the 3D view may be a surface of its own that no widget can lie on.
  constexpr int kMargin = 8;
  const QRect grey = cutView_->geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const int height = noPictureLabel_->heightForWidth(grey.width());
  noPictureLabel_->setGeometry(grey.left(), grey.center().y() - height / 2, grey.width(),
                               std::min(height, grey.height()));
  noPictureLabel_->raise();
}

void PicturesPage::onViewChanged() {
  if (!isVisibleTo(window())) return;
  redrawGraph();
  // Turning, zooming and the cut plane change the graph alone.
  const std::pair<int, bool> cutView{view_.cutDirection(), view_.marks().cutScale};
  if (cutDrawnFor_ != cutView) redrawCut();
}

void PicturesPage::redrawGraph() {
  if (graphView_->isHidden()) return;
  saveGraphButton_->setEnabled(document_.drawableMaximum() > 0);
  graphView_->present(graphFrame(document_.table(), view_.value()));
  emit graphRedrawn();
}

void PicturesPage::redrawCut() {
  // The screen's scale may have changed since the last drawing (the window moved to a screen
  // scaled otherwise).
  cutView_->setBitmapSize(cutView_->width(), cutView_->height());
  cutView_->canvas().clearOps();  // the image's canvas lives on; keep no history of its drawings
  const Bitmap& pixels = cutView_->bitmap();
  drawCut(cutView_->canvas(), pixels.width(), pixels.height(), screenCut());
  cutView_->update();
  cutDrawnFor_ = std::pair<int, bool>{view_.cutDirection(), view_.marks().cutScale};
  saveCutButton_->setEnabled(chosen_ && document_.drawableMaximum() > 0);
  emit cutRedrawn();
}

void PicturesPage::fillDirections() {
  cutDirectionList_->clear();
  for (const std::string& direction : document_.shape().directions)
    cutDirectionList_->addItem(QString::fromStdString(direction));
  cutDirectionList_->setCurrentIndex(0);
}

void PicturesPage::onDirectionChosen() {
  view_.setCutDirection(document_.cutDirectionAt(cutDirectionList_->currentIndex()));
}

void PicturesPage::beginDrag(QPoint position) {
  if (!(document_.drawableMaximum() > 0)) return;
  dragAnchor_ = position;
  dragging_ = true;
  setCursorShape(Qt::PointingHandCursor);
}

void PicturesPage::continueDrag(QPoint position) {
  if (!dragging_) return;
  // Differences in 64 bits: pointer positions far apart must not wrap around.
  view_.turnBy(std::int64_t{position.x()} - dragAnchor_.x(),
               std::int64_t{position.y()} - dragAnchor_.y());
  dragAnchor_ = position;
}

void PicturesPage::endDrag() {
  dragging_ = false;
  setCursorShape(Qt::ArrowCursor);
}

bool PicturesPage::turnWheel(int wheelDelta, QPoint globalPosition) {
  if (graphView_->isHidden() || !isVisibleTo(window()) || !(document_.drawableMaximum() > 0))
    return false;

  // Inclusive on all four sides: the column right of the surface and the row below it count.
  auto over = [&globalPosition](const QWidget* w) {
    const QPoint o = w->mapToGlobal(QPoint(0, 0));
    return o.x() <= globalPosition.x() && globalPosition.x() <= o.x() + w->width() &&
           o.y() <= globalPosition.y() && globalPosition.y() <= o.y() + w->height();
  };
  if (over(graphView_)) {
    view_.zoom(wheelDelta);
    return true;
  }
  if (!over(cutView_)) return false;
  const int index = cutDirectionList_->currentIndex();
  if (wheelDelta < 0) {
    if (index < cutDirectionList_->count() - 1) cutDirectionList_->setCurrentIndex(index + 1);
  } else {
    if (index > 0) cutDirectionList_->setCurrentIndex(index - 1);
  }
  onDirectionChosen();
  return true;
}

bool PicturesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cutView_ && event->type() == QEvent::MouseMove)
    pointAtCut(static_cast<QMouseEvent*>(event)->position().toPoint());
  if (watched == cutView_ && event->type() == QEvent::Leave) pointerLabel_->clear();
  return QWidget::eventFilter(watched, event);
}

void PicturesPage::showPointValue(const std::optional<MeasuredPoint>& point, QWidget* over,
                                  QPoint local) {
  if (!point) {
    QToolTip::hideText();
    pointerLabel_->clear();
    return;
  }
  // The value as it was typed: the reader sees the table's own text.
  const CellIndex cell{point->direction / document_.horizontalStep(),
                       point->angle / document_.verticalStep()};
  const QString text = tr("Směr %1°, úhel %2°: %3")
                           .arg(point->direction)
                           .arg(point->angle)
                           .arg(QString::fromStdString(document_.text(cell)));
  QToolTip::showText(over->mapToGlobal(local), text, over);
  pointerLabel_->setText(text);
  pointerLabel_->adjustSize();
}

CutInput PicturesPage::screenCut() const {
  // On a scaled screen the cut is drawn at the screen's pixels: its lines are as wide as one unit
  // of the widget, and its labels, sized by the picture's height, keep their share of it.
  CutInput in = cutInput(document_.table(), view_.value());
  const int lineWidth = std::max(1, qRound(cutView_->pixelRatio()));
  in.lineWidth = lineWidth;
  in.curveWidth = lineWidth;
  return in;
}

void PicturesPage::pointAtCut(QPoint local) {
  if (!(document_.drawableMaximum() > 0)) return;
  const qreal ratio = cutView_->pixelRatio();
  const Bitmap& pixels = cutView_->bitmap();
  showPointValue(
      cutPointNear(screenCut(), pixels.width(), pixels.height(), qRound(local.x() * ratio),
                   qRound(local.y() * ratio), qRound(kPointerReach * ratio)),
      cutView_, local);
}

void PicturesPage::pointAtGraph(QPoint local) {
  if (!(document_.drawableMaximum() > 0) || dragging_) return;
  showPointValue(graphPointNear(sceneInput(document_.table(), view_.value()), graphView_->width(),
                                graphView_->height(), local.x(), local.y(), kPointerReach),
                 graphView_, local);
}

}  // namespace morvalin
