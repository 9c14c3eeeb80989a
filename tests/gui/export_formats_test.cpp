// Pictures made for export on a real OpenGL context: the 3D graph drawn at a chosen size with
// multisampling, through the window's own view too, and the cut painted as vectors.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "cut/cut_diagram.h"
#include "export/canvas_painter.h"
#include "export/picture_files.h"
#include "ground/canvas.h"
#include "ground/result.h"
#include "gui/gui_support.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"

using morvalin::Bitmap;
using morvalin::GlFrame;
using morvalin::MeasurementDocument;
using morvalin::PictureView;
using morvalin::Rgb;
using namespace morvalin::test;

namespace {

// A lopsided dome: every direction a little different, so that the surface has edges of every
// slope against the white background.
void typeDome(MeasurementDocument& document) {
  document.setSteps(30, 10);
  for (int angle = 0; angle <= document.lastAngleIndex(); ++angle)
    for (int direction = 0; direction <= document.lastDirectionIndex(); ++direction)
      document.setText({direction, angle}, std::to_string(40 - 3 * angle + (direction * 7) % 5));
}

// A context of its own on an offscreen surface, current while the object lives.
class OwnContext {
 public:
  OwnContext() {
    surface_.setFormat(QSurfaceFormat::defaultFormat());
    surface_.create();
    context_.setFormat(QSurfaceFormat::defaultFormat());
    ready_ = context_.create() && context_.makeCurrent(&surface_);
  }
  ~OwnContext() { context_.doneCurrent(); }
  bool ready() const { return ready_; }
  morvalin::GlFunctionResolver resolver() {
    return
        [this](const char* name) { return reinterpret_cast<void*>(context_.getProcAddress(name)); };
  }
  static int maxSamples() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return most;
  }

 private:
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  bool ready_ = false;
};

// Pixels partly covered by the surface and partly by the white background: their channels sum
// well between the surface's (its colour ramp sums to 255) and white's (765). Drawn with one
// sample, a pixel is either.
int blendedEdgePixels(const Bitmap& picture) {
  int blended = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb c = picture.pixel(x, y);
      const int sum = c.r + c.g + c.b;
      if (sum > 320 && sum < 700) ++blended;
    }
  }
  return blended;
}

// Neighbours across a sharp edge: a brightness step of at least 96 from one pixel to the next.
// A picture scaled up spreads each edge over several pixels and has few.
int sharpSteps(const QImage& image) {
  int steps = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 1; x < image.width(); ++x)
      if (std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y))) >= 96) ++steps;
  return steps;
}

double meanDifference(const QImage& a, const QImage& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
  }
  return total / (3.0 * a.width() * a.height());
}

bool isDark(QRgb c) {
  return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

}  // namespace

class ExportFormatsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { shownErrors().clear(); }

  // After a single-sampled picture on the same context, as the window's view draws them.
  void multisampledPictureSmoothsTheEdges() {
    OwnContext context;
    QVERIFY(context.ready());
    if (OwnContext::maxSamples() < 2) QSKIP("this OpenGL cannot multisample");
    MeasurementDocument document;
    typeDome(document);
    const GlFrame frame = morvalin::graphFrame(document.table(), PictureView{});

    const Bitmap single = morvalin::renderOffscreen(frame, 400, 300, context.resolver()).value();
    morvalin::OffscreenFramebuffer framebuffer(context.resolver());
    QVERIFY(framebuffer.draw(frame, 400, 300, 4));
    QCOMPARE(framebuffer.samples(), std::min(4, OwnContext::maxSamples()));
    const Bitmap smooth = framebuffer.read();
    QCOMPARE(smooth.width(), 400);
    QCOMPARE(smooth.height(), 300);

    const int singleBlends = blendedEdgePixels(single), smoothBlends = blendedEdgePixels(smooth);
    QVERIFY2(singleBlends <= 10, qPrintable(QString::number(singleBlends)));
    QVERIFY2(smoothBlends >= 100, qPrintable(QString::number(smoothBlends)));
    // The same picture otherwise: only the edges differ.
    const double difference = meanDifference(imageOf(single), imageOf(smooth));
    QVERIFY2(difference < 3, qPrintable(QString::number(difference)));

    // One sample again is the single-sampled picture, pixel for pixel.
    QVERIFY(framebuffer.draw(frame, 400, 300, 1));
    QCOMPARE(framebuffer.samples(), 1);
    QVERIFY(framebuffer.read().bytes() == single.bytes());
  }

  void hugePictureTakesFewerSamples() {
    OwnContext context;
    QVERIFY(context.ready());
    if (OwnContext::maxSamples() < 4) QSKIP("this OpenGL offers fewer than 4 samples");
    MeasurementDocument document;
    typeDome(document);
    const GlFrame frame = morvalin::graphFrame(document.table(), PictureView{});
    morvalin::OffscreenFramebuffer framebuffer(context.resolver());
    // Four samples of 8192 x 2100 pixels would take 525 MiB, more than the budget; two fit.
    QVERIFY(framebuffer.draw(frame, 8192, 2100, 4));
    QCOMPARE(framebuffer.samples(), 2);
    const Bitmap huge = framebuffer.read();
    QCOMPARE(huge.width(), 8192);
    QCOMPARE(huge.height(), 2100);
    QVERIFY(blendedEdgePixels(huge) > 0);
    QCOMPARE(huge.pixel(0, 0), (Rgb{255, 255, 255}));
    QVERIFY(framebuffer.draw(frame, 300, 200, 4));
    QCOMPARE(framebuffer.samples(), 4);
  }

  void sizeTheContextCannotDrawIsNamed() {
    OwnContext context;
    QVERIFY(context.ready());
    MeasurementDocument document;
    typeDome(document);
    const GlFrame frame = morvalin::graphFrame(document.table(), PictureView{});
    const struct {
      int width, height;
      QString message;
    } cases[] = {
        {100000, 10, "Obrázek 100000 x 10 pixelů nelze vykreslit: zdejší OpenGL zvládne nejvýš "},
        {0, 10, "Obrázek 0 x 10 pixelů nelze vykreslit"},
    };
    for (const auto& c : cases) {
      const morvalin::Result<Bitmap> drawn =
          morvalin::renderOffscreen(frame, c.width, c.height, context.resolver(), 4);
      QVERIFY(!drawn);
      const QString message = QString::fromStdString(drawn.error().message);
      QVERIFY2(message.startsWith(c.message), qPrintable(message));
    }
  }

  // Through the window's own view and the save for the export: a PNG of 2048 pixels across
  // drawn at that size, not the view's picture scaled up, and the view on screen left as it was.
  void graphSavedAtItsSizeIsDrawnThere() {
    WindowFixture fixture;
    fixture.typeTable([](int h, int v) { return 40 - 3 * v + (h * 7) % 5; });
    fixture.showPictures();
    morvalin::GraphView* view = fixture.graphView();
    QVERIFY(QTest::qWaitForWindowExposed(view->surfaceWindow()));
    const int w = view->width(), h = view->height();
    const QImage shownBefore = onScreen(view);
    // The printed picture at the view's size: framed as the export frames it.
    const Bitmap viewPicture =
        morvalin::graphPictureAtSize(fixture.document().table(), fixture.view(), w, h, *view)
            .value();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("3D-graf.png");
    const int width = 2048, height = static_cast<int>(std::lround(2048.0 * h / w));
    morvalin::PictureOptions options;
    options.format = morvalin::PictureFormat::Png;
    options.width = width;
    options.height = height;
    options.dotsPerInch = 300;
    QVERIFY(morvalin::saveGraphPicture(fixture.document().table(), fixture.view(), options, *view,
                                       file.toStdString()));

    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), QSize(width, height));
    QCOMPARE(static_cast<int>(std::lround(saved.dotsPerMeterX() * 0.0254)), 300);
    const QImage scaledUp =
        imageOf(viewPicture)
            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    const int drawnSteps = sharpSteps(saved), scaledSteps = sharpSteps(scaledUp);
    QVERIFY2(
        drawnSteps > 3 * scaledSteps,
        qPrintable(
            QStringLiteral("%1 sharp steps drawn, %2 scaled up").arg(drawnSteps).arg(scaledSteps)));
    // The same view: brought down to the view's size it is the printed picture of that size.
    const QImage scaledDown = saved.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
    const double difference =
        meanDifference(scaledDown, imageOf(viewPicture).convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));

    QCOMPARE(shownErrors(), QStringList());
    QTRY_VERIFY(onScreen(view) == shownBefore);
  }

  // At one unit a pixel and without antialiasing, the vector copy lights the raster's pixels
  // along every line that runs along an axis, and has its label on the raster's baseline; at
  // twice the size its lines are two pixels wide where the raster's are one.
  void paintedCutLiesOnTheRaster() {
    MeasurementDocument document;
    typeDome(document);
    PictureView view;
    view.cutDirection = 60;
    for (int side : {300, 601}) {
      Bitmap raster(side, side);
      morvalin::Canvas canvas(raster, 96);
      morvalin::drawCut(canvas, side, side, morvalin::cutInput(document.table(), view));
      const std::vector<morvalin::CanvasOp>& ops = canvas.ops();

      QImage painted(side, side, QImage::Format_RGB32);
      painted.fill(Qt::black);
      QImage doubled(2 * side, 2 * side, QImage::Format_RGB32);
      doubled.fill(Qt::black);
      {
        QPainter painter(&painted);
        morvalin::paintCanvasOps(painter, ops, 96);
        QPainter twice(&doubled);
        twice.scale(2, 2);
        morvalin::paintCanvasOps(twice, ops, 96);
      }
      const QImage expected = imageOf(raster).convertToFormat(QImage::Format_RGB32);

      int label = -1;
      for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == morvalin::CanvasOp::Kind::TextOut) label = static_cast<int>(i);
      QVERIFY(label >= 0);
      const QRect cell(ops[label].x1, ops[label].y1, canvas.textWidth(ops[label].text),
                       canvas.textHeight(ops[label].text));

      int axisPixels = 0, besideChecked = 0;
      int x = 0, y = 0;
      for (const morvalin::CanvasOp& op : ops) {
        if (op.kind == morvalin::CanvasOp::Kind::MoveTo) x = op.x1, y = op.y1;
        if (op.kind != morvalin::CanvasOp::Kind::LineTo) continue;
        if (op.x1 == x || op.y1 == y) {
          const int steps = std::max(std::abs(op.x1 - x), std::abs(op.y1 - y));
          const int dx = (op.x1 > x) - (op.x1 < x), dy = (op.y1 > y) - (op.y1 < y);
          for (int i = 0; i < steps; ++i) {
            const QPoint p(x + i * dx, y + i * dy);
            if (!QRect(0, 0, side, side).contains(p) || cell.contains(p)) continue;
            ++axisPixels;
            QCOMPARE(painted.pixel(p), expected.pixel(p));
            QCOMPARE(doubled.pixel(2 * p), expected.pixel(p));
            QCOMPARE(doubled.pixel(2 * p + QPoint(1, 1)), expected.pixel(p));
            // Beside the line, across it, the doubled copy is background where nothing else
            // is drawn near.
            const QPoint across = dy == 0 ? QPoint(0, 1) : QPoint(1, 0);
            bool clear = true;
            for (int a = -2; a <= 2; ++a)
              for (int b = 1; b <= 3; ++b) {
                const QPoint q = p + b * across + a * QPoint(across.y(), across.x());
                clear = clear && !cell.contains(q) && expected.valid(q) &&
                        expected.pixel(q) == qRgb(255, 255, 255);
              }
            if (clear) {
              ++besideChecked;
              QCOMPARE(doubled.pixel(2 * (p + across)), qRgb(255, 255, 255));
            }
          }
        }
        x = op.x1, y = op.y1;
      }
      QVERIFY(axisPixels > side);
      QVERIFY(besideChecked > side / 2);

      // The label's Z stands on the raster's baseline, within a pixel.
      const auto lowestInk = [&cell](const QImage& image) {
        int lowest = -1;
        for (int yy = cell.top(); yy <= cell.bottom(); ++yy)
          for (int xx = cell.left(); xx < cell.left() + cell.width() / 5; ++xx)
            if (isDark(image.pixel(xx, yy))) lowest = yy;
        return lowest;
      };
      QVERIFY(lowestInk(expected) > cell.top());
      QVERIFY2(
          std::abs(lowestInk(painted) - lowestInk(expected)) <= 1,
          qPrintable(
              QStringLiteral("%1 against %2").arg(lowestInk(painted)).arg(lowestInk(expected))));
    }
  }

  // A PDF page takes the cut as vectors, its label as text.
  void paintedCutGoesOnAPdfPage() {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    MeasurementDocument document;
    typeDome(document);
    Bitmap scratch(600, 600);
    morvalin::Canvas canvas(scratch, 96);
    morvalin::drawCut(canvas, 600, 600, morvalin::cutInput(document.table(), PictureView{}));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("cut.pdf");
    {
      QPdfWriter writer(file);
      writer.setPageSize(QPageSize(QPageSize::A4));
      QPainter painter(&writer);
      QVERIFY(painter.isActive());
      painter.scale(writer.width() / 600.0, writer.width() / 600.0);
      morvalin::paintCanvasOps(painter, canvas.ops(), 96);
      QVERIFY(painter.end());
    }
    QProcess extract;
    extract.start(pdftotext, {file, "-"});
    QVERIFY(extract.waitForFinished(30000));
    QCOMPARE(extract.exitCode(), 0);
    QVERIFY2(extract.readAllStandardOutput().contains("Zenit"), "no label in the PDF");
  }
};

MORVALIN_GUI_TEST_MAIN(ExportFormatsTest)
#include "export_formats_test.moc"
