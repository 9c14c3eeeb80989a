/*
 * Builds the pages' controls at fixed pixel positions with object names, sizes labels and buttons
 * to their captions, adds window-wide shortcut actions, keeps lists from reacting to a passing
 * wheel, and brings a window back onto its screen. The functions do not depend on each other. Each
 * widget, action or filter made here gets a parent, so Qt deletes it with that parent.
 */
#include "app/controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace morvalin {
namespace {

class WheelOnlyWithFocus : public QObject {
 public:
  using QObject::QObject;
  // Returning true swallows the wheel, so an unfocused list keeps its value; the cast holds
  // because the filter is installed only on widgets.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
  }
};

}  // namespace

QFont windowFont(int pixelHeight) {
  QFont font;
  // The first of these families that is installed is used.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelHeight);
  return font;
}

void sizeToText(QLabel* label) {
  const QFontMetrics metrics(label->font());
  // As shown: a mnemonic's '&' is an underline, "&&" one '&'.
  QString shown = label->text();
  // Each match consumes the '&' and the character after it, so "Krok ve &vodorovné" becomes "Krok
  // ve vodorovné" and "A&&B" becomes "A&B".
  shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  label->resize(metrics.horizontalAdvance(shown), metrics.height());
}

// Captions are set and sized by the pages' retranslate(), in the language spoken at the time.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, bool large) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  if (large) label->setFont(windowFont(kLargeTextPixels));
  label->move(left, top);
  return label;
}

QComboBox* makeList(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(false);
  box->addItems(items);
  box->setGeometry(left, top, width, height);
  return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, int left, int top) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->move(left, top);
  return button;
}

void sizeToCaption(QAbstractButton* button, int smallestWidth, int height) {
  // With a designed width of 105 and a caption hint of 90, the result is 105; a hint of 130 gives
  // 130.
  button->resize(std::max(smallestWidth, button->sizeHint().width()), height);
}

QAction* addWindowAction(QWidget* window, const char* name, const QList<QKeySequence>& keys) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window->addAction(action);
  return action;
}

void takeWheelOnlyWithFocus(QWidget* control) {
  // StrongFocus lacks wheel focus, so the wheel alone never gives a list focus; a click or Tab
  // does.
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(new WheelOnlyWithFocus(control));
}

void keepOnScreen(QWidget* window) {
  QScreen* screen =
      window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  // The frame's extra size is taken off again below, because resize() sets the inner size.
  const QSize border = frame.size() - window->size();
  frame.setWidth(std::min(frame.width(), room.width()));
  frame.setHeight(std::min(frame.height(), room.height()));
  // Shrinking comes first so the clamp's upper bound is never below its lower one. With room
  // 0..1919 and a frame 800 wide at 1500, left becomes 1120.
  frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
  if (frame.size() != window->frameGeometry().size()) window->resize(frame.size() - border);
  if (frame.topLeft() != window->frameGeometry().topLeft()) window->move(frame.topLeft());
}

}  // namespace morvalin
