#include "app/window_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <optional>

#include "app/about.h"
#include "app/controls.h"
#include "app/dialogs.h"
#include "app/picture_export.h"
#include "app/table_files.h"
#include "data/measurement_document.h"
#include "widgets/application.h"

namespace morvalin {
namespace {

// Three bars, as menu buttons show them, drawn rather than written: a character such as U+2630
// has no glyph in many fonts, and then the button would be an empty box.
QIcon barsIcon(const QColor& ink) {
  QIcon icon;
  for (const int side : {16, 32}) {
    QPixmap bars(side, side);
    bars.fill(Qt::transparent);
    QPainter p(&bars);
    const int thickness = side / 8, left = side / 8, width = side - 2 * left;
    for (const int row : {1, 3, 5})
      p.fillRect(left, row * side / 8 + side / 16, width, thickness, ink);
    icon.addPixmap(bars);
  }
  return icon;
}

}  // namespace

WindowMenu::WindowMenu(QWidget* window, QTabWidget* pages, MeasurementDocument& document,
                       TableFiles& tableFiles, PictureExport& pictureExport,
                       const SavingServices& dialogs)
    : QObject(window), window_(window) {
  menu_ = new QMenu(window);
  menu_->setObjectName(QStringLiteral("mainMenu"));
  auto add = [window](const char* name, QList<QKeySequence> keys, auto handler) {
    QAction* action = addWindowAction(window, name, keys);
    connect(action, &QAction::triggered, window, handler);
    return action;
  };
  QUndoStack* history = &document.history();
  undoAction_ = add("undoAction", {QKeySequence::Undo}, [history] { history->undo(); });
  redoAction_ =
      add("redoAction",
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
          [history] { history->redo(); });
  quitAction_ = add("quitAction", {QKeySequence::Quit}, [window] { window->close(); });
  guideAction_ = add("guideAction", {QKeySequence(Qt::Key_F1)},
                     [window] { showUserGuide(window, currentLanguage()); });
  aboutAction_ = add("aboutAction", {}, [window] { showAboutBox(window); });
  unitAction_ = add("unitAction", {}, [window, &document, &dialogs] {
    const std::optional<QString> unit =
        dialogs.askUnit(window, QString::fromStdString(document.unit()));
    if (unit) document.changeUnit(unit->toStdString());
  });
  undoAction_->setEnabled(false);
  redoAction_->setEnabled(false);
  connect(history, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
  connect(history, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);

  menu_->addAction(tableFiles.newAction());
  menu_->addAction(tableFiles.newSkyAction());
  menu_->addAction(tableFiles.openAction());
  tableFiles.createRecentMenu(menu_);
  menu_->addMenu(tableFiles.recentMenu());
  menu_->addSeparator();
  menu_->addAction(tableFiles.saveAction());
  menu_->addAction(tableFiles.saveAsAction());
  menu_->addSeparator();
  menu_->addAction(undoAction_);
  menu_->addAction(redoAction_);
  menu_->addAction(unitAction_);
  menu_->addSeparator();
  pictureExport.addToMenu(menu_);
  menu_->addSeparator();
  addLanguages();
  menu_->addAction(guideAction_);
  menu_->addAction(aboutAction_);
  menu_->addSeparator();
  menu_->addAction(quitAction_);

  // No taller than the tabs, so nothing on either page moves for it.
  button_ = new QToolButton(pages);
  button_->setObjectName(QStringLiteral("menuButton"));
  // The desktop theme's own menu icon where it has one.
  button_->setIcon(QIcon::fromTheme(QStringLiteral("open-menu-symbolic"),
                                    barsIcon(pages->palette().color(QPalette::ButtonText))));
  button_->setAutoRaise(true);
  button_->setPopupMode(QToolButton::InstantPopup);
  button_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  button_->setMenu(menu_);
  // Reached by Tab like any control, and by F10 from anywhere, as desktop programs open their
  // menus: the report, the language and the marks are not for the mouse alone.
  button_->setFocusPolicy(Qt::TabFocus);
  QToolButton* button = button_;
  add("menuKeyAction", {QKeySequence(Qt::Key_F10)}, [button] { button->showMenu(); });
  // Alt pressed and released alone opens it too; Alt with a letter stays a mnemonic.
  QCoreApplication::instance()->installEventFilter(this);
  button_->setFixedHeight(pages->tabBar()->sizeHint().height());
  pages->setCornerWidget(button_, Qt::TopRightCorner);
}

void WindowMenu::addLanguages() {
  // The names of the languages stay in their own language, so that each can be found by a
  // reader who does not understand the other.
  languageMenu_ = new QMenu(menu_);
  languageMenu_->setObjectName(QStringLiteral("languageMenu"));
  auto* languages = new QActionGroup(this);
  const auto addLanguage = [this, languages](const char* name, const QString& language,
                                             const QString& text) {
    QAction* action = languageMenu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(currentLanguage() == language);
    languages->addAction(action);
    connect(action, &QAction::triggered, this, [language] { chooseLanguage(language); });
    return action;
  };
  czechAction_ = addLanguage("czechAction", kCzech, QString::fromUtf8("Čeština"));
  englishAction_ = addLanguage("englishAction", kEnglish, QStringLiteral("English"));
  menu_->addMenu(languageMenu_);
}

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
  // One key press reaches the focus widget and then its parents: each delivery is seen here.
  const auto inWindow = [this, watched] {
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
  };
  switch (event->type()) {
    case QEvent::KeyPress:
    // A key that a shortcut or mnemonic takes never arrives as a press: this comes first.
    case QEvent::ShortcutOverride:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        altAlone_ = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && inWindow();
      break;
    case QEvent::KeyRelease:
      if (altAlone_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && inWindow()) {
        altAlone_ = false;
        // Not inside the key's delivery: the menu runs an event loop of its own.
        QTimer::singleShot(0, button_, [button = button_] { button->showMenu(); });
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
      altAlone_ = false;  // Alt+click, or Alt+Tab taken by the desktop
      break;
    default:
      break;
  }
  return false;
}

void WindowMenu::retranslate() {
  undoAction_->setText(tr("Zpět"));
  redoAction_->setText(tr("Znovu"));
  unitAction_->setText(tr("Veličina a jednotka…"));
  languageMenu_->setTitle(tr("Jazyk"));
  (currentLanguage() == kCzech ? czechAction_ : englishAction_)->setChecked(true);
  guideAction_->setText(tr("Nápověda"));
  aboutAction_->setText(tr("O programu…"));
  quitAction_->setText(tr("Ukončit"));
  button_->setToolTip(tr("Menu"));
  button_->setAccessibleName(tr("Menu"));
}

}  // namespace morvalin
