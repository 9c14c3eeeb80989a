// Keeping the table: saving and opening it through the window's menu and shortcuts, the question
// about unsaved changes, undo and redo of what the user did, files that cannot be read, and the
// window's place on the screen.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "ground/path_text.h"
#include "gui/gui_support.h"
#include "io/table_csv.h"
#include "widgets/settings.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// The cells that hold a text, as "direction,angle=text", for comparisons that name the cell.
QStringList filledCells(const CellTexts& texts) {
  // Directions form the outer loop and angles the inner one, so two lists are equal only when the
  // same cells hold the same texts. A cell whose text was cleared is left out, and a text "7" at
  // direction 2 and angle 1 reads "2,1=7".
  QStringList cells;
  for (int h = 0; h < kMaxDirections; ++h) {
    for (int v = 0; v < kMaxAngles; ++v) {
      const std::string& text = texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
      if (!text.empty())
        cells.append(QStringLiteral("%1,%2=%3").arg(h).arg(v).arg(QString::fromStdString(text)));
    }
  }
  return cells;
}

// The file is written by the program's own CSV writer, so a test opens exactly the bytes the
// program would have saved for that table.
void writeTable(const QString& path, const TableContent& table) {
  const std::string bytes = writeTableCsv(table);
  writeBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Builds a default table with both steps set and a text in a single cell. Every other cell keeps
// the text a default TableContent gives it.
TableContent tableWith(int horizontalStep, int verticalStep, CellIndex cell,
                       const std::string& text) {
  TableContent table;
  table.horizontalStep = horizontalStep;
  table.verticalStep = verticalStep;
  // The direction indexes the outer array and the angle the inner one, the same order that
  // filledCells walks and that document().text({direction, angle}) takes.
  table.texts[static_cast<std::size_t>(cell.direction)][static_cast<std::size_t>(cell.angle)] =
      text;
  return table;
}

// What the tests of the unsaved question type into cell (2, 3), direction 1 at angle 2.
const std::string kChangedText("99");

// How undo and redo are asked for.
enum class Route { Keys, KeysWithY, Menu, GridMenu };

}  // namespace

// Registering the type lets QTest::addColumn<DiskChoice> and QFETCH carry the answers in the rows
// of twoWindowsOnOneFile.
Q_DECLARE_METATYPE(morvalin::DiskChoice)

namespace {}  // namespace

// Each test slot runs with a window fixture and a temporary folder of its own, which init makes
// and cleanup removes, so nothing typed or saved reaches the next slot.
class TableFilesTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  // Held by pointer so that init can make a new, empty folder for every slot and cleanup can
  // delete it only after the window is gone.
  std::unique_ptr<QTemporaryDir> dir_;

  MainWindow& window() { return fixture_->window(); }
  const MeasurementDocument& document() const { return fixture_->document(); }
  // The grid's line editor, which has keyboard focus while a cell is being typed into.
  QLineEdit* editor() const { return fixture_->grid()->editor(); }
  QString title() { return window().windowTitle(); }
  // Every file the tests write or save lies in the slot's temporary folder.
  QString path(const QString& name) const { return dir_->filePath(name); }

  // Keys go to the cell editor rather than to the window, so each shortcut is tried just as a user
  // who is editing a cell would press it.
  void press(QKeyCombination keys) {
    QTest::keyClick(editor(), keys.key(), keys.keyboardModifiers());
  }
  // Grid coordinates count the header row and column, so typeInto(2, 3, …) edits document cell {1,
  // 2}, the cell that kChangedText and texts[1][2] refer to.
  void typeInto(int col, int row, const QString& text) {
    fixture_->clickCell(col, row);
    fixture_->typeText(text);
  }
  // Opens a table as the command line does, with nothing unsaved in the way.
  void openClean(const QString& file) {
    // Checking first that nothing is modified means no question about unsaved changes can come
    // between the call and the opened table.
    QVERIFY(!document().isModified());
    QVERIFY(window().openTable(file));
  }
  // A file dragged from a file manager and dropped on the grid.
  void dropUrl(const QUrl& url) {
    // The drag must be accepted on entering before the drop is delivered. Both events are sent
    // synchronously to the window, and processEvents then runs whatever the drop queued; callers
    // still wait with QTRY because the open may take longer.
    QMimeData data;
    data.setUrls({url});
    // The point lies just inside the grid's corner, mapped to window coordinates because the
    // events are delivered to the window.
    const QPoint at = fixture_->grid()->mapTo(&window(), QPoint(5, 5));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window(), &dropEvent);
    QCoreApplication::processEvents();
  }
  // Read straight from the settings, not from the menu, so the stored list itself is what gets
  // compared.
  QStringList recentFiles() const { return QSettings().value("recentFiles").toStringList(); }

  // Both keyboard routes undo with Ctrl+Z; the routes differ only in how redo is asked for.
  void undo(Route route) {
    switch (route) {
      case Route::Keys:
      case Route::KeysWithY:
        press(Qt::CTRL | Qt::Key_Z);
        break;
      case Route::Menu:
        QVERIFY(fixture_->chooseFromMenu({"undoAction"}));
        break;
      case Route::GridMenu:
        QVERIFY(fixture_->chooseFromGridMenu({"undoAction"}));
        break;
    }
  }
  // Keys redoes with Ctrl+Shift+Z and KeysWithY with Ctrl+Y, so both redo shortcuts are covered by
  // the same steps.
  void redo(Route route) {
    switch (route) {
      case Route::Keys:
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        break;
      case Route::KeysWithY:
        press(Qt::CTRL | Qt::Key_Y);
        break;
      case Route::Menu:
        QVERIFY(fixture_->chooseFromMenu({"redoAction"}));
        break;
      case Route::GridMenu:
        QVERIFY(fixture_->chooseFromGridMenu({"redoAction"}));
        break;
    }
  }

  // What the user sees of the table at one moment.
  struct Seen {
    // The texts of the filled cells, in filledCells' format.
    QStringList cells;
    int horizontalStep, verticalStep;
    // The steps as the two drop-down lists show them, which can differ from the document's steps
    // if a list fails to follow an undo.
    QString horizontalList, verticalList;
    // Columns of the grid, which the horizontal step decides.
    int colCount;
    QString title;
  };
  // The values must be listed in the order of the struct's fields, since the struct is filled by
  // aggregate initialisation.
  Seen seen() {
    return {filledCells(document().texts()),
            document().horizontalStep(),
            document().verticalStep(),
            fixture_->horizontalStepList()->currentText(),
            fixture_->verticalStepList()->currentText(),
            fixture_->grid()->colCount(),
            title()};
  }
  // The fields are compared one by one so that a failure names the field that differs.
  void compareSeen(const Seen& actual, const Seen& expected) {
    QCOMPARE(actual.cells, expected.cells);
    QCOMPARE(actual.horizontalStep, expected.horizontalStep);
    QCOMPARE(actual.verticalStep, expected.verticalStep);
    QCOMPARE(actual.horizontalList, expected.horizontalList);
    QCOMPARE(actual.verticalList, expected.verticalList);
    QCOMPARE(actual.colCount, expected.colCount);
    QCOMPARE(actual.title, expected.title);
  }
  // The editor shows the document's text of its cell: the grid followed the change, and the
  // editor's own history did not step in.
  void compareEditorWithDocument() {
    // Row 0 and column 0 of the grid are headers, so the document cell is the current column and
    // row less one.
    const std::string& text =
        document().text({fixture_->grid()->currentCol() - 1, fixture_->grid()->currentRow() - 1});
    QCOMPARE(editor()->text(), QString::fromStdString(text));
  }

 private slots:
  // Clearing the settings keeps recent files and window geometry left by earlier slots from
  // changing what this slot sees; the list of shown errors is emptied for the same reason.
  void init() {
    QSettings().clear();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fixture_.emplace();
    shownErrors().clear();
  }
  // The window goes before the folder, so it no longer refers to files in the folder when the
  // folder is deleted.
  void cleanup() {
    fixture_.reset();
    dir_.reset();
  }

  // A table file dropped on the window opens as Otevřít does, the unsaved question first; a
  // dropped file that is not a table changes nothing.
  void droppedFileOpens() {
    // Four directions 90° apart and angles from 0 to 90 in steps of 30. The last cell, at
    // direction 3 and angle 3, holds "x", which shows that the dropped file was read.
    const QString file = path("dropped.csv");
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(
          "\xEF\xBB\xBF;0;90;180;270\r\n0;7;7;7;7\r\n30;1;2;3;4\r\n60;1;2;3;4\r\n"
          "90;1;2;3;x\r\n");
    }
    // A typed cell leaves the document modified, so the drop has to ask about unsaved changes
    // first; Discard lets it go on.
    typeInto(2, 2, "5");
    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    auto drop = [this](const QString& dropped) { dropUrl(QUrl::fromLocalFile(dropped)); };
    drop(file);
    // The open may happen after the drop event returns, so the path is awaited rather than checked
    // at once.
    QTRY_COMPARE(document().filePath(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(fixture_->unsavedQuestions.size(), 1);
    QCOMPARE(document().horizontalStep(), 90);
    QCOMPARE(document().verticalStep(), 30);
    QCOMPARE(document().text({3, 3}), std::string("x"));
    QVERIFY(!document().isModified());

    // A missing file gives a single error that names it, and the table opened before stays as it
    // was.
    drop(path("missing.csv"));
    QTRY_COMPARE(shownErrors().size(), 1);
    QVERIFY(shownErrors().first().contains("missing.csv"));
    QCOMPARE(document().filePath(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(document().text({3, 3}), std::string("x"));
  }

  void savedTableComesBackWhenOpened() {
    const QString file = path("tabulka.csv");
    // A new window has no file name and nothing changed, so the title is the bare program name.
    QCOMPARE(title(), QString("Morvalin"));
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "45");
    WindowFixture::chooseItem(fixture_->verticalStepList(), "15");
    // A decimal comma is kept as typed text.
    typeInto(1, 1, "12,5");
    fixture_->pressEnter();  // fills the zenith row
    typeInto(1, 2, "abc");
    typeInto(3, 2, "7");
    typeInto(8, 7, "0,25");
    typeInto(5, 4, "x;\"y\"");
    typeInto(2, 2, "");  // stays empty
    const QStringList typed = filledCells(document().texts());
    // With a 45° step there are 8 directions, and Enter copied the zenith text to all 8; abc, 7,
    // 0,25 and x;"y" add 4, and the cell typed empty adds none.
    QCOMPARE(typed.size(), 8 + 4);
    QCOMPARE(title(), QString::fromUtf8("*Bez názvu – Morvalin"));

    // Nothing was saved yet: Uložit asks for a name.
    fixture_->saveAnswer = file;
    // With no file yet, Ctrl+S has to ask for a name; the fixture records the dialog's settings
    // and answers with saveAnswer.
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    const SaveDialogSettings asked = fixture_->saveQuestions.first();
    QVERIFY(!asked.opening);
    QCOMPARE(asked.filter, QString("Tabulky CSV (*.csv)"));
    QCOMPARE(asked.defaultSuffix, QString("csv"));
    QCOMPARE(asked.fileName, QString("tabulka.csv"));
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(title(), QString::fromUtf8("tabulka.csv – Morvalin"));
    QVERIFY(!document().isModified());
    QCOMPARE(document().filePath(), file);

    // The table was just saved, so Ctrl+N asks nothing and goes back to the default 30° step with
    // an empty grid.
    press(Qt::CTRL | Qt::Key_N);
    QVERIFY(fixture_->unsavedQuestions.isEmpty());
    QCOMPARE(filledCells(document().texts()), QStringList());
    QCOMPARE(document().horizontalStep(), 30);
    QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("30"));
    QCOMPARE(document().filePath(), QString());
    QCOMPARE(title(), QString("Morvalin"));

    // The fixture's file dialog serves opening too, with the opening flag set, and answers with
    // the same saveAnswer, which is the file just saved.
    press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(fixture_->saveQuestions.size(), 2);
    QVERIFY(fixture_->saveQuestions.last().opening);
    // Opening offers the photometric files beside the tables, all of them first.
    QCOMPARE(fixture_->saveQuestions.last().filter,
             QString("Tabulky a fotometrické soubory (*.csv *.ldt *.ies);;Tabulky CSV (*.csv);;"
                     "EULUMDAT (*.ldt);;IES (*.ies)"));
    QCOMPARE(filledCells(document().texts()), typed);
    QCOMPARE(document().horizontalStep(), 45);
    QCOMPARE(document().verticalStep(), 15);
    QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("45"));
    QCOMPARE(fixture_->verticalStepList()->currentText(), QString("15"));
    QCOMPARE(fixture_->grid()->cellText(5, 4), QString("x;\"y\""));
    QCOMPARE(editor()->text(), QString("12,5"));
    QCOMPARE(title(), QString::fromUtf8("tabulka.csv – Morvalin"));
    QVERIFY(!document().isModified());

    // The recent menu names the file once, though it was both saved and opened.
    press(Qt::CTRL | Qt::Key_N);
    // Ctrl+N gives an empty table before the recent entry is chosen, so the cells that come back
    // can only be the file's. The entry is named in native separators, as the menu shows it.
    QVERIFY(fixture_->chooseFromMenu({"recentMenu", QDir::toNativeSeparators(file)}));
    // The recorded items are the top-level menu entries followed by the chosen file: 16 names,
    // then a single entry for the file.
    QCOMPARE(
        fixture_->shownMenuItems,
        (QStringList{"newTableAction", "newSkyTableAction", "openTableAction", "recentMenu",
                     "saveTableAction", "saveTableAsAction", "undoAction", "redoAction",
                     "unitAction", "exportAction", "reportAction", "marksMenu", "languageMenu",
                     "guideAction", "aboutAction", "quitAction", QDir::toNativeSeparators(file)}));
    QCOMPARE(filledCells(document().texts()), typed);
    QCOMPARE(document().filePath(), file);
    // Opening from the recent menu needs no file dialog, so the count stays at 2.
    QCOMPARE(fixture_->saveQuestions.size(), 2);
  }

  // Steps of 90° and 30° give 4 directions and 4 angle rows, which keeps the expected file small
  // enough to write out whole.
  void savedFileHoldsTheTableAsTyped() {
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "90");
    WindowFixture::chooseItem(fixture_->verticalStepList(), "30");
    typeInto(1, 1, "12,5");
    fixture_->pressEnter();
    typeInto(1, 2, "abc");
    typeInto(3, 2, "7");
    typeInto(4, 2, "a;\"b\"");
    // Grid cell (4, 4) is direction 270 at angle 90, the last cell of the last row.
    fixture_->clickCell(4, 4);
    // A letter beyond ASCII, as a keyboard layout sends it: a key with its text.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString::fromUtf8("ž"),
                        Qt::NoModifier);
    fixture_->saveAnswer = path("mala.csv");
    QVERIFY(fixture_->chooseFromMenu({"saveTableAsAction"}));
    // As the expected bytes show, 12,5 and a;"b" are quoted, the inner quotes doubled, while abc
    // and 7 go out bare. Empty cells still keep their separators.
    const QByteArray expected =
        "\xEF\xBB\xBF;0;90;180;270\r\n"
        "0;\"12,5\";\"12,5\";\"12,5\";\"12,5\"\r\n"
        "30;abc;;7;\"a;\"\"b\"\"\"\r\n"
        "60;;;;\r\n"
        "90;;;;\xC5\xBE\r\n";
    QCOMPARE(fileBytes(path("mala.csv")), expected);

    // With a file, Uložit writes it again without asking; Uložit jako… proposes its name.
    typeInto(2, 3, "1");
    press(Qt::CTRL | Qt::Key_S);
    // The document has a file, so Ctrl+S writes to it and the number of dialogs stays at 1.
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    QCOMPARE(fileBytes(path("mala.csv")), QByteArray(expected).replace("60;;;;", "60;;1;;"));
    fixture_->saveAnswer = path("jina.csv");
    // Ctrl+Shift+S always asks; the dialog proposes the current file's name, and the answer
    // jina.csv becomes the document's file and title.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QCOMPARE(fixture_->saveQuestions.size(), 2);
    QCOMPARE(fixture_->saveQuestions.last().fileName, QString("mala.csv"));
    QCOMPARE(fileBytes(path("jina.csv")), fileBytes(path("mala.csv")));
    QCOMPARE(title(), QString::fromUtf8("jina.csv – Morvalin"));
  }

  // Two windows on one table file: what one saves is noticed by the other, which asks what to
  // do and does what the answer says; before it writes over the file it asks again.
  void twoWindowsOnOneFile_data() {
    // Each row gives the second window's answer and what the file, the second window's cell, its
    // file name and its modified state must be afterwards.
    QTest::addColumn<DiskChoice>("answer");
    QTest::addColumn<QString>("fileHolds");    // the cell (2, 3) on disk afterwards
    QTest::addColumn<QString>("secondShows");  // the same cell in the second window
    QTest::addColumn<QString>("secondFile");   // the second window's file afterwards
    QTest::addColumn<bool>("secondUnsaved");
    // On Reload the second window takes up the first window's "A" and is unmodified.
    QTest::newRow("reload") << DiskChoice::Reload << "A"
                            << "A"
                            << "spolecna.csv" << false;
    // On Overwrite the second window writes its own table back, so the file loses the "A".
    QTest::newRow("overwrite") << DiskChoice::Overwrite << ""
                               << ""
                               << "spolecna.csv" << false;
    QTest::newRow("save as") << DiskChoice::SaveAs << "A"
                             << ""
                             << "druha.csv" << false;
    // On Keep nothing is written, and the second window is left marked as differing from its file.
    QTest::newRow("not now") << DiskChoice::Keep << "A"
                             << ""
                             << "spolecna.csv" << true;
  }
  // The first window saves a change to the shared file; the second window, on the stack for the
  // length of the slot, must notice and act on diskAnswer.
  void twoWindowsOnOneFile() {
    QFETCH(DiskChoice, answer);
    QFETCH(QString, fileHolds);
    QFETCH(QString, secondShows);
    QFETCH(QString, secondFile);
    QFETCH(bool, secondUnsaved);
    const QString file = path("spolecna.csv");
    writeTable(file, tableWith(30, 10, {0, 0}, "1"));
    openClean(file);
    WindowFixture second;
    QVERIFY(second.window().openTable(file));
    second.diskAnswer = answer;
    second.saveAnswer = path("druha.csv");

    // Keys are sent to the editor of the first window, which has to be the active one.
    fixture_->bringToFront();
    typeInto(2, 3, "A");
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(fixture_->diskQuestions.size(), 0);  // its own file, unchanged since it was opened
    QTRY_COMPARE(second.diskQuestions.size(), 1);
    QCOMPARE(second.diskQuestions.first().second, false);  // noticed, not only on saving
    QTRY_COMPARE(second.document().isModified(), secondUnsaved);
    // The file is read with the core's own reader; texts[1][2] is grid cell (2, 3), and
    // "<unreadable>" makes a file that fails to parse show up in the comparison.
    const auto cellIn = [](const QString& path) {
      const Result<TableContent> table =
          readTableCsv(fileBytes(path).toStdString(), path.toStdString());
      return table ? QString::fromStdString(table->texts[1][2]) : QStringLiteral("<unreadable>");
    };
    QCOMPARE(cellIn(file), fileHolds);
    QCOMPARE(QString::fromStdString(second.document().text({1, 2})), secondShows);
    QCOMPARE(QFileInfo(second.document().filePath()).fileName(), secondFile);
    QCOMPARE(second.diskQuestions.size(), 1);  // its own write asks nothing

    // Only under Keep is the second window still modified, so only then does it have anything to
    // save.
    if (answer == DiskChoice::Keep) {
      // Saving later asks again, and the answer to that question is kept to.
      second.bringToFront();
      second.diskAnswer = DiskChoice::Keep;
      QTest::keyClick(second.grid()->editor(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(second.diskQuestions.size(), 2);
      // The second value is true here, where the question comes on saving.
      QCOMPARE(second.diskQuestions.last().second, true);
      QCOMPARE(cellIn(file), QStringLiteral("A"));
      second.diskAnswer = DiskChoice::Overwrite;
      QTest::keyClick(second.grid()->editor(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(cellIn(file), QString());
      QVERIFY(!second.document().isModified());
      // The first window hears of that in turn.
      QTRY_COMPARE(fixture_->diskQuestions.size(), 1);
    }
  }

  // A file whose name is not UTF-8 (made under another locale) opens by its bytes, saves back to
  // them, and its name is shown with a replacement mark.
  void aFileNamedInAnotherEncodingOpensAndSaves() {
    // The path is put together from raw bytes and the file is written with fopen, so the name
    // reaches the file system byte for byte without passing through QString.
    const std::string bytes = QFile::encodeName(dir_->path()).toStdString() + "/lat\xE9n.csv";
    const std::string table = writeTableCsv(tableWith(30, 10, {0, 0}, "1"));
    {
      std::FILE* file = std::fopen(bytes.c_str(), "wb");
      QVERIFY(file != nullptr);
      QCOMPARE(std::fwrite(table.data(), 1, table.size(), file), table.size());
      std::fclose(file);
    }
    // pathText turns the name's bytes into the program's path text; the title shows U+FFFD where a
    // byte could not be shown.
    QVERIFY(window().openTable(pathText(bytes)));
    QCOMPARE(shownErrors(), QStringList());
    QCOMPARE(document().text({0, 0}), std::string("1"));
    QCOMPARE(title(), QString::fromUtf8("lat\uFFFDn.csv – Morvalin"));
    typeInto(2, 3, "5");
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(shownErrors(), QStringList());
    std::FILE* file = std::fopen(bytes.c_str(), "rb");
    QVERIFY(file != nullptr);
    // The table is far shorter than 4096 bytes; the buffer is cut down to the count that fread
    // returns.
    std::string saved(4096, '\0');
    saved.resize(std::fread(saved.data(), 1, saved.size(), file));
    std::fclose(file);
    QCOMPARE(readTableCsv(saved, "x.csv")->texts[1][2], std::string("5"));
    // The recent files keep the name's bytes, which a settings file of UTF-8 text would not.
    QCOMPARE(QSettings().value("recentFiles").toList().first().toByteArray(),
             QByteArray::fromStdString(bytes));
    // Settings::recentFiles gives the path back, and pathBytes returns the same bytes that the
    // file was made with.
    QCOMPARE(pathBytes(Settings::recentFiles().first()), bytes);
    // Dropped from a file manager, whose URL carries the bytes percent-encoded.
    press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(document().text({1, 2}), std::string());
    // toPercentEncoding("/") leaves the slashes and percent-encodes every other byte, as a file
    // manager would put the name into a URL.
    dropUrl(QUrl::fromEncoded("file://" + QByteArray::fromStdString(bytes).toPercentEncoding("/")));
    QTRY_COMPARE(document().text({1, 2}), std::string("5"));
    QCOMPARE(shownErrors(), QStringList());
  }

  void recentMenuKeepsTheEightNewestFiles() {
    QVERIFY(!fixture_->chooseFromMenu({"recentMenu"}));  // nothing opened yet: disabled
    QStringList files;
    // Ten files are opened one after another, file i holding i in cell {0, 1}. After the tenth the
    // list is t9 down to t2, since t0 and t1 fall off.
    for (int i = 0; i < 10; ++i) {
      files.append(path(QStringLiteral("t%1.csv").arg(i)));
      writeTable(files.last(), tableWith(30, 10, {0, 1}, std::to_string(i)));
      openClean(files.last());
    }
    // Reopening t3 moves it from seventh place to the front, giving t3, t9 … t4, t2.
    openClean(files[3]);  // opened again: first, and not listed twice
    const QStringList expected = {files[3], files[9], files[8], files[7],
                                  files[6], files[5], files[4], files[2]};
    QCOMPARE(recentFiles(), expected);

    QVERIFY(fixture_->chooseFromMenu({"recentMenu", files[2]}));
    // The first 16 recorded items are the top-level menu entries; the rest are the recent entries
    // in the menu's order.
    QCOMPARE(fixture_->shownMenuItems.mid(16), expected);
    QCOMPARE(document().text({0, 1}), std::string("2"));
    // Opening t2 from the menu brings it to the front in turn.
    QCOMPARE(recentFiles().first(), files[2]);
  }

  // how is "close", "keys" (Ctrl+Q) or "menu"; nameGiven says whether the name dialog is answered;
  // closes and changeSaved are the expected outcome.
  void unsavedQuestionOnClose_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<UnsavedChoice>("answer");
    QTest::addColumn<bool>("nameGiven");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("changeSaved");

    const auto D = UnsavedChoice::Discard;
    const auto S = UnsavedChoice::Save;
    const auto C = UnsavedChoice::Cancel;
    // With nothing changed no question is asked, so closing goes on whatever the answer would have
    // been.
    QTest::newRow("nothing changed: no question")
        << "close" << false << true << C << false << true << false;
    QTest::newRow("Zrušit") << "close" << true << true << C << false << false << false;
    QTest::newRow("Zahodit") << "close" << true << true << D << false << true << false;
    QTest::newRow("Uložit to the file") << "close" << true << true << S << false << true << true;
    QTest::newRow("Uložit, a name given") << "close" << true << false << S << true << true << true;
    QTest::newRow("Uložit, the name dialog cancelled")
        << "close" << true << false << S << false << false << false;
    QTest::newRow("Ctrl+Q, Zrušit") << "keys" << true << false << C << false << false << false;
    QTest::newRow("Ctrl+Q, Uložit") << "keys" << true << true << S << false << true << true;
    QTest::newRow("Ukončit in the menu, Zrušit")
        << "menu" << true << true << C << false << false << false;
    QTest::newRow("Ukončit in the menu, Zahodit")
        << "menu" << true << false << D << false << true << false;
  }
  void unsavedQuestionOnClose() {
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QFETCH(bool, withFile);
    QFETCH(UnsavedChoice, answer);
    QFETCH(bool, nameGiven);
    QFETCH(bool, closes);
    QFETCH(bool, changeSaved);

    // Only rows with withFile write and open this file; without one the document is untitled.
    const QString file = path("tabulka.csv");
    const TableContent original = tableWith(30, 10, {0, 0}, "1");
    if (withFile) {
      writeTable(file, original);
      openClean(file);
    }
    // The typed text equals kChangedText, and grid cell (2, 3) is document cell {1, 2}, where the
    // disk check below expects it.
    if (changed) typeInto(2, 3, "99");
    const Seen before = seen();
    fixture_->unsavedAnswer = answer;
    if (nameGiven) fixture_->saveAnswer = file;

    bool closed = false;
    // close() returns whether the window agreed to close; for the key and menu routes, the window
    // still being visible is what tells.
    if (how == "close") {
      closed = window().close();
    } else if (how == "keys") {
      press(Qt::CTRL | Qt::Key_Q);
      closed = !window().isVisible();
    } else {
      QVERIFY(fixture_->chooseFromMenu({"quitAction"}));
      closed = !window().isVisible();
    }
    QCOMPARE(closed, closes);
    QCOMPARE(window().isVisible(), !closes);
    // The question names the file in „…“ quotes, or „Bez názvu“ when the table has no file.
    QCOMPARE(fixture_->unsavedQuestions,
             changed ? QStringList{QString::fromUtf8(withFile ? "„tabulka.csv“" : "„Bez názvu“")}
                     : QStringList());
    // The name is asked only when Uložit has no file to write to.
    QCOMPARE(fixture_->saveQuestions.size(), answer == UnsavedChoice::Save && !withFile ? 1 : 0);

    // The file holds the table opened, or the change once it was saved.
    TableContent onDisk = withFile ? original : TableContent{};
    // The expected bytes come from the same writer, so a saved change must appear in exactly that
    // cell and nowhere else.
    if (changeSaved) onDisk.texts[1][2] = kChangedText;
    // With neither a file to start with nor a save, nothing may have been written at that path.
    if (withFile || changeSaved)
      QCOMPARE(fileBytes(file), QByteArray::fromStdString(writeTableCsv(onDisk)));
    else
      QVERIFY(!QFileInfo::exists(file));
    // A refused close must leave the cells, steps, lists, columns, title and modified state as
    // they were.
    if (!closes) {
      compareSeen(seen(), before);
      QCOMPARE(document().isModified(), changed);
    }
  }

  // Three ways of leaving the table, each tried once unchanged and once per answer: twelve rows in
  // all.
  void unsavedQuestionBeforeANewOrOpenedTable_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<UnsavedChoice>("answer");
    const struct {
      const char* name;
      UnsavedChoice answer;
    } answers[] = {{"Zrušit", UnsavedChoice::Cancel},
                   {"Zahodit", UnsavedChoice::Discard},
                   {"Uložit", UnsavedChoice::Save}};
    for (const char* how : {"Ctrl+N", "Ctrl+O", "openTable"}) {
      QTest::addRow("%s, nothing changed", how) << how << false << UnsavedChoice::Cancel;
      for (const auto& a : answers) QTest::addRow("%s, %s", how, a.name) << how << true << a.answer;
    }
  }
  void unsavedQuestionBeforeANewOrOpenedTable() {
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QFETCH(UnsavedChoice, answer);

    // The two tables differ in both steps and in the filled cell, so which one the window shows is
    // plain.
    const QString first = path("prvni.csv"), second = path("druha.csv");
    const TableContent firstTable = tableWith(30, 10, {0, 0}, "1");
    const TableContent secondTable = tableWith(60, 15, {2, 3}, "2");
    writeTable(first, firstTable);
    writeTable(second, secondTable);
    openClean(first);
    if (changed) typeInto(2, 3, "99");
    const Seen before = seen();
    fixture_->unsavedAnswer = answer;
    // saveAnswer is what Ctrl+O's file dialog answers. Saving the first table needs no name, since
    // it already has a file.
    fixture_->saveAnswer = second;

    bool opened = false;
    if (how == "Ctrl+N") {
      press(Qt::CTRL | Qt::Key_N);
    } else if (how == "Ctrl+O") {
      press(Qt::CTRL | Qt::Key_O);
    } else {
      opened = window().openTable(second);
    }
    QCOMPARE(fixture_->unsavedQuestions.size(), changed ? 1 : 0);
    // An unchanged table always goes on; a changed one goes on unless the answer is Cancel.
    const bool goesOn = !changed || answer != UnsavedChoice::Cancel;
    // The file dialog comes only after the question was settled.
    QCOMPARE(fixture_->saveQuestions.size(), how == "Ctrl+O" && goesOn ? 1 : 0);
    // openTable returns false when the question was cancelled and true when the file opened.
    if (how == "openTable") QCOMPARE(opened, goesOn);

    // The first file changes on disk only when the answer was Save.
    TableContent firstOnDisk = firstTable;
    if (changed && answer == UnsavedChoice::Save) firstOnDisk.texts[1][2] = kChangedText;
    QCOMPARE(fileBytes(first), QByteArray::fromStdString(writeTableCsv(firstOnDisk)));
    // A cancelled question leaves the first table shown, still modified and still tied to its
    // file.
    if (!goesOn) {
      compareSeen(seen(), before);
      QVERIFY(document().isModified());
      QCOMPARE(document().filePath(), first);
      return;
    }
    const bool newTable = how == "Ctrl+N";
    // A new table must equal a default TableContent; an opened one must equal the second table
    // exactly.
    QVERIFY(document().content() == (newTable ? TableContent{} : secondTable));
    QCOMPARE(document().filePath(), newTable ? QString() : second);
    QCOMPARE(title(), newTable ? QString("Morvalin") : QString::fromUtf8("druha.csv – Morvalin"));
    QVERIFY(!document().isModified());
  }

  // Each row runs the same steps with one way of asking for undo and redo.
  void undoAndRedoEachKindOfStep_data() {
    QTest::addColumn<Route>("route");
    QTest::newRow("Ctrl+Z, Ctrl+Shift+Z") << Route::Keys;
    QTest::newRow("Ctrl+Z, Ctrl+Y") << Route::KeysWithY;
    QTest::newRow("menu") << Route::Menu;
    QTest::newRow("grid menu") << Route::GridMenu;
  }
  void undoAndRedoEachKindOfStep() {
    QFETCH(Route, route);
    // states[0] is the empty table; after each step one state is added, so states[i] is what the
    // user sees after i steps.
    QList<Seen> states{seen()};
    // The zenith value typed, then Enter filling its row: two steps.
    typeInto(1, 1, "5");
    states.append(seen());
    fixture_->pressEnter();
    states.append(seen());
    // Several keystrokes in one cell: one step; the next cell: another.
    typeInto(1, 2, "123");
    states.append(seen());
    typeInto(2, 2, "45");
    states.append(seen());
    // A step choice hides cells; undoing it brings back steps, lists and texts.
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "90");
    states.append(seen());
    // Five steps were made, and each is one history entry.
    QCOMPARE(document().history().count(), states.size() - 1);
    // A 90° step leaves 4 directions, and with the header column that makes 5 grid columns.
    QCOMPARE(states.last().colCount, 5);

    // Undo walks back from the next-to-last state to the first, checking the grid, the lists and
    // the editor after every step.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
      undo(route);
      compareSeen(seen(), states[i]);
      compareEditorWithDocument();
    }
    // Undoing everything returns to the unmodified state, and the undo action goes off.
    QVERIFY(!document().isModified());
    QVERIFY(!fixture_->find<QAction>("undoAction")->isEnabled());
    // Redo then walks forward through the same states until the redo action goes off.
    for (qsizetype i = 1; i < states.size(); ++i) {
      redo(route);
      compareSeen(seen(), states[i]);
      compareEditorWithDocument();
    }
    QVERIFY(!fixture_->find<QAction>("redoAction")->isEnabled());

    // The grid's context menu was opened by this route, so its items were recorded for comparison.
    if (route == Route::GridMenu) {
      QCOMPARE(fixture_->shownMenuItems,
               (QStringList{"newTableAction", "openTableAction", "saveTableAction",
                            "saveTableAsAction", "undoAction", "redoAction", "cutAction",
                            "copyAction", "pasteAction", "deleteAction", "selectAllAction"}));
    }
  }

  void undoKeysWithNothingToUndoLeaveTheCellAlone() {
    // The editor keeps its own history of the keystrokes typed into it; the keys must never
    // reach it, least of all when the document has nothing to undo and the actions are off.
    // Opening the table just saved leaves the editor's text, and so its history, as it was.
    typeInto(1, 1, "12");
    fixture_->saveAnswer = path("tabulka.csv");
    press(Qt::CTRL | Qt::Key_S);
    // The file dialog answers with the file just saved, so this opens the same table again and
    // clears the history.
    press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(document().filePath(), path("tabulka.csv"));
    QVERIFY(!fixture_->find<QAction>("undoAction")->isEnabled());
    // None of the three keys may change the cell: the document has nothing to undo and the editor
    // must not use its own undo.
    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
      press(keys);
      QCOMPARE(document().text({0, 0}), std::string("12"));
      compareEditorWithDocument();
    }
    QCOMPARE(document().history().count(), 0);
    QVERIFY(!document().isModified());

    // Typing on after an undo, in the same cell, is a step of its own.
    typeInto(3, 3, "12");
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(document().text({2, 2}), std::string());
    compareEditorWithDocument();
    // Typing after the undo starts a new step, which drops the undone "12" from redo.
    fixture_->typeText("7");
    QCOMPARE(document().text({2, 2}), std::string("7"));
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(document().text({2, 2}), std::string());
    compareEditorWithDocument();
    QVERIFY(fixture_->find<QAction>("redoAction")->isEnabled());
    // Redo brings back "7", not "12", which shows the old branch is gone.
    press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(document().text({2, 2}), std::string("7"));
    compareEditorWithDocument();
  }

  // The title's star has to follow the saved point through undo and redo, not only appear after
  // any change.
  void starFollowsUndoAcrossTheSave() {
    typeInto(1, 2, "1");
    fixture_->saveAnswer = path("tabulka.csv");
    press(Qt::CTRL | Qt::Key_S);
    const QString clean = QString::fromUtf8("tabulka.csv – Morvalin");
    const QString changed = QString::fromUtf8("*tabulka.csv – Morvalin");
    QCOMPARE(title(), clean);
    // Typing on in the cell just saved is a change of its own, not part of the saved step.
    fixture_->typeText("5");
    QCOMPARE(title(), changed);
    // Undoing the "5" goes back to exactly the saved state, so the star goes away and the document
    // counts as unmodified.
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(document().text({0, 1}), std::string("1"));
    QCOMPARE(title(), clean);
    QVERIFY(!document().isModified());
    // A second undo goes before the saved point, and the star comes back.
    press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(document().text({0, 1}), std::string());
    QCOMPARE(title(), changed);
    QVERIFY(document().isModified());
    // Redo back to the saved point clears the star again; the next redo goes past it.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(title(), clean);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(title(), changed);
    // The file is known, so saving asks no name and the dialog count stays at 1.
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(title(), clean);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    // The file holds exactly what the writer makes of the document's content.
    QCOMPARE(writeTableCsv(document().content()), fileBytes(path("tabulka.csv")).toStdString());
  }

  void openingOrANewTableClearsTheHistory_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Nová tabulka") << "new";
    QTest::newRow("Otevřít…") << "open";
  }
  void openingOrANewTableClearsTheHistory() {
    QFETCH(QString, how);
    // a.csv is written beforehand because the "open" row's dialog answers with it.
    writeTable(path("a.csv"), tableWith(30, 10, {1, 1}, "8"));
    // Two cells and a step choice put three steps on the history, all of which must be gone
    // afterwards.
    typeInto(2, 2, "1");
    WindowFixture::chooseItem(fixture_->verticalStepList(), "30");
    typeInto(2, 3, "2");
    fixture_->saveAnswer = path("a.csv");
    QVERIFY(fixture_->chooseFromMenu({how == "new" ? "newTableAction" : "openTableAction"}));
    QCOMPARE(fixture_->unsavedQuestions.size(), 1);
    const Seen opened = seen();
    QCOMPARE(document().history().count(), 0);
    QVERIFY(!fixture_->find<QAction>("undoAction")->isEnabled());
    QVERIFY(!fixture_->find<QAction>("redoAction")->isEnabled());
    // chooseFromMenu returns false because the undo action is disabled.
    QVERIFY(!fixture_->chooseFromMenu({"undoAction"}));
    // Neither the key nor the menu may bring back anything from before the new or opened table.
    press(Qt::CTRL | Qt::Key_Z);
    compareSeen(seen(), opened);
    compareEditorWithDocument();
  }

  // A part of a table saved from a spreadsheet opens on its grid, and the status line says how
  // much of the grid the file held.
  void aPartOfATableOpensAndSaysHowMuch() {
    // Only directions 0, 30 and 60, with angles from 0 to 90 every 10; the program takes the 30°
    // step from the header.
    writeBytes(path("cast.csv"), QByteArray(";0;30;60\r\n0;1;1;1\r\n10;2;3;4\r\n20;5;6;7\r\n"
                                            "30;5;6;7\r\n40;5;6;7\r\n50;5;6;7\r\n60;5;6;7\r\n"
                                            "70;5;6;7\r\n80;5;6;7\r\n90;5;6;7\r\n"));
    QVERIFY(window().openTable(path("cast.csv")));
    QVERIFY(shownErrors().isEmpty());
    QCOMPARE(document().horizontalStep(), 30);
    // Document cell {2, 1} is direction 60 at angle 10, whose text is "4"; direction 90 is not in
    // the file, so cell {3, 1} stays empty.
    QCOMPARE(QString::fromStdString(document().text({2, 1})), QString("4"));
    QCOMPARE(QString::fromStdString(document().text({3, 1})), QString());
    // The status line reports 3 of the 12 directions at a 30° step.
    QVERIFY2(fixture_->statusLabel()->text().contains(QString::fromUtf8("3 ze 12 směrů")),
             qPrintable(fixture_->statusLabel()->text()));
  }

  // The unit is chosen from the menu, shown in the grid's corner, undone like any change, and
  // kept in the file's corner cell.
  void theUnitIsChosenShownUndoneAndSaved() {
    fixture_->unitAnswer = QString::fromUtf8("cd/m²");
    QVERIFY(fixture_->chooseFromMenu({"unitAction"}));
    // The question is given the current unit, empty for a new table.
    QCOMPARE(fixture_->unitQuestions, QStringList{QString()});
    QCOMPARE(fixture_->grid()->cellText(0, 0), QString::fromUtf8("cd/m²"));
    QVERIFY(document().isModified());
    press(Qt::CTRL | Qt::Key_Z);
    // The grid's corner cell shows the unit, so undoing it empties that cell.
    QCOMPARE(fixture_->grid()->cellText(0, 0), QString());
    press(Qt::CTRL | Qt::Key_Y);
    fixture_->saveAnswer = path("jas.csv");
    press(Qt::CTRL | Qt::Key_S);
    // The file's corner cell, before the direction headers, holds the unit.
    QVERIFY2(fileBytes(path("jas.csv"))
                 .startsWith("\xEF\xBB\xBF" + QString::fromUtf8("cd/m²;0;30;").toUtf8()),
             fileBytes(path("jas.csv")).left(20).toHex().constData());
    // Cancelled, the question changes nothing.
    fixture_->unitAnswer = std::nullopt;
    QVERIFY(fixture_->chooseFromMenu({"unitAction"}));
    // The second question is given the unit saved just before.
    QCOMPARE(fixture_->unitQuestions.last(), QString::fromUtf8("cd/m²"));
    QVERIFY(!document().isModified());
  }

  void unreadableFileChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    // Every way of opening is tried with each of the five kinds of bad file.
    QTest::addColumn<QByteArray>("bytes");  // null: a folder; empty name: nothing there
    for (const char* how : {"Ctrl+O", "openTable", "recent menu"}) {
      QTest::addRow("%s, missing file", how) << how << "chybi.csv" << QByteArray();
      QTest::addRow("%s, a folder", how) << how << "slozka.csv" << QByteArray();
      QTest::addRow("%s, not a grid", how) << how << "text.csv" << QByteArray("hello;world\r\n");
      QTest::addRow("%s, empty file", how) << how << "prazdny.csv" << QByteArray("");
      QTest::addRow("%s, angles on no one grid", how)
          << how << "mrizky.csv" << QByteArray(";0;90;180;270\r\n0;1\r\n15;2\r\n20;3\r\n");
    }
  }
  void unreadableFileChangesNothing() {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString bad = path(name);
    writeTable(path("dobra.csv"), tableWith(45, 15, {1, 1}, "3"));
    // The recent menu can only offer a file that was opened once, so the file is opened and then
    // removed, to be made again below as the row requires.
    if (how == "recent menu") {
      // A file opened once and then spoiled or removed behind the program's back.
      writeTable(bad, tableWith(30, 10, {0, 0}, "1"));
      openClean(bad);
      QVERIFY(QFile::remove(bad));
    }
    // For the folder row a directory takes the name; the missing row leaves the path empty; the
    // others write the row's bytes.
    if (name == "slozka.csv")
      QVERIFY(QDir().mkdir(bad));
    else if (name != "chybi.csv")
      writeBytes(bad, bytes);
    // The good table is opened after the bad file, so it is current and first in the recent list,
    // and the typed cell makes it modified.
    openClean(path("dobra.csv"));
    typeInto(3, 3, "99");
    const Seen before = seen();
    const QStringList recentBefore = recentFiles();
    const int steps = document().history().count();
    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    // Ctrl+O's dialog answers with the bad path.
    fixture_->saveAnswer = bad;

    if (how == "Ctrl+O") {
      press(Qt::CTRL | Qt::Key_O);
    } else if (how == "openTable") {
      QVERIFY(!window().openTable(bad));
    } else {
      QVERIFY(fixture_->chooseFromMenu({"recentMenu", QDir::toNativeSeparators(bad)}));
    }
    // Exactly one error is shown and it names the path; the table, its file, its modified state,
    // its history and the recent list all stay as they were.
    QCOMPARE(shownErrors().size(), 1);
    QVERIFY2(shownErrors().first().contains(bad), qPrintable(shownErrors().first()));
    compareSeen(seen(), before);
    QCOMPARE(document().filePath(), path("dobra.csv"));
    QVERIFY(document().isModified());
    QCOMPARE(document().history().count(), steps);
    QCOMPARE(recentFiles(), recentBefore);
  }

  void windowStaysOnScreen_data() {
    QTest::addColumn<QRect>("saved");
    // Each row is a geometry left by a previous run; some lie inside the screen, some off it, one
    // is larger than the screen.
    QTest::newRow("inside: kept as it was") << QRect(100, 80, 800, 600);
    QTest::newRow("far right and below") << QRect(5000, 4000, 800, 600);
    QTest::newRow("far left and above") << QRect(-3000, -2500, 800, 600);
    QTest::newRow("half off the right edge") << QRect(900, 100, 800, 600);
    QTest::newRow("larger than the screen") << QRect(0, 0, 3000, 2500);
  }
  void windowStaysOnScreen() {
    QFETCH(QRect, saved);
    // The fixture's window is closed first, so the one made below is the only main window.
    fixture_.reset();
    {
      // The geometry a window at that place leaves behind when it closes.
      MainWindow last;
      // The geometry is stored under the key that the window reads back on starting, as a window
      // closed at that place would have left it.
      last.setGeometry(saved);
      QSettings().setValue("window/geometry", last.saveGeometry());
    }
    MainWindow window;
    // Returns true when a stored geometry was found and applied.
    QVERIFY(window.restoreGeometryOfLastRun());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect room = window.screen()->availableGeometry();
    // The frame may settle after the window is shown, so the check waits until it lies within the
    // screen's available area.
    QTRY_VERIFY2(room.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
    // A geometry already inside the screen must be kept exactly; one that fits but lay off the
    // screen keeps at least its size.
    if (room.contains(saved)) QCOMPARE(window.frameGeometry(), saved);
    if (saved.width() <= room.width() && saved.height() <= room.height())
      QCOMPARE(window.frameGeometry().size(), saved.size());
    window.hide();
  }
};

// The macro gives the test its main function for the GUI tests.
MORVALIN_GUI_TEST_MAIN(TableFilesTest)
#include "table_files_test.moc"
