#include "gui/gui_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QWheelEvent>
#include <QWindow>

#include "export/jpeg_encoder.h"
#include "platform/application.h"

namespace morvalin::test {

QStringList& shownErrors() {
  static QStringList errors;
  return errors;
}

int runGuiTest(int argc, char** argv, QObject* test, const char* scaleFactor) {
  qputenv("QT_SCALE_FACTOR", scaleFactor);
  setupSurfaceFormat();
  Application app(argc, argv);
  setErrorPresenter([](const QString& title, const QString& text) {
    shownErrors().append(title + QStringLiteral(": ") + text);
  });
  return QTest::qExec(test, argc, argv);
}

WindowFixture::WindowFixture(QSize size) : encoder(encodeJpeg) {
  SavingServices services;
  services.askFileName = [this](QWidget*, const SaveDialogSettings& settings) {
    saveQuestions.append(settings);
    return saveAnswer;
  };
  services.encode = [this](const Bitmap& bitmap) { return encoder(bitmap); };
  window_ = std::make_unique<MainWindow>(std::move(services));
  graphRedrawn_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::graphRedrawn);
  cutRedrawn_ = std::make_unique<QSignalSpy>(window_.get(), &MainWindow::cutRedrawn);
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the window was never exposed");
  window_->resize(size);
  // Without a window manager nothing activates the window; keyboard focus needs it active.
  QApplication::setActiveWindow(window_.get());
  QCoreApplication::processEvents();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::clickPage(int index) {
  QTabBar* bar = pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QCoreApplication::processEvents();
}

void WindowFixture::clickCell(int col, int row) {
  QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(col, row).center());
}

void WindowFixture::typeText(const QString& text) {
  QTest::keyClicks(grid()->editor(), text);
}

void WindowFixture::pressEnter() {
  QTest::keyClick(grid()->editor(), Qt::Key_Return);
}

void WindowFixture::chooseItem(QComboBox* box, const QString& item) {
  box->setCurrentIndex(box->findText(item));
  emit box->activated(box->currentIndex());
}

void WindowFixture::dragGraph(QPoint from, const QList<QPoint>& through) {
  QWindow* surface = graphView()->surfaceWindow();
  QTest::mousePress(surface, Qt::LeftButton, {}, from);
  for (const QPoint& p : through) QTest::mouseMove(surface, p);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, through.isEmpty() ? from : through.last());
}

void WindowFixture::turnWheel(QWidget* over, QPoint at, int delta,
                              Qt::KeyboardModifiers modifiers) {
  const QPoint global = over->mapToGlobal(at);
  if (over == graphView()) {
    // Over the 3D view the turn reaches its native surface first, as on a real screen.
    QWheelEvent event(QPointF(at), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(graphView()->surfaceWindow(), &event);
    return;
  }
  // Elsewhere a turn no control takes reaches the window, which judges it by where it is.
  QWheelEvent event(QPointF(window_->mapFromGlobal(global)), QPointF(global), QPoint(),
                    QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window_.get(), &event);
}

namespace {

// Counts the window's move notifications, which arrive later than the request.
struct MoveWatcher : QObject {
  int moves = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move) ++moves;
    return false;
  }
};

}  // namespace

void moveWindow(QWidget& window, QPoint to) {
  MoveWatcher watcher;
  window.installEventFilter(&watcher);
  window.move(to);
  QTRY_VERIFY(watcher.moves > 0);
  window.removeEventFilter(&watcher);
  QCoreApplication::processEvents();
}

}  // namespace morvalin::test
