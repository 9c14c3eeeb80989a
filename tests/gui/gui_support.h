#pragma once

#include <QComboBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include "app/form1.h"

namespace morvalin::test {

// Error boxes shown while a test runs; the real box would wait for a click.
QStringList& shownErrors();

// Starts the application the way main() does (pixel format first, then the application object)
// and runs one QtTest class, on a screen scaled by the given factor.
int runGuiTest(int argc, char** argv, QObject* test, const char* scaleFactor = "1");

// A main window shown at a known outer size (no window manager here: nothing maximizes it).
void showAt(TForm1& form, int width, int height);

// Moves the window and waits until the window system has reported the move.
void moveWindow(TForm1& form, QPoint to);

// Selects a page as a user does, through the tab bar, so that the change handler runs.
void clickPage(TForm1& form, int index);

// Clicks the data cell (col, row) of the grid and types the text keystroke by keystroke.
void clickCell(TForm1& form, int col, int row);
void typeText(TForm1& form, const QString& text);
void pressEnter(TForm1& form);

// Chooses the item of a list as a user does: through the list's activation, so that the
// change handler runs.
void chooseItem(QComboBox* box, const QString& item);

// A mouse move with the left button held, straight to the widget.
void sendDragMove(QWidget* target, QPoint pos);

// Types a whole table through the grid: the zenith value with Enter (which fills the row),
// then value(h, v) for every further cell in reading order.
template <typename ValueOf>
void typeTable(TForm1& form, ValueOf value) {
  clickCell(form, 1, 1);
  typeText(form, QString::number(value(0, 0)));
  pressEnter(form);
  for (int v = 1; v <= form.FVertLast; ++v) {
    for (int h = 0; h <= form.FHorzLast; ++h) {
      typeText(form, QString::number(value(h, v)));
      pressEnter(form);
    }
  }
}

}  // namespace morvalin::test

#define MORVALIN_GUI_TEST_MAIN(TestClass)                 \
  int main(int argc, char** argv) {                       \
    TestClass test;                                       \
    return morvalin::test::runGuiTest(argc, argv, &test); \
  }
