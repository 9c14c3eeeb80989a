#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QAction;
class QKeySequence;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace morvalin {

// The window's two faces, 8 pt and 12 pt sans-serif at 96 pixels per inch: 11 and 16 pixels of
// character height.
constexpr int kNormalTextPixels = 11, kLargeTextPixels = 16;
QFont windowFont(int pixelHeight);

// The pages place their controls at designed pixel positions; these make them so.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, bool large);
QComboBox* makeList(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QStringList& items);
constexpr int kButtonWidth = 105, kButtonHeight = 25;
QPushButton* makeButton(QWidget* parent, const char* name, int left, int top);

// Labels size themselves to their caption, trailing blanks included.
void sizeToText(QLabel* label);
// Buttons and the check box grow for a longer caption, never below their designed width.
void sizeToCaption(QAbstractButton* button, int smallestWidth, int height);

// An action of the window, named for tests, whose shortcuts work wherever the focus is in the
// window, the grid's editor included; the caller connects what it does.
QAction* addWindowAction(QWidget* window, const char* name, const QList<QKeySequence>& keys);

// A list that changes the table must not change under a wheel that merely passes over it: it
// takes the wheel only once it has the focus.
void takeWheelOnlyWithFocus(QWidget* control);

// Moves and, if it must, shrinks a window so that its frame lies on the screen's free area:
// a place kept from a run on a larger or another screen could put it out of reach.
void keepOnScreen(QWidget* window);

}  // namespace morvalin
