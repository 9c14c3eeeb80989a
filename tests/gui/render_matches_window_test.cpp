// The batch renderer draws what the window exports: one table, one view, one choice of marks,
// saved from the window and rendered by morvalin-render (with no display), give the same pixels.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "gui/gui_support.h"
#include "io/table_csv.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// Exactly as the numbers are held: the renderer reaches the same view from them.
QString exactText(double number) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}

// A dome leaning towards one side, so that the cut's direction and the turn both show.
void writeTable(const QString& path) {
  TableContent table;
  table.horizontalStep = 30;
  table.verticalStep = 10;
  for (int h = 0; h < 12; ++h)
    for (int v = 0; v <= 9; ++v)
      table.texts[h][v] = std::to_string(100 - 7 * v + (v == 0 ? 0 : (h * 11) % 29));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  const std::string bytes = writeTableCsv(table);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Where two pictures differ: how many pixels, and by how much at most in one channel.
QString difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return QStringLiteral("sizes %1x%2 and %3x%4")
        .arg(a.width())
        .arg(a.height())
        .arg(b.width())
        .arg(b.height());
  int pixels = 0, most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (p == q) continue;
      ++pixels;
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return QStringLiteral("%1 pixels differ, by up to %2").arg(pixels).arg(most);
}

}  // namespace

class RenderMatchesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void sameTableSameViewSamePixels_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("width");
    QTest::newRow("the window's start") << false << 473;
    QTest::newRow("turned, tilted, nearer, with every mark") << true << 640;
  }
  void sameTableSameViewSamePixels() {
    QFETCH(bool, changed);
    QFETCH(int, width);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString table = folder.filePath("hala.csv");
    writeTable(table);

    WindowFixture fixture;
    QVERIFY(fixture.window().openTable(table));
    fixture.showPictures();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.graphView()->surfaceWindow()));
    QString direction = "0";
    if (changed) {
      direction = "60";
      QComboBox* directions = fixture.cutDirectionList();
      QVERIFY(directions->findText(direction) >= 0);
      WindowFixture::chooseItem(directions, direction);
      fixture.dragGraph(QPoint(100, 100), {QPoint(120, 110), QPoint(163, 117)});
      QVERIFY(fixture.turnWheel(fixture.graphView(), QPoint(50, 50), 120));
      QTest::mouseClick(fixture.showCutPlaneBox(), Qt::LeftButton);
      for (const char* mark : {"cutScaleAction", "graphDirectionsAction", "colourByValueAction"})
        QVERIFY(fixture.chooseFromMenu({"marksMenu", mark}));
      QCOMPARE(fixture.view().marks, (PictureMarks{true, true, true}));
      QVERIFY(fixture.view().viewpoint.showCutPlane);
    }
    QCOMPARE(fixture.view().cutDirection, direction.toInt());
    const Viewpoint view = fixture.view().viewpoint;
    if (changed) {
      QVERIFY(view.turn != Viewpoint{}.turn);
      QVERIFY(view.tilt != Viewpoint{}.tilt);
      QVERIFY(view.cameraZ != Viewpoint{}.cameraZ);
    }

    ExportChoice choice;
    choice.pictures = ExportedPictures::Both;
    choice.format = PictureFormat::Png;
    choice.graphWidth = width;
    choice.cutSide = width;
    choice.dotsPerInch = 150;
    fixture.exportAnswer = choice;
    QStringList answers = {folder.filePath("window-graf.png"), folder.filePath("window-rez.png")};
    fixture.askFileName = [&answers](QWidget*, const SaveDialogSettings&) {
      return std::optional<QString>(answers.takeFirst());
    };
    QVERIFY(fixture.chooseFromMenu({"exportAction"}));
    QVERIFY(answers.isEmpty());
    QCOMPARE(shownErrors(), QStringList());
    const QImage windowGraph(folder.filePath("window-graf.png"));
    const QImage windowCut(folder.filePath("window-rez.png"));
    QCOMPARE(windowGraph.width(), width);

    QStringList arguments = {
        "-f",          "png",
        "--size",      QStringLiteral("%1x%2").arg(width).arg(windowGraph.height()),
        "--dpi",       "150",
        "--direction", direction,
        "--turn",      QString::number(static_cast<int>(view.turn)),
        "--tilt",      exactText(view.tilt),
        "--distance",  exactText(view.cameraZ),
        "-o",          folder.filePath("cli"),
        table};
    if (changed)
      arguments << "--cut-plane"
                << "--scale"
                << "--directions"
                << "--colour-by-value";
    QProcess render;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Both speak Czech, so that "Zenit" is written alike: the window does where no language is
    // set, the renderer, one language a run, only under a Czech locale.
    environment.insert("LC_ALL", "cs_CZ.UTF-8");
    // The renderer's own leaks are checked where it runs alone (the command-line test, whose
    // sanitizer run unwinds fully so that lsan.supp can name fontconfig's start-up); here, in the
    // window tests' run, only the pixels are compared.
    if (environment.contains("ASAN_OPTIONS")) {
      environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    }
    render.setProcessEnvironment(environment);
    render.start(MORVALIN_RENDER_BINARY, arguments);
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(QString::fromUtf8(render.readAllStandardError()), QString());
    QCOMPARE(render.exitCode(), 0);

    const QImage cliGraph(folder.filePath("cli/hala-3D-graf.png"));
    const QImage cliCut(folder.filePath("cli/hala-rez-" + direction + ".png"));
    QVERIFY(!cliGraph.isNull());
    QVERIFY(!cliCut.isNull());
    // Drawn by the same driver from the same commands, on the window's context and on one
    // without any display: not a pixel apart.
    const QImage a = windowGraph.convertToFormat(QImage::Format_RGB32);
    const QImage b = cliGraph.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(a == b, qPrintable("3D graph: " + difference(a, b)));
    const QImage c = windowCut.convertToFormat(QImage::Format_RGB32);
    const QImage d = cliCut.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(c == d, qPrintable("cut: " + difference(c, d)));
    QCOMPARE(cliGraph.dotsPerMeterX(), windowGraph.dotsPerMeterX());
    QCOMPARE(cliCut.dotsPerMeterX(), windowCut.dotsPerMeterX());
  }
};

MORVALIN_GUI_TEST_MAIN(RenderMatchesWindowTest)
#include "render_matches_window_test.moc"
