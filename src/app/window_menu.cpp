#include "app/window_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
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

WindowMenu::WindowMenu(QWidget* window, QTabWidget* pages, MeasurementDocument& document,
                       TableFiles& tableFiles, PictureExport& pictureExport,
                       const SavingServices& dialogs)
    : QObject(window) {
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
  button_->setText(QString::fromUtf8("☰"));
  button_->setAutoRaise(true);
  button_->setPopupMode(QToolButton::InstantPopup);
  button_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  button_->setMenu(menu_);
  button_->setFocusPolicy(Qt::NoFocus);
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

void WindowMenu::retranslate() {
  undoAction_->setText(tr("Zpět"));
  redoAction_->setText(tr("Znovu"));
  unitAction_->setText(tr("Jednotka hodnot…"));
  languageMenu_->setTitle(tr("Jazyk"));
  (currentLanguage() == kCzech ? czechAction_ : englishAction_)->setChecked(true);
  guideAction_->setText(tr("Nápověda"));
  aboutAction_->setText(tr("O programu…"));
  quitAction_->setText(tr("Ukončit"));
  button_->setToolTip(tr("Menu"));
}

}  // namespace morvalin
