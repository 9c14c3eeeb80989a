// When the pictures are drawn and the context bound: window moves and page changes, the events
// that redraw, the cut direction list and the mouse wheel, in a real window.
#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <functional>
#include <vector>

#include "gui/gui_support.h"
#include "platform/image_view.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

using morvalin::TForm1;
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

QPoint screenPoint(const TForm1& form, Spot spot) {
  const QWidget* s = form.FDrawArea;
  const QWidget* i = form.Image1;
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

}  // namespace

Q_DECLARE_METATYPE(Spot)

class RedrawTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  void typeAnyTable() {
    typeTable(*form, [](int h, int v) { return 5 + h + v; });
  }
  int renderCount() const { return form->render3DCount; }
  int cutCount() const { return form->refreshCutCount; }
  void expectDrawn(int renders0, int cuts0, int renders, int cuts) {
    QCOMPARE(renderCount() - renders0, renders);
    QCOMPARE(cutCount() - cuts0, cuts);
  }

 private slots:
  void init() {
    form = std::make_unique<TForm1>();
    showAt(*form, 1000, 700);
  }
  void cleanup() { form.reset(); }

  // A move binds at once only while the pictures page is shown; otherwise the next page change
  // makes up for it, once.
  void contextFollowsMovesAndPages() {
    enum Step { Move, Page0, Page1 };
    struct Expect {
      Step step;
      int bindings;
      bool staleAfter;
    };
    struct Case {
      const char* name;
      int startPage;
      bool startStale;
      std::vector<Expect> steps;
    };
    const Case cases[] = {
        {"move on the data page, then the pictures page",
         0,
         false,
         {{Move, 0, true}, {Move, 0, true}, {Page1, 1, false}, {Page0, 0, false}}},
        {"move on the pictures page binds at once", 1, false, {{Move, 1, false}, {Move, 1, false}}},
        {"a move on the pictures page leaves the flag as it is", 1, true, {{Move, 1, true}}},
        {"the data page binds when stale; the pictures page after it does not",
         1,
         true,
         {{Page0, 1, false}, {Page1, 0, false}}},
        {"page changes without a move bind nothing",
         0,
         false,
         {{Page1, 0, false}, {Page0, 0, false}}},
    };
    for (const Case& c : cases) {
      init();
      if (c.startPage == 1) clickPage(*form, 1);
      form->FContextStale = c.startStale;
      const QSize pageSize = form->PageControl1->size();
      int x = 40;
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Expect& e = c.steps[i];
        const QByteArray where = QByteArray(c.name) + ", step " + QByteArray::number(int(i));
        const int binds0 = form->FDrawArea->bindCount(), renders0 = renderCount(),
                  cuts0 = cutCount();
        if (e.step == Move) {
          moveWindow(*form, QPoint(x += 9, 40));
          // A move draws nothing and leaves the page control as it was.
          QVERIFY2(renderCount() == renders0 && cutCount() == cuts0, where);
          QVERIFY2(form->PageControl1->size() == pageSize, where);
        } else {
          clickPage(*form, e.step == Page1 ? 1 : 0);
          QVERIFY2(form->PageControl1->currentIndex() == (e.step == Page1 ? 1 : 0), where);
        }
        QVERIFY2(form->FDrawArea->bindCount() - binds0 == e.bindings,
                 where + ": bindings " + QByteArray::number(form->FDrawArea->bindCount() - binds0));
        QVERIFY2(form->FContextStale == e.staleAfter, where);
      }
      cleanup();
    }
  }

  // Each event draws exactly what it must, and nothing draws twice. The rows run in order on one
  // window with a drawable table.
  void redrawPerEvent() {
    typeAnyTable();
    QWidget* area = form->FDrawArea;
    struct Row {
      const char* name;
      int page;
      std::function<void()> act;
      int renders, cuts;
    };
    const std::vector<Row> rows = {
        {"paint, pictures page", 1, [&] { form->repaint(); }, 1, 1},
        {"paint, data page", 0, [&] { form->repaint(); }, 1, 1},
        {"select the pictures page", 0, [&] { clickPage(*form, 1); }, 1, 1},
        {"select the data page", 1, [&] { clickPage(*form, 0); }, 1, 1},
        {"check box", 1,
         [&] { QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8)); }, 1, 0},
        {"new direction", 1, [&] { chooseItem(form->ComboBox3, "60"); }, 1, 1},
        {"same direction", 1, [&] { chooseItem(form->ComboBox3, "60"); }, 0, 0},
        {"press on the surface", 1,
         [&] {
           QTest::mousePress(area, Qt::LeftButton, {}, {50, 50});
         },
         0, 0},
        {"drag move", 1,
         [&] {
           sendDragMove(area, {70, 60});
         },
         1, 0},
        {"release", 1,
         [&] {
           QTest::mouseRelease(area, Qt::LeftButton, {}, {70, 60});
         },
         0, 0},
        {"move without a drag", 1,
         [&] {
           sendDragMove(area, {90, 90});
         },
         0, 0},
        {"wheel over the surface", 1,
         [&] { form->FormMouseWheel(120, screenPoint(*form, Spot::SurfaceCentre)); }, 1, 0},
        {"wheel over the image", 1,
         [&] { form->FormMouseWheel(-120, screenPoint(*form, Spot::ImageCentre)); }, 1, 1},
        {"window resized: the repaint that follows draws", 1,
         [&] {
           form->resize(1010, 710);
           QTRY_COMPARE(form->size(), QSize(1010, 710));
         },
         1, 1},
        {"window moved, pictures page", 1,
         [&] {
           moveWindow(*form, {60, 50});
         },
         0, 0},
        {"window moved, data page", 0,
         [&] {
           moveWindow(*form, {70, 50});
         },
         0, 0},
        {"cell edited", 0,
         [&] {
           clickCell(*form, 3, 4);
           typeText(*form, "7");
         },
         0, 0},
        {"Enter in the grid", 0, [&] { pressEnter(*form); }, 0, 0},
        {"step changed", 0, [&] { chooseItem(form->ComboBox1, "45"); }, 0, 0},
    };
    QStringList wrong;
    for (const Row& row : rows) {
      if (form->PageControl1->currentIndex() != row.page) clickPage(*form, row.page);
      QCoreApplication::processEvents();
      const int renders0 = renderCount(), cuts0 = cutCount();
      row.act();
      QCoreApplication::processEvents();
      if (renderCount() - renders0 != row.renders || cutCount() - cuts0 != row.cuts)
        wrong << QString("%1: Render3D %2, RefreshCut %3")
                     .arg(row.name)
                     .arg(renderCount() - renders0)
                     .arg(cutCount() - cuts0);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
  }

  void paintOnTheDataPageRedrawsOnlyTheCut() {
    typeAnyTable();
    clickPage(*form, 1);
    QVERIFY(form->Button1->isEnabled() && form->Button2->isEnabled());
    clickPage(*form, 0);
    QVERIFY(!form->Button2->isEnabled());
    // The hidden cut still follows the table; the 3D view and its button are left alone.
    clickCell(*form, 1, 1);
    typeText(*form, "x");
    QCOMPARE(form->Image1->bitmap().pixel(0, 0), (morvalin::Rgb{255, 255, 255}));  // not yet
    const int presents = form->FDrawArea->presentCount();
    form->repaint();
    QCoreApplication::processEvents();  // a repaint may wait for the next frame
    QCOMPARE(form->Image1->bitmap().pixel(0, 0), (morvalin::Rgb{128, 128, 128}));
    QCOMPARE(form->FDrawArea->presentCount(), presents);
    QVERIFY(form->Button1->isEnabled());
    QVERIFY(!form->Button2->isEnabled());
  }

  void cutDirectionChoice() {
    typeAnyTable();
    clickPage(*form, 1);
    struct Case {
      const char* item;
      int direction, renders, cuts;
    };
    const Case cases[] = {{"90", 90, 1, 1}, {"90", 90, 0, 0}, {"150", 150, 1, 1}, {"0", 0, 1, 1}};
    for (const Case& c : cases) {
      const int renders0 = renderCount(), cuts0 = cutCount();
      chooseItem(form->ComboBox3, c.item);
      QCOMPARE(form->FCutDirection, c.direction);
      expectDrawn(renders0, cuts0, c.renders, c.cuts);
    }

    // A step change rebuilds the list and goes back to direction 0 without redrawing.
    chooseItem(form->ComboBox3, "120");
    clickPage(*form, 0);
    const int renders0 = renderCount(), cuts0 = cutCount();
    chooseItem(form->ComboBox1, "45");
    QCOMPARE(form->ComboBox3->count(), 4);
    QCOMPARE(form->ComboBox3->itemText(3), QString("135"));
    QCOMPARE(form->ComboBox3->currentIndex(), 0);
    QCOMPARE(form->ComboBox3->currentText(), QString("0"));
    QCOMPARE(form->FCutDirection, 0);
    expectDrawn(renders0, cuts0, 0, 0);
  }

  void wheel_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<double>("startZ");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("renders");

    QTest::newRow("notch away") << 1 << true << Spot::SurfaceCentre << -12.0 << 120 << true << -11.6
                                << 1;
    QTest::newRow("notch toward") << 1 << true << Spot::SurfaceCentre << -12.0 << -120 << true
                                  << -12.4 << 1;
    QTest::newRow("-5 refused, still drawn")
        << 1 << true << Spot::SurfaceCentre << -5.5 << 150 << true << -5.5 << 1;
    QTest::newRow("-16 refused, still drawn")
        << 1 << true << Spot::SurfaceCentre << -15.5 << -150 << true << -15.5 << 1;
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
    QFETCH(int, renders);
    if (drawable) typeAnyTable();
    clickPage(*form, 1);
    const QPoint at = screenPoint(*form, spot);  // positions are taken while the page is shown
    if (page == 0) clickPage(*form, 0);
    form->FViewZ = startZ;
    const int index = form->ComboBox3->currentIndex();
    const int renders0 = renderCount(), cuts0 = cutCount();
    QCOMPARE(form->FormMouseWheel(delta, at), handled);
    QCOMPARE(form->FViewZ, z);
    expectDrawn(renders0, cuts0, renders, 0);
    QCOMPARE(form->ComboBox3->currentIndex(), index);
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
    clickPage(*form, 1);
    chooseItem(form->ComboBox3, form->ComboBox3->itemText(startIndex));
    const int renders0 = renderCount(), cuts0 = cutCount();
    QCOMPARE(form->FormMouseWheel(delta, screenPoint(*form, spot)), handled);
    QCOMPARE(form->ComboBox3->currentIndex(), index);
    QCOMPARE(form->FCutDirection, form->ComboBox3->currentText().toInt());
    QCOMPARE(form->FViewZ, -12.0);
    expectDrawn(renders0, cuts0, drawn, drawn);
  }

  // The wheel at the end of the list leaves the index and still runs the change handler, which
  // takes the direction from the list.
  void wheelAtTheEndStillTakesTheListsDirection() {
    typeAnyTable();
    clickPage(*form, 1);
    form->ComboBox3->setCurrentIndex(5);  // selected by the program: no handler ran
    QCOMPARE(form->FCutDirection, 0);
    QVERIFY(form->FormMouseWheel(-120, screenPoint(*form, Spot::ImageCentre)));
    QCOMPARE(form->ComboBox3->currentIndex(), 5);
    QCOMPARE(form->FCutDirection, 150);
  }

  // A wheel turn from the window system reaches the window's handler from the control under
  // the pointer; only the vertical wheel counts, and the tab strip does not page with it.
  void wheelEventsReachTheHandler() {
    typeAnyTable();
    clickPage(*form, 1);
    struct Case {
      const char* what;
      QWidget* target;
      QPoint angle;
      Qt::KeyboardModifiers modifiers;
      bool accepted;
      double z;
      int index;
    };
    QWidget* tabs = form->PageControl1->tabBar();
    const Case cases[] = {
        {"wheel over the surface", form->FDrawArea, {0, 120}, Qt::NoModifier, true, -11.6, 0},
        {"wheel over the image", form->Image1, {0, -120}, Qt::NoModifier, true, -11.6, 1},
        {"sideways scroll over the image", form->Image1, {120, 0}, Qt::NoModifier, false, -11.6, 1},
        {"touchpad turn of nothing", form->FDrawArea, {0, 0}, Qt::NoModifier, false, -11.6, 1},
        // The toolkit turns the vertical wheel into a sideways one while Alt is held.
        {"Alt and wheel over the image", form->Image1, {-120, 0}, Qt::AltModifier, true, -11.6, 2},
        {"Alt and wheel over the surface",
         form->FDrawArea,
         {120, 0},
         Qt::AltModifier,
         true,
         -11.2,
         2},
        {"wheel over the tab strip", tabs, {0, 120}, Qt::NoModifier, true, -11.2, 2},
    };
    for (const Case& c : cases) {
      const QPoint local(c.target->width() / 2, c.target->height() / 2);
      QWheelEvent event(local, c.target->mapToGlobal(local), QPoint(), c.angle, Qt::NoButton,
                        c.modifiers, Qt::NoScrollPhase, false);
      // Marked as coming from the window system: only then does it travel up to the window.
      QSpontaneKeyEvent::setSpontaneous(&event);
      qApp->notify(c.target,
                   &event);  // as QTest delivers mouse events; sendEvent would not propagate
      const QByteArray what(c.what);
      QVERIFY2(event.isAccepted() == c.accepted, what);
      QVERIFY2(qFuzzyCompare(form->FViewZ, c.z), what);
      QVERIFY2(form->ComboBox3->currentIndex() == c.index, what);
      QVERIFY2(form->PageControl1->currentIndex() == 1, what);
    }
  }
};

MORVALIN_GUI_TEST_MAIN(RedrawTest)
#include "redraw_test.moc"
