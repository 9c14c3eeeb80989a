// The data page driven as a user drives it: typing into the grid, Enter, step changes.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/gui_support.h"
#include "platform/application.h"
#include "platform/string_grid.h"
#include "view3d/draw_area.h"

using morvalin::TForm1;
using namespace morvalin::test;

class DataPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  double data(int col, int row) const { return form->FData[col - 1][row - 1]; }
  QString shownText(int col, int row) const {
    return QString::fromStdString(form->StringGrid1->Cells(col, row));
  }
 private slots:
  void init() {
    form = std::make_unique<TForm1>();
    showAt(*form, 1000, 700);
  }
  void cleanup() { form.reset(); }

  void startState() {
    QCOMPARE(form->windowTitle(), QString("Morvalin"));
    QCOMPARE(form->PageControl1->currentIndex(), 0);
    QCOMPARE(form->PageControl1->tabText(0), QString("Data"));
    QCOMPARE(form->PageControl1->tabText(1), QString::fromUtf8("Obrázky"));
    QCOMPARE(form->StringGrid1->ColCount(), 13);
    QCOMPARE(form->StringGrid1->RowCount(), 11);
    QCOMPARE(form->Label3->text(), QString::fromUtf8("Zadejte data měření"));
    QVERIFY(!form->ComboBox3->isEnabled());
    QCOMPARE(form->ComboBox3->count(), 6);
    QCOMPARE(form->FHorzStep, 30);
    QCOMPARE(form->FVertStep, 10);
    QCOMPARE(form->FHorzLast, 11);
    QCOMPARE(form->FVertLast, 9);
    QCOMPARE(form->FRotX, 20.0);
    QCOMPARE(form->FRotY, 5.0);
    QCOMPARE(form->FViewZ, -12.0);
    QVERIFY(form->FDrawArea != nullptr);
    for (const auto& column : form->FData)
      for (double value : column) QCOMPARE(value, -1.0);
    QCOMPARE(form->minimumSize(), QSize(611, 452) - (form->frameGeometry().size() - form->size()));
    QCOMPARE(form->StringGrid1->Cells(4, 0), std::string("    90"));
    QCOMPARE(form->StringGrid1->Cells(0, 3), std::string("   20"));
  }

  void typingFollowsEveryKeystroke() {
    clickCell(*form, 2, 3);
    QList<double> seen;
    const QString keys = "1e5";
    for (QChar c : keys) {
      QTest::keyClick(form->StringGrid1->editor(), c.toLatin1());
      seen << data(2, 3);
    }
    QCOMPARE(seen, (QList<double>{1.0, -1.0, 100000.0}));
    QCOMPARE(form->Label3->text(), QString::fromUtf8("Buňka (0, 0) je prázdná"));

    clickCell(*form, 3, 3);
    typeText(*form, "12,5");
    QCOMPARE(shownText(3, 3), QString("12,5"));
    QCOMPARE(data(3, 3), 12.5);

    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
    QCOMPARE(shownText(3, 3), QString(""));
    QCOMPARE(data(3, 3), -1.0);
  }

  void enterMovesThroughTheGrid() {
    // Enter in a row below the zenith moves right, then to the next row, then stays.
    clickCell(*form, 11, 2);
    typeText(*form, "4");
    pressEnter(*form);
    QCOMPARE(form->StringGrid1->Col(), 12);
    pressEnter(*form);
    QCOMPARE(form->StringGrid1->Col(), 1);
    QCOMPARE(form->StringGrid1->Row(), 3);
    clickCell(*form, 12, 10);
    pressEnter(*form);
    QCOMPARE(form->StringGrid1->Col(), 12);
    QCOMPARE(form->StringGrid1->Row(), 10);

    // The text never takes a line break, and Enter toggles the whole-text selection.
    typeText(*form, "77");
    QLineEdit* editor = form->StringGrid1->editor();
    pressEnter(*form);
    QCOMPARE(editor->selectedText(), QString("77"));
    pressEnter(*form);
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 2);
    QCOMPARE(shownText(12, 10), QString("77"));
  }

  void navigationKeys_data() {
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("text");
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
    QTest::newRow("ctrl+right inside the text")
        << 3 << 4 << "12" << 1 << int(Qt::Key_Right) << ctrl << 4 << 4;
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
    clickCell(*form, startCol, startRow);
    typeText(*form, text);
    QLineEdit* editor = form->StringGrid1->editor();
    if (caret < 0) {
      editor->selectAll();
    } else {
      editor->setCursorPosition(caret);
    }
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->StringGrid1->Col(), endCol);
    QCOMPARE(form->StringGrid1->Row(), endRow);
    QCOMPARE(shownText(startCol, startRow), text);  // moving never changes the text it leaves
    if (endCol != startCol || endRow != startRow) {
      // Arriving selects the new cell's whole text.
      QCOMPARE(editor->selectedText(), shownText(endCol, endRow));
    }
  }

  void tabLeavesTheGrid() {
    clickCell(*form, 3, 3);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->ComboBox1));
    QCOMPARE(form->StringGrid1->Col(), 3);
  }

  void zenithEnterFillsTheRow() {
    clickCell(*form, 4, 1);
    typeText(*form, "8");
    pressEnter(*form);
    for (int col = 1; col <= 12; ++col) {
      QCOMPARE(shownText(col, 1), QString("8"));
      QCOMPARE(data(col, 1), 8.0);
    }
    QCOMPARE(form->StringGrid1->Col(), 1);
    QCOMPARE(form->StringGrid1->Row(), 2);
    // The new cell's text is not selected: typing extends it.
    QVERIFY(!form->StringGrid1->editor()->hasSelectedText());

    // An empty zenith cell moves one to the right like anywhere else.
    form->StringGrid1->SetCells(5, 1, "");
    clickCell(*form, 5, 1);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_A);
    QTest::keyClick(form->StringGrid1->editor(), Qt::Key_Backspace);
    pressEnter(*form);
    QCOMPARE(form->StringGrid1->Col(), 6);
    QCOMPARE(form->StringGrid1->Row(), 1);
  }

  void aFullTableEnablesTheDirections() {
    typeTable(*form, [](int h, int v) { return 1 + h + v; });
    QCOMPARE(form->Label3->text(), QString(""));
    QVERIFY(form->ComboBox3->isEnabled());
    QCOMPARE(form->tableMaximum(), 1.0 + 11 + 9);
  }

  void stepChangesKeepHiddenTexts() {
    clickCell(*form, 12, 10);
    typeText(*form, "3,5");
    clickCell(*form, 2, 2);
    typeText(*form, "2");
    const QString status = form->Label3->text();

    chooseItem(form->ComboBox1, "90");
    chooseItem(form->ComboBox2, "30");
    QCOMPARE(form->StringGrid1->ColCount(), 5);
    QCOMPARE(form->StringGrid1->RowCount(), 5);
    QCOMPARE(form->FHorzLast, 3);
    QCOMPARE(form->FVertLast, 3);
    QCOMPARE(form->StringGrid1->Cells(2, 0), std::string("    90"));
    QCOMPARE(form->ComboBox3->count(), 2);
    QCOMPARE(form->Label3->text(), status);  // nothing is validated by a step change
    QCOMPARE(form->minimumSize(), QSize(542, 357) - (form->frameGeometry().size() - form->size()));

    chooseItem(form->ComboBox1, "30");
    chooseItem(form->ComboBox2, "10");
    QCOMPARE(shownText(12, 10), QString("3,5"));
    QCOMPARE(data(12, 10), 3.5);
    QCOMPARE(shownText(2, 2), QString("2"));
  }

  void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
    shownErrors().clear();
    morvalin::guarded([] { throw std::runtime_error("Cannot create file x.jpg"); });
    morvalin::guarded([] { throw std::runtime_error("JPEG error #42"); });
    morvalin::guarded([] { throw std::runtime_error("Hotovo."); });
    QCOMPARE(shownErrors(), (QStringList{"Morvalin: Cannot create file x.jpg.",
                                         "Morvalin: JPEG error #42.", "Morvalin: Hotovo."}));
    // A click whose handler throws shows the box, and the window goes on working.
    typeTable(*form, [](int, int) { return 1; });
    clickPage(*form, 1);
    form->ExecuteSaveDialog = [](const morvalin::SaveDialogSettings&) -> std::optional<QString> {
      throw std::runtime_error("dialog failed");
    };
    shownErrors().clear();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(shownErrors(), QStringList{"Morvalin: dialog failed."});
    clickPage(*form, 0);
    QCOMPARE(form->PageControl1->currentIndex(), 0);
  }
};

MORVALIN_GUI_TEST_MAIN(DataPageTest)
#include "data_page_test.moc"
