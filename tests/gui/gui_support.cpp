#include "gui/gui_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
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
  askFileName = [this](QWidget*, const SaveDialogSettings& settings) {
    saveQuestions.append(settings);
    return saveAnswer;
  };
  services.askFileName = [this](QWidget* parent, const SaveDialogSettings& settings) {
    return askFileName(parent, settings);
  };
  services.encode = [this](const Bitmap& bitmap) { return encoder(bitmap); };
  window_ = std::make_unique<MainWindow>(std::move(services));
  // Plain counts: a long test draws tens of thousands of pictures.
  QObject::connect(window_.get(), &MainWindow::graphRedrawn, [this] { ++graphRedraws_; });
  QObject::connect(window_.get(), &MainWindow::cutRedrawn, [this] { ++cutRedraws_; });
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

bool WindowFixture::turnWheel(QWidget* over, QPoint at, int delta,
                              Qt::KeyboardModifiers modifiers) {
  return turnWheelAt(over->mapToGlobal(at), delta, modifiers);
}

bool WindowFixture::turnWheelAt(QPoint global, int delta, Qt::KeyboardModifiers modifiers) {
  GraphView* graph = graphView();
  const QPoint onGraph = graph->mapFromGlobal(global);
  const bool overGraph = graph->isVisible() && graph->rect().contains(onGraph);
  QObject* receiver = overGraph ? static_cast<QObject*>(graph->surfaceWindow())
                                : static_cast<QObject*>(window_.get());
  const QPoint position = overGraph ? onGraph : window_->mapFromGlobal(global);
  QWheelEvent event(QPointF(position), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(receiver, &event);
  return event.isAccepted();
}

QImage onScreen(const QWidget* widget) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB888);
}

QImage imageOf(const Bitmap& bitmap) {
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888)
      .convertToFormat(QImage::Format_RGB888);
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
