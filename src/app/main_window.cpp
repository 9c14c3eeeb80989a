#include "app/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>

#include "app/layout.h"
#include "data/grid_shape.h"
#include "widgets/application.h"
#include "widgets/image_view.h"
#include "widgets/measurement_grid.h"
#include "widgets/graph_view.h"

namespace morvalin {
namespace {

// Takes the wheel away from the control it watches, so the turn has no effect there.
class WheelSwallower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

// A list that changes the table must not change under a wheel that merely passes over it: it
// takes the wheel only once it has the focus.
class WheelOnlyWithFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
  }
};

// The window's two faces, 8 pt and 12 pt sans-serif at 96 pixels per inch: 11 and 16 pixels of
// character height.
constexpr int kNormalTextPixels = 11, kLargeTextPixels = 16;

QFont windowFont(int pixelHeight) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelHeight);
  return font;
}

// Labels size themselves to their caption, trailing blanks included.
void sizeToText(QLabel* label) {
  const QFontMetrics metrics(label->font());
  label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

// Captions are set and sized by retranslate(), in the language spoken at the time.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, bool large) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  if (large) label->setFont(windowFont(kLargeTextPixels));
  label->move(left, top);
  return label;
}

QComboBox* makeList(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(false);
  box->addItems(items);
  box->setGeometry(left, top, width, height);
  return box;
}

constexpr int kButtonWidth = 105, kButtonHeight = 25;

QPushButton* makeButton(QWidget* parent, const char* name, int left, int top) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->move(left, top);
  return button;
}

// Buttons and the check box grow for a longer caption, never below their designed width.
void sizeToCaption(QAbstractButton* button, int smallestWidth, int height) {
  button->resize(std::max(smallestWidth, button->sizeHint().width()), height);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(SavingServices::standard(), parent) {}

MainWindow::MainWindow(SavingServices saving, QWidget* parent)
    : QWidget(parent), saving_(std::move(saving)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Morvalin"));
  setFont(windowFont(kNormalTextPixels));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  move(248, 132);
  resize(472, 419);
  createControls();
  createMenu();
  retranslate();
  guarded([this] { resetToDefaults(); });
  updateTitle();
  // Typing starts in the table, from the first key after the window opens.
  grid_->setFocus(Qt::OtherFocusReason);
  created_ = true;
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->setGeometry(kPageLeft, kPageTop, 433, 361);
  dataPage_ = new QWidget;
  dataPage_->setObjectName(QStringLiteral("dataPage"));
  picturesPage_ = new QWidget;
  picturesPage_->setObjectName(QStringLiteral("picturesPage"));
  pages_->addTab(dataPage_, QString());
  pages_->addTab(picturesPage_, QString());
  pages_->setCurrentIndex(0);
  // A tab strip that pages with the wheel would switch pages under a wheel meant for a picture.
  pages_->tabBar()->installEventFilter(new WheelSwallower(pages_));

  grid_ = new MeasurementGrid(&document_, dataPage_);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setGeometry(kGridLeft, kGridTop, 337, 161);
  // The zenith row and the first rows below it, as the page was drawn.
  const int firstRowHeights[] = {24, 24, 25, 24, 24};
  for (int row = 0; row < 5; ++row) grid_->setRowHeight(row, firstRowHeights[row]);
  horizontalStepLabel_ = makeLabel(dataPage_, "horizontalStepLabel", 16, 16, false);
  horizontalStepList_ =
      makeList(dataPage_, "horizontalStepList", 147, 13, 41, 21, {"30", "45", "60", "90"});
  verticalStepLabel_ = makeLabel(dataPage_, "verticalStepLabel", 16, 48, false);
  verticalStepList_ = makeList(dataPage_, "verticalStepList", 123, 46, 41, 21, {"10", "15", "30"});
  for (QComboBox* list : {horizontalStepList_, verticalStepList_}) {
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(new WheelOnlyWithFocus(list));
  }
  // What an empty table's status says; from the first change on, the table's judgement.
  statusLabel_ = makeLabel(dataPage_, "statusLabel", 232, 32, true);
  statusLabel_->setText(tr("Zadejte data měření"));
  sizeToText(statusLabel_);
  statusLabel_->setWordWrap(true);

  cutView_ = new ImageView(picturesPage_);
  cutView_->setObjectName(QStringLiteral("cutView"));
  cutView_->setGeometry(264, 56, 105, 105);
  // The image paints every one of its pixels; nothing underneath needs repainting for it.
  cutView_->setAttribute(Qt::WA_OpaquePaintEvent);
  graphTitle_ = makeLabel(picturesPage_, "graphTitle", 40, 16, true);
  cutTitle_ = makeLabel(picturesPage_, "cutTitle", 264, 16, true);
  cutDirectionList_ = makeList(picturesPage_, "cutDirectionList", 360, 14, 57, 28, {});
  cutDirectionList_->setFont(windowFont(kLargeTextPixels));
  cutDirectionList_->setEnabled(false);
  showCutPlaneBox_ = new QCheckBox(picturesPage_);
  showCutPlaneBox_->setObjectName(QStringLiteral("showCutPlaneBox"));
  showCutPlaneBox_->move(208, 192);
  saveGraphButton_ = makeButton(picturesPage_, "saveGraphButton", 40, 296);
  saveCutButton_ = makeButton(picturesPage_, "saveCutButton", 272, 296);
  graphView_ = new GraphView(picturesPage_);
  graphView_->setObjectName(QStringLiteral("graphView"));
  graphView_->move(kGraphViewLeft, kGraphViewTop);
  // What the pointer rests on in either picture, besides its tool tip.
  pointerLabel_ = new QLabel(picturesPage_);
  pointerLabel_->setObjectName(QStringLiteral("pointerLabel"));
  cutView_->setMouseTracking(true);
  cutView_->installEventFilter(this);
  // Home brings the 3D graph back to the view it started with.
  auto* home = new QShortcut(QKeySequence(Qt::Key_Home), picturesPage_);
  home->setContext(Qt::WidgetWithChildrenShortcut);
  connect(home, &QShortcut::activated, this, [this] { guarded([this] { resetGraphView(); }); });

  // Tab order within each page.
  setTabOrder(grid_, horizontalStepList_);
  setTabOrder(horizontalStepList_, verticalStepList_);
  setTabOrder(cutDirectionList_, showCutPlaneBox_);
  setTabOrder(showCutPlaneBox_, saveGraphButton_);
  setTabOrder(saveGraphButton_, saveCutButton_);

  // Only a user's choice reaches the change handlers: selections made from code stay silent.
  connect(horizontalStepList_, &QComboBox::activated, this,
          [this] { guarded([this] { onStepChanged(); }); });
  connect(verticalStepList_, &QComboBox::activated, this,
          [this] { guarded([this] { onStepChanged(); }); });
  connect(cutDirectionList_, &QComboBox::activated, this,
          [this] { guarded([this] { onCutDirectionChosen(); }); });
  connect(showCutPlaneBox_, &QCheckBox::clicked, this,
          [this] { guarded([this] { onShowCutPlaneToggled(); }); });
  connect(saveGraphButton_, &QPushButton::clicked, this,
          [this] { guarded([this] { saveGraph(); }); });
  connect(saveCutButton_, &QPushButton::clicked, this, [this] { guarded([this] { saveCut(); }); });
  connect(pages_, &QTabWidget::currentChanged, this,
          [this] { guarded([this] { onPageChanged(); }); });
  connect(grid_, &MeasurementGrid::enterPressed, this,
          [this] { guarded([this] { onEnterPressed(); }); });
  connect(&document_, &MeasurementDocument::stepsChanged, this,
          [this] { guarded([this] { applyGridShape(); }); });
  connect(&document_, &MeasurementDocument::validationChanged, this,
          [this] { guarded([this] { updateStatus(); }); });
  connect(&document_, &MeasurementDocument::noticeChanged, this,
          [this] { guarded([this] { updateStatus(); }); });
  connect(&document_, &MeasurementDocument::validationChanged, this,
          [this] { guarded([this] { updatePictureActions(); }); });
  connect(graphView_, &GraphView::pressed, this,
          [this](QPoint p) { guarded([&] { beginDrag(p); }); });
  connect(graphView_, &GraphView::moved, this,
          [this](QPoint p) { guarded([&] { continueDrag(p); }); });
  connect(graphView_, &GraphView::released, this, [this] { guarded([this] { endDrag(); }); });
  // Resting on the surface shows the measured point under the pointer; a double click brings
  // the graph back to its start.
  connect(graphView_, &GraphView::moved, this,
          [this](QPoint p) { guarded([&] { pointAtGraph(p); }); });
  connect(graphView_, &GraphView::doubleClicked, this,
          [this] { guarded([this] { resetGraphView(); }); });
}

void MainWindow::retranslate() {
  pages_->setTabText(pages_->indexOf(dataPage_), tr("Data"));
  pages_->setTabText(pages_->indexOf(picturesPage_), tr("Obrázky"));
  horizontalStepLabel_->setText(tr("Krok ve vodorovné rovině:"));
  verticalStepLabel_->setText(tr("Krok ve svislé rovině:"));
  graphTitle_->setText(tr("3D graf"));
  // The direction list follows the title on the same line.
  cutTitle_->setText(tr("Svislý řez ve směru "));
  for (QLabel* label : {horizontalStepLabel_, verticalStepLabel_, graphTitle_, cutTitle_})
    sizeToText(label);
  showCutPlaneBox_->setText(tr("Zobrazovat rovinu řezu na 3D grafu"));
  sizeToCaption(showCutPlaneBox_, 193, 17);
  saveGraphButton_->setText(tr("Uložit 3D graf"));
  saveCutButton_->setText(tr("Uložit řez"));
  for (QPushButton* button : {saveGraphButton_, saveCutButton_})
    sizeToCaption(button, kButtonWidth, kButtonHeight);
  retranslateMenu();
  retranslatePictureMenu();
  updateTitle();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || !created_) return;
  guarded([this] {
    retranslate();
    // The status is judged again, so that it speaks the new language too.
    updateStatus();
    pointerLabel_->clear();
    layoutPages();
    // The pictures carry words of their own.
    redrawPictures();
  });
}

void MainWindow::resetToDefaults() {
  horizontalStepList_->setCurrentIndex(0);
  verticalStepList_->setCurrentIndex(0);
  applyGridShape();
  dragging_ = false;
  layoutPages();
}

void MainWindow::applyOuterMinimum() {
  // The minimum is an outer size; the toolkit constrains the client area.
  const QSize frame = frameGeometry().size() - size();
  appliedFrame_ = frame;
  setMinimumSize(std::max(0, outerMinWidth_ - frame.width()),
                 std::max(0, outerMinHeight_ - frame.height()));
}

void MainWindow::sizePages() {
  const QSize outer = frameGeometry().size();
  pages_->resize(pageWidthFor(outer.width(), pages_->minimumWidth()),
                 pageHeightFor(outer.height(), pages_->minimumHeight()));
  placeStatus();
}

void MainWindow::layoutPages() {
  sizePages();

  LayoutInput in;
  in.outerWidth = frameGeometry().width();
  in.outerHeight = frameGeometry().height();
  in.pageMinWidth = pages_->minimumWidth();
  in.pageMinHeight = pages_->minimumHeight();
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
}

void MainWindow::redrawPictures() {
  redrawGraph();
  redrawCut();
}

void MainWindow::repaintNow() {
  repaint();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followFrame();
  if (created_) guarded([this] { layoutPages(); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followFrame();
  // The window manager may report its frame with a move; the pages follow the outer size.
  if (created_) guarded([this] { sizePages(); });
}

void MainWindow::followFrame() {
  // A window manager may add its frame only after the window is shown; the outer minimum must
  // then be converted again, or the window could not be made as small as it should.
  if (isVisible() && frameGeometry().size() - size() != appliedFrame_) applyOuterMinimum();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyOuterMinimum();  // the frame is known now
  if (!keptOnScreen_) {
    keptOnScreen_ = true;
    keepOnScreen();
  }
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // A repaint confined to the pages (a page switch, a button's hover, the caret) needs no new
  // pictures: both are kept and shown by their own controls, and a page switch draws them itself.
  if (pages_->geometry().contains(event->rect())) return;
  painting_ = true;
  guarded([this] { redrawPictures(); });
  painting_ = false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cutView_ && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    guarded([&] { pointAtCut(at); });
  }
  if (watched == cutView_ && event->type() == QEvent::Leave) pointerLabel_->clear();
  return QWidget::eventFilter(watched, event);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel zooms and steps. The toolkit reports the vertical wheel turned with
  // Alt held as a sideways turn; a real sideways scroll, or a touchpad's start and end that turn
  // nothing, must not step the direction back.
  int delta = event->angleDelta().y();
  if (delta == 0 && event->modifiers().testFlag(Qt::AltModifier)) delta = event->angleDelta().x();
  if (delta == 0) {
    event->ignore();
    return;
  }
  bool handled = false;
  guarded([&] { handled = handleWheel(delta, event->globalPosition().toPoint()); });
  event->setAccepted(handled);
}

}  // namespace morvalin
