/*
 * Helpers for the GUI tests. runGuiTest prepares the process (scale factor, private settings
 * folders, surface format, application object) and sends error boxes into the shownErrors list
 * before running one QtTest class. WindowFixture builds a MainWindow whose SavingServices record
 * each question in a public list and answer it from a public field. It then drives the window with
 * simulated clicks, keys, wheel turns and context menus. clickThroughPopups handles menu choices
 * with timers, because an open menu blocks in its own event loop. The remaining free functions
 * read files, grab the screen and compare pictures as RGB888 images.
 */
#include "gui/gui_support.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "export/jpeg_encoder.h"
#include "widgets/application.h"

namespace morvalin::test {

QString withoutMnemonic(QString caption) {
  // Every '&' and the character after it become that character alone, so "Sa&ve" gives "Save" and
  // "A&&B" gives "A&B".
  return caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

QStringList& shownErrors() {
  // One list for the whole process, created on first use and shared by every test function of the
  // class.
  static QStringList errors;
  return errors;
}

int runGuiTest(int argc, char** argv, QObject* test, const char* scaleFactor) {
  qputenv("QT_SCALE_FACTOR", scaleFactor);
  // Settings, recent files and recovery entries of this run go to folders of its own: a test
  // never reads or changes the user's, and never meets another test's. Set before the
  // application exists, since the toolkit reads them once; a child process inherits them.
  const QTemporaryDir configHome, dataHome;
  if (!configHome.isValid() || !dataHome.isValid()) qFatal("no temporary folder for the settings");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
  setupSurfaceFormat();
  Application app(argc, argv);
  // Replaced once the application exists: an error then appends "title: text" to shownErrors
  // instead of waiting in a modal box.
  setErrorPresenter([](const QString& title, const QString& text) {
    shownErrors().append(title + QStringLiteral(": ") + text);
  });
  // The temporary folders are removed only when this function returns, so they last through every
  // test function.
  return QTest::qExec(test, argc, argv);
}

// The service lambdas forward to the fixture's askFileName and encoder members at call time, so a
// test can replace either after construction and the window uses the new one.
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
  // Each question is appended before the answer field is read, so a test may change an answer
  // between two questions and still see every question asked.
  services.askUnsaved = [this](QWidget*, const QString& tableName) {
    unsavedQuestions.append(tableName);
    return unsavedAnswer;
  };
  services.askRecover = [this](QWidget*, const QString& tableName) {
    recoverQuestions.append(tableName);
    return recoverAnswer;
  };
  services.askSwitchSteps = [this](QWidget*, int horizontal, int vertical) {
    stepsQuestions.append({horizontal, vertical});
    return switchStepsAnswer;
  };
  services.askChangedOnDisk = [this](QWidget*, const QString& tableName, bool saving) {
    diskQuestions.append({tableName, saving});
    return diskAnswer;
  };
  services.askLeaveOutHidden = [this](QWidget*, int count, const QString& steps) {
    hiddenQuestions.append({count, steps});
    return leaveOutHiddenAnswer;
  };
  services.askUnit = [this](QWidget*, const QString& unit) {
    unitQuestions.append(unit);
    return unitAnswer;
  };
  services.askExport = [this](QWidget*, const ExportChoice& proposed) {
    exportQuestions.append(proposed);
    return exportAnswer;
  };
  services.askSky = [this](QWidget*, const SkyChoice& proposed) {
    skyQuestions.append(proposed);
    return skyAnswer;
  };
  // The services capture this, so the fixture must outlive the window; window_ is declared after
  // the answer and question fields and is destroyed before them.
  window_ = std::make_unique<MainWindow>(std::move(services));
  // Plain counts: a long test draws tens of thousands of pictures.
  QObject::connect(window_.get(), &MainWindow::graphRedrawn, [this] { ++graphRedraws_; });
  QObject::connect(window_.get(), &MainWindow::cutRedrawn, [this] { ++cutRedraws_; });
  window_->show();
  // A window that never shows only gives a warning; the test goes on.
  if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the window was never exposed");
  window_->resize(size);
  // Without a window manager nothing activates the window; keyboard focus needs it active.
  QApplication::setActiveWindow(window_.get());
  QCoreApplication::processEvents();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::bringToFront() {
  window_->raise();
  QApplication::setActiveWindow(window_.get());
  QCoreApplication::processEvents();
}

void WindowFixture::clickPage(int index) {
  QTabBar* bar = pages()->tabBar();
  // Clicks the middle of the tab's rectangle; processEvents lets the page switch finish before
  // returning.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QCoreApplication::processEvents();
}

void WindowFixture::clickCell(int col, int row) {
  // Where a user clicks: on the current cell that is the editor lying over it.
  const QPoint at = grid()->cellRect(col, row).center();
  // The editor over the current cell receives the click, with the point mapped into its own
  // coordinates.
  QWidget* over = grid()->childAt(at);
  if (over != nullptr)
    QTest::mouseClick(over, Qt::LeftButton, {}, over->mapFrom(grid(), at));
  else
    QTest::mouseClick(grid(), Qt::LeftButton, {}, at);
}

void WindowFixture::typeText(const QString& text) {
  QTest::keyClicks(grid()->editor(), text);
}

void WindowFixture::pressEnter() {
  QTest::keyClick(grid()->editor(), Qt::Key_Return);
}

void WindowFixture::chooseItem(QComboBox* box, const QString& item) {
  // findText gives -1 for a missing item, which clears the selection. activated is emitted by hand
  // because setCurrentIndex does not emit it.
  box->setCurrentIndex(box->findText(item));
  emit box->activated(box->currentIndex());
}

bool WindowFixture::chooseFromMenu(const QStringList& items) {
  auto* button = find<QToolButton>("menuButton");
  return clickThroughPopups(
      [button] { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }, items);
}

bool WindowFixture::chooseFromMenuByKey(Qt::Key key, const QStringList& items) {
  return clickThroughPopups(
      [key] {
        QWidget* focused = QApplication::focusWidget();
        // Ends the whole test run, not just this test.
        if (focused == nullptr) qFatal("no control has the keyboard");
        QTest::keyClick(focused, key);
      },
      items);
}

bool WindowFixture::chooseFromGridMenu(const QStringList& items) {
  // On the current cell the click lands on the editor, which leaves its menu to the grid.
  QLineEdit* editor = grid()->editor();
  return clickThroughPopups(
      [editor] {
        const QPoint at = editor->rect().center();
        // A mouse-reason context menu event at the editor's centre, sent straight to the editor
        // with the matching global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
        QApplication::sendEvent(editor, &event);
      },
      items);
}

bool WindowFixture::clickThroughPopups(const std::function<void()>& open,
                                       const QStringList& items) {
  shownMenuItems.clear();
  // A menu runs its own event loop until it closes, so the clicks come from timers inside it.
  QObject guard;
  QMenu* clicked = nullptr;
  qsizetype next = 0;
  int polls = 0;
  bool ok = true;
  const auto closeAll = [] {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  };
  std::function<void()> step = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A menu that is missing, hidden or still the one just clicked is not the next menu yet.
    // Polling every 10 ms up to 500 times gives it about five seconds.
    if (menu == nullptr || menu == clicked || !menu->isVisible()) {
      // A submenu opens a moment after its entry is pressed.
      if (++polls > 500) {
        ok = false;
        closeAll();
        return;
      }
      QTimer::singleShot(10, &guard, step);
      return;
    }
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString name = action->menu() != nullptr        ? action->menu()->objectName()
                           : action->objectName().isEmpty() ? action->text()
                                                            : action->objectName();
      shownMenuItems.append(name);
      // Only the first entry whose name or exact text equals the wanted item is chosen. Every
      // non-separator entry is still recorded in shownMenuItems.
      if (chosen == nullptr && (name == items[next] || action->text() == items[next]))
        chosen = action;
    }
    if (chosen == nullptr || !chosen->isEnabled() || !chosen->isVisible()) {
      ok = false;
      closeAll();
      return;
    }
    clicked = menu;
    ++next;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    // More items: the next step runs from inside the menu's loop once this click has been handled.
    if (next < items.size()) {
      QTimer::singleShot(0, &guard, step);
    } else {
      // The last item ends the choice: a menu still open then (a submenu named last) is closed.
      QTimer::singleShot(0, &guard, [&] {
        if (QApplication::activePopupWidget() == nullptr) return;
        ok = false;
        closeAll();
      });
    }
  };
  // An empty list fails before anything is opened.
  if (items.isEmpty()) return false;
  QTimer::singleShot(0, &guard, step);
  // Schedules the first step before opening, because open() returns only when the menu loop ends.
  open();
  // A popup still open after open() has returned counts as a failure and is closed.
  if (QApplication::activePopupWidget() != nullptr) {
    ok = false;
    closeAll();
  }
  QCoreApplication::processEvents();
  // Success needs every item clicked and no step reporting a failure.
  return ok && next == items.size();
}

void WindowFixture::dragGraph(QPoint from, const QList<QPoint>& through) {
  QWindow* surface = graphView()->surfaceWindow();
  QTest::mousePress(surface, Qt::LeftButton, {}, from);
  for (const QPoint& p : through) QTest::mouseMove(surface, p);
  // With no points to pass through, the release lands where the press did, which makes a click.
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
  // Only angleDelta is set: (0, delta), for example 120 for one notch; pixelDelta stays zero. The
  // position is in the receiver's coordinates.
  QWheelEvent event(QPointF(position), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(receiver, &event);
  return event.isAccepted();
}

QImage onScreen(const QWidget* widget) {
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  // Grabs the screen area at the widget's global origin with the widget's width and height,
  // whatever lies over the widget there.
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB888);
}

QImage imageOf(const Bitmap& bitmap) {
  // The bitmap's bytes are read as BGR888 rows of rowBytes each. The conversion gives a new RGB888
  // image apart from the bitmap.
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888)
      .convertToFormat(QImage::Format_RGB888);
}

namespace {

// Counts the window's move notifications, which arrive later than the request.
struct MoveWatcher : QObject {
  int moves = 0;
  // Returns false so the move event still reaches the window.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move) ++moves;
    return false;
  }
};

}  // namespace

void moveWindow(QWidget& window, QPoint to) {
  MoveWatcher watcher;
  // Installed before the move so no notification is missed; QTRY_VERIFY then polls until one
  // arrives or the wait times out.
  window.installEventFilter(&watcher);
  window.move(to);
  QTRY_VERIFY(watcher.moves > 0);
  window.removeEventFilter(&watcher);
  QCoreApplication::processEvents();
}

int worstBlockDifference(const QImage& a, const QImage& b) {
  // 256 is above any real mean difference, which is at most 255.
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (int by = 0; by < a.height(); by += 16) {
    for (int bx = 0; bx < a.width(); bx += 16) {
      long sum[3] = {0, 0, 0};
      int count = 0;
      for (int y = by; y < std::min(by + 16, a.height()); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        for (int x = bx; x < std::min(bx + 16, a.width()); ++x, ++count) {
          // Signed sums: opposite differences within one block cancel out. For example, +10 on red
          // in all 256 pixels gives 2560/256 = 10. Edge blocks are smaller and divide by their own
          // count.
          for (int c = 0; c < 3; ++c) sum[c] += pa[3 * x + c] - pb[3 * x + c];
        }
      }
      for (long s : sum) worst = std::max(worst, static_cast<int>(std::abs(s) / count));
    }
  }
  return worst;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // The marker keeps an unreadable file from matching an empty one.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A file that cannot be opened ends the whole test run.
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

}  // namespace morvalin::test
