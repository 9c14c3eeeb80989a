// The pictures page in a real window: the layout of its controls, the 3D graph as the screen
// shows it (after resizes, moves and page changes too), and the rotation drag.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "gui/gui_support.h"
#include "view3d/gl_replay.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"
#include "widgets/image_view.h"

using morvalin::Bitmap;
using morvalin::GraphView;
using morvalin::Rgb;
using morvalin::Viewpoint;
using namespace morvalin::test;

namespace {

// The picture on a context that has never drawn anything else: whatever one picture leaves
// behind in its context (blending, the depth mask, a second frustum) cannot reach this one.
Bitmap renderOnFreshContext(const morvalin::GlFrame& frame, int width, int height) {
  QOffscreenSurface surface;
  surface.setFormat(QSurfaceFormat::defaultFormat());
  surface.create();
  QOpenGLContext context;
  context.setFormat(QSurfaceFormat::defaultFormat());
  if (!context.create() || !context.makeCurrent(&surface)) return {};
  Bitmap picture = morvalin::renderOffscreen(frame, width, height, [&context](const char* name) {
                     return reinterpret_cast<void*>(context.getProcAddress(name));
                   }).value();
  context.doneCurrent();
  return picture;
}

Rgb at(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
          static_cast<std::uint8_t>(qBlue(c))};
}

QByteArray show(Rgb c) {
  return QByteArray::number(c.r) + "," + QByteArray::number(c.g) + "," + QByteArray::number(c.b);
}

bool isRed(Rgb c) {
  return c.r > 180 && c.g < 100 && c.b < 40;
}
bool isBlue(Rgb c) {
  return c.b > 180 && c.r < 40 && c.g < 100;
}
bool isBlack(Rgb c) {
  return c.r < 60 && c.g < 60 && c.b < 60;
}
const Rgb kWhite{255, 255, 255};
const Rgb kGrey{128, 128, 128};

// Where a point of model space lands on the view, worked out independently of the program
// from the view it promises: translation, tilt about x, turn about y, then the fixed frustum.
QPoint project(const Viewpoint& view, QSize size, double x, double y, double z) {
  const double rad = std::numbers::pi / 180;
  const double ay = view.turn * rad, ax = view.tilt * rad;
  const double x1 = x * std::cos(ay) + z * std::sin(ay);
  const double z1 = -x * std::sin(ay) + z * std::cos(ay);
  const double y2 = y * std::cos(ax) - z1 * std::sin(ax);
  const double z2 = y * std::sin(ax) + z1 * std::cos(ax);
  const double ex = x1, ey = y2 - 0.5, ez = z2 + view.cameraZ;
  const double nx = 3 * ex / -ez, ny = 3 * ey / -ez;  // near 0.3 over half-width 0.1
  const int w = size.width(), h = size.height();
  return {static_cast<int>(std::floor((nx + 1) / 2 * w)),
          h - 1 - static_cast<int>(std::floor((ny + 1) / 2 * h))};
}

// A point on the hemisphere of radius 3 at zenith angle theta and direction phi (degrees).
QPoint projectOnDome(const Viewpoint& view, QSize size, double theta, double phi) {
  const double rad = std::numbers::pi / 180;
  return project(view, size, 3 * std::sin(theta * rad) * std::cos(phi * rad),
                 3 * std::cos(theta * rad), 3 * std::sin(theta * rad) * std::sin(phi * rad));
}

// A move with the left button held, straight to the 3D view's surface: a move to where the
// pointer already is arrives as well.
void moveOverGraph(GraphView* view, QPoint to) {
  QWindow* surface = view->surfaceWindow();
  QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(surface->mapToGlobal(to)), Qt::NoButton,
                   Qt::LeftButton, {});
  QCoreApplication::sendEvent(surface, &move);
}

void resizeWindow(QWidget& window, QSize outer) {
  window.resize(outer);
  QTRY_COMPARE(window.frameGeometry().size(), outer);
  QCoreApplication::processEvents();
}

}  // namespace

class View3dTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture;

  void typeDome() {
    fixture->typeTable([](int, int) { return 10; });
  }
  const Viewpoint& view() const { return fixture->view().viewpoint; }
  QSize graphSize() const { return fixture->graphView()->size(); }

  // Waits until the screen shows the 3D view's latest picture, as it is drawn off screen.
  bool screenShowsTheFrame() const {
    GraphView* graph = fixture->graphView();
    const QImage expected =
        imageOf(graph->render(graph->frame(), graph->width(), graph->height()).value());
    return QTest::qWaitFor([&] { return onScreen(graph) == expected; });
  }
  QImage shownGraph() const { return onScreen(fixture->graphView()); }

  void toggleCutPlane() {
    // The box is clicked where a user clicks it: on its indicator.
    QCheckBox* box = fixture->showCutPlaneBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }

 private slots:
  // Every drawing sets the whole fixed state itself, whatever the context did before: exactly
  // one frustum (a second one would shrink the picture), the model-view matrix selected, depth
  // test and smooth lines on, the viewport over the whole target.
  void drawingSetsTheFixedStateOnAnyContext() {
    QOffscreenSurface surface;
    surface.setFormat(QSurfaceFormat::defaultFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    QVERIFY(context.create() && context.makeCurrent(&surface));
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glFrustum(-1, 1, -1, 1, 1, 2);  // left over from another drawing
    for (int drawing = 0; drawing < 2; ++drawing) {
      morvalin::drawFrame(morvalin::noDataFrame(), 37, 23);
      QVERIFY(glIsEnabled(GL_DEPTH_TEST));
      QVERIFY(glIsEnabled(GL_LINE_SMOOTH));
      GLint mode = 0, viewport[4] = {};
      glGetIntegerv(GL_MATRIX_MODE, &mode);
      QCOMPARE(mode, GLint{GL_MODELVIEW});
      glGetIntegerv(GL_VIEWPORT, viewport);
      QCOMPARE(QList<GLint>(viewport, viewport + 4), (QList<GLint>{0, 0, 37, 23}));
      GLfloat m[16] = {};
      glGetFloatv(GL_PROJECTION_MATRIX, m);
      // glFrustum(-0.1, 0.1, -0.1, 0.1, 0.3, 25) over an identity matrix.
      const float n = 0.3f, f = 25.0f;
      QVERIFY(qFuzzyCompare(m[0], 2 * n / 0.2f));
      QVERIFY(qFuzzyCompare(m[5], 2 * n / 0.2f));
      QVERIFY(qFuzzyCompare(m[10], -(f + n) / (f - n)));
      QVERIFY(qFuzzyCompare(m[11], -1.0f));
      QVERIFY(qFuzzyCompare(m[14], -2 * f * n / (f - n)));
    }
    QCOMPARE(glGetError(), GLenum{GL_NO_ERROR});
    context.doneCurrent();
  }

  void init() { fixture = std::make_unique<WindowFixture>(); }
  void cleanup() {
    fixture.reset();
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  }

  void layoutInTheWindow_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("pages");
    QTest::addColumn<QRect>("graph");
    QTest::addColumn<QRect>("cut");
    // The surface is the largest square that leaves 200 pixels beside it and 70 below; the cut
    // takes the room to its right, never larger than the surface, centred there.
    QTest::newRow("1000x700 pictures page") << QSize(1000, 700) << 1 << QRect(16, 16, 958, 643)
                                            << QRect(20, 50, 473, 473) << QRect(513, 50, 425, 425);
    QTest::newRow("1000x700 data page") << QSize(1000, 700) << 0 << QRect(16, 16, 958, 643)
                                        << QRect(20, 50, 473, 473) << QRect(513, 50, 425, 425);
    QTest::newRow("wide and low: height decides")
        << QSize(1250, 560) << 1 << QRect(16, 16, 1208, 503) << QRect(20, 50, 333, 333)
        << QRect(614, 50, 333, 333);
    QTest::newRow("narrow and tall: width decides")
        << QSize(700, 900) << 1 << QRect(16, 16, 658, 843) << QRect(20, 50, 398, 398)
        << QRect(438, 50, 200, 200);
    QTest::newRow("minimum window") << QSize(1, 1) << 1 << QRect(16, 16, 569, 395)
                                    << QRect(20, 50, 225, 225) << QRect(294, 50, 225, 225);
  }
  void layoutInTheWindow() {
    QFETCH(QSize, outer);
    QFETCH(int, page);
    morvalin::MainWindow& window = fixture->window();
    if (page == 1) fixture->showPictures();
    window.resize(outer);
    QCoreApplication::processEvents();
    if (outer == QSize(1000, 700)) QCOMPARE(window.frameGeometry().size(), outer);
    if (page == 0) fixture->showPictures();

    auto* picturesPage = fixture->find<QWidget>("picturesPage");
    auto* graphTitle = fixture->find<QLabel>("graphTitle");
    auto* cutTitle = fixture->find<QLabel>("cutTitle");
    QComboBox* directions = fixture->cutDirectionList();
    QCheckBox* planeBox = fixture->showCutPlaneBox();
    QPushButton* saveGraph = fixture->saveGraphButton();
    QPushButton* saveCut = fixture->saveCutButton();
    GraphView* graphView = fixture->graphView();
    morvalin::ImageView* cutView = fixture->cutView();

    QFETCH(QRect, pages);
    QFETCH(QRect, graph);
    QFETCH(QRect, cut);
    QCOMPARE(fixture->pages()->geometry(), pages);
    QCOMPARE(graphView->parentWidget(), picturesPage);
    QCOMPARE(graphView->geometry(), graph);
    // The native surface the pictures are drawn on covers the whole view.
    QCOMPARE(graphView->surfaceWindow()->size(), graphView->size());
    QCOMPARE(cutView->geometry(), cut);
    QCOMPARE(QSize(cutView->bitmap().width(), cutView->bitmap().height()), cutView->size());
    // Titles centred over their pictures (the direction list right after the cut's title),
    // the check box centred under the cut, each button centred under its picture in one row
    // below the lower of the check box and the surface.
    QCOMPARE(graphTitle->pos(), QPoint((graph.width() - graphTitle->width()) / 2 + 20, 16));
    QCOMPARE(cutTitle->pos(),
             QPoint((cut.width() - cutTitle->width() - directions->width()) / 2 + cut.left(), 16));
    QCOMPARE(directions->pos(), QPoint(cutTitle->x() + cutTitle->width(), 14));
    QCOMPARE(planeBox->pos(),
             QPoint((cut.width() - planeBox->width()) / 2 + cut.left(), cut.bottom() + 11));
    const int buttonsTop = std::max(planeBox->y() + planeBox->height(), graph.bottom() + 1) + 10;
    QCOMPARE(saveGraph->pos(), QPoint((graph.width() - saveGraph->width()) / 2 + 20, buttonsTop));
    QCOMPARE(saveCut->pos(), QPoint((cut.width() - saveCut->width()) / 2 + cut.left(), buttonsTop));
    // Everything fits on the page, and the view is never too small to be used.
    QVERIFY(graph.width() >= 130);
    QVERIFY(cut.width() >= 130);
    for (QWidget* w : {static_cast<QWidget*>(saveGraph), static_cast<QWidget*>(saveCut)})
      QVERIFY(w->geometry().bottom() < picturesPage->height());
    // The cut picture is redrawn at the image's new size.
    QCOMPARE(cutView->bitmap().pixel(cut.width() - 1, cut.height() - 1), kGrey);
  }

  void minimumWindowKeepsRoomForThePictures_data() {
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("30/10, largest grid") << "30"
                                         << "10";
    QTest::newRow("90/30, smallest grid") << "90"
                                          << "30";
  }
  void minimumWindowKeepsRoomForThePictures() {
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    WindowFixture::chooseItem(fixture->horizontalStepList(), horizontal);
    WindowFixture::chooseItem(fixture->verticalStepList(), vertical);
    morvalin::MainWindow& window = fixture->window();
    window.resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), window.minimumSize());
    GraphView* graph = fixture->graphView();
    QVERIFY2(graph->width() >= 130 && graph->height() >= 130, QByteArray::number(graph->width()));
    QVERIFY(fixture->cutView()->width() >= 130);
    QCOMPARE(graph->height(), graph->width());
  }

  // Each picture starts from the same state whatever drew before it and whatever brought it:
  // resizes on either page, moves and page changes. The cut plane changes blending and the
  // depth mask while it is drawn; the picture after it must not inherit them.
  void screenShowsThePictureAfterResizesMovesAndPages_data() {
    QTest::addColumn<QString>("steps");
    QTest::newRow("three resizes on the pictures page") << "1100x800 800x600 1000x700";
    QTest::newRow("resize while the data page is shown") << "page0 800x600 page1";
    QTest::newRow("resize on the data page, then the pictures page") << "page0 1100x800 page1";
    QTest::newRow("move on the data page, page change, move on the pictures page")
        << "page0 move page1 move";
  }
  void screenShowsThePictureAfterResizesMovesAndPages() {
    QFETCH(QString, steps);
    typeDome();
    fixture->showPictures();
    toggleCutPlane();
    QVERIFY(view().showCutPlane);
    int x = 40;
    for (const QString& step : steps.split(' ')) {
      if (step.startsWith("page")) {
        fixture->clickPage(step.back().digitValue());
      } else if (step == "move") {
        moveWindow(fixture->window(), QPoint(x += 7, 30));
      } else {
        const QStringList wh = step.split('x');
        resizeWindow(fixture->window(), QSize(wh[0].toInt(), wh[1].toInt()));
      }
    }
    GraphView* graph = fixture->graphView();
    QVERIFY(graph->hasContext());
    QCOMPARE(graph->frame(), morvalin::graphFrame(fixture->document().table(), fixture->view()));
    const QImage withPlane =
        imageOf(renderOnFreshContext(graph->frame(), graph->width(), graph->height()));
    QVERIFY(QTest::qWaitFor([&] { return shownGraph() == withPlane; }));

    toggleCutPlane();
    QVERIFY(!view().showCutPlane);
    const QImage withoutPlane =
        imageOf(renderOnFreshContext(graph->frame(), graph->width(), graph->height()));
    QVERIFY(withoutPlane != withPlane);
    QVERIFY(QTest::qWaitFor([&] { return shownGraph() == withoutPlane; }));
  }

  void drawableTableShowsTheColouredDome() {
    typeDome();
    fixture->showPictures();
    QVERIFY(fixture->saveGraphButton()->isEnabled());
    QCOMPARE(fixture->graphView()->frame(),
             morvalin::graphFrame(fixture->document().table(), fixture->view()));
    QVERIFY(screenShowsTheFrame());
    const QImage p = shownGraph();
    const int w = p.width(), h = p.height();
    for (QPoint c : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
      QCOMPARE(at(p, c.x(), c.y()), kWhite);

    // Inside the fan near the apex, and inside a band near the horizon, on the near side, both
    // between the lines of the wire frame.
    const QPoint nearApex = projectOnDome(view(), graphSize(), 3, 75);
    const QPoint nearHorizon = projectOnDome(view(), graphSize(), 86, 75);
    QVERIFY2(isRed(at(p, nearApex.x(), nearApex.y())), show(at(p, nearApex.x(), nearApex.y())));
    QVERIFY2(isBlue(at(p, nearHorizon.x(), nearHorizon.y())),
             show(at(p, nearHorizon.x(), nearHorizon.y())));
    // Above the apex there is only background.
    const QPoint aboveApex = project(view(), graphSize(), 0, 3.4, 0);
    QCOMPARE(at(p, aboveApex.x(), aboveApex.y()), kWhite);

    int black = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) black += isBlack(at(p, x, y)) ? 1 : 0;
    QVERIFY2(black > 500, QByteArray::number(black));
  }

  // A zero is a reading: it lies at the centre of the surface, and the picture is drawn and
  // can be saved. Only a table of zeros has nothing to draw.
  void zerosAreDrawnUntilEveryValueIsZero() {
    fixture->typeTable([](int h, int v) { return h == 3 || v == 9 ? 0 : 10; });
    fixture->showPictures();
    QVERIFY(fixture->saveGraphButton()->isEnabled());
    QVERIFY(fixture->saveCutButton()->isEnabled());
    QVERIFY(fixture->graphView()->frame() != morvalin::noDataFrame());
    QVERIFY(screenShowsTheFrame());
    QCOMPARE(fixture->statusLabel()->text(), QString());

    fixture->clickPage(0);
    // The first Ctrl+A selects the cell's text, the second every cell.
    QTest::keyClick(fixture->grid()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture->grid()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture->grid()->editor(), Qt::Key_Delete);
    fixture->typeTable([](int, int) { return 0; });
    QCOMPARE(fixture->statusLabel()->text(), QString::fromUtf8("Všechny hodnoty jsou nulové"));
    fixture->showPictures();
    QVERIFY(!fixture->saveGraphButton()->isEnabled());
    QCOMPARE(fixture->graphView()->frame(), morvalin::noDataFrame());
  }

  void incompleteTableIsUniformGrey_data() {
    QTest::addColumn<int>("emptyCol");  // 0: nothing typed at all
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing typed") << 0 << "";
    QTest::newRow("one cell left empty") << 7 << "";
    QTest::newRow("one value negative") << 7 << "-1";
    QTest::newRow("one value not a number") << 7 << "x";
  }
  void incompleteTableIsUniformGrey() {
    QFETCH(int, emptyCol);
    QFETCH(QString, text);
    if (emptyCol > 0) {
      typeDome();
      // First show a complete picture, so that the grey has to replace it.
      fixture->showPictures();
      QVERIFY(fixture->saveGraphButton()->isEnabled());
      QVERIFY(screenShowsTheFrame());
      QVERIFY(!fixture->find<QLabel>("noPictureLabel")->isVisible());
      fixture->clickPage(0);
      fixture->clickCell(emptyCol, 5);
      QTest::keyClick(fixture->grid()->editor(), Qt::Key_Backspace);
      QTest::keyClick(fixture->grid()->editor(), Qt::Key_Backspace);
      fixture->typeText(text);
    }
    fixture->showPictures();
    QVERIFY(!fixture->saveGraphButton()->isEnabled());
    QCOMPARE(fixture->graphView()->frame(), morvalin::noDataFrame());
    // The grey says why: the status line's words, over the grey area.
    auto* why = fixture->find<QLabel>("noPictureLabel");
    QVERIFY(why->isVisible());
    QCOMPARE(why->text(), fixture->statusLabel()->text());
    QVERIFY(fixture->cutView()->geometry().contains(why->geometry()));
    QVERIFY(screenShowsTheFrame());
    const QImage p = shownGraph();
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (!(at(p, x, y) == kGrey))
          QFAIL(qPrintable(QString("pixel %1,%2 is %3").arg(x).arg(y).arg(show(at(p, x, y)))));
  }

  // At direction 0 the plane lies in z = 0. Beyond the dome the plane covers the white
  // background, which lies behind it; the near side of the dome lies in front of it.
  void cutPlaneDarkensWhatLiesBehindIt() {
    typeDome();
    fixture->showPictures();
    const QPoint behind = project(view(), graphSize(), 3.25, 3.5, 0);
    const QPoint front = projectOnDome(view(), graphSize(), 86, 75);
    QVERIFY(screenShowsTheFrame());
    const QImage without = shownGraph();
    QCOMPARE(at(without, behind.x(), behind.y()), kWhite);

    toggleCutPlane();
    QVERIFY(fixture->showCutPlaneBox()->isChecked());
    QVERIFY(screenShowsTheFrame());
    const QImage with = shownGraph();
    const Rgb dark = at(with, behind.x(), behind.y());
    QVERIFY2(dark.r > 110 && dark.r < 145 && dark.g == dark.r && dark.b == dark.r, show(dark));
    QCOMPARE(at(with, front.x(), front.y()), at(without, front.x(), front.y()));

    // A new direction turns the plane at once.
    WindowFixture::chooseItem(fixture->cutDirectionList(), "90");
    QCOMPARE(fixture->view().cutDirection, 90);
    QVERIFY(screenShowsTheFrame());
    const QImage at90 = shownGraph();
    QCOMPARE(at(at90, behind.x(), behind.y()), kWhite);
    QVERIFY(at90 != without);  // still shown, elsewhere

    // Choosing the same direction again draws nothing new; clearing the box removes the plane.
    const int graphs = fixture->graphRedraws(), cuts = fixture->cutRedraws();
    WindowFixture::chooseItem(fixture->cutDirectionList(), "90");
    QCOMPARE(fixture->graphRedraws(), graphs);
    QCOMPARE(fixture->cutRedraws(), cuts);
    toggleCutPlane();
    QVERIFY(!fixture->showCutPlaneBox()->isChecked());
    QVERIFY(screenShowsTheFrame());
    QCOMPARE(shownGraph(), without);
  }

  void dragTurnsTheGraph() {
    typeDome();
    fixture->showPictures();
    GraphView* graph = fixture->graphView();
    QVERIFY(screenShowsTheFrame());
    const QImage before = shownGraph();
    const int graphs = fixture->graphRedraws();
    QTest::mousePress(graph->surfaceWindow(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QCOMPARE(fixture->graphRedraws(), graphs);  // the press draws nothing
    QCOMPARE(view(), Viewpoint{});

    // Each picture applies only the motion since the previous one: half a degree per pixel.
    struct Step {
      QPoint to;
      double tilt, turn;
    };
    const Step steps[] = {
        {{140, 120}, 30, 25}, {{140, 120}, 30, 25}, {{100, 60}, 0, 5}, {{90, 300}, 90, 0}};
    for (const Step& s : steps) {
      moveOverGraph(graph, s.to);
      QCOMPARE(view().tilt, s.tilt);
      QCOMPARE(view().turn, s.turn);
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    }
    // A move that changes nothing (the second) draws nothing.
    QCOMPARE(fixture->graphRedraws() - graphs, int(std::size(steps)) - 1);
    QVERIFY(screenShowsTheFrame());
    QVERIFY(shownGraph() != before);

    QTest::mouseRelease(graph->surfaceWindow(), Qt::LeftButton, {}, QPoint(90, 300));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const int afterDrag = fixture->graphRedraws();
    moveOverGraph(graph, QPoint(10, 10));  // no longer dragging: nothing turns, nothing is drawn
    QCOMPARE(view().tilt, 90.0);
    QCOMPARE(view().turn, 0.0);
    QCOMPARE(fixture->graphRedraws(), afterDrag);
  }

  void pressWithAnIncompleteTableStartsNoDrag() {
    fixture->showPictures();
    GraphView* graph = fixture->graphView();
    QTest::mousePress(graph->surfaceWindow(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const int graphs = fixture->graphRedraws();
    moveOverGraph(graph, QPoint(150, 150));
    QCOMPARE(fixture->graphRedraws(), graphs);
    QCOMPARE(view(), Viewpoint{});
    QTest::mouseRelease(graph->surfaceWindow(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }
};

MORVALIN_GUI_TEST_MAIN(View3dTest)
#include "view3d_test.moc"
