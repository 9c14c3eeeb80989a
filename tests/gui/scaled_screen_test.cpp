// The window on a screen scaled by 2, where the OpenGL surface holds twice as many pixels in
// each direction as its size: the saved 3D graph must still be the whole view, at the view's
// size.
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>

#include "gui/gui_support.h"
#include "view3d/draw_area.h"

using morvalin::SaveDialogSettings;
using morvalin::TForm1;
using namespace morvalin::test;

class ScaledScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void savedGraphIsTheWholeView() {
    TForm1 form;
    showAt(form, 1000, 700);
    typeTable(form, [](int h, int) { return 2 + h % 3; });
    clickPage(form, 1);
    QCOMPARE(form.FDrawArea->devicePixelRatioF(), 2.0);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("3D-graf.jpg"));
    form.ExecuteSaveDialog = [&](const SaveDialogSettings&) -> std::optional<QString> {
      return target;
    };
    form.Button1->click();
    QCOMPARE(shownErrors(), QStringList());

    const int w = form.FDrawArea->width(), h = form.FDrawArea->height();
    QImageReader reader(target, "jpeg");
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(saved.size(), QSize(w, h));

    // The view as the screen shows it, brought to the file's size. A file holding only a
    // corner of the surface differs from it everywhere the dome is.
    const QImage view = form.FDrawArea->grabFramebuffer()
                            .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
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
};

int main(int argc, char** argv) {
  ScaledScreenTest test;
  return runGuiTest(argc, argv, &test, "2");
}
#include "scaled_screen_test.moc"
