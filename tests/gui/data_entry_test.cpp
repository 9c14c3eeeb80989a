// Entering a table without mistakes: blocks selected with keys and mouse, the clipboard in both
// directions with what spreadsheets really put there, the cell the status names marked on
// screen, long texts in tool tips, the focus at start, and step changes undone from the keys.
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gui/gui_support.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

using ExpectedCells = std::vector<std::tuple<int, int, QString>>;  // grid col, row, text

// A table of every shown cell holding `text`, as a spreadsheet copies it.
QString wholeTable(int cols, int rows, const QString& text) {
  QString block;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) block += (c > 0 ? "\t" : "") + text;
    block += "\r\n";
  }
  return block;
}

}  // namespace

Q_DECLARE_METATYPE(ExpectedCells)

class DataEntryTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;

  const MeasurementDocument& document() const { return fixture_->document(); }
  MeasurementGrid* grid() const { return fixture_->grid(); }
  QLineEdit* editor() const { return fixture_->grid()->editor(); }
  QString text(int col, int row) const {
    return QString::fromStdString(document().text({col - 1, row - 1}));
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(editor(), key, modifiers);
  }
  void paste(const QString& clipboard) {
    QGuiApplication::clipboard()->setText(clipboard);
    key(Qt::Key_V, Qt::ControlModifier);
  }
  void shiftClick(int col, int row) {
    QTest::mouseClick(grid(), Qt::LeftButton, Qt::ShiftModifier,
                      grid()->cellRect(col, row).center());
  }
  QColor pixel(const QImage& image, QPoint at) const { return image.pixelColor(at); }

 private slots:
  void init() { fixture_.emplace(); }
  void cleanup() { fixture_.reset(); }

  void startsWithTheFocusInTheTable() {
    QCOMPARE(QApplication::focusWidget(), editor());
    QTest::keyClicks(QApplication::focusWidget(), "42");
    QCOMPARE(text(1, 1), QString("42"));
  }

  // What LibreOffice Calc, Excel (desktop and web), Google Sheets and a Czech CSV put on the
  // clipboard, pasted at a cell.
  void pastesWhatSpreadsheetsCopy_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<ExpectedCells>("expected");
    QTest::newRow("LibreOffice, trailing LF")
        << "12,5\t13\t14\n15\t16\t17\n"
        << 2 << 3 << ExpectedCells{{2, 3, "12,5"}, {3, 3, "13"}, {4, 3, "14"},
                                   {2, 4, "15"},   {3, 4, "16"}, {4, 4, "17"}};
    QTest::newRow("Excel desktop, CRLF and trailing CRLF")
        << "1\t2\r\n3\t4\r\n"
        << 1 << 1 << ExpectedCells{{1, 1, "1"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}};
    QTest::newRow("Excel web, no trailing break, decimal points")
        << "1.5\t2.5\r\n3.5\t4.5" << 5 << 5
        << ExpectedCells{{5, 5, "1,5"}, {6, 5, "2,5"}, {5, 6, "3,5"}, {6, 6, "4,5"}};
    QTest::newRow("Czech CSV with ; and decimal commas")
        << "1,5;2,5;3\n4;5;6\n"
        << 1 << 1 << ExpectedCells{{1, 1, "1,5"}, {2, 1, "2,5"}, {3, 1, "3"},
                                   {1, 2, "4"},   {2, 2, "5"},   {3, 2, "6"}};
    QTest::newRow("quoted cell over two lines")
        << "\"a\nb\"\t2\r\n3\t4\r\n"
        << 1 << 1 << ExpectedCells{{1, 1, "a\nb"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}};
    QTest::newRow("bare leading quote")
        << "\"5\t6\n7\t8\n"
        << 1 << 1 << ExpectedCells{{1, 1, "\"5"}, {2, 1, "6"}, {1, 2, "7"}, {2, 2, "8"}};
    QTest::newRow("thousands separators, U+2212, byte-order mark")
        << QString::fromUtf8(
               "\xEF\xBB\xBF"
               "3 210\t1\u00A0234,5\t\u22122\n")
        << 1 << 1 << ExpectedCells{{1, 1, "3210"}, {2, 1, "1234,5"}, {3, 1, "-2"}};
    QTest::newRow("placed by its angles, not by the current cell")
        << QString::fromUtf8("\t60°\t90°\r\n20\t1\t2\r\n30\t3\t4\r\n") << 10 << 10
        << ExpectedCells{{3, 3, "1"}, {4, 3, "2"}, {3, 4, "3"}, {4, 4, "4"}};
  }
  void pastesWhatSpreadsheetsCopy() {
    QFETCH(QString, clipboard);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(ExpectedCells, expected);
    fixture_->clickCell(col, row);
    paste(clipboard);
    int filled = 0;
    for (int c = 1; c < grid()->colCount(); ++c)
      for (int r = 1; r < grid()->rowCount(); ++r) filled += text(c, r).isEmpty() ? 0 : 1;
    QCOMPARE(filled, static_cast<int>(expected.size()));
    for (const auto& [c, r, t] : expected) QCOMPARE(text(c, r), t);
    QVERIFY(document().isModified());

    // One undo step takes the whole paste back.
    key(Qt::Key_Z, Qt::ControlModifier);
    for (const auto& [c, r, t] : expected) QCOMPARE(text(c, r), QString());
  }

  void oneCopiedValueGoesIntoTheEditor() {
    fixture_->clickCell(2, 2);
    fixture_->typeText("12");
    QGuiApplication::clipboard()->setText("34\r\n");  // one spreadsheet cell
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor()->text(), QString("1234"));
    QCOMPARE(text(2, 2), QString("1234"));
    // It is typing: one step with the keys typed before.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(2, 2), QString());
  }

  void aBlockTooLargeIsCutOffAndTheStatusSaysSo() {
    fixture_->clickCell(11, 9);  // two columns and two rows left
    paste("1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
    QCOMPARE(text(11, 9), QString("1"));
    QCOMPARE(text(12, 10), QString("5"));
    QVERIFY(fixture_->statusLabel()->text().endsWith(
        QString::fromUtf8("\nDo tabulky se nevešlo 5 buněk")));
    // The label stays above the grid, whole.
    const QRect status = fixture_->statusLabel()->geometry();
    QVERIFY(status.bottom() < grid()->geometry().top());
    QVERIFY(status.right() < fixture_->statusLabel()->parentWidget()->width());

    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(11, 9), QString());
    QCOMPARE(fixture_->statusLabel()->text(), QString::fromUtf8("Zadejte data měření"));
  }

  // A block of other steps with its headers: nothing of it is dropped when the user agrees to
  // switch the grid to its steps, and an empty table switches without a question.
  void aBlockOfOtherStepsSwitchesTheGrid_data() {
    QTest::addColumn<bool>("typedFirst");
    QTest::addColumn<bool>("answer");
    QTest::newRow("empty table: no question") << false << false;
    QTest::newRow("agreed") << true << true;
    QTest::newRow("declined: placed as the grid allows") << true << false;
  }
  void aBlockOfOtherStepsSwitchesTheGrid() {
    QFETCH(bool, typedFirst);
    QFETCH(bool, answer);
    // Directions every 45°, angles every 15°, each value naming its place.
    QString block = "\t0\t45\t90\t135\t180\t225\t270\t315\r\n";
    for (int angle = 0; angle <= 90; angle += 15) {
      block += QString::number(angle);
      for (int direction = 0; direction < 360; direction += 45)
        block += QString("\t%1").arg(direction * 100 + angle);
      block += "\r\n";
    }
    if (typedFirst) {
      fixture_->clickCell(2, 2);
      fixture_->typeText("5");
    }
    fixture_->switchStepsAnswer = answer;
    fixture_->clickCell(1, 1);
    paste(block);

    QCOMPARE(fixture_->stepsQuestions.size(), typedFirst ? 1 : 0);
    if (typedFirst) QCOMPARE(fixture_->stepsQuestions.first(), (std::pair{45, 15}));
    const bool switched = !typedFirst || answer;
    QCOMPARE(document().horizontalStep(), switched ? 45 : 30);
    QCOMPARE(document().verticalStep(), switched ? 15 : 10);
    // 45°, 30° has a cell only under the block's steps; 90°, 30° under both.
    const CellIndex at45 = switched ? CellIndex{1, 2} : CellIndex{-1, -1};
    if (switched) QCOMPARE(QString::fromStdString(document().text(at45)), QString("4530"));
    QCOMPARE(QString::fromStdString(document().text({switched ? 2 : 3, switched ? 2 : 3})),
             QString("9030"));
    QCOMPARE(fixture_->statusLabel()->text().contains(QString::fromUtf8("nevešlo")), !switched);
    if (typedFirst && answer) {
      // The switch and the paste are undone one after the other; the typed text came back.
      key(Qt::Key_Z, Qt::ControlModifier);
      key(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(document().horizontalStep(), 30);
      QCOMPARE(text(2, 2), QString("5"));
    }
  }

  void blocksAreSelectedCopiedCutAndDeleted() {
    fixture_->clickCell(1, 1);
    paste("a\tb\tc\r\nd\te\tf\r\ng\th\ti\r\n");

    // Shift+click from the current cell.
    fixture_->clickCell(2, 2);
    shiftClick(3, 3);
    QCOMPARE(grid()->selection(), QRect(QPoint(2, 2), QPoint(3, 3)));
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("e\tf\r\nh\ti\r\n"));
    fixture_->clickCell(6, 6);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE((QStringList{text(6, 6), text(7, 6), text(6, 7), text(7, 7)}),
             (QStringList{"e", "f", "h", "i"}));
    QCOMPARE(grid()->selection(), QRect(QPoint(6, 6), QPoint(7, 7)));  // what was pasted

    // Shift+arrows, then cut: copied and emptied, one undo step.
    fixture_->clickCell(1, 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(grid()->selection(), QRect(QPoint(1, 1), QPoint(2, 2)));
    QCOMPARE(grid()->currentCol(), 1);
    key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\tb\r\nd\te\r\n"));
    QCOMPARE((QStringList{text(1, 1), text(2, 1), text(1, 2), text(2, 2), text(3, 1)}),
             (QStringList{"", "", "", "", "c"}));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE((QStringList{text(1, 1), text(2, 2)}), (QStringList{"a", "e"}));

    // A mouse drag selects; Delete empties the block.
    QTest::mousePress(grid(), Qt::LeftButton, {}, grid()->cellRect(2, 1).center());
    QTest::mouseMove(grid(), grid()->cellRect(3, 2).center());
    QTest::mouseMove(grid(), grid()->cellRect(3, 3).center());
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, grid()->cellRect(3, 3).center());
    QCOMPARE(grid()->selection(), QRect(QPoint(2, 1), QPoint(3, 3)));
    key(Qt::Key_Delete);
    QCOMPARE((QStringList{text(1, 1), text(2, 1), text(3, 3), text(1, 3)}),
             (QStringList{"a", "", "", "g"}));

    // Ctrl+A with a block selected takes the whole grid; typing then is for the current cell
    // alone.
    key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid()->selection(), QRect(QPoint(1, 1), QPoint(12, 10)));
    QTest::keyClicks(editor(), "x");
    QCOMPARE(grid()->selection(), QRect(QPoint(2, 1), QPoint(2, 1)));
    QCOMPARE(text(2, 1), QString("x"));
    QCOMPARE((QStringList{text(1, 1), text(1, 3)}), (QStringList{"a", "g"}));

    // Part of one cell's text is the editor's own to copy.
    fixture_->clickCell(1, 3);
    fixture_->typeText("gh");
    QTest::keyClick(editor(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(editor()->selectedText(), QString("h"));
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("h"));
  }

  // Ctrl+A in a cell selects its text first, as in any text field, and every cell only when
  // that text is already selected or empty; neither moves the current cell, so what is typed
  // next lands in the cell the user is in and nowhere else.
  void selectingAllKeepsTheValueWhereTheUserIs() {
    fixture_->clickCell(1, 1);
    paste(wholeTable(12, 10, "1"));
    fixture_->clickCell(2, 3);  // 30°, 20°
    fixture_->typeText("55");
    const TableContent before = document().content();

    const struct {
      const char* name;
      std::function<void()> reach;  // from a click on the cell holding 55
      int presses;                  // of Ctrl+A
      QRect selected;               // after them
    } cases[] = {
        {"whole text already selected", [] {}, 1, QRect(1, 1, 12, 10)},
        // A second click on the cell puts the caret in its text.
        {"caret in the text", [this] { fixture_->clickCell(2, 3); }, 1, QRect(2, 3, 1, 1)},
        {"caret in the text, twice", [this] { fixture_->clickCell(2, 3); }, 2, QRect(1, 1, 12, 10)},
    };
    for (const auto& c : cases) {
      fixture_->clickCell(5, 5);
      fixture_->clickCell(2, 3);
      c.reach();
      for (int i = 0; i < c.presses; ++i) key(Qt::Key_A, Qt::ControlModifier);
      QVERIFY2(grid()->selection() == c.selected, c.name);
      QCOMPARE(editor()->selectedText(), QString("55"));
      fixture_->typeText("77");
      fixture_->pressEnter();
      TableContent expected = before;
      expected.texts[1][2] = "77";
      QVERIFY2(document().content() == expected, c.name);
      QVERIFY2(grid()->selection().size() == QSize(1, 1), c.name);
      key(Qt::Key_Z, Qt::ControlModifier);
      QVERIFY2(document().content() == before, c.name);
    }
  }

  // A click on any cell leaves that cell alone selected, the current one too.
  void aClickCollapsesTheBlock() {
    fixture_->clickCell(3, 3);
    paste("1\t2\r\n3\t4\r\n");
    QCOMPARE(grid()->selection(), QRect(3, 3, 2, 2));
    fixture_->clickCell(3, 3);
    QCOMPARE(grid()->selection(), QRect(3, 3, 1, 1));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid()->selection(), QRect(1, 1, 12, 10));
    fixture_->clickCell(3, 3);
    QCOMPARE(grid()->selection(), QRect(3, 3, 1, 1));
  }

  // Under a dark palette the lines between cells still show; under the usual one they keep the
  // palette's colour.
  // A cell takes no longer a text than any number needs: typing on past it adds nothing, and
  // the table keeps what fits.
  void aCellTakesNoLongerATextThanANumberNeeds() {
    fixture_->clickCell(2, 2);
    fixture_->typeText(QString(70, QLatin1Char('7')));
    QCOMPARE(text(2, 2), QString(64, QLatin1Char('7')));
  }

  // A clipboard far larger than any table (20 MB) pastes what fits and says how much was left
  // out; the window is not taken down by it.
  void aHugeClipboardPastesWhatFits() {
    fixture_->clickCell(1, 1);
    paste(QStringLiteral("1\t2\r\n").repeated(4'000'000));
    QCOMPARE((QStringList{text(1, 1), text(2, 1), text(1, 10), text(3, 1)}),
             (QStringList{"1", "2", "1", ""}));
    // Counted as far as the reader read: 16 MiB of "1<tab>2" lines.
    QVERIFY2(fixture_->statusLabel()->text().contains(
                 QString::fromUtf8("\nDo tabulky se nevešlo 6710867 buněk")),
             qPrintable(fixture_->statusLabel()->text()));
  }

  void gridLinesShowUnderADarkPalette() {
    const QPoint line(grid()->cellRect(2, 3).right() + 1, grid()->cellRect(2, 3).center().y());
    QCOMPARE(onScreen(grid()).pixelColor(line).rgb(), grid()->palette().color(QPalette::Mid).rgb());
    QPalette dark = grid()->palette();
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Shadow, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    grid()->setPalette(dark);
    QImage shown;
    QVERIFY(QTest::qWaitFor([&] {
      shown = onScreen(grid());
      return shown.pixelColor(grid()->cellRect(2, 3).center() + QPoint(0, 8)).rgb() ==
             QColor(0x24, 0x24, 0x24).rgb();
    }));
    for (const QPoint at : {line, QPoint(grid()->cellRect(0, 0).right() + 1, 5)}) {
      const int cells = shown.pixelColor(at + QPoint(-3, 0)).lightness();
      QVERIFY2(std::abs(shown.pixelColor(at).lightness() - cells) >= 48,
               qPrintable(shown.pixelColor(at).name()));
    }
  }

  void theGridMenuWorksOnTheBlock() {
    fixture_->clickCell(1, 1);
    paste("1\t2\r\n3\t4\r\n");
    fixture_->clickCell(1, 1);
    shiftClick(2, 1);
    QVERIFY(fixture_->chooseFromGridMenu({"copyAction"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1\t2\r\n"));
    fixture_->clickCell(5, 5);
    QVERIFY(fixture_->chooseFromGridMenu({"pasteAction"}));
    QCOMPARE((QStringList{text(5, 5), text(6, 5)}), (QStringList{"1", "2"}));
    QVERIFY(fixture_->chooseFromGridMenu({"selectAllAction"}));
    QVERIFY(fixture_->chooseFromGridMenu({"deleteAction"}));
    QCOMPARE((QStringList{text(1, 1), text(2, 2), text(6, 5)}), (QStringList{"", "", ""}));
    QVERIFY(fixture_->chooseFromGridMenu({"undoAction"}));
    QCOMPARE((QStringList{text(1, 1), text(2, 2), text(6, 5)}), (QStringList{"1", "4", "2"}));
  }

  // The cell the status speaks of carries a red frame and a hatch, readable without colour;
  // the mark goes when the cell is mended.
  void theNamedCellIsMarked() {
    fixture_->clickCell(1, 1);
    paste(wholeTable(12, 10, "1"));
    QCOMPARE(fixture_->statusLabel()->text(), QString());
    fixture_->clickCell(5, 4);
    key(Qt::Key_Delete);  // the whole text is selected: the cell empties
    fixture_->clickCell(1, 1);
    QCOMPARE(fixture_->statusLabel()->text(),
             QString::fromUtf8("Buňka ve směru 120°, úhel 30° je prázdná"));
    QCOMPARE(document().validation().cell, (CellIndex{4, 3}));

    const QRect marked = grid()->cellRect(5, 4);
    const QRect plain = grid()->cellRect(7, 6);
    const QColor red(192, 0, 0);
    const auto hatched = [](const QImage& image, const QRect& cell, const QColor& colour) {
      int count = 0;
      for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
          count += image.pixelColor(x, y) == colour ? 1 : 0;
      return count;
    };
    QImage shown;
    QVERIFY(QTest::qWaitFor([&] {
      shown = onScreen(grid());
      return pixel(shown, QPoint(marked.left() - 1, marked.center().y())) == red;
    }));
    QCOMPARE(pixel(shown, QPoint(marked.center().x(), marked.bottom() + 1)), red);
    QVERIFY(hatched(shown, marked, red) > 10);
    QVERIFY(pixel(shown, QPoint(plain.left() - 1, plain.center().y())) != red);
    QCOMPARE(hatched(shown, plain, red), 0);

    fixture_->clickCell(5, 4);
    fixture_->typeText("2");
    fixture_->clickCell(1, 1);
    QVERIFY(!document().validation().cell.has_value());
    QVERIFY(QTest::qWaitFor([&] {
      shown = onScreen(grid());
      return hatched(shown, marked, red) == 0;
    }));
    QVERIFY(pixel(shown, QPoint(marked.left() - 1, marked.center().y())) != red);
  }

  // A column grows to its widest value, so that no value shows cut into another number; the
  // designed width is its least, and a text longer than any number shows whole in a tip.
  void valuesShowWholeAndLongerTextsInATip() {
    const int designed = grid()->columnWidth(2);
    const QRect before = grid()->geometry();
    fixture_->clickCell(2, 1);
    fixture_->typeText("1176,24");
    fixture_->clickCell(4, 1);
    fixture_->typeText("-123456789,12345e-12");
    const QString word(40, QLatin1Char('x'));
    fixture_->clickCell(3, 1);
    fixture_->typeText(word);
    fixture_->clickCell(1, 1);
    const QFontMetrics metrics(grid()->font());
    for (const auto& [col, text] :
         {std::pair{2, QString("1176,24")}, std::pair{4, QString("-123456789,12345e-12")}}) {
      QVERIFY2(grid()->columnWidth(col) >= metrics.horizontalAdvance(text) + 4, qPrintable(text));
    }
    QVERIFY(grid()->columnWidth(3) < metrics.horizontalAdvance(word));
    QCOMPARE(grid()->columnWidth(5), designed);
    // The grid grew right by what its columns gained, and the window's minimum with it.
    QCOMPARE(grid()->width(), grid()->gridWidth());
    QVERIFY(grid()->width() > before.width());
    MainWindow& window = fixture_->window();
    QVERIFY(window.minimumWidth() >= grid()->mapTo(&window, QPoint(grid()->width(), 0)).x());

    const auto tipOver = [this](int col, int row) {
      QToolTip::hideText();
      if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QString("never hidden");
      const QPoint at = grid()->cellRect(col, row).center();
      QHelpEvent help(QEvent::ToolTip, at, grid()->mapToGlobal(at));
      QApplication::sendEvent(grid(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipOver(3, 1), word);
    QCOMPARE(tipOver(2, 1), QString());

    // Emptied again, the column goes back to its designed width.
    fixture_->clickCell(2, 1);
    key(Qt::Key_Delete);
    fixture_->clickCell(1, 1);
    QCOMPARE(grid()->columnWidth(2), designed);
  }

  // 30 -> 45 -> 30 and 10 -> 30 -> 15 -> 10 through the lists, then back with the undo key:
  // every text is where it was measured, and the status follows each step.
  void stepChangesAreUndoneWithTheTexts() {
    fixture_->clickCell(1, 1);
    paste(wholeTable(12, 10, "5"));
    fixture_->clickCell(2, 4);  // 30°, 30°
    fixture_->typeText("9");
    fixture_->clickCell(1, 1);
    const auto snapshot = [this] {
      QStringList cells;
      for (int r = 1; r < grid()->rowCount(); ++r)
        for (int c = 1; c < grid()->colCount(); ++c) cells << text(c, r);
      return cells;
    };
    const QStringList start = snapshot();

    WindowFixture::chooseItem(fixture_->horizontalStepList(), "45");
    QCOMPARE(text(2, 1), QString());  // 45° was never measured
    QCOMPARE(fixture_->statusLabel()->text(),
             QString::fromUtf8("Buňka ve směru 45°, úhel 0° je prázdná"));
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "30");
    QCOMPARE(snapshot(), start);
    QCOMPARE(fixture_->statusLabel()->text(), QString());

    WindowFixture::chooseItem(fixture_->verticalStepList(), "30");
    QCOMPARE(text(2, 2), QString("9"));  // 30°, 30° in the second row now
    QCOMPARE(fixture_->statusLabel()->text(), QString());
    WindowFixture::chooseItem(fixture_->verticalStepList(), "15");
    QCOMPARE(text(2, 3), QString("9"));
    QCOMPARE(text(2, 2), QString());  // 15°
    WindowFixture::chooseItem(fixture_->verticalStepList(), "10");
    QCOMPARE(snapshot(), start);

    for (int i = 0; i < 5; ++i) key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document().verticalStep(), 10);
    QCOMPARE(document().horizontalStep(), 30);
    QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("30"));
    QCOMPARE(snapshot(), start);
    key(Qt::Key_Z, Qt::ControlModifier);  // the typed 9
    QCOMPARE(text(2, 4), QString("5"));
  }
};

MORVALIN_GUI_TEST_MAIN(DataEntryTest)
#include "data_entry_test.moc"
