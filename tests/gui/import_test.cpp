// Photometric files in the window: opened like a table through Otevřít, the recent list, a drop
// or the command line, they become a table with no file of its own (unchanged until edited, so
// only an edit is worth a question) whose interpolated cells are set apart until typed over; the
// source file is never written.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_support.h"
#include "io/measurement_file.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// Rotationally symmetric, with γ at 90, 100, 120 … 180: from the zenith 0°, 20°, 40°, 60°, 80°
// and 90°. No offered vertical step finds all its angles there, so the angles 10°, 30°, 50° and
// 70° are interpolated in every direction.
const QByteArray kLamp =
    "IESNA:LM-63-2002\r\n"
    "[TEST] Morvalin\r\n"
    "[MANUFAC] Morvalin\r\n"
    "TILT=NONE\r\n"
    "1 1000 1 6 1 1 2 0 0 0\r\n"
    "1 1 50\r\n"
    "90 100 120 140 160 180\r\n"
    "0\r\n"
    "20 30 40 50 60 70\r\n";

// The rows of an image that hold a pixel unlike its top-left one, the background.
std::vector<int> inkedRows(const QImage& image) {
  std::vector<int> rows;
  const QColor background = image.pixelColor(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != background) {
        rows.push_back(y);
        break;
      }
  return rows;
}

}  // namespace

class ImportTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  std::unique_ptr<QTemporaryDir> dir_;

  MainWindow& window() { return fixture_->window(); }
  const MeasurementDocument& document() const { return fixture_->document(); }
  QString path(const QString& name) const { return dir_->filePath(name); }
  QString title() { return window().windowTitle(); }
  void press(QKeyCombination keys) {
    QTest::keyClick(fixture_->grid()->editor(), keys.key(), keys.keyboardModifiers());
  }

  // What the reader makes of a file, which the window must show unchanged.
  static ImportedTable readerSays(const QString& file) {
    const Result<ImportedTable> read = readMeasurementFile(file.toStdString());
    if (!read) qFatal("the sample is not read: %s", read.error().message.c_str());
    return *read;
  }
  std::vector<CellIndex> interpolatedCells() const {
    std::vector<CellIndex> cells;
    for (int h = 0; h <= document().lastDirectionIndex(); ++h)
      for (int v = 0; v <= document().lastAngleIndex(); ++v)
        if (document().isInterpolated({h, v})) cells.push_back({h, v});
    return cells;
  }
  // The window shows the file's table as the reader made it, unchanged and without a table file.
  void compareImported(const QString& file) {
    const ImportedTable expected = readerSays(file);
    QCOMPARE(document().content(), expected.table);
    std::vector<CellIndex> marked = expected.interpolated;
    std::sort(marked.begin(), marked.end(), [](CellIndex a, CellIndex b) {
      return a.direction != b.direction ? a.direction < b.direction : a.angle < b.angle;
    });
    QVERIFY(interpolatedCells() == marked);
    QVERIFY(!document().isModified());
    QCOMPARE(document().filePath(), QString());
    QCOMPARE(title(), QFileInfo(file).fileName() + QString::fromUtf8(" – Morvalin"));
  }
  QString tipOver(int col, int row) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QString("never hidden");
    const QPoint at = fixture_->grid()->cellRect(col, row).center();
    QHelpEvent help(QEvent::ToolTip, at, fixture_->grid()->mapToGlobal(at));
    QApplication::sendEvent(fixture_->grid(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // One cell as the screen shows it once the grid has been drawn: two grabs agree.
  QImage cellOnScreen(int col, int row) {
    MeasurementGrid* grid = fixture_->grid();
    grid->repaint();
    QImage shown = onScreen(grid), previous;
    if (!QTest::qWaitFor([&] {
          previous = shown;
          shown = onScreen(grid);
          return shown == previous;
        }))
      qWarning("the grid never settled");
    return shown.copy(grid->cellRect(col, row));
  }

 private slots:
  void init() {
    QSettings().clear();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fixture_.emplace();
    shownErrors().clear();
    writeBytes(path("lampa.ies"), kLamp);
  }
  void cleanup() {
    fixture_.reset();
    dir_.reset();
  }

  void openedThroughOtevritAsAnUnsavedTable() {
    fixture_->clickCell(2, 2);
    fixture_->typeText("5");
    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    fixture_->saveAnswer = path("lampa.ies");
    press(Qt::CTRL | Qt::Key_O);

    // The unsaved question first, then the dialog that lists the photometric files too.
    QCOMPARE(fixture_->unsavedQuestions.size(), 1);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    const SaveDialogSettings asked = fixture_->saveQuestions.first();
    QVERIFY(asked.opening);
    QCOMPARE(asked.filter, QString::fromUtf8("Tabulky a fotometrické soubory (*.csv *.ldt *.ies);;"
                                             "Tabulky CSV (*.csv);;EULUMDAT (*.ldt);;IES (*.ies)"));
    QVERIFY(shownErrors().isEmpty());
    compareImported(path("lampa.ies"));
    QVERIFY(!interpolatedCells().empty());
    // The reader's words on the second line of the status, below whatever the table lacks.
    const QString message = QString::fromStdString(readerSays(path("lampa.ies")).message);
    QVERIFY(!message.isEmpty());
    QVERIFY2(fixture_->statusLabel()->text().endsWith(message),
             qPrintable(fixture_->statusLabel()->text()));
    QCOMPARE(QSettings().value("recentFiles").toStringList(), QStringList{path("lampa.ies")});
  }

  // An import's message under a long file name is set smaller rather than running into the
  // grid; the next status is full size again.
  void aLongImportMessageStaysAboveTheGrid() {
    const QString name = QString::fromUtf8("měření svítidla v hale ").repeated(8) + "A.ies";
    writeBytes(path(name), kLamp);
    window().resize(window().minimumSize());  // the least room the status ever has
    QCoreApplication::processEvents();
    QLabel* status = fixture_->statusLabel();
    const int fullPixels = status->font().pixelSize();
    QVERIFY(window().openTable(path(name)));
    QVERIFY(status->text().contains(name));
    const QRect placed = status->geometry();
    QVERIFY2(placed.bottom() < fixture_->grid()->geometry().top(), qPrintable(status->text()));
    QVERIFY(status->font().pixelSize() < fullPixels);
    QVERIFY(status->font().pixelSize() >= 10);
    const QRect needed =
        QFontMetrics(status->font())
            .boundingRect(QRect(0, 0, placed.width(), 1000), Qt::TextWordWrap, status->text());
    QVERIFY(needed.height() <= placed.height());

    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(status->text(), QString::fromUtf8("Zadejte data měření"));
    QCOMPARE(status->font().pixelSize(), fullPixels);
  }

  // An interpolated cell looks unlike a measured one with the same text, also without colour:
  // it is underlined; typing over it makes it an ordinary cell, and undo marks it again.
  void interpolatedCellsAreSetApartUntilTypedOver() {
    QVERIFY(window().openTable(path("lampa.ies")));
    const std::vector<CellIndex> marked = interpolatedCells();
    QVERIFY(!marked.empty());
    // Any interpolated cell other than the current one, which the editor covers.
    const CellIndex cell = marked.back();
    const int col = cell.direction + 1, row = cell.angle + 1;
    const QString text = QString::fromStdString(document().text(cell));
    QVERIFY(!text.isEmpty());
    QCOMPARE(tipOver(col, row), QString::fromUtf8("Hodnota dopočtena interpolací"));
    const QImage interpolated = cellOnScreen(col, row);

    // The same text typed: no longer interpolated, and drawn as typed texts are.
    fixture_->clickCell(col, row);
    fixture_->typeText(text);
    QVERIFY(!document().isInterpolated(cell));
    QCOMPARE(QString::fromStdString(document().text(cell)), text);
    fixture_->clickCell(1, 1);
    QCOMPARE(tipOver(col, row), QString());
    const QImage typed = cellOnScreen(col, row);
    QVERIFY(interpolated != typed);
    // The dotted underline reaches below anything the typed text draws.
    const std::vector<int> interpolatedRows = inkedRows(interpolated);
    const std::vector<int> typedRows = inkedRows(typed);
    QVERIFY(!interpolatedRows.empty() && !typedRows.empty());
    QVERIFY(interpolatedRows.back() > typedRows.back());
    // Another interpolated cell keeps its mark.
    QVERIFY(document().isInterpolated(marked.front()));

    press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(document().isInterpolated(cell));
    QCOMPARE(cellOnScreen(col, row), interpolated);
  }

  // Uložit asks where the table goes, proposing a CSV beside the source, which stays as it was.
  void savingProposesACsvBesideTheSourceAndNeverWritesIt() {
    QVERIFY(window().openTable(path("lampa.ies")));
    fixture_->saveAnswer = std::nullopt;
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    const SaveDialogSettings asked = fixture_->saveQuestions.first();
    QVERIFY(!asked.opening);
    QCOMPARE(asked.filter, QString("Tabulky CSV (*.csv)"));
    QCOMPARE(asked.defaultSuffix, QString("csv"));
    QCOMPARE(asked.fileName, path("lampa.csv"));

    // A photometric name is refused: the table would not open again from it.
    fixture_->saveAnswer = path("lampa.ies");
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QCOMPARE(shownErrors().size(), 1);
    QVERIFY2(shownErrors().first().contains("lampa.ies"), qPrintable(shownErrors().first()));
    QVERIFY(document().isImported());

    fixture_->saveAnswer = path("lampa.csv");
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.last().fileName, path("lampa.csv"));
    QCOMPARE(fileBytes(path("lampa.ies")), kLamp);
    QVERIFY(QFileInfo::exists(path("lampa.csv")));
    QCOMPARE(document().filePath(), path("lampa.csv"));
    QVERIFY(!document().isModified());
    QCOMPARE(title(), QString::fromUtf8("lampa.csv – Morvalin"));
    // From now on the table is its own file: Uložit writes it without asking.
    const int questions = static_cast<int>(fixture_->saveQuestions.size());
    fixture_->clickCell(3, 3);
    fixture_->typeText("1");
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.size(), questions);
    QCOMPARE(fileBytes(path("lampa.ies")), kLamp);
  }

  // Opening a file only to look at it leaves nothing to save: Nový, Otevřít and closing ask no
  // question; one edit, and they ask.
  void viewingAnImportIsNotEditing() {
    QVERIFY(window().openTable(path("lampa.ies")));
    press(Qt::CTRL | Qt::Key_Z);  // nothing to undo: the import is where the history starts
    compareImported(path("lampa.ies"));
    fixture_->showPictures();  // looking at the pictures is not an edit either
    fixture_->clickPage(0);
    press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(fixture_->unsavedQuestions.size(), 0);
    QCOMPARE(document().content(), TableContent{});

    QVERIFY(window().openTable(path("lampa.ies")));
    fixture_->clickCell(3, 3);
    fixture_->typeText("1");
    fixture_->clickCell(1, 1);
    QCOMPARE(title(), QString::fromUtf8("*lampa.ies – Morvalin"));
    fixture_->unsavedAnswer = UnsavedChoice::Cancel;
    press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(fixture_->unsavedQuestions.size(), 1);
    QVERIFY(document().isModified());
  }

  void everyWayOfOpeningImports_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"recent menu", "drop", "command line"}) QTest::newRow(how) << how;
  }
  void everyWayOfOpeningImports() {
    QFETCH(QString, how);
    if (how == "recent menu") {
      QVERIFY(window().openTable(path("lampa.ies")));
      press(Qt::CTRL | Qt::Key_N);
      QCOMPARE(fixture_->unsavedQuestions.size(), 0);
      QVERIFY(
          fixture_->chooseFromMenu({"recentMenu", QDir::toNativeSeparators(path("lampa.ies"))}));
    } else if (how == "drop") {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path("lampa.ies"))});
      const QPoint at = fixture_->grid()->mapTo(&window(), QPoint(5, 5));
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(&window(), &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(&window(), &drop);
      QTRY_VERIFY(document().isImported());
    } else {
      QVERIFY(window().openTable(path("lampa.ies")));
    }
    compareImported(path("lampa.ies"));
  }

  // The collected samples, copied to the test's own folder, open as the reader reads them, and
  // Uložit leaves them byte for byte as they were.
  void samplesOpenAndStayUntouched_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("EULUMDAT with interpolated angles") << "symmetry3_crlf_commas.ldt";
    QTest::newRow("EULUMDAT on the offered steps") << "floor_uplight.ldt";
    QTest::newRow("IES") << "rotational_1986.ies";
  }
  void samplesOpenAndStayUntouched() {
    QFETCH(QString, name);
    const QString sample = QStringLiteral(MORVALIN_TEST_DATA "/photometric/") + name;
    QVERIFY(QFile::copy(sample, path(name)));
    const QByteArray bytes = fileBytes(path(name));
    fixture_->saveAnswer = path(name);
    press(Qt::CTRL | Qt::Key_O);
    QVERIFY2(shownErrors().isEmpty(), qPrintable(shownErrors().join('\n')));
    compareImported(path(name));
    fixture_->saveAnswer = std::nullopt;
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.last().fileName,
             path(QFileInfo(name).completeBaseName() + ".csv"));
    QCOMPARE(fileBytes(path(name)), bytes);
  }

  // A file the reader refuses is reported, and the table stays as it was.
  void refusedFileChangesNothing() {
    writeBytes(path("zlomena.ies"), QByteArray("IESNA:LM-63-2002\r\nTILT=NONE\r\n1 2 3\r\n"));
    fixture_->clickCell(2, 2);
    fixture_->typeText("5");
    const TableContent before = document().content();
    fixture_->saveAnswer = path("zlomena.ies");
    press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(shownErrors().size(), 1);
    QVERIFY2(shownErrors().first().contains("zlomena.ies"), qPrintable(shownErrors().first()));
    QCOMPARE(document().content(), before);
    QVERIFY(document().isModified());
    QCOMPARE(title(), QString::fromUtf8("*Bez názvu – Morvalin"));
  }
};

MORVALIN_GUI_TEST_MAIN(ImportTest)
#include "import_test.moc"
