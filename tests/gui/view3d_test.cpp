// The pictures page in a real window: the layout of its controls, the state of the OpenGL
// context after bindings, the drawn 3D graph read back pixel by pixel, and the rotation drag.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <cmath>
#include <numbers>

#include "app/layout.h"
#include "gui/gui_support.h"
#include "platform/image_view.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

using morvalin::Rgb;
using morvalin::TForm1;
using namespace morvalin::test;

namespace {

// The drawn picture, addressed from the top-left corner as on screen.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rows;  // bottom-up, as read back

  Rgb at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   3;
    return {rows[i], rows[i + 1], rows[i + 2]};
  }
  friend bool operator==(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height &&
           std::equal(a.rows.begin(),
                      a.rows.begin() + static_cast<std::ptrdiff_t>(a.width * a.height * 3),
                      b.rows.begin());
  }
};

Picture readPicture(TForm1& form) {
  Picture p;
  p.width = form.FDrawArea->width();
  p.height = form.FDrawArea->height();
  p.rows = form.FDrawArea->ReadPixels(p.width, p.height);
  return p;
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

// Where a point of model space lands on the surface, worked out independently of the program
// from the view it promises: translation, tilt about x, turn about y, then the fixed frustum.
QPoint project(const TForm1& form, double x, double y, double z) {
  const double rad = std::numbers::pi / 180;
  const double ay = form.FRotY * rad, ax = form.FRotX * rad;
  const double x1 = x * std::cos(ay) + z * std::sin(ay);
  const double z1 = -x * std::sin(ay) + z * std::cos(ay);
  const double y2 = y * std::cos(ax) - z1 * std::sin(ax);
  const double z2 = y * std::sin(ax) + z1 * std::cos(ax);
  const double ex = x1, ey = y2 - 0.5, ez = z2 + form.FViewZ;
  const double nx = 3 * ex / -ez, ny = 3 * ey / -ez;  // near 0.3 over half-width 0.1
  const int w = form.FDrawArea->width(), h = form.FDrawArea->height();
  return {static_cast<int>(std::floor((nx + 1) / 2 * w)),
          h - 1 - static_cast<int>(std::floor((ny + 1) / 2 * h))};
}

// A point on the hemisphere of radius 3 at zenith angle theta and direction phi (degrees).
QPoint projectOnDome(const TForm1& form, double theta, double phi) {
  const double rad = std::numbers::pi / 180;
  return project(form, 3 * std::sin(theta * rad) * std::cos(phi * rad), 3 * std::cos(theta * rad),
                 3 * std::sin(theta * rad) * std::sin(phi * rad));
}

struct GlState {
  std::array<double, 16> projection{}, modelView{};
  GLint matrixMode = 0;
  std::array<GLint, 4> viewport{};
  bool depthTest = false, lineSmooth = false, blend = true, depthMask = false;
};

GlState readGlState(TForm1& form) {
  GlState s;
  form.FDrawArea->makeCurrent();
  glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
  glGetDoublev(GL_MODELVIEW_MATRIX, s.modelView.data());
  glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
  glGetIntegerv(GL_VIEWPORT, s.viewport.data());
  s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  s.lineSmooth = glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;
  s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  s.depthMask = mask == GL_TRUE;
  form.FDrawArea->doneCurrent();
  return s;
}

// glFrustum(-0.1, 0.1, -0.1, 0.1, 0.3, 25) over the identity, column by column. A second
// frustum multiplied in would put a non-zero value where the last element is 0.
constexpr std::array<double, 16> kFrustum = {
    3, 0, 0, 0, 0, 3, 0, 0, 0, 0, -25.3 / 24.7, -1, 0, 0, -15.0 / 24.7, 0};
constexpr std::array<double, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool sameMatrix(const std::array<double, 16>& a, const std::array<double, 16>& b) {
  for (std::size_t i = 0; i < 16; ++i)
    if (std::abs(a[i] - b[i]) > 1e-6) return false;
  return true;
}

void resizeWindow(TForm1& form, int width, int height) {
  form.resize(width, height);
  QTRY_COMPARE(form.frameGeometry().size(), QSize(width, height));
  QCoreApplication::processEvents();
}

void chooseSteps(TForm1& form, const QString& horizontal, const QString& vertical) {
  chooseItem(form.ComboBox1, horizontal);
  chooseItem(form.ComboBox2, vertical);
}

}  // namespace

class View3dTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  void typeDome() {
    typeTable(*form, [](int, int) { return 10; });
  }

 private slots:
  void init() {
    form = std::make_unique<TForm1>();
    showAt(*form, 1000, 700);
  }
  void cleanup() {
    form.reset();
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  }

  void layoutInTheWindow_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("page");
    QTest::newRow("1000x700 pictures page") << QSize(1000, 700) << 1;
    QTest::newRow("1000x700 data page") << QSize(1000, 700) << 0;
    QTest::newRow("wide and low: height decides") << QSize(1250, 560) << 1;
    QTest::newRow("narrow and tall: width decides") << QSize(700, 900) << 1;
    QTest::newRow("minimum window") << QSize(1, 1) << 1;
  }
  void layoutInTheWindow() {
    QFETCH(QSize, outer);
    QFETCH(int, page);
    if (page == 1) clickPage(*form, 1);
    form->resize(outer);
    QCoreApplication::processEvents();
    if (outer == QSize(1000, 700)) QCOMPARE(form->frameGeometry().size(), outer);
    if (page == 0) clickPage(*form, 1);

    morvalin::LayoutInput in;
    in.outerWidth = form->frameGeometry().width();
    in.outerHeight = form->frameGeometry().height();
    in.pageMinWidth = form->PageControl1->minimumWidth();
    in.pageMinHeight = form->PageControl1->minimumHeight();
    in.graphTitleWidth = form->Label4->width();
    in.cutTitleWidth = form->Label5->width();
    in.cutDirectionListWidth = form->ComboBox3->width();
    in.showCutPlaneBoxWidth = form->CheckBox1->width();
    in.showCutPlaneBoxHeight = form->CheckBox1->height();
    in.saveGraphButtonWidth = form->Button1->width();
    in.saveCutButtonWidth = form->Button2->width();
    const morvalin::Layout l = morvalin::computeLayout(in);
    auto rect = [](morvalin::LayoutRect r) { return QRect(r.left, r.top, r.width, r.height); };

    QCOMPARE(form->PageControl1->geometry(), QRect(16, 16, l.pageWidth, l.pageHeight));
    QCOMPARE(form->FDrawArea->parentWidget(), form->TabSheet2);
    QCOMPARE(form->FDrawArea->geometry(), rect(l.graphView));
    QCOMPARE(form->Image1->geometry(), rect(l.cutView));
    QCOMPARE(QSize(form->Image1->bitmap().width(), form->Image1->bitmap().height()),
             form->Image1->size());
    QCOMPARE(form->Label4->pos(), QPoint(l.graphTitleLeft, 16));
    QCOMPARE(form->Label5->pos(), QPoint(l.cutTitleLeft, 16));
    QCOMPARE(form->ComboBox3->pos(), QPoint(l.cutDirectionListLeft, 14));
    QCOMPARE(form->CheckBox1->pos(), QPoint(l.showCutPlaneBoxLeft, l.showCutPlaneBoxTop));
    QCOMPARE(form->Button1->pos(), QPoint(l.saveGraphButtonLeft, l.saveGraphButtonTop));
    QCOMPARE(form->Button2->pos(), QPoint(l.saveCutButtonLeft, l.saveCutButtonTop));
    // Everything fits on the page, and the surface is never too small to be used.
    QVERIFY(form->FDrawArea->width() >= 130);
    QVERIFY(form->Image1->width() >= 130);
    for (QWidget* w : {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Button2)})
      QVERIFY(w->geometry().bottom() < form->TabSheet2->height());
    // The cut picture is redrawn at the image's new size.
    QCOMPARE(form->Image1->bitmap().pixel(form->Image1->width() - 1, form->Image1->height() - 1),
             (Rgb{128, 128, 128}));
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
    chooseSteps(*form, horizontal, vertical);
    form->resize(1, 1);
    QCoreApplication::processEvents();
    QCOMPARE(form->size(), form->minimumSize());
    QVERIFY2(form->FDrawArea->width() >= 130 && form->FDrawArea->height() >= 130,
             QByteArray::number(form->FDrawArea->width()));
    QVERIFY(form->Image1->width() >= 130);
    QCOMPARE(form->FDrawArea->height(), form->FDrawArea->width());
  }

  // Every binding leaves the same state whichever path brought it: resizes on either page,
  // moves and page changes.
  void glStateAfterBindings_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("bindingLast");  // nothing was drawn after the last binding
    QTest::newRow("three resizes on the pictures page") << "1100x800 800x600 1000x700" << false;
    QTest::newRow("resize while the data page is shown") << "page0 800x600" << true;
    QTest::newRow("resize on the data page, then the pictures page")
        << "page0 1100x800 page1" << false;
    QTest::newRow("move on the data page, page change, move on the pictures page")
        << "page0 move page1 move" << true;
  }
  void glStateAfterBindings() {
    QFETCH(QString, steps);
    QFETCH(bool, bindingLast);
    typeDome();
    clickPage(*form, 1);
    CheckBox1Toggle();  // the cut plane changes blending and the depth mask while it is drawn
    int x = 40;
    for (const QString& step : steps.split(' ')) {
      if (step.startsWith("page")) {
        clickPage(*form, step.back().digitValue());
      } else if (step == "move") {
        moveWindow(*form, QPoint(x += 7, 30));
      } else {
        const QStringList wh = step.split('x');
        resizeWindow(*form, wh[0].toInt(), wh[1].toInt());
      }
    }
    QVERIFY(form->FDrawArea->HasContext());
    const GlState s = readGlState(*form);
    QVERIFY2(sameMatrix(s.projection, kFrustum), "projection is not exactly one frustum");
    QCOMPARE(s.matrixMode, GLint(GL_MODELVIEW));
    QCOMPARE(s.viewport,
             (std::array<GLint, 4>{0, 0, form->FDrawArea->width(), form->FDrawArea->height()}));
    QVERIFY(s.depthTest);
    QVERIFY(s.lineSmooth);
    QVERIFY(!s.blend);
    QVERIFY(s.depthMask);
    if (bindingLast) QVERIFY2(sameMatrix(s.modelView, kIdentity), "model-view not reset");
  }

  void drawableTableShowsTheColouredDome() {
    typeDome();
    clickPage(*form, 1);
    QVERIFY(form->Button1->isEnabled());
    const Picture p = readPicture(*form);
    for (QPoint c : {QPoint(0, 0), QPoint(p.width - 1, 0), QPoint(0, p.height - 1),
                     QPoint(p.width - 1, p.height - 1)})
      QCOMPARE(p.at(c.x(), c.y()), kWhite);

    // Inside the fan near the apex, and inside a band near the horizon, on the near side, both
    // between the lines of the wire frame.
    const QPoint nearApex = projectOnDome(*form, 3, 75);
    const QPoint nearHorizon = projectOnDome(*form, 86, 75);
    QVERIFY2(isRed(p.at(nearApex.x(), nearApex.y())), show(p.at(nearApex.x(), nearApex.y())));
    QVERIFY2(isBlue(p.at(nearHorizon.x(), nearHorizon.y())),
             show(p.at(nearHorizon.x(), nearHorizon.y())));
    // Above the apex there is only background.
    const QPoint aboveApex = project(*form, 0, 3.4, 0);
    QCOMPARE(p.at(aboveApex.x(), aboveApex.y()), kWhite);

    int black = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) black += isBlack(p.at(x, y)) ? 1 : 0;
    QVERIFY2(black > 500, QByteArray::number(black));
  }

  void incompleteTableIsUniformGrey_data() {
    QTest::addColumn<int>("emptyCol");  // 0: nothing typed at all
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing typed") << 0 << "";
    QTest::newRow("one cell left empty") << 7 << "";
    QTest::newRow("one value zero") << 7 << "0";
    QTest::newRow("one value not a number") << 7 << "x";
  }
  void incompleteTableIsUniformGrey() {
    QFETCH(int, emptyCol);
    QFETCH(QString, text);
    if (emptyCol > 0) {
      typeDome();
      // First show a complete picture, so that the grey has to replace it.
      clickPage(*form, 1);
      QVERIFY(form->Button1->isEnabled());
      clickPage(*form, 0);
      clickCell(*form, emptyCol, 5);
      QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
      QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
      typeText(*form, text);
    }
    clickPage(*form, 1);
    QVERIFY(!form->Button1->isEnabled());
    const Picture p = readPicture(*form);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (!(p.at(x, y) == Rgb{128, 128, 128}))
          QFAIL(qPrintable(QString("pixel %1,%2 is %3").arg(x).arg(y).arg(show(p.at(x, y)))));
  }

  // At direction 0 the plane lies in z = 0. Beyond the dome the plane covers the white
  // background, which lies behind it; the near side of the dome lies in front of it.
  void cutPlaneDarkensWhatLiesBehindIt() {
    typeDome();
    clickPage(*form, 1);
    const QPoint behind = project(*form, 3.25, 3.5, 0);
    const QPoint front = projectOnDome(*form, 86, 75);
    const Picture without = readPicture(*form);
    QCOMPARE(without.at(behind.x(), behind.y()), kWhite);

    CheckBox1Toggle();
    QVERIFY(form->CheckBox1->isChecked());
    const Picture with = readPicture(*form);
    const Rgb dark = with.at(behind.x(), behind.y());
    QVERIFY2(dark.r > 110 && dark.r < 145 && dark.g == dark.r && dark.b == dark.r, show(dark));
    QCOMPARE(with.at(front.x(), front.y()), without.at(front.x(), front.y()));

    // A new direction turns the plane at once.
    form->ComboBox3->setCurrentIndex(form->ComboBox3->findText("90"));
    emit form->ComboBox3->activated(form->ComboBox3->currentIndex());
    QCOMPARE(form->FCutDirection, 90);
    const Picture at90 = readPicture(*form);
    QCOMPARE(at90.at(behind.x(), behind.y()), kWhite);
    QVERIFY(!(at90 == without));  // still shown, elsewhere

    // Choosing the same direction again draws nothing new; clearing the box removes the plane.
    const int presents = form->FDrawArea->presentCount();
    emit form->ComboBox3->activated(form->ComboBox3->currentIndex());
    QCOMPARE(form->FDrawArea->presentCount(), presents);
    CheckBox1Toggle();
    QVERIFY(!form->CheckBox1->isChecked());
    QCOMPARE(readPicture(*form), without);
  }

  void dragTurnsTheGraph() {
    typeDome();
    clickPage(*form, 1);
    const Picture before = readPicture(*form);
    QWidget* area = form->FDrawArea;
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(form->FDragging);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QCOMPARE(readPicture(*form), before);  // the press draws nothing

    // Each picture applies only the motion since the previous one: half a degree per pixel.
    struct Step {
      QPoint to;
      double rotX, rotY;
    };
    const Step steps[] = {
        {{140, 120}, 30, 25}, {{140, 120}, 30, 25}, {{100, 60}, 0, 5}, {{90, 300}, 90, 0}};
    for (const Step& s : steps) {
      sendDragMove(area, s.to);
      QCOMPARE(form->FRotX, s.rotX);
      QCOMPARE(form->FRotY, s.rotY);
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    }
    QVERIFY(!(readPicture(*form) == before));

    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(90, 300));
    QVERIFY(!form->FDragging);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const int presents = form->FDrawArea->presentCount();
    sendDragMove(area, QPoint(10, 10));  // no longer dragging: nothing turns, nothing is drawn
    QCOMPARE(form->FRotX, 90.0);
    QCOMPARE(form->FDrawArea->presentCount(), presents);
  }

  void pressWithAnIncompleteTableStartsNoDrag() {
    clickPage(*form, 1);
    QWidget* area = form->FDrawArea;
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!form->FDragging);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const int renders = form->render3DCount;
    sendDragMove(area, QPoint(150, 150));
    QCOMPARE(form->render3DCount, renders);
    QCOMPARE(form->FRotX, 20.0);
    QCOMPARE(form->FRotY, 5.0);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

 private:
  void CheckBox1Toggle() {
    // The box is clicked where a user clicks it: on its indicator.
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {},
                      QPoint(6, form->CheckBox1->height() / 2));
  }
};

MORVALIN_GUI_TEST_MAIN(View3dTest)
#include "view3d_test.moc"
