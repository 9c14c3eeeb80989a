#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "app/about.h"
#include "app/controls.h"
#include "app/data_page.h"
#include "app/layout.h"
#include "app/picture_export.h"
#include "app/pictures_page.h"
#include "app/table_files.h"
#include "widgets/application.h"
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
  pages_->addTab(dataPage_, QString());
  pages_->addTab(picturesPage_, QString());
  pages_->setCurrentIndex(0);
  // A tab strip that pages with the wheel would switch pages under a wheel meant for a picture.
  pages_->tabBar()->installEventFilter(new WheelSwallower(pages_));
  connect(pages_, &QTabWidget::currentChanged, picturesPage_,
          [this](int index) { picturesPage_->setChosen(pages_->widget(index) == picturesPage_); });
  connect(picturesPage_, &PicturesPage::graphRedrawn, this, &MainWindow::graphRedrawn);
  connect(picturesPage_, &PicturesPage::cutRedrawn, this, &MainWindow::cutRedrawn);

  tableFiles_ = new TableFiles(this, document_, *dataPage_, dialogs_);
  pictureExport_ = new PictureExport(this, document_, view_, *picturesPage_, dialogs_);
  createMenu();
  retranslate();
  applyMinimumSize();
  layoutPages();
  setAcceptDrops(true);
  // Typing starts in the table, from the first key after the window opens.
  dataPage_->grid()->setFocus(Qt::OtherFocusReason);
  created_ = true;
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("mainMenu"));
  auto add = [this](const char* name, QList<QKeySequence> keys, auto handler) {
    QAction* action = addWindowAction(this, name, keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  undoAction_ = add("undoAction", {QKeySequence::Undo}, [this] { document_.history().undo(); });
  redoAction_ =
      add("redoAction",
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
          [this] { document_.history().redo(); });
  quitAction_ = add("quitAction", {QKeySequence::Quit}, [this] { close(); });
  guideAction_ = add("guideAction", {QKeySequence(Qt::Key_F1)},
                     [this] { showUserGuide(this, currentLanguage()); });
  aboutAction_ = add("aboutAction", {}, [this] { showAboutBox(this); });
  undoAction_->setEnabled(false);
  redoAction_->setEnabled(false);
  connect(&document_.history(), &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
  connect(&document_.history(), &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);

  menu_->addAction(tableFiles_->newAction());
  menu_->addAction(tableFiles_->openAction());
  tableFiles_->createRecentMenu(menu_);
  menu_->addMenu(tableFiles_->recentMenu());
  menu_->addSeparator();
  menu_->addAction(tableFiles_->saveAction());
  menu_->addAction(tableFiles_->saveAsAction());
  menu_->addSeparator();
  menu_->addAction(undoAction_);
  menu_->addAction(redoAction_);
  menu_->addSeparator();
  pictureExport_->addToMenu(menu_);
  menu_->addSeparator();

  // The names of the languages stay in their own language, so that each can be found by a
  // reader who does not understand the other.
  languageMenu_ = new QMenu(menu_);
  languageMenu_->setObjectName(QStringLiteral("languageMenu"));
  auto* languages = new QActionGroup(this);
  const auto addLanguage = [this, languages](const char* name, const QString& language,
                                             const QString& text) {
    QAction* action = languageMenu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(currentLanguage() == language);
    languages->addAction(action);
    connect(action, &QAction::triggered, this, [language] { chooseLanguage(language); });
    return action;
  };
  czechAction_ = addLanguage("czechAction", kCzech, QString::fromUtf8("Čeština"));
  englishAction_ = addLanguage("englishAction", kEnglish, QStringLiteral("English"));
  menu_->addMenu(languageMenu_);
  menu_->addAction(guideAction_);
  menu_->addAction(aboutAction_);
  menu_->addSeparator();
  menu_->addAction(quitAction_);

  // The primary menu of the window sits in the free corner of the tab strip, no taller than
  // the tabs, so nothing on either page moves for it.
  menuButton_ = new QToolButton(pages_);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setText(QString::fromUtf8("☰"));
  menuButton_->setAutoRaise(true);
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  menuButton_->setMenu(menu_);
  menuButton_->setFocusPolicy(Qt::NoFocus);
  menuButton_->setFixedHeight(pages_->tabBar()->sizeHint().height());
  pages_->setCornerWidget(menuButton_, Qt::TopRightCorner);

  dataPage_->setTableActions({tableFiles_->newAction(), tableFiles_->openAction(),
                              tableFiles_->saveAction(), tableFiles_->saveAsAction()},
                             {undoAction_, redoAction_});
}

void MainWindow::retranslate() {
  pages_->setTabText(pages_->indexOf(dataPage_), tr("Data"));
  pages_->setTabText(pages_->indexOf(picturesPage_), tr("Obrázky"));
  dataPage_->retranslate();
  picturesPage_->retranslate();
  tableFiles_->retranslate();
  pictureExport_->retranslate();
  undoAction_->setText(tr("Zpět"));
  redoAction_->setText(tr("Znovu"));
  languageMenu_->setTitle(tr("Jazyk"));
  (currentLanguage() == kCzech ? czechAction_ : englishAction_)->setChecked(true);
  guideAction_->setText(tr("Nápověda"));
  aboutAction_->setText(tr("O programu…"));
  quitAction_->setText(tr("Ukončit"));
  menuButton_->setToolTip(tr("Menu"));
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
  const WindowSizes sizes = windowSizesFor(document_.shape());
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
  picturesPage_->arrange(pages_->minimumSize(), frameGeometry().size());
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
    keepOnScreen();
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

void MainWindow::keepOnScreen() {
  QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  QRect frame = frameGeometry();
  const QSize border = frame.size() - size();
  frame.setWidth(std::min(frame.width(), room.width()));
  frame.setHeight(std::min(frame.height(), room.height()));
  frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
  if (frame.size() != frameGeometry().size()) resize(frame.size() - border);
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1 &&
      event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = event->mimeData()->urls().first().toLocalFile();
  event->acceptProposedAction();
  // Opened after the drop has ended: the question about unsaved changes is a modal dialog.
  QTimer::singleShot(0, this, [this, path] { tableFiles_->openTable(path); });
}

}  // namespace morvalin
