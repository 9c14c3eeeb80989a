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

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cut/cut_diagram.h"
#include "data/hemisphere_summary.h"
#include "data/number_syntax.h"
#include "export/pdf_report.h"
#include "gui/gui_support.h"
#include "view3d/graph_pick.h"
#include "view3d/scene.h"
#include "widgets/application.h"
#include "widgets/image_view.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// Returns an empty array when the file cannot be opened, so a file that was never written fails
// the caller's check of its leading bytes instead of stopping the run.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The PDF's text as pdftotext lays it out.
QString pdfText(const QString& path) {
  // pdftotext with "-layout" keeps each table row on one line, and "-" sends the text to standard
  // output.
  QProcess text;
  text.start("pdftotext", {"-layout", path, "-"});
  // waitForFinished also returns false when the program cannot be started, so a machine without
  // pdftotext stops the whole test run here with a message instead of comparing against empty
  // text.
  if (!text.waitForFinished(30000)) qFatal("pdftotext (poppler-utils) is needed");
  // The type joins f with i and l into one glyph, which pdftotext gives as a ligature.
  return QString::fromUtf8(text.readAllStandardOutput())
      .replace(QChar(0xFB01), QStringLiteral("fi"))
      .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// Where each word of the PDF stands, in points from the page's top left, page by page.
std::vector<std::vector<QRectF>> wordBoxes(const QString& path) {
  // With "-bbox", pdftotext writes HTML in which each page opens a page tag and each word carries
  // its box in points.
  QProcess text;
  text.start("pdftotext", {"-bbox", path, "-"});
  if (!text.waitForFinished(30000)) qFatal("pdftotext (poppler-utils) is needed");
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  std::vector<std::vector<QRectF>> pages;
  // The first alternative has no groups, so a page tag matches with capture 1 empty and opens a
  // new page. For example, a word tag with xMin 56, yMin 40.1, xMax 80.2 and yMax 52.3 becomes a
  // 24.2 by 12.2 point box.
  static const QRegularExpression tag(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\"");
  for (auto match = tag.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch word = match.next();
    if (word.captured(1).isEmpty()) {
      pages.emplace_back();
      continue;
    }
    const QPointF from(word.captured(1).toDouble(), word.captured(2).toDouble());
    const QPointF to(word.captured(3).toDouble(), word.captured(4).toDouble());
    // Word boxes met before any page tag are dropped rather than given a page.
    if (!pages.empty()) pages.back().push_back(QRectF(from, to));
  }
  return pages;
}

// A table with values that differ by direction and angle, so every picture has shape.
int valueAt(int h, int v) {
  // Over the 12 directions and 10 angles this spans 22, at h 0 and v 9, up to 73, at h 11 and v 0.
  // For example, valueAt(11, 9) is 40 + 33 - 18 = 55 and valueAt(5, 4) is 40 + 15 - 8 = 47.
  return 40 + 3 * h - 2 * v;
}

}  // namespace

// Each test function gets a fresh window in fixture_, but folder_ lives as long as the test
// object. Files from earlier functions therefore stay, and names such as zprava.pdf are written
// over.
class ReportTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  QTemporaryDir folder_;

  // Builds a name inside the shared temporary folder, read as UTF-8.
  QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  void fillAndShow() {
    // The table is typed before the pictures are shown, so the graph and the cut are drawn from
    // real values.
    fixture_->typeTable(valueAt);
    fixture_->showPictures();
  }

 private slots:
  void init() {
    // Settings are cleared before the window is built, so every test starts from the defaults and
    // not from the marks or sizes an earlier test chose.
    QSettings().clear();
    fixture_.emplace();
  }
  // The window is destroyed after each test, before the next init clears the settings it may have
  // stored.
  void cleanup() { fixture_.reset(); }

  // The type list offers JPEG first; the name's suffix decides the bytes.
  void theSuffixDecidesTheFormat_data() {
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    // The expected starts are the formats' usual signatures: FF D8 FF for JPEG, 0x89 followed by
    // "PNG" for PNG, and an XML declaration for SVG.
    QTest::newRow("graph as JPEG") << false << "g.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("graph as PNG") << false << "g.png" << QByteArray("\x89PNG");
    // A suffix typed in capitals must still choose PNG.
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
    // One click asks for exactly one file name, and that question's filter and default suffix are
    // checked below.
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    const SaveDialogSettings& asked = fixture_->saveQuestions.first();
    QVERIFY(
        asked.filter.startsWith(QString::fromUtf8("Obrázky JPEG (*.jpg);;Obrázky PNG (*.png)")));
    // SVG is offered only when the cut is saved, never for the 3D graph.
    QCOMPARE(asked.filter.contains("SVG"), cut);
    QCOMPARE(asked.defaultSuffix, QString("jpg"));
    const QByteArray bytes = readAll(folder_.filePath(name));
    // On failure, the first eight bytes are shown in hex.
    QVERIFY2(bytes.startsWith(start), bytes.left(8).toHex().constData());
    // The SVG keeps its labels as text, so the word "Zenit" can be found in the file.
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
    // This replaces the fixture's file question. It records each question itself, so saveQuestions
    // still counts them, and it answers with the next name in order, first the graph and then the
    // cut.
    fixture_->askFileName = [&](QWidget*, const SaveDialogSettings& settings) {
      fixture_->saveQuestions.append(settings);
      return std::optional<QString>(answers.takeFirst());
    };
    QVERIFY(fixture_->chooseFromMenu({"exportAction"}));
    QCOMPARE(fixture_->exportQuestions.size(), 1);
    // Today's sizes are proposed: the view's width and the saved cut's side.
    QCOMPARE(fixture_->exportQuestions.first().graphWidth, fixture_->graphView()->width());
    // The proposed cut side is never below 600. A cut view 450 pixels wide proposes 600, and one
    // 800 wide proposes 800.
    QCOMPARE(fixture_->exportQuestions.first().cutSide,
             std::max(600, fixture_->cutView()->width()));
    // Exporting both pictures asks twice, once for each file.
    QCOMPARE(fixture_->saveQuestions.size(), 2);

    const QImage graph(path("graf.png"));
    const QImage cut(path("rez.png"));
    QCOMPARE(graph.width(), 700);
    const QSize view = fixture_->graphView()->size();
    // The graph keeps the view's proportions. A 500 by 350 view exported 700 wide is 700 × 350 /
    // 500 = 490 high.
    QCOMPARE(graph.height(), qRound(700.0 * view.height() / view.width()));
    QCOMPARE(cut.size(), QSize(900, 900));
    // PNG stores resolution in dots per metre. 300 dpi is about 11811 per metre, and 11811 ×
    // 0.0254 = 299.9994 rounds back to 300.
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
    // The report's own question proposes the suffix pdf.
    QCOMPARE(fixture_->saveQuestions.last().defaultSuffix, QString("pdf"));
    QVERIFY(readAll(path("zprava.pdf")).startsWith("%PDF"));

    QProcess info;
    info.start("pdfinfo", {path("zprava.pdf")});
    QVERIFY2(info.waitForFinished(30000), "pdfinfo (poppler-utils) is needed");
    // pdfinfo lists "Pages:" with the count, and the whole report must fit on one page.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Pages:\\s+1\\n")));
    QProcess text;
    text.start("pdftotext", {"-layout", path("zprava.pdf"), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // 330° is the last of the twelve 30° directions, and the two numbers are the values of cells
    // (11, 9) and (5, 4), 55 and 47.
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
        // A long text is, for example, "10,9276910000000000" at h 0 and v 0: the angle's 10 + v,
        // then "92769", then 10000000000 + 37 × h + v.
        const QString text =
            longTexts ? QStringLiteral("%1,92769%2").arg(10 + v).arg(10000000000LL + 37 * h + v)
                      : QString::number(valueAt(h, v));
        content.texts[h][v] = text.toStdString();
        texts << text;
      }
    const MeasurementTable table(content);
    const QString file = path("zprava.pdf");
    // The report is made directly from the table, with a default view and bitmap and no window.
    QVERIFY(savePdfReport(table, std::nullopt, PictureView{}, Bitmap(), "zprava",
                          QDateTime::currentDateTime(), file.toStdString()));
    QProcess text;
    text.start("pdftotext", {"-layout", file, "-"});
    QVERIFY2(text.waitForFinished(30000), "pdftotext (poppler-utils) is needed");
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : texts) {
      // The text must stand between whitespace or line edges, so a text cut short, wrapped, or run
      // into its neighbour fails.
      const QRegularExpression whole("(^|\\s)" + QRegularExpression::escape(expected) + "(\\s|$)");
      QVERIFY2(words.contains(whole), qPrintable(expected + " missing in:\n" + words));
    }
    // Only the ordinary table is checked for how far down the pictures reach.
    if (longTexts) return;

    QProcess picture;
    // At 20 dpi an A4 page of 297 mm is about 234 pixels high, which is enough to find the lowest
    // printed row.
    picture.start("pdftoppm", {"-r", "20", "-png", "-singlefile", file, path("stranka")});
    QVERIFY(picture.waitForFinished(30000));
    const QImage page(path("stranka.png"));
    QVERIFY(!page.isNull());
    int lowest = 0;
    // The lowest row holding any pixel darker than grey 200 must lie below 85% of the height,
    // about row 199. A table that took the pictures' room would leave the page's foot blank.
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
    // Saving under a new name makes it the document's path, and the export and report names below
    // are derived from that path.
    QVERIFY(fixture_->chooseFromMenu({"saveTableAsAction"}));
    QCOMPARE(fixture_->document().filePath(), path("obloha.csv"));
    // Questions from the table's save are cleared, so the counts and indices below refer only to
    // the export.
    fixture_->saveQuestions.clear();
    ExportChoice choice;
    choice.format = PictureFormat::Png;
    choice.graphWidth = 300;
    fixture_->exportAnswer = choice;
    fixture_->saveAnswer.reset();
    QVERIFY(fixture_->chooseFromMenu({"exportAction"}));
    QCOMPARE(fixture_->saveQuestions.size(), 2);
    QCOMPARE(fixture_->saveQuestions[0].fileName, QString("obloha-3D-graf.png"));
    // The cut's name carries the cut direction, 0 at the start.
    QCOMPARE(fixture_->saveQuestions[1].fileName, QStringLiteral("obloha-rez-0.png"));

    fixture_->saveAnswer = path("zprava.pdf");
    QVERIFY(fixture_->chooseFromMenu({"reportAction"}));
    // The report's name carries the cut direction too, after the table's base name.
    QCOMPARE(fixture_->saveQuestions.last().fileName, QString("obloha-zprava-0.pdf"));
    QProcess text;
    text.start("pdftotext", {"-layout", path("zprava.pdf"), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // The first non-blank line of the report is the table's name without ".csv".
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
    const Result<void> saved = savePdfReport(table, std::nullopt, PictureView{}, Bitmap(), "sky",
                                             QDateTime::currentDateTime(), file.toStdString());
    // Czech is restored before any check, so a failed check cannot leave English for the tests
    // that follow.
    applyLanguage(kCzech);
    QVERIFY(saved);
    // The report changes only how numbers are printed; the table still holds its text with a
    // comma.
    QCOMPARE(table.text({0, 0}), std::string("1,11111"));
    QProcess text;
    text.start("pdftotext", {"-layout", file, "-"});
    QVERIFY2(text.waitForFinished(30000), "pdftotext (poppler-utils) is needed");
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : {QStringLiteral("Vertical section in the direction 0° / 180°"),
                                    QString::fromUtf8("angle \\ direction, cd/m²"),
                                    QStringLiteral(" 1.11111"), QStringLiteral(" abc,d")})
      QVERIFY2(words.contains(expected), qPrintable(expected + " missing in:\n" + words));
    // No number keeps the Czech comma anywhere in the English report.
    QVERIFY2(!words.contains(QStringLiteral("1,11111")), qPrintable(words));
  }

  // After the table, what it adds up to over the hemisphere: each of summarizeHemisphere's
  // figures with its label, its number as the report's language writes it, its unit and an
  // extreme's place; the vertical planes by direction where the quantity has them. Every word
  // stands apart from the others inside the margins, on the first page when it has room.
  void theReportSumsTheHemisphere_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("stated");
    QTest::addColumn<bool>("longTexts");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pages");
    QTest::newRow("luminance") << QString("cd/m²") << false << false << kCzech << 1;
    QTest::newRow("luminance in English") << QString("cd/m²") << false << false << kEnglish << 1;
    // Long texts split the table into blocks, which pushes the summary onto a second page.
    QTest::newRow("luminance after a table in blocks")
        << QString("cd/m²") << false << true << kCzech << 2;
    QTest::newRow("intensity per klm with the file's LOR and DFF")
        << QString("cd/klm") << true << false << kCzech << 1;
    QTest::newRow("intensity per klm in English")
        << QString("cd/klm") << true << false << kEnglish << 1;
    QTest::newRow("a cell that cannot be summed")
        << QString("cd/m²") << false << false << kCzech << 1;
  }
  void theReportSumsTheHemisphere() {
    QFETCH(QString, unit);
    QFETCH(bool, stated);
    QFETCH(bool, longTexts);
    QFETCH(QString, language);
    QFETCH(int, pages);
    // The row that cannot be summed is recognised by its tag, since it shares the other columns
    // with the first row.
    const bool broken = QString(QTest::currentDataTag()).startsWith("a cell");
    TableContent content;
    content.unit = unit.toStdString();
    for (int h = 0; h < 12; ++h)
      for (int v = 0; v <= 9; ++v)
        content.texts[h][v] = longTexts ? QStringLiteral("%1,92769%2")
                                              .arg(10 + v)
                                              .arg(10000000000LL + 37 * h + v)
                                              .toStdString()
                                        : std::to_string(valueAt(h, v));
    // A negative value in one cell makes summarizeHemisphere return an error instead of figures.
    if (broken) content.texts[4][3] = "-2";
    const MeasurementTable table(content);
    const std::optional<StatedLightOutput> light =
        stated ? std::optional(StatedLightOutput{81.5, 64.25}) : std::nullopt;
    const QString file = path("souhrn.pdf");
    applyLanguage(language);
    // The expected texts are translated as the report's are; the next test starts in Czech.
    const struct Restore {
      // The destructor restores Czech however the function ends, including an early return from a
      // failed QVERIFY.
      ~Restore() { applyLanguage(kCzech); }
    } restore;
    const Result<HemisphereSummary> summary = summarizeHemisphere(table, light);
    // The mark is read while the row's language is in force, so the expected numbers are written
    // as the report writes them.
    const DecimalMark mark = interfaceDecimalMark();
    const Result<void> saved = savePdfReport(table, light, PictureView{}, Bitmap(), "souhrn",
                                             QDateTime::currentDateTime(), file.toStdString());
    QVERIFY(saved);
    const QString words = pdfText(file);

    const std::vector<std::vector<QRectF>> boxes = wordBoxes(file);
    QCOMPARE(static_cast<int>(boxes.size()), pages);
    // A4 is 595 by 842 points. With a 40 point margin on each side, every word must lie within x
    // 40 to 555 and y 40 to 802.
    const QRectF inside(40, 40, 595 - 80, 842 - 80);
    for (std::size_t page = 0; page < boxes.size(); ++page) {
      for (std::size_t a = 0; a < boxes[page].size(); ++a) {
        const QRectF& box = boxes[page][a];
        QVERIFY2(inside.contains(box), qPrintable(QString("page %1: a word at %2,%3 %4×%5")
                                                      .arg(page + 1)
                                                      .arg(box.x())
                                                      .arg(box.y())
                                                      .arg(box.width())
                                                      .arg(box.height())));
        // Every pair of words on a page is compared. The boxes of two words count as overlapping
        // only when they share at least half a point in both width and height.
        for (std::size_t b = a + 1; b < boxes[page].size(); ++b) {
          // Boxes of letters that merely touch share less than half a point.
          const QRectF shared = box.intersected(boxes[page][b]);
          QVERIFY2(
              shared.width() < 0.5 || shared.height() < 0.5,
              qPrintable(QString("page %1: words %2 and %3 overlap").arg(page + 1).arg(a).arg(b)));
        }
      }
    }

    if (broken) {
      QVERIFY(!summary);
      const QString why = QString::fromUtf8("Souhrn nelze spočítat: ") +
                          QString::fromStdString(summary.error().message);
      // simplified() ignores how the layout breaks the message across lines and spaces.
      QVERIFY2(words.simplified().contains(why.simplified()), qPrintable(why + "\n" + words));
      return;
    }
    QVERIFY(summary);
    // The cases hold what the quantities are told apart by.
    const auto has = [&](const char* key) {
      return std::any_of(summary->lines.begin(), summary->lines.end(),
                         [&](const SummaryLine& line) { return line.key == key; });
    };
    const bool luminance = unit == QString("cd/m²");
    // Only luminance has horizontal and vertical planes, only the other quantity has the upward
    // ratio, and the stated LOR line appears only when a light output was given.
    QCOMPARE(has("horizontal"), luminance);
    QCOMPARE(!summary->vertical.empty(), luminance);
    QCOMPARE(has("upward_ratio"), !luminance);
    QCOMPARE(has("stated_lor"), stated);

    const auto escaped = [](const std::string& text) {
      return QRegularExpression::escape(QString::fromStdString(text));
    };
    // The summary's heading names the quantity and then the unit.
    QStringList present = {QRegularExpression::escape(
        QString::fromStdString(quantityName(summary->quantity)) + ", " + unit)};
    QStringList absent;
    for (const SummaryLine& line : summary->lines) {
      QString figure = escaped(line.label);
      if (line.where) figure += " " + escaped(summaryPlace(*line.where, mark));
      figure += "\\s+" + escaped(summaryNumber(line.value, mark));
      if (!line.unit.empty()) figure += "\\s+" + escaped(line.unit);
      // Each figure's label, then its place when the line has one, then its number and unit must
      // follow one another separated only by whitespace, and end at whitespace or the end of the
      // text.
      present << figure + "(\\s|$)";
    }
    if (luminance) {
      present << escaped(summary->verticalLabel);
      // The planes' row: their unit, then each plane's figure in the order of the directions.
      QStringList row;
      for (const double value : summary->vertical) row << escaped(summaryNumber(value, mark));
      // The planes' unit and all their numbers must stand in one line in order, ended by a line
      // break.
      present << "\\s" + escaped(summary->verticalUnit) + "\\s+" + row.join("\\s+") + "\\n";
    } else {
      // Without vertical planes, the unit lx must not appear as a word.
      absent << "(^|\\s)lx(\\s|$)";
    }
    // At least one number must show the language's mark. Under a decimal point, no digit may be
    // followed by a comma and another digit anywhere.
    present << (mark == DecimalMark::Comma ? "\\d,\\d" : "\\d\\.\\d");
    if (mark == DecimalMark::Point) absent << "\\d,\\d";
    for (const QString& expected : present)
      QVERIFY2(words.contains(QRegularExpression(expected)),
               qPrintable(expected + " missing in:\n" + words.right(1200)));
    for (const QString& unexpected : absent)
      QVERIFY2(!words.contains(QRegularExpression(unexpected)),
               qPrintable(unexpected + " found in:\n" + words.right(1200)));
  }

  void theMarksAreKeptBetweenRuns() {
    fillAndShow();
    // The cut's drawing commands before any mark is chosen, to show that the marks change what is
    // drawn.
    const std::vector<CanvasOp> plain = fixture_->cutView()->canvas().ops();
    QVERIFY(fixture_->chooseFromMenu({"marksMenu", "cutScaleAction"}));
    QVERIFY(fixture_->chooseFromMenu({"marksMenu", "colourByValueAction"}));
    QVERIFY(fixture_->view().marks.cutScale);
    QVERIFY(fixture_->view().marks.colourByValue);
    QVERIFY(!fixture_->view().marks.graphDirections);
    QVERIFY(fixture_->cutView()->canvas().ops() != plain);

    // emplace destroys the old window before building the new one. init is not called in between,
    // so the settings written by the first window are still there to be read.
    fixture_.emplace();  // the next run
    QVERIFY(fixture_->find<QAction>("cutScaleAction")->isChecked());
    QVERIFY(fixture_->find<QAction>("colourByValueAction")->isChecked());
    QVERIFY(!fixture_->find<QAction>("colourByAngleAction")->isChecked());
    // The marks match the two checked actions, with graph directions left off.
    QCOMPARE(fixture_->view().marks, (PictureMarks{true, false, true}));
  }

  void theValueUnderThePointerShows() {
    fillAndShow();
    ImageView* cut = fixture_->cutView();
    const CutInput input = cutInput(fixture_->document().table(), fixture_->view());
    std::optional<QPoint> vertex;
    // The rows are scanned from the top for the first pixel that hits a measured point of the cut
    // with zero tolerance.
    for (int y = 0; y < cut->height() && !vertex; ++y)
      for (int x = 0; x < cut->width() && !vertex; ++x)
        if (cutPointNear(input, cut->width(), cut->height(), x, y, 0)) vertex = QPoint(x, y);
    QVERIFY(vertex.has_value());
    const MeasuredPoint point =
        *cutPointNear(input, cut->width(), cut->height(), vertex->x(), vertex->y(), 0);
    QTest::mouseMove(cut, *vertex);
    // A move event is also sent directly, so the view receives a move at that exact point.
    QMouseEvent move(QEvent::MouseMove, QPointF(*vertex), cut->mapToGlobal(QPointF(*vertex)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cut, &move);
    // The table's steps are 30° and 10°. Direction 150° and angle 40° give cell (5, 4), which was
    // typed as valueAt(5, 4) = 47.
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
    // QTRY_VERIFY keeps running the event loop until the label matches or the wait times out. Only
    // the direction and angle at the start of the label are compared.
    QTRY_VERIFY(
        fixture_->find<QLabel>("pointerLabel")
            ->text()
            .startsWith(
                QString::fromUtf8("Směr %1°, úhel %2°: ").arg(point.direction).arg(point.angle)));
    // A move with no button held must leave the viewpoint at its default.
    QCOMPARE(fixture_->view().viewpoint, Viewpoint{});  // resting turns nothing
  }

  void homeBringsTheGraphBack() {
    fillAndShow();
    // The cut plane is turned on first, so the check below can show that Home keeps it.
    fixture_->showCutPlaneBox()->click();
    fixture_->dragGraph(QPoint(50, 50), {QPoint(90, 70), QPoint(120, 100)});
    QVERIFY(fixture_->view().viewpoint.turn != Viewpoint{}.turn);
    // Home is pressed while the checkbox has focus, not the graph.
    fixture_->showCutPlaneBox()->setFocus();
    QTest::keyClick(fixture_->showCutPlaneBox(), Qt::Key_Home);
    Viewpoint start;
    // Every other viewpoint field must return to its default.
    start.showCutPlane = true;  // the cut plane stays as chosen
    QCOMPARE(fixture_->view().viewpoint, start);
  }
};

MORVALIN_GUI_TEST_MAIN(ReportTest)
#include "report_test.moc"
