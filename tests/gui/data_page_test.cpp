// The data page driven as a user drives it: typing into the grid, Enter, step changes.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "gui/gui_support.h"
#include "widgets/application.h"

using namespace morvalin;
using namespace morvalin::test;

// Each slot gets a window of its own: init builds a fresh fixture and cleanup drops it, so typing,
// step changes or a failed save in one test never reach the next.
class DataPageTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;

  const MeasurementDocument& document() const { return fixture_->document(); }
  const morvalin::PictureView& view() const { return fixture_->view(); }
  MeasurementGrid* grid() const { return fixture_->grid(); }
  QLineEdit* editor() const { return fixture_->grid()->editor(); }
  // The document's value of the data cell the grid shows at (col, row).
  double value(int col, int row) const {
    // Grid column 0 and row 0 are headers, so grid cell (col, row) is document column col - 1, row
    // row - 1; for example, value(2, 3) reads values()[1][2].
    return document()
        .values()[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(row - 1)];
  }
  QString shownText(int col, int row) const { return grid()->cellText(col, row); }
  // The outer minimum the window keeps, as the client-area minimum the toolkit is given.
  QSize clientMinimum(QSize outer) {
    // The outer frame minus the client size is what the window decoration adds. Subtracting it
    // turns an outer minimum such as 611 by 452 into the client minimum that minimumSize()
    // reports.
    const MainWindow& window = fixture_->window();
    return outer - (window.frameGeometry().size() - window.size());
  }

 private slots:
  // emplace constructs the fixture in place because a fresh one is wanted for every slot; reset in
  // cleanup destroys it before the next init.
  void init() { fixture_.emplace(); }
  void cleanup() { fixture_.reset(); }

  void startState() {
    QCOMPARE(fixture_->window().windowTitle(), QString("Morvalin"));
    QTabWidget* pages = fixture_->pages();
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(withoutMnemonic(pages->tabText(0)), QString("Data"));
    QCOMPARE(withoutMnemonic(pages->tabText(1)), QString::fromUtf8("Obrázky"));
    // The default 30° and 10° steps give one header plus 12 directions (0° to 330°) and one header
    // plus 10 angles (0° to 90°). That matches the last indices 11 and 9 checked below.
    QCOMPARE(grid()->colCount(), 13);
    QCOMPARE(grid()->rowCount(), 11);
    QCOMPARE(fixture_->statusLabel()->text(), QString::fromUtf8("Zadejte data měření"));
    QVERIFY(!fixture_->cutDirectionList()->isEnabled());
    QCOMPARE(fixture_->cutDirectionList()->count(), 6);
    QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("30"));
    QCOMPARE(fixture_->verticalStepList()->currentText(), QString("10"));

    QCOMPARE(document().horizontalStep(), 30);
    QCOMPARE(document().verticalStep(), 10);
    QCOMPARE(document().lastDirectionIndex(), 11);
    QCOMPARE(document().lastAngleIndex(), 9);
    QCOMPARE(view().viewpoint.tilt, 20.0);
    QCOMPARE(view().viewpoint.turn, 5.0);
    QCOMPARE(view().viewpoint.cameraZ, -12.0);
    QVERIFY(!view().viewpoint.showCutPlane);
    QCOMPARE(view().cutDirection, 0);
    QVERIFY(fixture_->graphView()->surfaceWindow() != nullptr);
    // -1.0 is what an empty cell holds; typingFollowsEveryKeystroke shows a cleared cell going
    // back to it.
    for (const auto& column : document().values())
      for (double v : column) QCOMPARE(v, -1.0);

    QCOMPARE(fixture_->window().minimumSize(), clientMinimum(QSize(611, 452)));
    // Header texts are compared with their leading spaces, so any change to the padding shows up
    // here.
    QCOMPARE(shownText(4, 0), QString("    90"));
    QCOMPARE(shownText(0, 3), QString("   20"));
    QCOMPARE(grid()->currentCol(), 1);
    QCOMPARE(grid()->currentRow(), 1);
  }

  // The value is read after each key, not only at the end. "1" gives 1.0, "1e" is no number and
  // reads as an empty cell (-1.0), and "1e5" gives 100000.0.
  void typingFollowsEveryKeystroke() {
    fixture_->clickCell(2, 3);
    QList<double> seen;
    for (QChar c : QString("1e5")) {
      QTest::keyClick(editor(), c.toLatin1());
      seen << value(2, 3);
    }
    QCOMPARE(seen, (QList<double>{1.0, -1.0, 100000.0}));
    // Grid cell (2, 3) is document cell {1, 2}. The text is kept exactly as typed, not as the
    // parsed number.
    QCOMPARE(document().text({1, 2}), std::string("1e5"));
    // Every other cell is still empty, so the status names the first one, at 0°, 0°.
    QCOMPARE(fixture_->statusLabel()->text(),
             QString::fromUtf8("Buňka ve směru 0°, úhel 0° je prázdná"));

    fixture_->clickCell(3, 3);
    fixture_->typeText("12,5");
    QCOMPARE(shownText(3, 3), QString("12,5"));
    // A decimal comma is read as the decimal point: "12,5" gives 12.5.
    QCOMPARE(value(3, 3), 12.5);

    // Four backspaces remove the four characters of "12,5", and the cell goes back to the empty
    // value.
    for (int i = 0; i < 4; ++i) QTest::keyClick(editor(), Qt::Key_Backspace);
    QCOMPARE(shownText(3, 3), QString(""));
    QCOMPARE(value(3, 3), -1.0);
  }

  void enterMovesThroughTheGrid() {
    // Enter in a row below the zenith moves right, then to the next row, then stays.
    fixture_->clickCell(11, 2);
    fixture_->typeText("4");
    fixture_->pressEnter();
    QCOMPARE(grid()->currentCol(), 12);
    QCOMPARE(grid()->currentRow(), 2);
    // From the last column of row 2, Enter wraps to the first data column of row 3.
    fixture_->pressEnter();
    QCOMPARE(grid()->currentCol(), 1);
    QCOMPARE(grid()->currentRow(), 3);
    // At the last cell (330°, 90°) Enter has nowhere to go and the current cell stays.
    fixture_->clickCell(12, 10);
    fixture_->pressEnter();
    QCOMPARE(grid()->currentCol(), 12);
    QCOMPARE(grid()->currentRow(), 10);

    // The text never takes a line break, and Enter toggles the whole-text selection.
    fixture_->typeText("77");
    // On the last cell the first Enter selects the whole text, and the second one drops the
    // selection with the caret at the end (position 2 for "77").
    fixture_->pressEnter();
    QCOMPARE(editor()->selectedText(), QString("77"));
    fixture_->pressEnter();
    QVERIFY(!editor()->hasSelectedText());
    QCOMPARE(editor()->cursorPosition(), 2);
    QCOMPARE(shownText(12, 10), QString("77"));
    QCOMPARE(document().text({11, 9}), std::string("77"));
  }

  void navigationKeys_data() {
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("text");
    // key and modifiers are stored as int, and navigationKeys casts them back to Qt::Key and
    // Qt::KeyboardModifiers.
    QTest::addColumn<int>("caret");  // -1: the whole text stays selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("up") << 3 << 4 << "5" << 1 << int(Qt::Key_Up) << none << 3 << 3;
    QTest::newRow("down") << 3 << 4 << "5" << 0 << int(Qt::Key_Down) << none << 3 << 5;
    QTest::newRow("up stops at the zenith row")
        << 3 << 1 << "" << 0 << int(Qt::Key_Up) << none << 3 << 1;
    QTest::newRow("page down") << 3 << 4 << "" << 0 << int(Qt::Key_PageDown) << none << 3 << 10;
    QTest::newRow("page up") << 3 << 4 << "" << 0 << int(Qt::Key_PageUp) << none << 3 << 1;
    // Left leaves the cell only with the caret at 0 or the whole text selected; with the caret
    // inside, it only moves the caret. Right works the same way at the end of the text.
    QTest::newRow("left at the start")
        << 3 << 4 << "12" << 0 << int(Qt::Key_Left) << none << 2 << 4;
    QTest::newRow("left inside the text")
        << 3 << 4 << "12" << 1 << int(Qt::Key_Left) << none << 3 << 4;
    QTest::newRow("left, whole text selected")
        << 3 << 4 << "12" << -1 << int(Qt::Key_Left) << none << 2 << 4;
    QTest::newRow("left stops at the header")
        << 1 << 4 << "" << 0 << int(Qt::Key_Left) << none << 1 << 4;
    QTest::newRow("right at the end")
        << 3 << 4 << "12" << 2 << int(Qt::Key_Right) << none << 4 << 4;
    QTest::newRow("right inside the text")
        << 3 << 4 << "12" << 1 << int(Qt::Key_Right) << none << 3 << 4;
    // Ctrl+Right leaves the cell even with the caret inside the text.
    QTest::newRow("ctrl+right inside the text")
        << 3 << 4 << "12" << 1 << int(Qt::Key_Right) << ctrl << 4 << 4;
    // Home and End jump to the first or last data column only when the caret is already at that
    // end of the text. With Ctrl they jump to the first or last data cell.
    QTest::newRow("home at the start") << 5 << 4 << "1" << 0 << int(Qt::Key_Home) << none << 1 << 4;
    QTest::newRow("home inside the text")
        << 5 << 4 << "12" << 1 << int(Qt::Key_Home) << none << 5 << 4;
    QTest::newRow("end at the end") << 5 << 4 << "1" << 1 << int(Qt::Key_End) << none << 12 << 4;
    QTest::newRow("ctrl+home") << 5 << 4 << "12" << 1 << int(Qt::Key_Home) << ctrl << 1 << 1;
    QTest::newRow("ctrl+end") << 5 << 4 << "12" << 1 << int(Qt::Key_End) << ctrl << 12 << 10;
  }

  void navigationKeys() {
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, endCol);
    QFETCH(int, endRow);
    fixture_->clickCell(startCol, startRow);
    fixture_->typeText(text);
    // A caret of -1 stands for the whole text selected; otherwise the caret is placed at that
    // position with nothing selected.
    if (caret < 0) {
      editor()->selectAll();
    } else {
      editor()->setCursorPosition(caret);
    }
    QTest::keyClick(editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid()->currentCol(), endCol);
    QCOMPARE(grid()->currentRow(), endRow);
    QCOMPARE(shownText(startCol, startRow), text);  // moving never changes the text it leaves
    if (endCol != startCol || endRow != startRow) {
      // Arriving selects the new cell's whole text.
      QCOMPARE(editor()->selectedText(), shownText(endCol, endRow));
    }
  }

  // Tab does not move between cells: the focus goes to the horizontal step list, and the grid
  // keeps its current column.
  void tabLeavesTheGrid() {
    fixture_->clickCell(3, 3);
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fixture_->horizontalStepList()));
    QCOMPARE(grid()->currentCol(), 3);
  }

  // Row 1 is the 0° angle. Enter there after typing copies the value to all 12 directions and
  // moves to the first cell of the next row.
  void zenithEnterFillsTheRow() {
    fixture_->clickCell(4, 1);
    fixture_->typeText("8");
    fixture_->pressEnter();
    for (int col = 1; col <= 12; ++col) {
      QCOMPARE(shownText(col, 1), QString("8"));
      QCOMPARE(value(col, 1), 8.0);
    }
    QCOMPARE(grid()->currentCol(), 1);
    QCOMPARE(grid()->currentRow(), 2);
    // The new cell's text is not selected: typing extends it.
    QVERIFY(!editor()->hasSelectedText());

    // An emptied zenith cell moves one to the right like anywhere else, and fills nothing.
    fixture_->clickCell(5, 1);
    // Arriving at (5, 1) selected its "8", so "a" replaces it and Backspace empties the cell.
    QTest::keyClick(editor(), Qt::Key_A);  // replaces the selected "8"
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QCOMPARE(shownText(5, 1), QString(""));
    // An empty zenith cell only moves one cell right; the 8s in the neighbouring columns stay.
    fixture_->pressEnter();
    QCOMPARE(grid()->currentCol(), 6);
    QCOMPARE(grid()->currentRow(), 1);
    QCOMPARE(shownText(4, 1), QString("8"));
    QCOMPARE(shownText(6, 1), QString("8"));
  }

  void aFullTableEnablesTheDirections() {
    // The typed value is 1 + h + v. With the last indices 11 and 9, the largest value is 21, which
    // drawableMaximum reports.
    fixture_->typeTable([](int h, int v) { return 1 + h + v; });
    QCOMPARE(fixture_->statusLabel()->text(), QString(""));
    QVERIFY(fixture_->cutDirectionList()->isEnabled());
    QCOMPARE(document().validation().status, std::string());
    QCOMPARE(document().drawableMaximum(), 1.0 + 11 + 9);
  }

  // A text stays with the direction and angle it was typed at, whatever the steps show, and the
  // status follows each step change at once.
  void stepChangesKeepValuesAtTheirAngles() {
    fixture_->clickCell(12, 10);  // 330°, 90°
    fixture_->typeText("3,5");
    fixture_->clickCell(2, 2);  // 30°, 10°
    fixture_->typeText("2");
    fixture_->clickCell(4, 4);  // 90°, 30°
    fixture_->typeText("7");

    // Steps of 90° and 30° give 5 columns (header plus 0°, 90°, 180°, 270°) and 5 rows (header
    // plus 0°, 30°, 60°, 90°). The text typed at 90°, 30° therefore shows at (2, 2).
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "90");
    WindowFixture::chooseItem(fixture_->verticalStepList(), "30");
    QCOMPARE(document().horizontalStep(), 90);
    QCOMPARE(document().verticalStep(), 30);
    QCOMPARE(grid()->colCount(), 5);
    QCOMPARE(grid()->rowCount(), 5);
    QCOMPARE(shownText(2, 0), QString("    90"));
    QCOMPARE(shownText(2, 2), QString("7"));  // 90°, 30° as typed
    QCOMPARE(value(2, 2), 7.0);
    QCOMPARE(grid()->editor()->text(), shownText(grid()->currentCol(), grid()->currentRow()));
    // Under these steps the cut direction list holds only two entries.
    QCOMPARE(fixture_->cutDirectionList()->count(), 2);
    QCOMPARE(fixture_->statusLabel()->text(),
             QString::fromUtf8("Buňka ve směru 0°, úhel 0° je prázdná"));
    QCOMPARE(fixture_->window().minimumSize(), clientMinimum(QSize(542, 357)));

    // Back at 30° and 10°, every text returns to its own cell. (2, 4), which is 30°, 30°, stays
    // empty because nothing was typed there.
    WindowFixture::chooseItem(fixture_->horizontalStepList(), "30");
    WindowFixture::chooseItem(fixture_->verticalStepList(), "10");
    QCOMPARE(shownText(12, 10), QString("3,5"));
    QCOMPARE(value(12, 10), 3.5);
    QCOMPARE(shownText(2, 2), QString("2"));
    QCOMPARE(shownText(4, 4), QString("7"));
    QCOMPARE(shownText(2, 4), QString(""));
  }

  // The wheel over a step list that does not have the focus leaves the steps alone.
  void stepListsTakeTheWheelOnlyWithTheFocus() {
    QComboBox* list = fixture_->horizontalStepList();
    fixture_->clickCell(1, 1);
    QVERIFY(!list->hasFocus());
    // Delivered to the list itself, as the toolkit delivers a wheel to the control under it.
    const auto turn = [list] {
      const QPoint centre = list->rect().center();
      QWheelEvent event(QPointF(centre), QPointF(list->mapToGlobal(centre)), QPoint(),
                        QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list, &event);
    };
    turn();
    QCOMPARE(document().horizontalStep(), 30);
    QCOMPARE(list->currentText(), QString("30"));
    list->setFocus(Qt::TabFocusReason);
    // QTRY_VERIFY waits because the focus change may not be seen at once.
    QTRY_VERIFY(list->hasFocus());
    turn();
    QCOMPARE(list->currentText(), QString("45"));
    QCOMPARE(document().horizontalStep(), 45);
  }

  // The grid shows every cell the steps make, and the window cannot be made smaller than the
  // whole grid needs (no window manager here: the window's own minimum is its outer one).
  void gridAndWindowMinimumFollowTheSteps_data() {
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QSize>("windowMinimum");
    const struct {
      const char* step;
      int gridWidth, windowMinWidth;
    } horizontal[] = {{"30", 533, 611}, {"45", 369, 542}, {"60", 287, 542}, {"90", 205, 542}};
    const struct {
      const char* step;
      int gridHeight, windowMinHeight;
    } vertical[] = {{"10", 275, 452}, {"15", 200, 377}, {"30", 125, 357}};
    // Four horizontal steps times three vertical steps give 12 rows. Each row pairs the grid width
    // from its horizontal step with the grid height from its vertical step, and likewise for the
    // window minimum.
    for (const auto& h : horizontal)
      for (const auto& v : vertical)
        QTest::addRow("%s/%s", h.step, v.step)
            << QString(h.step) << QString(v.step) << QSize(h.gridWidth, v.gridHeight)
            << QSize(h.windowMinWidth, v.windowMinHeight);
  }
  void gridAndWindowMinimumFollowTheSteps() {
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(QSize, grid);
    QFETCH(QSize, windowMinimum);
    WindowFixture::chooseItem(fixture_->horizontalStepList(), horizontal);
    WindowFixture::chooseItem(fixture_->verticalStepList(), vertical);
    QCOMPARE(fixture_->grid()->size(), grid);
    QCOMPARE(fixture_->window().minimumSize(), windowMinimum);
    // 300 by 200 is below every minimum in the table, so the window must stay at exactly its
    // minimum size.
    fixture_->window().resize(300, 200);
    QCOMPARE(fixture_->window().size(), windowMinimum);
  }

  void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
    // shownErrors collects every error message the window shows; it is cleared first so that only
    // this test's messages are compared.
    shownErrors().clear();
    // Each thrown by an object's event handler: the application object is the one place that
    // catches what escapes a handler.
    class ThrowingObject : public QObject {
     public:
      explicit ThrowingObject(const char* message) : message_(message) {}
      // Every event this receiver gets throws, so the message can only reach shownErrors through
      // the application's catch.
      bool event(QEvent*) override { throw std::runtime_error(message_); }

     private:
      const char* message_;
    };
    for (const char* message : {"Cannot create file x.jpg", "JPEG error #42", "Hotovo."}) {
      ThrowingObject receiver(message);
      QEvent event(QEvent::User);
      QCoreApplication::sendEvent(&receiver, &event);
    }
    // Each shown message is prefixed with "Morvalin: " and ends with one full stop; a message that
    // already ends in one, such as "Hotovo.", gets no second one.
    QCOMPARE(shownErrors(), (QStringList{"Morvalin: Cannot create file x.jpg.",
                                         "Morvalin: JPEG error #42.", "Morvalin: Hotovo."}));

    // A click whose handler fails shows the box, and the window goes on working.
    fixture_->typeTable([](int, int) { return 1; });
    fixture_->showPictures();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("graf.jpg");
    fixture_->saveAnswer = path;
    // The encoder is swapped for one that always fails, so the save fails after the path has been
    // chosen.
    fixture_->encoder = [](const Bitmap&) -> morvalin::Result<std::vector<std::uint8_t>> {
      return morvalin::Failure{"encoder failed"};
    };
    shownErrors().clear();
    QTest::mouseClick(fixture_->saveGraphButton(), Qt::LeftButton);
    // The save dialog was asked once and the encoder's failure text was shown, yet no file exists
    // at the chosen path.
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    QCOMPARE(shownErrors(), QStringList{"Morvalin: encoder failed."});
    QVERIFY(!QFileInfo::exists(path));

    // After the failure the window still switches pages and takes typing, which shows the error
    // did not leave it broken.
    fixture_->clickPage(0);
    QCOMPARE(fixture_->pages()->currentIndex(), 0);
    fixture_->clickCell(2, 2);
    fixture_->typeText("5");
    QCOMPARE(value(2, 2), 5.0);
  }
};

MORVALIN_GUI_TEST_MAIN(DataPageTest)
#include "data_page_test.moc"
