// The results page: what the table adds up to, kept up with every change of the table, copied
// with Ctrl+C; a sky made from a CIE standard sky and the standard sky nearest to a measured one.
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

#include "app/results_page.h"
#include "data/cie_sky.h"
#include "data/hemisphere_summary.h"
#include "data/number_syntax.h"
#include "ground/translated_text.h"
#include "gui/gui_support.h"
#include "io/table_csv.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// A table at 30°/10° whose values grow towards 90° and with the angle: the sums are no
// uniform hemisphere's, so a wrong weight or a stale figure shows.
TableContent slopedTable(const std::string& unit) {
  TableContent table;
  table.unit = unit;
  for (int h = 0; h < 12; ++h)
    for (int v = 0; v < 10; ++v)
      table.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] =
          v == 0 ? "100" : QString::number(100 + 7 * v + (h == 3 ? 40 : h)).toStdString();
  return table;
}

}  // namespace

class ResultsPageTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  std::unique_ptr<QTemporaryDir> dir_;

  MainWindow& window() { return fixture_->window(); }
  const MeasurementDocument& document() const { return fixture_->document(); }
  ResultsPage* page() const { return fixture_->find<ResultsPage>("resultsPage"); }
  QTableWidget* figures() const { return fixture_->find<QTableWidget>("figuresTable"); }

  void openTable(const TableContent& table) {
    const QString path = dir_->filePath(QStringLiteral("t.csv"));
    writeBytes(path, QByteArray::fromStdString(writeTableCsv(table)));
    QVERIFY(window().openTable(path));
  }
  void showResults() {
    fixture_->clickPage(2);
    QCOMPARE(fixture_->pages()->currentWidget(), page());
  }
  // The shown value of the figure whose label is `label`.
  QString figure(const std::string& label) const {
    for (int row = 0; row < figures()->rowCount(); ++row)
      if (figures()->item(row, 0)->text() == QString::fromStdString(label))
        return figures()->item(row, 1)->text();
    return QStringLiteral("<none>");
  }
  // What the core says of the document's table now.
  HemisphereSummary summaryNow() const {
    Result<HemisphereSummary> summary = summarizeHemisphere(document().table(), std::nullopt);
    if (!summary) qFatal("no summary: %s", summary.error().message.c_str());
    return *summary;
  }
  QString shown(double value) const {
    return QString::fromStdString(summaryNumber(value, interfaceDecimalMark()));
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    fixture_.emplace();
  }
  void cleanup() {
    fixture_.reset();
    dir_.reset();
  }

  void figuresFollowEveryChangeOfTheTable() {
    openTable(slopedTable("cd/m²"));
    showResults();
    const auto expectFiguresOf = [this] {
      const HemisphereSummary summary = summaryNow();
      QCOMPARE(figures()->rowCount(), static_cast<int>(summary.lines.size()));
      for (const SummaryLine& line : summary.lines) QCOMPARE(figure(line.label), shown(line.value));
      auto* vertical = fixture_->find<QTableWidget>("verticalTable");
      if (summary.vertical.empty()) return;
      QCOMPARE(vertical->rowCount(), 12);
      QCOMPARE(vertical->item(3, 1)->text(), shown(summary.vertical[3]));
    };
    expectFiguresOf();
    const QString before = figure(trText("HemisphereSummary", "Osvětlenost vodorovné roviny"));

    // An edit on the data page is there when the page is seen again.
    fixture_->clickPage(0);
    fixture_->clickCell(4, 5);
    fixture_->typeText(QStringLiteral("900"));
    fixture_->pressEnter();
    showResults();
    expectFiguresOf();
    QVERIFY(figure(trText("HemisphereSummary", "Osvětlenost vodorovné roviny")) != before);

    // Undone while the page is shown, at once.
    window().findChild<QAction*>(QStringLiteral("undoAction"))->trigger();
    QCOMPARE(figure(trText("HemisphereSummary", "Osvětlenost vodorovné roviny")), before);

    // Another unit names other figures: an intensity table has a flux and no illuminance.
    fixture_->unitAnswer = QStringLiteral("cd");
    QTest::mouseClick(fixture_->find<QPushButton>("unitButton"), Qt::LeftButton);
    QCOMPARE(fixture_->unitQuestions, QStringList{QStringLiteral("cd/m²")});
    QVERIFY(fixture_->find<QLabel>("quantityLabel")->text().contains(QStringLiteral("svítivost")));
    expectFiguresOf();
    QCOMPARE(figure(trText("HemisphereSummary", "Osvětlenost vodorovné roviny")),
             QStringLiteral("<none>"));
    QVERIFY(fixture_->find<QTableWidget>("verticalTable")->isHidden());
    QVERIFY(fixture_->find<QGroupBox>("skyBox")->isHidden());
  }

  void saysWhyWhileTheTableIsIncomplete() {
    TableContent table = slopedTable("cd/m²");
    table.texts[5][4].clear();
    openTable(table);
    showResults();
    auto* status = fixture_->find<QLabel>("resultsStatus");
    QVERIFY(status->isVisible());
    QVERIFY2(status->text().contains(QString::fromStdString(document().validation().status)),
             qPrintable(status->text()));
    QVERIFY(status->text().contains(QStringLiteral("150°")));
    QVERIFY(figures()->isHidden());
    // Nothing to copy: the clipboard keeps what it held.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(page(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
  }

  void ctrlCCopiesTheFiguresAsTabSeparatedLines() {
    openTable(slopedTable("cd/m²"));
    showResults();
    figures()->setFocus();
    QTest::keyClick(figures(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    const QString expected =
        QString::fromStdString(summaryText(summaryNow(), interfaceDecimalMark()));
    QVERIFY2(copied.startsWith(expected), qPrintable(copied));
    QCOMPARE(copied, page()->copiedText());
    // Then the sun and the fit against each of the 15 skies, one line each.
    const QStringList after = copied.mid(expected.size()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(after.size(), 2 + 15);
    for (const QString& line : after) QVERIFY2(line.count('\t') >= 1, qPrintable(line));
  }

  void aStandardSkyMakesATableAndIsFoundAgain() {
    // A cancelled choice asks nothing more and changes nothing.
    fixture_->typeText(QStringLiteral("5"));
    fixture_->pressEnter();
    QVERIFY(document().isModified());
    QVERIFY(fixture_->chooseFromMenu({"newSkyTableAction"}));
    QCOMPARE(fixture_->skyQuestions.size(), 1);
    QVERIFY(fixture_->unsavedQuestions.isEmpty());

    // Chosen, after the unsaved table is given up.
    fixture_->skyAnswer = SkyChoice{7, {40, 120}, 8000};
    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    QVERIFY(fixture_->chooseFromMenu({"newSkyTableAction"}));
    QCOMPARE(fixture_->unsavedQuestions.size(), 1);
    QCOMPARE(document().unit(), std::string("cd/m²"));
    QCOMPARE(document().text({0, 0}), std::string("8000"));
    QVERIFY(!document().isModified());
    const Result<TableContent> sky = cieSkyTable(7, {40, 120}, 8000, 30, 10);
    QVERIFY(sky);
    QVERIFY(document().content().texts == sky->texts);
    QVERIFY2(fixture_->statusLabel()->text().contains(QStringLiteral("120")),
             qPrintable(fixture_->statusLabel()->text()));

    // The results page compares it for the sun it was made with and finds it.
    showResults();
    QCOMPARE(fixture_->find<QDoubleSpinBox>("sunAltitude")->value(), 40.0);
    QCOMPARE(fixture_->find<QDoubleSpinBox>("sunDirection")->value(), 120.0);
    auto* result = fixture_->find<QLabel>("skyResult");
    QVERIFY2(result->text().contains(QStringLiteral("typ 7 ")), qPrintable(result->text()));
    auto* types = fixture_->find<QTableWidget>("skyTypesTable");
    QCOMPARE(types->rowCount(), 15);
    QVERIFY(types->item(6, 0)->font().bold());
    QVERIFY(!types->item(11, 0)->font().bold());

    // A sun given by hand stays; the proposal comes from the brightest place.
    auto* altitude = fixture_->find<QDoubleSpinBox>("sunAltitude");
    altitude->setValue(10);
    fixture_->clickPage(0);
    fixture_->clickCell(2, 3);
    fixture_->typeText(QStringLiteral("7000"));
    fixture_->pressEnter();
    showResults();
    QCOMPARE(altitude->value(), 10.0);
    QTest::mouseClick(fixture_->find<QPushButton>("proposeSunButton"), Qt::LeftButton);
    const HemisphereSummary summary = summaryNow();
    const SummaryLine& maximum = summary.lines[summary.lines.size() - 2];
    QCOMPARE(maximum.key, std::string("maximum"));
    QCOMPARE(altitude->value(), 90 - maximum.where->angle);
    QCOMPARE(fixture_->find<QDoubleSpinBox>("sunDirection")->value(), maximum.where->direction);
  }
};

MORVALIN_GUI_TEST_MAIN(ResultsPageTest)
#include "results_page_test.moc"
