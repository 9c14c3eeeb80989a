#include "app/main_window.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

#include "app/controls.h"
#include "app/data_page.h"
#include "app/layout.h"
#include "app/picture_export.h"
#include "app/pictures_page.h"
#include "app/results_page.h"
#include "app/table_files.h"
#include "app/window_menu.h"
#include "ground/path_text.h"
#include "widgets/measurement_grid.h"
#include "widgets/settings.h"

namespace morvalin {
namespace {

// Takes the wheel away from the control it watches, so the turn has no effect there.
class WheelSwallower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(SavingServices::standard(), parent) {}

MainWindow::MainWindow(SavingServices dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Morvalin"));
  setFont(windowFont(kNormalTextPixels));
  move(248, 132);
  resize(472, 419);

  // New steps start the cut over at the first direction; connected before the pages so that
  // they draw with the new direction.
  connect(&document_, &MeasurementDocument::stepsChanged, &view_,
          [this] { view_.setCutDirection(0); });
  connect(&document_, &MeasurementDocument::stepsChanged, this, [this] { applyMinimumSize(); });

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->setGeometry(kPageLeft, kPageTop, 433, 361);
  dataPage_ = new DataPage(document_);
  picturesPage_ = new PicturesPage(document_, view_);
  resultsPage_ = new ResultsPage(document_);
  pages_->addTab(dataPage_, QString());
  pages_->addTab(picturesPage_, QString());
  pages_->addTab(resultsPage_, QString());
  pages_->setCurrentIndex(0);
  // A tab strip that pages with the wheel would switch pages under a wheel meant for a picture.
  pages_->tabBar()->installEventFilter(new WheelSwallower(pages_));
  connect(pages_, &QTabWidget::currentChanged, picturesPage_,
          [this](int index) { picturesPage_->setChosen(pages_->widget(index) == picturesPage_); });
  connect(picturesPage_, &PicturesPage::graphRedrawn, this, &MainWindow::graphRedrawn);
  connect(dataPage_, &DataPage::gridResized, this, [this] {
    applyMinimumSize();
    if (created_) layoutPages();
  });
  connect(picturesPage_, &PicturesPage::cutRedrawn, this, &MainWindow::cutRedrawn);

  dataPage_->grid()->setStepSwitchQuestion([this](int horizontal, int vertical) {
    return dialogs_.askSwitchSteps(this, horizontal, vertical);
  });
  tableFiles_ = new TableFiles(this, document_, *dataPage_, dialogs_);
  pictureExport_ = new PictureExport(this, document_, view_, *picturesPage_, dialogs_);
  menu_ = new WindowMenu(this, pages_, document_, *tableFiles_, *pictureExport_, dialogs_);
  resultsPage_->setUnitAction(menu_->unitAction());
  connect(tableFiles_, &TableFiles::skyTableMade, resultsPage_, &ResultsPage::setSun);
  dataPage_->setTableActions({tableFiles_->newAction(), tableFiles_->openAction(),
                              tableFiles_->saveAction(), tableFiles_->saveAsAction()},
                             {menu_->undoAction(), menu_->redoAction()});
  retranslate();
  applyMinimumSize();
  layoutPages();
  setAcceptDrops(true);
  // Typing starts in the table, from the first key after the window opens.
  dataPage_->grid()->setFocus(Qt::OtherFocusReason);
  created_ = true;
}

MainWindow::~MainWindow() = default;

void MainWindow::retranslate() {
  pages_->setTabText(pages_->indexOf(dataPage_), tr("&Data"));
  pages_->setTabText(pages_->indexOf(picturesPage_), tr("&Obrázky"));
  pages_->setTabText(pages_->indexOf(resultsPage_), tr("Výs&ledky"));
  dataPage_->retranslate();
  picturesPage_->retranslate();
  tableFiles_->retranslate();
  pictureExport_->retranslate();
  menu_->retranslate();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || !created_) return;
  retranslate();
  layoutPages();
}

bool MainWindow::openTable(const QString& path) {
  return tableFiles_->openTable(path);
}

void MainWindow::offerRecovery() {
  tableFiles_->offerRecovery();
}

void MainWindow::applyMinimumSize() {
  const WindowSizes sizes =
      windowSizesFor(document_.shape(), dataPage_ != nullptr ? dataPage_->grid()->gridWidth() : 0);
  pages_->setMinimumSize(sizes.pageMinWidth, sizes.pageMinHeight);
  outerMinWidth_ = sizes.outerMinWidth;
  outerMinHeight_ = sizes.outerMinHeight;
  applyOuterMinimum();
}

void MainWindow::applyOuterMinimum() {
  // The minimum is an outer size; the toolkit constrains the client area.
  const QSize frame = frameGeometry().size() - size();
  appliedFrame_ = frame;
  setMinimumSize(std::max(0, outerMinWidth_ - frame.width()),
                 std::max(0, outerMinHeight_ - frame.height()));
}

void MainWindow::followFrame() {
  // A window manager may add its frame only after the window is shown; the outer minimum must
  // then be converted again, or the window could not be made as small as it should.
  if (isVisible() && frameGeometry().size() - size() != appliedFrame_) applyOuterMinimum();
}

void MainWindow::sizePages() {
  const QSize outer = frameGeometry().size();
  pages_->resize(pageWidthFor(outer.width(), pages_->minimumWidth()),
                 pageHeightFor(outer.height(), pages_->minimumHeight()));
}

void MainWindow::layoutPages() {
  sizePages();
  // The pictures are laid out as the steps design the window: a grid that grew for its texts
  // widens the data page alone.
  const WindowSizes designed = windowSizesFor(document_.shape());
  picturesPage_->arrange(QSize(designed.pageMinWidth, designed.pageMinHeight),
                         frameGeometry().size());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followFrame();
  if (created_) layoutPages();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followFrame();
  // The window manager may report its frame with a move; the pages follow the outer size.
  if (created_) sizePages();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyOuterMinimum();  // the frame is known now
  if (!keptOnScreen_) {
    keptOnScreen_ = true;
    keepOnScreen(this);
  }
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
  event->setAccepted(picturesPage_->turnWheel(delta, event->globalPosition().toPoint()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!tableFiles_->settleBeforeClose()) {
    event->ignore();
    return;
  }
  Settings::setWindowGeometry(saveGeometry());
  event->accept();
}

bool MainWindow::restoreGeometryOfLastRun() {
  const QByteArray geometry = Settings::windowGeometry();
  return !geometry.isEmpty() && restoreGeometry(geometry);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1 &&
      event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // From the URL's percent-encoded bytes: a name that is not UTF-8 stays the file it names.
  const QByteArray bytes = QByteArray::fromPercentEncoding(
      event->mimeData()->urls().first().path(QUrl::FullyEncoded).toLatin1());
  const QString path =
      pathText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  event->acceptProposedAction();
  // Opened after the drop has ended: the question about unsaved changes is a modal dialog.
  QTimer::singleShot(0, this, [this, path] { tableFiles_->openTable(path); });
}

}  // namespace morvalin
