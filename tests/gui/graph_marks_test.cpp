// The 3D graph's marks as OpenGL draws them: direction labels at the rim, the surface coloured
// by value with its colour bar, and a context left as it was found.
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "gui/gui_support.h"
#include "view3d/gl_replay.h"
#include "view3d/graph_pick.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"

using morvalin::Bitmap;
using morvalin::GlFrame;
using morvalin::Rgb;
using morvalin::SceneInput;
using morvalin::Table;

namespace {

constexpr int kWidth = 520, kHeight = 400;

// A context of its own with a framebuffer object, current while the object lives.
class Drawing {
 public:
  Drawing() {
    surface_.setFormat(QSurfaceFormat::defaultFormat());
    surface_.create();
    context_.setFormat(QSurfaceFormat::defaultFormat());
    if (!context_.create() || !context_.makeCurrent(&surface_)) return;
    framebuffer_ = std::make_unique<morvalin::OffscreenFramebuffer>([this](const char* name) {
      return reinterpret_cast<void*>(context_.getProcAddress(name));
    });
  }
  ~Drawing() {
    framebuffer_.reset();
    context_.doneCurrent();
  }
  bool ready() const { return framebuffer_ != nullptr; }
  Bitmap draw(const GlFrame& frame, int width = kWidth, int height = kHeight) {
    framebuffer_->draw(frame, width, height).value();
    return framebuffer_->read();
  }

 private:
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  std::unique_ptr<morvalin::OffscreenFramebuffer> framebuffer_;
};

Bitmap drawOnFreshContext(const GlFrame& frame, int width = kWidth, int height = kHeight) {
  Drawing drawing;
  return drawing.ready() ? drawing.draw(frame, width, height) : Bitmap();
}

// Steps 30/10, values falling from the zenith towards the horizon and varying with direction:
// every colour of the ramp shows somewhere.
Table slopedTable() {
  Table t;
  for (int h = 0; h < morvalin::kMaxDirections; ++h)
    for (int v = 0; v < morvalin::kMaxAngles; ++v) t[h][v] = 40 - 4 * v + (h % 4);
  t[0][0] = 40;
  return t;
}

SceneInput sceneOf(const Table& data) {
  SceneInput in;
  in.data = &data;
  in.maximum = 43;
  in.view = {25, 20, -12, false};
  return in;
}

bool isDark(Rgb c) {
  return c.r < 100 && c.g < 100 && c.b < 100;
}

// Pixels dark in `marked` but not in `plain` within a box around (x, y).
int newDarkPixels(const Bitmap& marked, const Bitmap& plain, QRect box) {
  int n = 0;
  box &= QRect(0, 0, marked.width(), marked.height());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      n += isDark(marked.pixel(x, y)) && !isDark(plain.pixel(x, y)) ? 1 : 0;
  return n;
}

QByteArray show(Rgb c) {
  return QByteArray::number(c.r) + "," + QByteArray::number(c.g) + "," + QByteArray::number(c.b);
}

// Pictures are kept for a person to look at when MORVALIN_PICTURE_DIR names a folder.
void keep(const Bitmap& picture, const char* name) {
  const QByteArray folder = qgetenv("MORVALIN_PICTURE_DIR");
  if (folder.isEmpty()) return;
  morvalin::test::imageOf(picture).save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

}  // namespace

class GraphMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void directionLabelsAreWrittenAtTheRim() {
    const Table data = slopedTable();
    SceneInput in = sceneOf(data);
    const Bitmap plain = drawOnFreshContext(buildScene(in));
    in.marks.graphDirections = true;
    const GlFrame frame = buildScene(in);
    const Bitmap marked = drawOnFreshContext(frame);
    QVERIFY(!marked.empty());
    keep(marked, "graph-directions");

    // Seen from 25 degrees up and turned by 20, 270 degrees lies behind the surface; the others
    // are written where their points on the horizon land.
    const struct {
      const char* text;
      float x, z;
      bool shown;
    } labels[] = {{"0\u00B0", 1, 0, true},
                  {"90\u00B0", 0, 1, true},
                  {"180\u00B0", -1, 0, true},
                  {"270\u00B0", 0, -1, false}};
    for (const auto& label : labels) {
      const bool inFrame = std::any_of(frame.begin(), frame.end(), [&](const auto& c) {
        return c.op == morvalin::GlCommand::Op::Label && c.text == label.text;
      });
      QCOMPARE(inFrame, label.shown);
      const float r = morvalin::kDirectionLabelRadius;
      const std::optional<morvalin::WindowPoint> at =
          morvalin::projectToWindow(in, kWidth, kHeight, {label.x * r, 0, label.z * r});
      QVERIFY(at);
      const QRect around(static_cast<int>(at->x) - 20, static_cast<int>(at->y) - 9, 41, 19);
      const int written = newDarkPixels(marked, plain, around);
      QVERIFY2(label.shown ? written >= 15 : written == 0,
               QByteArray(label.text) + ": " + QByteArray::number(written));
      // Centred on the point: as much of it on either side.
      if (label.shown) {
        const int leftHalf = newDarkPixels(marked, plain, around.adjusted(0, 0, -21, 0));
        QVERIFY2(leftHalf > written / 4 && leftHalf < written * 3 / 4,
                 QByteArray(label.text) + ": " + QByteArray::number(leftHalf) + " of " +
                     QByteArray::number(written));
      }
      // Nothing is written far from the labels.
      QCOMPARE(newDarkPixels(marked, plain, around.translated(0, 30)), 0);
    }
  }

  // Looked at from high above, the 90 degree label lands on the colour bar's values, and gives
  // way to them; the 0 degree label, clear of the bar, stays.
  void aDirectionLabelGivesWayToTheColourBar() {
    const Table data = slopedTable();
    SceneInput in = sceneOf(data);
    in.view = {70, 130, -8, false};
    in.marks.colourByValue = true;
    const Bitmap coloured = drawOnFreshContext(buildScene(in), 400, 400);
    in.marks.graphDirections = true;
    const GlFrame frame = buildScene(in);
    const Bitmap both = drawOnFreshContext(frame, 400, 400);
    keep(both, "graph-label-under-the-bar");
    const auto textAt = [&](const char* text, float x, float z) {
      const bool inFrame = std::any_of(frame.begin(), frame.end(), [&](const auto& c) {
        return c.op == morvalin::GlCommand::Op::Label && c.text == text;
      });
      const float r = morvalin::kDirectionLabelRadius;
      const auto at = morvalin::projectToWindow(in, 400, 400, {x * r, 0, z * r});
      const QRect around(static_cast<int>(at->x) - 20, static_cast<int>(at->y) - 9, 41, 19);
      return std::make_pair(inFrame, newDarkPixels(both, coloured, around));
    };
    const auto ninety = textAt("90\u00B0", 0, 1);
    QVERIFY(ninety.first);
    QCOMPARE(ninety.second, 0);
    const auto zero = textAt("0\u00B0", 1, 0);
    QVERIFY(zero.first);
    QVERIFY2(zero.second >= 10, QByteArray::number(zero.second));
  }

  // Values rising from the zenith (10) to the horizon (46), looked at from above: by value the
  // colours run the other way than by angle.
  void colourByValueShowsTheRampAndItsBar() {
    Table data;
    for (auto& column : data)
      for (int v = 0; v < morvalin::kMaxAngles; ++v)
        column[static_cast<std::size_t>(v)] = 10 + 4 * v;
    SceneInput in = sceneOf(data);
    in.maximum = 46;
    in.view.tilt = 90;
    const Bitmap plain = drawOnFreshContext(buildScene(in));
    in.marks.colourByValue = true;
    const Bitmap coloured = drawOnFreshContext(buildScene(in));
    in.marks.graphDirections = true;
    const Bitmap both = drawOnFreshContext(buildScene(in));
    QVERIFY(!both.empty());
    keep(plain, "graph-plain");
    keep(coloured, "graph-by-value");
    keep(both, "graph-both-marks");

    // The bar in the upper half of the right edge: red at the top, green halfway, blue at the
    // bottom.
    const int barX = kWidth - 18;
    const int barTop = kHeight / 20, barBottom = kHeight * 9 / 20;
    const Rgb top = coloured.pixel(barX, barTop + 3);
    const Rgb middle = coloured.pixel(barX, (barTop + barBottom) / 2);
    const Rgb bottom = coloured.pixel(barX, barBottom - 3);
    QVERIFY2(top.r > 200 && top.g < 40 && top.b < 10, show(top));
    QVERIFY2(middle.g > 200 && middle.r < 10 && middle.b < 10, show(middle));
    QVERIFY2(bottom.b > 200 && bottom.r < 10 && bottom.g < 40, show(bottom));
    // The plain picture has nothing there.
    QCOMPARE(plain.pixel(barX, (barTop + barBottom) / 2), (Rgb{255, 255, 255}));
    // Round values left of the bar where they lie on it: 0, 10, 20, 30 and 40 of 46.
    for (const int value : {0, 10, 20, 30, 40}) {
      const int y = barBottom - value * (barBottom - barTop) / 46;
      const int written = newDarkPixels(coloured, plain, QRect(kWidth - 90, y - 9, 60, 19));
      QVERIFY2(written >= 4, QByteArray::number(y) + ": " + QByteArray::number(written));
    }

    // Inside a facet, away from the wire frame: the mean of its corners on the surface.
    const auto facetCentre = [&](const Bitmap& b,
                                 std::initializer_list<std::pair<int, int>> corners) {
      double x = 0, y = 0, z = 0;
      for (const auto& [direction, angle] : corners) {
        const double rad = 3.14159265358979 / 180, r = 3.0 * (10 + 4 * angle / 10) / 46;
        x += r * std::sin(angle * rad) * std::cos(direction * rad);
        y += r * std::cos(angle * rad);
        z += r * std::sin(angle * rad) * std::sin(direction * rad);
      }
      const double n = static_cast<double>(corners.size());
      const auto at = morvalin::projectToWindow(
          in, kWidth, kHeight,
          {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n)});
      return b.pixel(static_cast<int>(at->x), static_cast<int>(at->y));
    };
    // Next to the zenith: red by angle, a blue-green by value (10 … 14).
    const auto nearZenith = {std::pair{0, 0}, std::pair{90, 10}, std::pair{120, 10}};
    const Rgb topByAngle = facetCentre(plain, nearZenith);
    const Rgb topByValue = facetCentre(coloured, nearZenith);
    QVERIFY2(topByAngle.r > 200 && topByAngle.b < 10, show(topByAngle));
    QVERIFY2(topByValue.r < 10 && topByValue.g > 80 && topByValue.b > 80, show(topByValue));
    // Just above the horizon: blue by angle, red by value (42 … 46).
    const auto nearHorizon = {std::pair{90, 80}, std::pair{90, 90}, std::pair{120, 90},
                              std::pair{120, 80}};
    const Rgb lowByAngle = facetCentre(plain, nearHorizon);
    const Rgb lowByValue = facetCentre(coloured, nearHorizon);
    QVERIFY2(lowByAngle.b > 200 && lowByAngle.r < 10, show(lowByAngle));
    QVERIFY2(lowByValue.r > 200 && lowByValue.b < 10, show(lowByValue));
  }

  // A context that has drawn the marks draws the plain picture exactly as a fresh one does, and
  // every stack the marks push is popped again.
  void marksLeaveTheContextAsTheyFoundIt() {
    const Table data = slopedTable();
    SceneInput in = sceneOf(data);
    const GlFrame plainFrame = buildScene(in);
    in.marks = {false, true, true};
    const GlFrame marked = buildScene(in);
    const Bitmap fresh = drawOnFreshContext(plainFrame);

    Drawing drawing;
    QVERIFY(drawing.ready());
    for (int i = 0; i < 40; ++i) drawing.draw(marked);
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    QCOMPARE(depth, 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    QCOMPARE(depth, 1);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    QCOMPARE(depth, 0);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &depth);
    QCOMPARE(depth, 0);
    QCOMPARE(glGetError(), GLenum{GL_NO_ERROR});
    QVERIFY(glIsEnabled(GL_DEPTH_TEST));
    QVERIFY(!glIsEnabled(GL_BLEND));

    QVERIFY(drawing.draw(plainFrame).bytes() == fresh.bytes());
  }
};

MORVALIN_GUI_TEST_MAIN(GraphMarksTest)
#include "graph_marks_test.moc"
