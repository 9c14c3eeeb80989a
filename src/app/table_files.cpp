// The table's file: the menu, opening and saving, the unsaved question, recovery after a crash,
// the settings kept between runs.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "app/about.h"
#include "app/main_window.h"
#include "ground/file_writer.h"
#include "io/measurement_file.h"
#include "io/table_csv.h"
#include "widgets/application.h"
#include "widgets/measurement_grid.h"

namespace morvalin {
namespace {

constexpr int kRecentFiles = 8;
// A change reaches the recovery file at most this long after it was made.
constexpr int kRecoveryDelayMs = 2000;

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kTableFolderKey = QStringLiteral("folders/tables");
const QString kGeometryKey = QStringLiteral("window/geometry");

SaveDialogSettings tableDialog(bool opening, const QString& fileName) {
  SaveDialogSettings s;
  // Photometric files are read, never written: a table is saved as CSV only.
  s.filter =
      opening ? QCoreApplication::translate("morvalin::MainWindow",
                                            "Tabulky a fotometrické soubory (*.csv *.ldt *.ies);;"
                                            "Tabulky CSV (*.csv);;EULUMDAT (*.ldt);;IES (*.ies)")
              : QCoreApplication::translate("morvalin::MainWindow", "Tabulky CSV (*.csv)");
  s.defaultSuffix = opening ? QString() : QStringLiteral("csv");
  s.fileName = fileName;
  s.folder = QSettings().value(kTableFolderKey).toString();
  s.opening = opening;
  return s;
}

}  // namespace

void MainWindow::createMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("mainMenu"));
  auto add = [this](const char* name, QList<QKeySequence> keys, auto handler) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // The shortcuts work wherever the focus is in the window, the grid's editor included.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] { guarded([&] { handler(); }); });
    addAction(action);
    return action;
  };
  QAction* newAction = newTableAction_ =
      add("newTableAction", {QKeySequence::New}, [this] { newTable(); });
  QAction* openAction = openTableAction_ =
      add("openTableAction", {QKeySequence::Open}, [this] { chooseAndOpenTable(); });
  recentMenu_ = new QMenu(menu_);
  recentMenu_->setObjectName(QStringLiteral("recentMenu"));
  QAction* saveAction = saveTableAction_ =
      add("saveTableAction", {QKeySequence::Save}, [this] { saveTable(); });
  QAction* saveAsAction = saveTableAsAction_ =
      add("saveTableAsAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
          [this] { saveTableAs(); });
  undoAction_ = add("undoAction", {QKeySequence::Undo}, [this] { document_.history().undo(); });
  redoAction_ =
      add("redoAction",
          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
          [this] { document_.history().redo(); });
  quitAction_ = add("quitAction", {QKeySequence::Quit}, [this] { close(); });
  guideAction_ = add("guideAction", {QKeySequence(Qt::Key_F1)},
                     [this] { showUserGuide(this, currentLanguage()); });
  aboutAction_ = add("aboutAction", {}, [this] { showAboutBox(this); });
  undoAction_->setEnabled(false);
  redoAction_->setEnabled(false);
  connect(&document_.history(), &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
  connect(&document_.history(), &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);

  menu_->addAction(newAction);
  menu_->addAction(openAction);
  menu_->addMenu(recentMenu_);
  menu_->addSeparator();
  menu_->addAction(saveAction);
  menu_->addAction(saveAsAction);
  menu_->addSeparator();
  menu_->addAction(undoAction_);
  menu_->addAction(redoAction_);
  menu_->addSeparator();
  createPictureMenu(menu_);
  updatePictureActions();
  menu_->addSeparator();
  createLanguageMenu();
  menu_->addAction(guideAction_);
  menu_->addAction(aboutAction_);
  menu_->addSeparator();
  menu_->addAction(quitAction_);
  connect(menu_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });

  // The primary menu of the window sits in the free corner of the tab strip, no taller than
  // the tabs, so nothing on either page moves for it.
  menuButton_ = new QToolButton(pages_);
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setText(QString::fromUtf8("☰"));
  menuButton_->setAutoRaise(true);
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  menuButton_->setMenu(menu_);
  menuButton_->setFocusPolicy(Qt::NoFocus);
  menuButton_->setFixedHeight(pages_->tabBar()->sizeHint().height());
  pages_->setCornerWidget(menuButton_, Qt::TopRightCorner);

  // The file actions at hand where the table is typed.
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(
      grid_, &QWidget::customContextMenuRequested, this,
      [this, newAction, openAction, saveAction, saveAsAction](QPoint at) {
        QMenu context(this);
        context.setObjectName(QStringLiteral("gridMenu"));
        context.addAction(newAction);
        context.addAction(openAction);
        context.addAction(saveAction);
        context.addAction(saveAsAction);
        context.addSeparator();
        context.addAction(undoAction_);
        context.addAction(redoAction_);
        context.addSeparator();
        // The grid handles these keys itself; the menu shows them and does the same.
        const struct {
          const char* name;
          const char* text;
          QKeySequence keys;
          void (MeasurementGrid::*run)();
        } blockActions[] = {
            {"cutAction", QT_TR_NOOP("Vyjmout"), QKeySequence::Cut, &MeasurementGrid::cutSelection},
            {"copyAction", QT_TR_NOOP("Kopírovat"), QKeySequence::Copy,
             &MeasurementGrid::copySelection},
            {"pasteAction", QT_TR_NOOP("Vložit"), QKeySequence::Paste,
             &MeasurementGrid::pasteClipboard},
            {"deleteAction", QT_TR_NOOP("Smazat"), QKeySequence(Qt::Key_Delete),
             &MeasurementGrid::deleteSelection},
            {"selectAllAction", QT_TR_NOOP("Vybrat vše"), QKeySequence::SelectAll,
             &MeasurementGrid::selectAll},
        };
        for (const auto& entry : blockActions) {
          QAction* action = context.addAction(tr(entry.text));
          action->setObjectName(QString::fromLatin1(entry.name));
          action->setShortcut(entry.keys);
          action->setShortcutContext(Qt::WidgetShortcut);
          MeasurementGrid* grid = grid_;
          const auto run = entry.run;
          connect(action, &QAction::triggered, grid,
                  [grid, run] { guarded([grid, run] { (grid->*run)(); }); });
        }
        context.exec(grid_->mapToGlobal(at));
      });
  // The editor covers the current cell; its own menu would hide the table's there, and a file
  // dropped on it would become the cell's text instead of being opened.
  grid_->editor()->setContextMenuPolicy(Qt::NoContextMenu);
  grid_->editor()->setAcceptDrops(false);

  connect(&document_, &MeasurementDocument::modifiedChanged, this, [this] { updateTitle(); });
  connect(&document_, &MeasurementDocument::filePathChanged, this, [this] { updateTitle(); });
  connect(&document_, &MeasurementDocument::textChanged, this, [this] { scheduleRecovery(); });
  connect(&document_, &MeasurementDocument::stepsChanged, this, [this] { scheduleRecovery(); });
  connect(&document_, &MeasurementDocument::modifiedChanged, this, [this] { scheduleRecovery(); });
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setSingleShot(true);
  recoveryTimer_->setInterval(kRecoveryDelayMs);
  connect(recoveryTimer_, &QTimer::timeout, this, [this] { writeRecovery(); });
  setAcceptDrops(true);
}

// The names of the languages stay in their own language, so that each can be found by a reader
// who does not understand the other.
void MainWindow::createLanguageMenu() {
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
    connect(action, &QAction::triggered, this,
            [language] { guarded([&] { chooseLanguage(language); }); });
    return action;
  };
  czechAction_ = addLanguage("czechAction", kCzech, QString::fromUtf8("Čeština"));
  englishAction_ = addLanguage("englishAction", kEnglish, QStringLiteral("English"));
  menu_->addMenu(languageMenu_);
}

void MainWindow::retranslateMenu() {
  newTableAction_->setText(tr("Nová tabulka"));
  openTableAction_->setText(tr("Otevřít…"));
  recentMenu_->setTitle(tr("Otevřít nedávné"));
  saveTableAction_->setText(tr("Uložit"));
  saveTableAsAction_->setText(tr("Uložit jako…"));
  undoAction_->setText(tr("Zpět"));
  redoAction_->setText(tr("Znovu"));
  languageMenu_->setTitle(tr("Jazyk"));
  (currentLanguage() == kCzech ? czechAction_ : englishAction_)->setChecked(true);
  guideAction_->setText(tr("Nápověda"));
  aboutAction_->setText(tr("O programu…"));
  quitAction_->setText(tr("Ukončit"));
  menuButton_->setToolTip(tr("Menu"));
}

QString MainWindow::shownFileName() const {
  const QString& path = document_.filePath().isEmpty() ? importedFrom_ : document_.filePath();
  return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

QString MainWindow::tableName() const {
  const QString file = shownFileName();
  if (file.isEmpty()) return tr("„Bez názvu“");
  return tr("„%1“").arg(file);
}

void MainWindow::updateTitle() {
  const QString file = shownFileName();
  if (file.isEmpty() && !document_.isModified()) {
    setWindowTitle(QStringLiteral("Morvalin"));
    return;
  }
  // Unsaved changes are marked with a star before the name, as desktops mark them.
  const QString name = file.isEmpty() ? tr("Bez názvu") : file;
  setWindowTitle((document_.isModified() ? QStringLiteral("*") : QString()) +
                 tr("%1 – Morvalin").arg(name));
}

bool MainWindow::settleUnsavedChanges() {
  if (!document_.isModified()) return true;
  switch (saving_.askUnsaved(this, tableName())) {
    case UnsavedChoice::Save:
      return saveTable();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
  }
  return false;
}

void MainWindow::newTable() {
  if (!settleUnsavedChanges()) return;
  document_.replaceTable(TableContent{});
  importedFrom_.clear();
  document_.setFilePath(QString());
  grid_->restart();
  recovery_.discard();
  updateTitle();
}

void MainWindow::chooseAndOpenTable() {
  if (!settleUnsavedChanges()) return;
  const std::optional<QString> path = saving_.askFileName(this, tableDialog(true, QString()));
  if (!path) return;
  QSettings().setValue(kTableFolderKey, QFileInfo(*path).absolutePath());
  loadTable(*path);
}

bool MainWindow::openTable(const QString& path) {
  return settleUnsavedChanges() && loadTable(path);
}

bool MainWindow::loadTable(const QString& path) {
  const Result<ImportedTable> read = readMeasurementFile(path.toStdString());
  if (!read) {
    showErrorBox(read.error().message);
    return false;
  }
  const QString absolutePath = QFileInfo(path).absoluteFilePath();
  if (measurementFileKind(path.toStdString()) == MeasurementFileKind::Table) {
    document_.replaceTable(read->table);
    importedFrom_.clear();
    document_.setFilePath(absolutePath);
  } else {
    // The table is a new one made from the file: Uložit asks where to put it, so the CSV bytes
    // never land in the photometric file.
    document_.importTable(read->table, read->interpolated, read->message);
    importedFrom_ = absolutePath;
    document_.setFilePath(QString());
  }
  grid_->restart();
  rememberRecentFile(absolutePath);
  recovery_.discard();
  updateTitle();
  return true;
}

bool MainWindow::saveTable() {
  if (document_.filePath().isEmpty()) return saveTableAs();
  return writeTable(document_.filePath());
}

bool MainWindow::saveTableAs() {
  QString proposed = tr("tabulka.csv");
  if (!document_.filePath().isEmpty()) {
    proposed = QFileInfo(document_.filePath()).fileName();
  } else if (!importedFrom_.isEmpty()) {
    // Beside the file it came from, under the same name.
    const QFileInfo source(importedFrom_);
    proposed = QDir(source.absolutePath()).filePath(source.completeBaseName() + ".csv");
  }
  const std::optional<QString> path = saving_.askFileName(this, tableDialog(false, proposed));
  if (!path) return false;
  QSettings().setValue(kTableFolderKey, QFileInfo(*path).absolutePath());
  return writeTable(*path);
}

bool MainWindow::writeTable(const QString& path) {
  if (measurementFileKind(path.toStdString()) != MeasurementFileKind::Table) {
    // Opened again, the name would be read as a photometric file and refused.
    showErrorBox(tr("Tabulku nelze uložit do souboru %1: tabulky se ukládají jen jako CSV")
                     .arg(QFileInfo(path).fileName())
                     .toStdString());
    return false;
  }
  const std::string bytes = writeTableCsv(document_.content());
  const Result<void> written =
      writeFileReplacing(path.toStdString(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!written) {
    showErrorBox(written.error().message);
    return false;
  }
  importedFrom_.clear();
  document_.setFilePath(QFileInfo(path).absoluteFilePath());
  document_.markSaved();
  rememberRecentFile(document_.filePath());
  recovery_.discard();
  updateTitle();
  return true;
}

void MainWindow::rememberRecentFile(const QString& path) {
  QSettings settings;
  QStringList recent = settings.value(kRecentKey).toStringList();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentFiles) recent.removeLast();
  settings.setValue(kRecentKey, recent);
}

void MainWindow::fillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = QSettings().value(kRecentKey).toStringList();
  for (const QString& path : recent) {
    QAction* action = recentMenu_->addAction(QDir::toNativeSeparators(path));
    connect(action, &QAction::triggered, this, [this, path] { guarded([&] { openTable(path); }); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

void MainWindow::scheduleRecovery() {
  if (recoveryTimer_ != nullptr && !recoveryTimer_->isActive()) recoveryTimer_->start();
}

void MainWindow::writeRecovery() {
  if (!document_.isModified()) {
    recovery_.discard();
    return;
  }
  const Result<void> saved = recovery_.save(document_.content(), document_.filePath());
  if (!saved) {
    // Typing goes on; the next change tries again.
    qWarning("morvalin: cannot write the recovery file: %s", saved.error().message.c_str());
  }
}

void MainWindow::offerRecovery() {
  const RecoveryStore::OrphanSearch found = recovery_.claimOrphan();
  // Stopgap until the window shows them: entries that could not be read stay on disk.
  for (const Failure& unreadable : found.unreadable)
    qWarning("morvalin: a recovery file is kept unread: %s", unreadable.message.c_str());
  const std::optional<RecoveryStore::Orphan>& orphan = found.orphan;
  if (!orphan) return;
  const QString name = orphan->filePath.isEmpty()
                           ? tr("„Bez názvu“")
                           : tr("„%1“").arg(QDir::toNativeSeparators(orphan->filePath));
  if (saving_.askRecover(this, name)) {
    document_.replaceTable(orphan->table);
    importedFrom_.clear();
    document_.setFilePath(orphan->filePath);
    document_.markModified();
    grid_->restart();
    updateTitle();
    writeRecovery();  // this run's own entry holds the table from now on
  }
  recovery_.forget(*orphan);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool close = false;
  guarded([&] { close = settleUnsavedChanges(); });
  if (!close) {
    event->ignore();
    return;
  }
  QSettings().setValue(kGeometryKey, saveGeometry());
  recoveryTimer_->stop();
  recovery_.discard();
  event->accept();
}

bool MainWindow::restoreGeometryOfLastRun() {
  const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
  return !geometry.isEmpty() && restoreGeometry(geometry);
}

void MainWindow::keepOnScreen() {
  QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  QRect frame = frameGeometry();
  const QSize border = frame.size() - size();
  frame.setWidth(std::min(frame.width(), room.width()));
  frame.setHeight(std::min(frame.height(), room.height()));
  frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
  if (frame.size() != frameGeometry().size()) resize(frame.size() - border);
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().size() == 1 &&
      event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = event->mimeData()->urls().first().toLocalFile();
  event->acceptProposedAction();
  // Opened after the drop has ended: the question about unsaved changes is a modal dialog.
  QTimer::singleShot(0, this, [this, path] { guarded([&] { openTable(path); }); });
}

}  // namespace morvalin
