// Pictures for reports from the window: the file type chosen or typed decides the format, the
// export dialog's sizes and resolution reach the files, the PDF report holds both pictures and
// the table, the marks are kept between runs, values show under the pointer, and Home brings
// the 3D graph back to its start.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

#include "cut/cut_diagram.h"
#include "export/pdf_report.h"
#include "gui/gui_support.h"
#include "view3d/graph_pick.h"
#include "view3d/scene.h"
#include "widgets/application.h"
#include "widgets/image_view.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A table with values that differ by direction and angle, so every picture has shape.
int valueAt(int h, int v) {
  return 40 + 3 * h - 2 * v;
}

}  // namespace

class ReportTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  QTemporaryDir folder_;

  QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  void fillAndShow() {
    fixture_->typeTable(valueAt);
    fixture_->showPictures();
  }

 private slots:
  void init() {
    QSettings().clear();
    fixture_.emplace();
  }
  void cleanup() { fixture_.reset(); }

  // The type list offers JPEG first; the name's suffix decides the bytes.
  void theSuffixDecidesTheFormat_data() {
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("graph as JPEG") << false << "g.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("graph as PNG") << false << "g.png" << QByteArray("\x89PNG");
    QTest::newRow("graph, PNG typed in capitals") << false << "g.PNG" << QByteArray("\x89PNG");
    QTest::newRow("cut as PNG") << true << "c.png" << QByteArray("\x89PNG");
    QTest::newRow("cut as SVG") << true << "c.svg" << QByteArray("<?xml");
  }
  void theSuffixDecidesTheFormat() {
    QFETCH(bool, cut);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    fillAndShow();
    fixture_->saveAnswer = folder_.filePath(name);
    QTest::mouseClick(cut ? fixture_->saveCutButton() : fixture_->saveGraphButton(),
                      Qt::LeftButton);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    const SaveDialogSettings& asked = fixture_->saveQuestions.first();
    QVERIFY(
        asked.filter.startsWith(QString::fromUtf8("Obrázky JPEG (*.jpg);;Obrázky PNG (*.png)")));
    QCOMPARE(asked.filter.contains("SVG"), cut);
    QCOMPARE(asked.defaultSuffix, QString("jpg"));
    const QByteArray bytes = readAll(folder_.filePath(name));
    QVERIFY2(bytes.startsWith(start), bytes.left(8).toHex().constData());
    if (name.endsWith(".svg")) QVERIFY(bytes.contains("Zenit"));
  }

  void theExportDialogSetsSizesAndResolution() {
    fillAndShow();
    ExportChoice choice;
    choice.pictures = ExportedPictures::Both;
    choice.format = PictureFormat::Png;
    choice.graphWidth = 700;
    choice.cutSide = 900;
    choice.dotsPerInch = 300;
    fixture_->exportAnswer = choice;
    QStringList answers = {path("graf.png"), path("rez.png")};
    fixture_->askFileName = [&](QWidget*, const SaveDialogSettings& settings) {
      fixture_->saveQuestions.append(settings);
      return std::optional<QString>(answers.takeFirst());
    };
    QVERIFY(fixture_->chooseFromMenu({"exportAction"}));
    QCOMPARE(fixture_->exportQuestions.size(), 1);
    // Today's sizes are proposed: the view's width and the saved cut's side.
    QCOMPARE(fixture_->exportQuestions.first().graphWidth, fixture_->graphView()->width());
    QCOMPARE(fixture_->exportQuestions.first().cutSide,
             std::max(600, fixture_->cutView()->width()));
    QCOMPARE(fixture_->saveQuestions.size(), 2);

    const QImage graph(path("graf.png"));
    const QImage cut(path("rez.png"));
    QCOMPARE(graph.width(), 700);
    const QSize view = fixture_->graphView()->size();
    QCOMPARE(graph.height(), qRound(700.0 * view.height() / view.width()));
    QCOMPARE(cut.size(), QSize(900, 900));
    for (const QImage& image : {graph, cut}) QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 300);

    // Cancelled: nothing asked, nothing written.
    fixture_->exportAnswer.reset();
    fixture_->saveQuestions.clear();
    QVERIFY(fixture_->chooseFromMenu({"exportAction"}));
    QCOMPARE(fixture_->saveQuestions.size(), 0);
  }

  void theReportHoldsBothPicturesAndTheTable() {
    fillAndShow();
    fixture_->saveAnswer = path("zprava.pdf");
    QVERIFY(fixture_->chooseFromMenu({"reportAction"}));
    QCOMPARE(fixture_->saveQuestions.last().defaultSuffix, QString("pdf"));
    QVERIFY(readAll(path("zprava.pdf")).startsWith("%PDF"));

    QProcess info;
    info.start("pdfinfo", {path("zprava.pdf")});
    QVERIFY2(info.waitForFinished(30000), "pdfinfo (poppler-utils) is needed");
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Pages:\\s+1\\n")));
    QProcess text;
    text.start("pdftotext", {"-layout", path("zprava.pdf"), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected :
         {QString::fromUtf8("3D graf"), QString::fromUtf8("Svislý řez ve směru 0° / 180°"),
          QString::fromUtf8("Tabulka měření"), QString::fromUtf8("Zenit"), QString("330°"),
          QString::number(valueAt(11, 9)), QString::number(valueAt(5, 4))})
      QVERIFY2(words.contains(expected), qPrintable(expected + " missing in:\n" + words));
  }

  // Every text whole on the page, none cut at its cell's edge, long ones too; an ordinary table
  // leaves the pictures the page's room, down to its foot.
  void theReportSetsEveryTextWholeAndFillsThePage_data() {
    QTest::addColumn<bool>("longTexts");
    QTest::newRow("long texts") << true;
    QTest::newRow("ordinary texts") << false;
  }
  void theReportSetsEveryTextWholeAndFillsThePage() {
    QFETCH(bool, longTexts);
    TableContent content;
    QStringList texts;
    for (int h = 0; h < 12; ++h)
      for (int v = 0; v <= 9; ++v) {
        const QString text =
            longTexts ? QStringLiteral("%1,92769%2").arg(10 + v).arg(10000000000LL + 37 * h + v)
                      : QString::number(valueAt(h, v));
        content.texts[h][v] = text.toStdString();
        texts << text;
      }
    const MeasurementTable table(content);
    const QString file = path("zprava.pdf");
    QVERIFY(savePdfReport(table, PictureView{}, Bitmap(), "zprava", QDateTime::currentDateTime(),
                          file.toStdString()));
    QProcess text;
    text.start("pdftotext", {"-layout", file, "-"});
    QVERIFY2(text.waitForFinished(30000), "pdftotext (poppler-utils) is needed");
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : texts) {
      const QRegularExpression whole("(^|\\s)" + QRegularExpression::escape(expected) + "(\\s|$)");
      QVERIFY2(words.contains(whole), qPrintable(expected + " missing in:\n" + words));
    }
    if (longTexts) return;

    QProcess picture;
    picture.start("pdftoppm", {"-r", "20", "-png", "-singlefile", file, path("stranka")});
    QVERIFY(picture.waitForFinished(30000));
    const QImage page(path("stranka.png"));
    QVERIFY(!page.isNull());
    int lowest = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 200) lowest = y;
    // The bottom margin is about 15 mm of the 297.
    QVERIFY2(lowest > 0.85 * page.height(), qPrintable(QString::number(lowest)));
  }

  // The table's file names the exported pictures and titles the report, without its extension.
  void theTablesNameNamesPicturesAndReport() {
    fillAndShow();
    fixture_->saveAnswer = path("obloha.csv");
    QVERIFY(fixture_->chooseFromMenu({"saveTableAsAction"}));
    QCOMPARE(fixture_->document().filePath(), path("obloha.csv"));
    fixture_->saveQuestions.clear();
    ExportChoice choice;
    choice.format = PictureFormat::Png;
    choice.graphWidth = 300;
    fixture_->exportAnswer = choice;
    fixture_->saveAnswer.reset();
    QVERIFY(fixture_->chooseFromMenu({"exportAction"}));
    QCOMPARE(fixture_->saveQuestions.size(), 2);
    QCOMPARE(fixture_->saveQuestions[0].fileName, QString("obloha-3D-graf.png"));
    QCOMPARE(fixture_->saveQuestions[1].fileName, QStringLiteral("obloha-rez-0.png"));

    fixture_->saveAnswer = path("zprava.pdf");
    QVERIFY(fixture_->chooseFromMenu({"reportAction"}));
    QCOMPARE(fixture_->saveQuestions.last().fileName, QString("obloha-zprava-0.pdf"));
    QProcess text;
    text.start("pdftotext", {"-layout", path("zprava.pdf"), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QCOMPARE(words.trimmed().section('\n', 0, 0).trimmed(), QString("obloha"));
    QVERIFY(!words.contains("obloha.csv"));
  }

  // Under the English interface the table's numbers show a decimal point, as the grid shows
  // them, and the corner's header stands whole, the unit beside it; the table keeps its commas.
  void theReportShowsNumbersAsTheInterfacesLanguageDoes() {
    TableContent content;
    for (int h = 0; h < 12; ++h)
      for (int v = 0; v <= 9; ++v) content.texts[h][v] = v == 9 ? "abc,d" : "1,11111";
    content.unit = "cd/m²";
    const MeasurementTable table(content);
    const QString file = path("report.pdf");
    applyLanguage(kEnglish);
    const Result<void> saved = savePdfReport(table, PictureView{}, Bitmap(), "sky",
                                             QDateTime::currentDateTime(), file.toStdString());
    applyLanguage(kCzech);
    QVERIFY(saved);
    QCOMPARE(table.text({0, 0}), std::string("1,11111"));
    QProcess text;
    text.start("pdftotext", {"-layout", file, "-"});
    QVERIFY2(text.waitForFinished(30000), "pdftotext (poppler-utils) is needed");
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : {QStringLiteral("Vertical section in the direction 0° / 180°"),
                                    QString::fromUtf8("angle \\ direction, cd/m²"),
                                    QStringLiteral(" 1.11111"), QStringLiteral(" abc,d")})
      QVERIFY2(words.contains(expected), qPrintable(expected + " missing in:\n" + words));
    QVERIFY2(!words.contains(QStringLiteral("1,11111")), qPrintable(words));
  }

  void theMarksAreKeptBetweenRuns() {
    fillAndShow();
    const std::vector<CanvasOp> plain = fixture_->cutView()->canvas().ops();
    QVERIFY(fixture_->chooseFromMenu({"marksMenu", "cutScaleAction"}));
    QVERIFY(fixture_->chooseFromMenu({"marksMenu", "colourByValueAction"}));
    QVERIFY(fixture_->view().marks.cutScale);
    QVERIFY(fixture_->view().marks.colourByValue);
    QVERIFY(!fixture_->view().marks.graphDirections);
    QVERIFY(fixture_->cutView()->canvas().ops() != plain);

    fixture_.emplace();  // the next run
    QVERIFY(fixture_->find<QAction>("cutScaleAction")->isChecked());
    QVERIFY(fixture_->find<QAction>("colourByValueAction")->isChecked());
    QVERIFY(!fixture_->find<QAction>("colourByAngleAction")->isChecked());
    QCOMPARE(fixture_->view().marks, (PictureMarks{true, false, true}));
  }

  void theValueUnderThePointerShows() {
    fillAndShow();
    ImageView* cut = fixture_->cutView();
    const CutInput input = cutInput(fixture_->document().table(), fixture_->view());
    std::optional<QPoint> vertex;
    for (int y = 0; y < cut->height() && !vertex; ++y)
      for (int x = 0; x < cut->width() && !vertex; ++x)
        if (cutPointNear(input, cut->width(), cut->height(), x, y, 0)) vertex = QPoint(x, y);
    QVERIFY(vertex.has_value());
    const MeasuredPoint point =
        *cutPointNear(input, cut->width(), cut->height(), vertex->x(), vertex->y(), 0);
    QTest::mouseMove(cut, *vertex);
    QMouseEvent move(QEvent::MouseMove, QPointF(*vertex), cut->mapToGlobal(QPointF(*vertex)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cut, &move);
    const CellIndex cell{point.direction / 30, point.angle / 10};
    QCOMPARE(fixture_->find<QLabel>("pointerLabel")->text(),
             QString::fromUtf8("Směr %1°, úhel %2°: %3")
                 .arg(point.direction)
                 .arg(point.angle)
                 .arg(QString::fromStdString(fixture_->document().text(cell))));
  }

  void theValueUnderThePointerShowsOverTheGraph() {
    fillAndShow();
    GraphView* graph = fixture_->graphView();
    const SceneInput input = sceneInput(fixture_->document().table(), fixture_->view());
    std::optional<QPoint> vertex;
    for (int y = 0; y < graph->height() && !vertex; ++y)
      for (int x = 0; x < graph->width() && !vertex; ++x)
        if (graphPointNear(input, graph->width(), graph->height(), x, y, 1)) vertex = QPoint(x, y);
    QVERIFY(vertex.has_value());
    const MeasuredPoint point =
        *graphPointNear(input, graph->width(), graph->height(), vertex->x(), vertex->y(), 1);
    QTest::mouseMove(graph->surfaceWindow(), *vertex);
    QTRY_VERIFY(
        fixture_->find<QLabel>("pointerLabel")
            ->text()
            .startsWith(
                QString::fromUtf8("Směr %1°, úhel %2°: ").arg(point.direction).arg(point.angle)));
    QCOMPARE(fixture_->view().viewpoint, Viewpoint{});  // resting turns nothing
  }

  void homeBringsTheGraphBack() {
    fillAndShow();
    fixture_->showCutPlaneBox()->click();
    fixture_->dragGraph(QPoint(50, 50), {QPoint(90, 70), QPoint(120, 100)});
    QVERIFY(fixture_->view().viewpoint.turn != Viewpoint{}.turn);
    fixture_->showCutPlaneBox()->setFocus();
    QTest::keyClick(fixture_->showCutPlaneBox(), Qt::Key_Home);
    Viewpoint start;
    start.showCutPlane = true;  // the cut plane stays as chosen
    QCOMPARE(fixture_->view().viewpoint, start);
  }
};

MORVALIN_GUI_TEST_MAIN(ReportTest)
#include "report_test.moc"
