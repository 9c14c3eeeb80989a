// When the pictures are drawn: window moves and page changes, the events that redraw, the cut
// direction list and the mouse wheel, in a real window.
#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

#include "cut/cut_diagram.h"
#include "gui/gui_support.h"
#include "io/table_csv.h"
#include "widgets/image_view.h"

using morvalin::Bitmap;
using morvalin::GraphView;
using namespace morvalin::test;

namespace {

// Screen points around the two pictures; the hit tests include the column just right of a
// picture and the row just below it.
enum class Spot {
  SurfaceCentre,
  SurfaceTopLeft,
  SurfaceRightEdge,
  SurfaceBottomEdge,
  PastSurfaceRight,
  PastSurfaceBottom,
  BeforeSurfaceLeft,
  ImageCentre,
  ImageRightEdge,
  ImageBottomEdge,
  PastImageRight,
  PastImageBottom,
};

QPoint screenPoint(const WindowFixture& fixture, Spot spot) {
  const QWidget* s = fixture.graphView();
  const QWidget* i = fixture.cutView();
  const QPoint so = s->mapToGlobal(QPoint(0, 0)), io = i->mapToGlobal(QPoint(0, 0));
  switch (spot) {
    case Spot::SurfaceCentre:
      return so + QPoint(s->width() / 2, s->height() / 2);
    case Spot::SurfaceTopLeft:
      return so;
    case Spot::SurfaceRightEdge:
      return so + QPoint(s->width(), s->height() / 2);
    case Spot::SurfaceBottomEdge:
      return so + QPoint(s->width() / 2, s->height());
    case Spot::PastSurfaceRight:
      return so + QPoint(s->width() + 1, s->height() / 2);
    case Spot::PastSurfaceBottom:
      return so + QPoint(s->width() / 2, s->height() + 1);
    case Spot::BeforeSurfaceLeft:
      return so + QPoint(-1, s->height() / 2);
    case Spot::ImageCentre:
      return io + QPoint(i->width() / 2, i->height() / 2);
    case Spot::ImageRightEdge:
      return io + QPoint(i->width(), i->height() / 2);
    case Spot::ImageBottomEdge:
      return io + QPoint(i->width() / 2, i->height());
    case Spot::PastImageRight:
      return io + QPoint(i->width() + 1, i->height() / 2);
    case Spot::PastImageBottom:
      return io + QPoint(i->width() / 2, i->height() + 1);
  }
  return {};
}

// A vertical wheel turn at a screen point, sent where it arrives: on the shown 3D view to its
// surface, elsewhere (the edge column and row of either picture included, which no control
// takes) to the main window. Whether the window took it.
// Waits until the screen shows the 3D view's latest picture.
bool screenShowsTheFrame(GraphView* graph) {
  const QImage expected =
      imageOf(graph->render(graph->frame(), graph->width(), graph->height()).value());
  return QTest::qWaitFor([&] { return onScreen(graph) == expected; });
}

}  // namespace

Q_DECLARE_METATYPE(Spot)

class RedrawTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture;

  void typeAnyTable() {
    fixture->typeTable([](int h, int v) { return 5 + h + v; });
  }
  double cameraZ() const { return fixture->view().viewpoint.cameraZ; }
  QComboBox* directions() const { return fixture->cutDirectionList(); }
  void expectDrawn(int graphs0, int cuts0, int graphs, int cuts) {
    QCOMPARE(fixture->graphRedraws() - graphs0, graphs);
    QCOMPARE(fixture->cutRedraws() - cuts0, cuts);
  }

 private slots:
  void init() { fixture = std::make_unique<WindowFixture>(); }
  void cleanup() { fixture.reset(); }

  // A move draws nothing and leaves the pages as they were, on either page; the picture on
  // screen stays right after moves and page changes; showing the pictures page draws both
  // pictures, leaving it draws nothing.
  void movesDrawNothingAndKeepThePicture() {
    enum Step { Move, Page0, Page1 };
    struct Expect {
      Step step;
      int graphDrawings, cutDrawings;
    };
    struct Case {
      const char* name;
      int startPage;
      std::vector<Expect> steps;
    };
    const Case cases[] = {
        {"moves on the data page, then the pictures page",
         0,
         {{Move, 0, 0}, {Move, 0, 0}, {Page1, 1, 1}, {Page0, 0, 0}}},
        {"moves on the pictures page", 1, {{Move, 0, 0}, {Move, 0, 0}}},
        {"data page after a move, then the pictures page",
         1,
         {{Move, 0, 0}, {Page0, 0, 0}, {Page1, 1, 1}}},
        {"page changes without a move", 0, {{Page1, 1, 1}, {Page0, 0, 0}}},
    };
    for (const Case& c : cases) {
      fixture.reset();
      init();
      typeAnyTable();
      if (c.startPage == 1) fixture->showPictures();
      const QSize pageSize = fixture->pages()->size();
      int x = 40;
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Expect& e = c.steps[i];
        const QByteArray where = QByteArray(c.name) + ", step " + QByteArray::number(int(i));
        const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
        if (e.step == Move) {
          moveWindow(fixture->window(), QPoint(x += 9, 40));
          QVERIFY2(fixture->pages()->size() == pageSize, where);
        } else {
          fixture->clickPage(e.step == Page1 ? 1 : 0);
          QVERIFY2(fixture->pages()->currentIndex() == (e.step == Page1 ? 1 : 0), where);
        }
        const int graphs = fixture->graphRedraws() - graphs0, cuts = fixture->cutRedraws() - cuts0;
        QVERIFY2(graphs == e.graphDrawings && cuts == e.cutDrawings,
                 where + ": graph drawn " + QByteArray::number(graphs) + ", cut drawn " +
                     QByteArray::number(cuts));
        if (fixture->pages()->currentIndex() == 1)
          QVERIFY2(screenShowsTheFrame(fixture->graphView()), where + ": not on screen");
      }
      cleanup();
    }
  }

  // Each event draws exactly what it must, and nothing draws twice; the graph is drawn only
  // while the pictures page is shown. The rows run in order on one window with a drawable
  // table.
  void drawingsPerEvent() {
    typeAnyTable();
    GraphView* graph = fixture->graphView();
    const QPoint imageCentre(fixture->cutView()->width() / 2, fixture->cutView()->height() / 2);
    struct Row {
      const char* name;
      int page;
      std::function<void()> act;
      int graphDrawings, cutDrawings;
    };
    const std::vector<Row> rows = {
        // Both pictures are kept by their views: a repaint shows them again without drawing.
        {"paint, pictures page", 1, [&] { fixture->window().repaint(); }, 0, 0},
        {"paint, data page", 0, [&] { fixture->window().repaint(); }, 0, 0},
        {"select the pictures page", 0, [&] { fixture->clickPage(1); }, 1, 1},
        {"select the data page", 1, [&] { fixture->clickPage(0); }, 0, 0},
        {"check box", 1,
         [&] { QTest::mouseClick(fixture->showCutPlaneBox(), Qt::LeftButton, {}, QPoint(6, 8)); },
         1, 0},
        {"new direction", 1, [&] { WindowFixture::chooseItem(directions(), "60"); }, 1, 1},
        {"same direction", 1, [&] { WindowFixture::chooseItem(directions(), "60"); }, 0, 0},
        {"press on the surface", 1,
         [&] {
           QTest::mousePress(graph->surfaceWindow(), Qt::LeftButton, {}, {50, 50});
         },
         0, 0},
        {"drag move", 1,
         [&] {
           QTest::mouseMove(graph->surfaceWindow(), {70, 60});
         },
         1, 0},
        {"release", 1,
         [&] {
           QTest::mouseRelease(graph->surfaceWindow(), Qt::LeftButton, {}, {70, 60});
         },
         0, 0},
        {"move without a drag", 1,
         [&] {
           QTest::mouseMove(graph->surfaceWindow(), {90, 90});
         },
         0, 0},
        {"wheel over the surface", 1,
         [&] {
           fixture->turnWheel(graph, {graph->width() / 2, graph->height() / 2}, 120);
         },
         1, 0},
        {"wheel over the image", 1,
         [&] { fixture->turnWheel(fixture->cutView(), imageCentre, -120); }, 1, 1},
        {"window resized: the repaint that follows draws", 1,
         [&] {
           fixture->window().resize(1010, 710);
           QTRY_COMPARE(fixture->window().size(), QSize(1010, 710));
         },
         1, 1},
        {"window moved, pictures page", 1,
         [&] {
           moveWindow(fixture->window(), {60, 50});
         },
         0, 0},
        {"window moved, data page", 0,
         [&] {
           moveWindow(fixture->window(), {70, 50});
         },
         0, 0},
        {"cell edited", 0,
         [&] {
           fixture->clickCell(3, 4);
           fixture->typeText("7");
         },
         0, 0},
        {"Enter in the grid", 0, [&] { fixture->pressEnter(); }, 0, 0},
        {"step changed", 0, [&] { WindowFixture::chooseItem(fixture->horizontalStepList(), "45"); },
         0, 0},
    };
    QStringList wrong;
    for (const Row& row : rows) {
      if (fixture->pages()->currentIndex() != row.page) fixture->clickPage(row.page);
      QCoreApplication::processEvents();
      const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
      row.act();
      QCoreApplication::processEvents();
      const int graphs = fixture->graphRedraws() - graphs0, cuts = fixture->cutRedraws() - cuts0;
      if (graphs != row.graphDrawings || cuts != row.cutDrawings)
        wrong << QString("%1: graph drawn %2, cut drawn %3").arg(row.name).arg(graphs).arg(cuts);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
  }

  // With the pictures page open, whatever replaces the table or the view shows at once in both
  // pictures on screen: another file opened (Ctrl+O), a new table (Ctrl+N), a file dropped on
  // the window, a drag of the 3D view; an incomplete table's grey boxes give way to the pictures
  // of a valid one.
  void shownPicturesFollowEveryNewTable() {
    QTemporaryDir folder;
    const auto tableFile = [&](const char* name, int base) {
      morvalin::TableContent table;
      table.horizontalStep = 90;
      table.verticalStep = 30;
      for (int h = 0; h < 4; ++h)
        for (int v = 0; v < 4; ++v) table.texts[h][v] = std::to_string(base + 7 * v + (h * 3) % 4);
      const QString path = folder.filePath(QString::fromLatin1(name));
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
      file.write(QByteArray::fromStdString(morvalin::writeTableCsv(table)));
      return path;
    };
    const QString first = tableFile("prvni.csv", 40), second = tableFile("druha.csv", 90);
    // Both pictures on screen are those of the table and view the window holds now.
    const auto showsCurrentPictures = [&](const char* when) {
      QVERIFY2(fixture->graphView()->frame() ==
                   morvalin::graphFrame(fixture->document().table(), fixture->view()),
               when);
      QVERIFY2(screenShowsTheFrame(fixture->graphView()), when);
      morvalin::ImageView* cut = fixture->cutView();
      morvalin::Bitmap expected(cut->width(), cut->height());
      morvalin::Canvas canvas(expected, 96);
      morvalin::drawCut(canvas, cut->width(), cut->height(),
                        morvalin::cutInput(fixture->document().table(), fixture->view()));
      QVERIFY2(imageOf(cut->bitmap()) == imageOf(expected), when);
      QVERIFY2(cut->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                   imageOf(expected).convertToFormat(QImage::Format_RGB32),
               when);
    };

    fixture->clickCell(1, 1);
    fixture->typeText("5");
    fixture->pressEnter();  // an incomplete table: grey boxes
    fixture->showPictures();
    showsCurrentPictures("an incomplete table");
    QVERIFY(fixture->graphView()->frame() == morvalin::noDataFrame());

    fixture->unsavedAnswer = morvalin::UnsavedChoice::Discard;
    fixture->saveAnswer = first;
    QTest::keyClick(&fixture->window(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(fixture->document().filePath(), QFileInfo(first).absoluteFilePath());
    showsCurrentPictures("Ctrl+O of a valid table");
    QVERIFY(fixture->graphView()->frame() != morvalin::noDataFrame());

    QTest::mousePress(fixture->graphView()->surfaceWindow(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(fixture->graphView()->surfaceWindow(), QPoint(90, 70));
    QTest::mouseRelease(fixture->graphView()->surfaceWindow(), Qt::LeftButton, {}, QPoint(90, 70));
    showsCurrentPictures("a drag of the 3D view");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second)});
    const QPoint at = fixture->cutView()->mapTo(&fixture->window(), QPoint(5, 5));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&fixture->window(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&fixture->window(), &drop);
    QTRY_COMPARE(fixture->document().filePath(), QFileInfo(second).absoluteFilePath());
    showsCurrentPictures("a dropped file");

    QTest::keyClick(&fixture->window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(fixture->document().filePath(), QString());
    showsCurrentPictures("Ctrl+N");
    QVERIFY(fixture->graphView()->frame() == morvalin::noDataFrame());
  }

  // What the table changes while the data page is shown reaches the pictures when they are
  // shown again, and draws nothing before.
  void hiddenPicturesFollowTheTableWhenShown() {
    typeAnyTable();
    fixture->showPictures();
    QVERIFY(fixture->saveGraphButton()->isEnabled() && fixture->saveCutButton()->isEnabled());
    fixture->clickPage(0);
    const int graphs = fixture->graphRedraws(), cuts = fixture->cutRedraws();
    fixture->clickCell(1, 1);
    fixture->typeText("x");
    fixture->pressEnter();
    fixture->window().repaint();
    expectDrawn(graphs, cuts, 0, 0);
    fixture->clickPage(1);
    expectDrawn(graphs, cuts, 1, 1);
    QCOMPARE(fixture->cutView()->bitmap().pixel(0, 0), (morvalin::Rgb{128, 128, 128}));
    QVERIFY(fixture->graphView()->frame() == morvalin::noDataFrame());
    QVERIFY(!fixture->saveGraphButton()->isEnabled());
    QVERIFY(!fixture->saveCutButton()->isEnabled());
  }

  void cutDirectionChoice() {
    typeAnyTable();
    fixture->showPictures();
    struct Case {
      const char* item;
      int direction, graphDrawings, cutDrawings;
    };
    const Case cases[] = {{"90", 90, 1, 1}, {"90", 90, 0, 0}, {"150", 150, 1, 1}, {"0", 0, 1, 1}};
    for (const Case& c : cases) {
      const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
      WindowFixture::chooseItem(directions(), c.item);
      QCOMPARE(fixture->view().cutDirection, c.direction);
      expectDrawn(graphs0, cuts0, c.graphDrawings, c.cutDrawings);
    }

    // A step change rebuilds the list and goes back to direction 0 without drawing.
    WindowFixture::chooseItem(directions(), "120");
    fixture->clickPage(0);
    const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
    WindowFixture::chooseItem(fixture->horizontalStepList(), "45");
    QCOMPARE(directions()->count(), 4);
    QCOMPARE(directions()->itemText(3), QString("135"));
    QCOMPARE(directions()->currentIndex(), 0);
    QCOMPARE(directions()->currentText(), QString("0"));
    QCOMPARE(fixture->view().cutDirection, 0);
    expectDrawn(graphs0, cuts0, 0, 0);
  }

  void wheel_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<double>("startZ");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("graphDrawings");

    QTest::newRow("notch away") << 1 << true << Spot::SurfaceCentre << -12.0 << 120 << true << -11.6
                                << 1;
    QTest::newRow("notch toward") << 1 << true << Spot::SurfaceCentre << -12.0 << -120 << true
                                  << -12.4 << 1;
    // A turn the camera's limits refuse changes nothing and draws nothing.
    QTest::newRow("-5 refused") << 1 << true << Spot::SurfaceCentre << -5.5 << 150 << true << -5.5
                                << 0;
    QTest::newRow("-16 refused") << 1 << true << Spot::SurfaceCentre << -15.5 << -150 << true
                                 << -15.5 << 0;
    QTest::newRow("just inside -5")
        << 1 << true << Spot::SurfaceCentre << -5.5 << 149 << true << -5.5 + 149 / 300.0 << 1;
    QTest::newRow("top-left corner")
        << 1 << true << Spot::SurfaceTopLeft << -12.0 << 120 << true << -11.6 << 1;
    QTest::newRow("right edge counts")
        << 1 << true << Spot::SurfaceRightEdge << -12.0 << 120 << true << -11.6 << 1;
    QTest::newRow("bottom edge counts")
        << 1 << true << Spot::SurfaceBottomEdge << -12.0 << 120 << true << -11.6 << 1;
    QTest::newRow("one past the right edge")
        << 1 << true << Spot::PastSurfaceRight << -12.0 << 120 << false << -12.0 << 0;
    QTest::newRow("one past the bottom edge")
        << 1 << true << Spot::PastSurfaceBottom << -12.0 << 120 << false << -12.0 << 0;
    QTest::newRow("one left of the surface")
        << 1 << true << Spot::BeforeSurfaceLeft << -12.0 << 120 << false << -12.0 << 0;
    QTest::newRow("data page") << 0 << true << Spot::SurfaceCentre << -12.0 << 120 << false << -12.0
                               << 0;
    QTest::newRow("incomplete table")
        << 1 << false << Spot::SurfaceCentre << -12.0 << 120 << false << -12.0 << 0;
    QTest::newRow("incomplete table, image")
        << 1 << false << Spot::ImageCentre << -12.0 << -120 << false << -12.0 << 0;
  }
  void wheel() {
    QFETCH(int, page);
    QFETCH(bool, drawable);
    QFETCH(Spot, spot);
    QFETCH(double, startZ);
    QFETCH(int, delta);
    QFETCH(bool, handled);
    QFETCH(double, z);
    QFETCH(int, graphDrawings);
    if (drawable) typeAnyTable();
    fixture->showPictures();
    // The camera is brought to the start by the wheel itself, from its default distance.
    if (startZ != cameraZ()) {
      QVERIFY(fixture->turnWheelAt(screenPoint(*fixture, Spot::SurfaceCentre),
                                   static_cast<int>((startZ - cameraZ()) * 300)));
    }
    QCOMPARE(cameraZ(), startZ);
    const QPoint at = screenPoint(*fixture, spot);  // positions are taken while the page is shown
    if (page == 0) fixture->clickPage(0);
    const int index = directions()->currentIndex();
    const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
    QCOMPARE(fixture->turnWheelAt(at, delta), handled);
    QCOMPARE(cameraZ(), z);
    expectDrawn(graphs0, cuts0, graphDrawings, 0);
    QCOMPARE(directions()->currentIndex(), index);
  }

  void wheelOverTheImage_data() {
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("drawn");  // both pictures, once each

    QTest::newRow("toward the user: next") << Spot::ImageCentre << 0 << -120 << true << 1 << 1;
    QTest::newRow("away from the user: previous")
        << Spot::ImageCentre << 2 << 120 << true << 1 << 1;
    QTest::newRow("last entry stays") << Spot::ImageCentre << 5 << -120 << true << 5 << 0;
    QTest::newRow("first entry stays") << Spot::ImageCentre << 0 << 1 << true << 0 << 0;
    QTest::newRow("right edge counts") << Spot::ImageRightEdge << 0 << -120 << true << 1 << 1;
    QTest::newRow("bottom edge counts") << Spot::ImageBottomEdge << 3 << 120 << true << 2 << 1;
    QTest::newRow("one past the right edge")
        << Spot::PastImageRight << 0 << -120 << false << 0 << 0;
    QTest::newRow("one past the bottom edge")
        << Spot::PastImageBottom << 0 << -120 << false << 0 << 0;
  }
  void wheelOverTheImage() {
    QFETCH(Spot, spot);
    QFETCH(int, startIndex);
    QFETCH(int, delta);
    QFETCH(bool, handled);
    QFETCH(int, index);
    QFETCH(int, drawn);
    typeAnyTable();
    fixture->showPictures();
    WindowFixture::chooseItem(directions(), directions()->itemText(startIndex));
    const int graphs0 = fixture->graphRedraws(), cuts0 = fixture->cutRedraws();
    QCOMPARE(fixture->turnWheelAt(screenPoint(*fixture, spot), delta), handled);
    QCOMPARE(directions()->currentIndex(), index);
    QCOMPARE(fixture->view().cutDirection, directions()->currentText().toInt());
    QCOMPARE(cameraZ(), -12.0);
    expectDrawn(graphs0, cuts0, drawn, drawn);
  }

  // The wheel at the end of the list leaves the index and still runs the change handler, which
  // takes the direction from the list.
  void wheelAtTheEndStillTakesTheListsDirection() {
    typeAnyTable();
    fixture->showPictures();
    directions()->setCurrentIndex(5);  // selected by the program: no handler ran
    QCOMPARE(fixture->view().cutDirection, 0);
    QVERIFY(fixture->turnWheelAt(screenPoint(*fixture, Spot::ImageCentre), -120));
    QCOMPARE(directions()->currentIndex(), 5);
    QCOMPARE(fixture->view().cutDirection, 150);
  }

  // A wheel turn from the window system reaches the window's handler from the control under
  // the pointer; only the vertical wheel counts, and the tab strip does not page with it.
  void wheelEventsReachTheHandler() {
    typeAnyTable();
    fixture->showPictures();
    struct Case {
      const char* what;
      QObject* target;
      QSize size;
      QPoint angle;
      Qt::KeyboardModifiers modifiers;
      bool accepted;
      double z;
      int index;
    };
    QWindow* surface = fixture->graphView()->surfaceWindow();
    QWidget* image = fixture->cutView();
    QWidget* tabs = fixture->pages()->tabBar();
    const Case cases[] = {
        {"wheel over the surface", surface, surface->size(), {0, 120}, {}, true, -11.6, 0},
        {"wheel over the image", image, image->size(), {0, -120}, {}, true, -11.6, 1},
        {"sideways scroll over the image", image, image->size(), {120, 0}, {}, false, -11.6, 1},
        {"touchpad turn of nothing", surface, surface->size(), {0, 0}, {}, false, -11.6, 1},
        // The toolkit turns the vertical wheel into a sideways one while Alt is held.
        {"Alt and wheel over the image",
         image,
         image->size(),
         {-120, 0},
         Qt::AltModifier,
         true,
         -11.6,
         2},
        {"Alt and wheel over the surface",
         surface,
         surface->size(),
         {120, 0},
         Qt::AltModifier,
         true,
         -11.2,
         2},
        {"wheel over the tab strip", tabs, tabs->size(), {0, 120}, {}, true, -11.2, 2},
    };
    for (const Case& c : cases) {
      const QPoint local(c.size.width() / 2, c.size.height() / 2);
      const QPoint global = c.target == surface
                                ? surface->mapToGlobal(local)
                                : static_cast<QWidget*>(c.target)->mapToGlobal(local);
      QWheelEvent event(local, global, QPoint(), c.angle, Qt::NoButton, c.modifiers,
                        Qt::NoScrollPhase, false);
      // Marked as coming from the window system and delivered as QTest delivers mouse events:
      // only then does it travel up to the window, which sendEvent would not let it do.
      QSpontaneKeyEvent::setSpontaneous(&event);
      qApp->notify(c.target, &event);
      const QByteArray what(c.what);
      QVERIFY2(event.isAccepted() == c.accepted, what);
      QVERIFY2(qFuzzyCompare(cameraZ(), c.z), what);
      QVERIFY2(directions()->currentIndex() == c.index, what);
      QVERIFY2(fixture->pages()->currentIndex() == 1, what);
    }
  }
};

MORVALIN_GUI_TEST_MAIN(RedrawTest)
#include "redraw_test.moc"
