#include "gui/gui_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "platform/application.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

namespace morvalin::test {

QStringList& shownErrors() {
  static QStringList errors;
  return errors;
}

int runGuiTest(int argc, char** argv, QObject* test, const char* scaleFactor) {
  qputenv("QT_SCALE_FACTOR", scaleFactor);
  setupPixelFormat();
  Application app(argc, argv);
  setErrorPresenter([](const QString& title, const QString& text) {
    shownErrors().append(title + QStringLiteral(": ") + text);
  });
  return QTest::qExec(test, argc, argv);
}

void chooseItem(QComboBox* box, const QString& item) {
  box->setCurrentIndex(box->findText(item));
  emit box->activated(box->currentIndex());
}

void sendDragMove(QWidget* target, QPoint pos) {
  QMouseEvent move(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(target, &move);
}

void showAt(TForm1& form, int width, int height) {
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.resize(width, height);
  // Without a window manager nothing activates the window; keyboard focus needs it active.
  QApplication::setActiveWindow(&form);
  QCoreApplication::processEvents();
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

void moveWindow(TForm1& form, QPoint to) {
  MoveWatcher watcher;
  form.installEventFilter(&watcher);
  form.move(to);
  QTRY_VERIFY(watcher.moves > 0);
  form.removeEventFilter(&watcher);
  QCoreApplication::processEvents();
}

void clickPage(TForm1& form, int index) {
  QTabBar* bar = form.PageControl1->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QCoreApplication::processEvents();
}

void clickCell(TForm1& form, int col, int row) {
  StringGrid* grid = form.StringGrid1;
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(col, row).center());
}

void typeText(TForm1& form, const QString& text) {
  QTest::keyClicks(form.StringGrid1->editor(), text);
}

void pressEnter(TForm1& form) {
  QTest::keyClick(form.StringGrid1->editor(), Qt::Key_Return);
}

}  // namespace morvalin::test
