// The window on a screen scaled by 2, where the views hold twice as many pixels in each
// direction as their size: the cut is drawn at those pixels, and the saved pictures still have
// the views' sizes.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdlib>

#include "cut/cut_diagram.h"
#include "ground/bitmap.h"
#include "ground/canvas.h"
#include "gui/gui_support.h"

using namespace morvalin::test;

class ScaledScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void savedGraphIsTheWholeView() {
    // The screen holds 640 x 512 points: the whole window fits on it, so all of the view can be
    // read from the screen.
    WindowFixture fixture(QSize(640, 512));
    moveWindow(fixture.window(), QPoint(0, 0));
    fixture.typeTable([](int h, int) { return 2 + h % 3; });
    fixture.showPictures();
    morvalin::GraphView* graph = fixture.graphView();
    QCOMPARE(graph->devicePixelRatioF(), 2.0);
    QCOMPARE(graph->surfaceWindow()->devicePixelRatio(), 2.0);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("3D-graf.jpg"));
    fixture.saveAnswer = target;
    fixture.saveGraphButton()->click();
    QCOMPARE(shownErrors(), QStringList());

    const int w = graph->width(), h = graph->height();
    QImageReader reader(target, "jpeg");
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(saved.size(), QSize(w, h));

    // The view as the screen shows it, every device pixel of it, brought to the file's size. A
    // file holding only a corner of the surface differs from it everywhere the dome is.
    const QPoint origin = graph->mapToGlobal(QPoint(0, 0));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(QRect(origin, graph->size())));
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), w, h).toImage();
    QCOMPARE(shown.size(), QSize(2 * w, 2 * h));
    const QImage view = shown.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB888);
    long long difference = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const QRgb a = saved.pixel(x, y), b = view.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b));
      }
    }
    const double meanPerChannel = static_cast<double>(difference) / (3.0 * w * h);
    QVERIFY2(meanPerChannel < 3.0, qPrintable(QString::number(meanPerChannel)));
  }

  // Drawn at the screen's pixels, the cut on screen is the picture of twice the size with lines
  // two pixels wide, not the small picture blown up (its labels blocky, its lines smeared); the
  // saved cut keeps the view's size.
  void theCutIsDrawnAtTheScreensPixels() {
    WindowFixture fixture(QSize(640, 512));
    moveWindow(fixture.window(), QPoint(0, 0));
    fixture.typeTable([](int h, int v) { return 10 + h % 4 + v; });
    fixture.showPictures();
    const morvalin::ImageView* cut = fixture.cutView();
    const int w = cut->width(), h = cut->height();

    morvalin::Bitmap sharp(2 * w, 2 * h);
    morvalin::Canvas canvas(sharp, cut->logicalDpiY());
    morvalin::CutInput in = morvalin::cutInput(fixture.document().table(), fixture.view());
    in.lineWidth = in.curveWidth = 2;
    morvalin::drawCut(canvas, 2 * w, 2 * h, in);
    QImage shown = onScreen(cut);
    QCOMPARE(shown.size(), QSize(2 * w, 2 * h));
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown, imageOf(sharp));

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("rez.jpg"));
    fixture.saveAnswer = target;
    fixture.saveCutButton()->click();
    QCOMPARE(shownErrors(), QStringList());
    // Never smaller than 600 pixels across, on any screen.
    QCOMPARE(QImageReader(target).size(), QSize(std::max(w, 600), std::max(w, 600)));
  }
};

int main(int argc, char** argv) {
  ScaledScreenTest test;
  return runGuiTest(argc, argv, &test, "2");
}
#include "scaled_screen_test.moc"
