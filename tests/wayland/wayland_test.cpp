// The window as a Wayland desktop shows it: the real main window on a compositor (started by
// scripts/wayland-check), a table typed, the pictures page shown. The 3D view must draw on its
// Wayland surface, its saved picture must show the surface, and the compositor's own screenshot
// must show the view's pixels somewhere on the output.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QOpenGLContext>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "gui/gui_support.h"
#include "view3d/gl_replay.h"

using morvalin::GraphView;
using namespace morvalin::test;

namespace {

// Where the surface's colours lie in a picture: the red of the apex and the blue of the
// horizon, each counted and placed by its mean row.
struct SurfaceColours {
  long red = 0, blue = 0;
  long redRows = 0, blueRows = 0;

  explicit SurfaceColours(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb c = picture.pixel(x, y);
        if (qRed(c) > std::max(qGreen(c), qBlue(c)) + 40) red += 1, redRows += y;
        if (qBlue(c) > std::max(qGreen(c), qRed(c)) + 40) blue += 1, blueRows += y;
      }
    }
  }
  // Enough of both colours for a dome filling a good part of the picture, red above blue.
  bool showDome(QSize size) const {
    const long enough = static_cast<long>(size.width()) * size.height() / 400;
    return red > enough && blue > enough && redRows / red < blueRows / blue;
  }
  QByteArray describe() const {
    return "red " + QByteArray::number(red) + " px, blue " + QByteArray::number(blue) + " px";
  }
};

bool cornersAreWhite(const QImage& picture) {
  const int w = picture.width(), h = picture.height();
  for (QPoint p : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)}) {
    if (qGray(picture.pixel(p)) < 245) return false;
  }
  return true;
}

// Where the whole of `part` appears pixel for pixel inside `whole` (both RGB888). Candidates
// come from one pixel of the surface's red, which the plain background around cannot offer.
std::optional<QPoint> findInside(const QImage& whole, const QImage& part) {
  QPoint anchor(-1, -1);
  for (int y = 0; y < part.height() && anchor.x() < 0; ++y) {
    for (int x = 0; x < part.width(); ++x) {
      const QRgb c = part.pixel(x, y);
      if (qRed(c) > std::max(qGreen(c), qBlue(c)) + 40) {
        anchor = QPoint(x, y);
        break;
      }
    }
  }
  if (anchor.x() < 0) return std::nullopt;
  const QRgb key = part.pixel(anchor);
  const std::size_t rowBytes = static_cast<std::size_t>(part.width()) * 3;
  for (int y = anchor.y(); y + part.height() - anchor.y() <= whole.height(); ++y) {
    for (int x = anchor.x(); x + part.width() - anchor.x() <= whole.width(); ++x) {
      if (whole.pixel(x, y) != key) continue;
      const QPoint origin(x - anchor.x(), y - anchor.y());
      bool same = true;
      for (int row = 0; row < part.height() && same; ++row) {
        same = std::memcmp(whole.constScanLine(origin.y() + row) + origin.x() * 3,
                           part.constScanLine(row), rowBytes) == 0;
      }
      if (same) return origin;
    }
  }
  return std::nullopt;
}

}  // namespace

class WaylandTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture;
  QTemporaryDir temp;
  // What the view reported each time a picture reached its surface.
  int framesShown = 0;
  QList<GLenum> errorsWhileShown;
  bool shownOnItsOwnSurface = true;

  GraphView* graph() const { return fixture->graphView(); }
  // The picture the view copied to its surface, read back from the view's framebuffer.
  QImage shownPicture() const {
    return imageOf(graph()->render(graph()->frame(), graph()->width(), graph()->height()).value());
  }

 private slots:
  void initTestCase() {
    // Under X11 every check below could pass while saying nothing about Wayland.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "DISPLAY must be unset: no X11 fallback");
    QVERIFY(temp.isValid());

    fixture = std::make_unique<WindowFixture>();
    // As the program first starts: maximized. The shell places a new window at random and
    // may leave part of it off the output; a maximized one covers the output exactly.
    fixture->window().showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(fixture->window().windowHandle()->windowStates() & Qt::WindowMaximized,
                             30000);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->window().frameGeometry().size(),
                              QGuiApplication::primaryScreen()->size(), 30000);
    QObject::connect(graph(), &GraphView::frameShown, this, [this] {
      ++framesShown;
      QOpenGLContext* current = QOpenGLContext::currentContext();
      shownOnItsOwnSurface = shownOnItsOwnSurface && current == graph()->context() &&
                             current->surface() == graph()->surfaceWindow();
      for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) errorsWhileShown << e;
    });
    fixture->typeTable([](int, int) { return 10; });
    fixture->showPictures();
    QVERIFY(fixture->saveGraphButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(framesShown > 0, 30000);
  }
  void cleanupTestCase() { fixture.reset(); }

  // Immediate mode needs the compatibility profile; a core context would leave the view blank
  // and report GL_INVALID_OPERATION.
  void viewDrawsTheSurfaceOnItsWaylandWindow() {
    QOpenGLContext* context = graph()->context();
    QVERIFY(context != nullptr && context->isValid());
    QCOMPARE(context->format().profile(), QSurfaceFormat::CompatibilityProfile);
    QVERIFY(shownOnItsOwnSurface);
    QCOMPARE(errorsWhileShown, QList<GLenum>());
    QVERIFY(graph()->surfaceWindow()->isExposed());
    QCOMPARE(graph()->frame(), morvalin::graphFrame(fixture->document().table(), fixture->view()));

    const QImage picture = shownPicture();
    QCOMPARE(picture.size(), graph()->size());
    QVERIFY(cornersAreWhite(picture));
    const SurfaceColours colours(picture);
    QVERIFY2(colours.showDome(picture.size()), colours.describe());

    // The window's own buffer on the compositor's surface, drawn into and read back directly:
    // the same pixels as the view's framebuffer. The next exposure draws over it.
    QVERIFY(context->makeCurrent(graph()->surfaceWindow()));
    const int w = picture.width(), h = picture.height();
    morvalin::drawFrame(graph()->frame(), w, h);
    QImage direct(w, h, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, direct.bits());
    const GLenum error = glGetError();
    context->doneCurrent();
    QCOMPARE(error, GLenum{GL_NO_ERROR});
    direct = direct.mirrored().convertToFormat(QImage::Format_RGB888);
    const SurfaceColours directColours(direct);
    QVERIFY2(directColours.showDome(direct.size()), directColours.describe());
    // The window's buffer has other depth bits than the view's framebuffer, so pixels of the
    // wire frame that lies on the surface may flip between line and surface; nothing else may
    // differ (a flipped, shifted or blank picture differs in most pixels).
    long differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += direct.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
    QVERIFY2(differing < static_cast<long>(w) * h / 50, QByteArray::number(differing));
  }

  // Through the save button, its file dialog answered as the other window tests answer it.
  void savedGraphShowsTheSurface() {
    const QString target = temp.filePath(QStringLiteral("3D-graf.jpg"));
    fixture->saveAnswer = target;
    shownErrors().clear();
    QTest::mouseClick(fixture->saveGraphButton(), Qt::LeftButton);
    QCOMPARE(shownErrors(), QStringList());
    QCOMPARE(fixture->saveQuestions.size(), 1);

    QImageReader reader(target, "jpeg");
    reader.setAutoTransform(false);
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB888);
    QVERIFY2(!saved.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(saved.size(), graph()->size());
    QVERIFY(cornersAreWhite(saved));
    const SurfaceColours colours(saved);
    QVERIFY2(colours.showDome(saved.size()), colours.describe());
    const int difference = worstBlockDifference(saved, shownPicture());
    QVERIFY2(difference <= 24, QByteArray::number(difference));
  }

  // The program can report a frame that never reaches the output (a shell integration that does
  // not map the view's subsurface): the compositor's screenshot tells. The window lands where
  // the shell puts it, so the view's picture is searched for on the whole output.
  void compositorShowsTheView() {
    const QString shooter = qEnvironmentVariable(
        "MORVALIN_SCREENSHOOTER",
        QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")));
    QVERIFY2(!shooter.isEmpty() && QFile::exists(shooter),
             "weston-screenshooter not found (package weston)");
    const QImage expected = shownPicture();
    QImage shot;
    QByteArray lastProblem;
    std::optional<QPoint> found;
    // The compositor shows a committed frame at its next repaint; a few tries cover that.
    for (int attempt = 0; attempt < 20 && !found; ++attempt) {
      QTest::qWait(attempt == 0 ? 0 : 250);
      QTemporaryDir shotDir;
      QProcess process;
      process.setWorkingDirectory(shotDir.path());
      process.setProcessChannelMode(QProcess::MergedChannels);
      process.start(shooter, {});
      // Waiting inside the event loop lets the window answer the compositor meanwhile.
      if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("weston-screenshooter did not finish in 30 s");
      }
      const QStringList files =
          QDir(shotDir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
      if (process.exitCode() != 0 || files.isEmpty()) {
        lastProblem = "weston-screenshooter (exit " + QByteArray::number(process.exitCode()) +
                      ") wrote no picture: " + process.readAll().trimmed();
        continue;
      }
      shot = QImage(shotDir.filePath(files.first())).convertToFormat(QImage::Format_RGB888);
      if (shot.isNull()) {
        lastProblem = "the screenshot could not be read";
        continue;
      }
      found = findInside(shot, expected);
      lastProblem = "the view's picture is not on the output; the output has " +
                    SurfaceColours(shot).describe() + ", the view " +
                    SurfaceColours(expected).describe();
    }
    const QString keep = qEnvironmentVariable("MORVALIN_WAYLAND_SHOT");
    if (!keep.isEmpty() && !shot.isNull()) shot.save(keep);
    QVERIFY2(found.has_value(), lastProblem.constData());
    qInfo("the view's picture is on the output at %d,%d", found->x(), found->y());
  }
};

MORVALIN_GUI_TEST_MAIN(WaylandTest)
#include "wayland_test.moc"
