#include "app/table_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "app/controls.h"
#include "app/data_page.h"
#include "data/measurement_document.h"
#include "data/number_syntax.h"
#include "ground/error.h"
#include "ground/file_writer.h"
#include "ground/path_text.h"
#include "io/measurement_file.h"
#include "io/table_csv.h"
#include "widgets/application.h"
#include "widgets/measurement_grid.h"
#include "widgets/settings.h"

namespace morvalin {
namespace {

constexpr int kRecentFiles = 8;
// A change reaches the recovery file this long after it was made; the README promises two
// seconds, and the margin is for a busy machine, whose event loop runs the timer late.
constexpr int kRecoveryDelayMs = 1500;
// How soon a recovery write that failed is tried again.
constexpr int kRecoveryRetryMs = 5000;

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
  s.folder = Settings::tableFolder();
  s.opening = opening;
  return s;
}

}  // namespace

TableFiles::TableFiles(QWidget* window, MeasurementDocument& document, DataPage& dataPage,
                       const SavingServices& dialogs)
    : QObject(window),
      window_(window),
      document_(document),
      dataPage_(dataPage),
      dialogs_(dialogs) {
  auto add = [this](const char* name, QList<QKeySequence> keys, auto handler) {
    QAction* action = addWindowAction(window_, name, keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  newAction_ = add("newTableAction", {QKeySequence::New}, [this] { newTable(); });
  newSkyAction_ = add("newSkyTableAction", {}, [this] { newSkyTable(); });
  openAction_ = add("openTableAction", {QKeySequence::Open}, [this] { chooseAndOpenTable(); });
  saveAction_ = add("saveTableAction", {QKeySequence::Save}, [this] { saveTable(); });
  saveAsAction_ = add("saveTableAsAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                      [this] { saveTableAs(); });

  connect(&document_, &MeasurementDocument::modifiedChanged, this, [this] { updateTitle(); });
  connect(&document_, &MeasurementDocument::filePathChanged, this, [this] { updateTitle(); });
  connect(&document_, &MeasurementDocument::textChanged, this, [this] { scheduleRecovery(); });
  connect(&document_, &MeasurementDocument::stepsChanged, this, [this] { scheduleRecovery(); });
  connect(&document_, &MeasurementDocument::modifiedChanged, this, [this] { scheduleRecovery(); });
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setSingleShot(true);
  recoveryTimer_->setInterval(kRecoveryDelayMs);
  connect(recoveryTimer_, &QTimer::timeout, this, [this] { writeRecovery(); });
  // Asked after the notice is delivered: the question runs an event loop of its own.
  connect(&fileOnDisk_, &FileOnDisk::changedOnDisk, this,
          [this] { QTimer::singleShot(0, this, [this] { onChangedOnDisk(); }); });
  updateTitle();
}

void TableFiles::createRecentMenu(QMenu* parent) {
  recentMenu_ = new QMenu(parent);
  recentMenu_->setObjectName(QStringLiteral("recentMenu"));
  connect(parent, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
}

void TableFiles::retranslate() {
  newAction_->setText(tr("Nová tabulka"));
  newSkyAction_->setText(tr("Nová tabulka z oblohy CIE…"));
  openAction_->setText(tr("Otevřít…"));
  recentMenu_->setTitle(tr("Nedávno otevřené"));
  saveAction_->setText(tr("Uložit"));
  saveAsAction_->setText(tr("Uložit jako…"));
  updateTitle();
}

bool TableFiles::settleBeforeClose() {
  if (!settleUnsavedChanges()) return false;
  recoveryTimer_->stop();
  recovery_.discard();
  return true;
}

QString TableFiles::shownFileName() const {
  const QString& path = document_.sourcePath();
  return path.isEmpty() ? QString() : shownPath(QFileInfo(path).fileName());
}

QString TableFiles::tableName() const {
  const QString file = shownFileName();
  if (file.isEmpty()) return tr("„Bez názvu“");
  return tr("„%1“").arg(file);
}

void TableFiles::updateTitle() {
  const QString file = shownFileName();
  if (file.isEmpty() && !document_.isModified()) {
    window_->setWindowTitle(QStringLiteral("Morvalin"));
    return;
  }
  // Unsaved changes are marked with a star before the name, as desktops mark them.
  const QString name = file.isEmpty() ? tr("Bez názvu") : file;
  window_->setWindowTitle((document_.isModified() ? QStringLiteral("*") : QString()) +
                          tr("%1 – Morvalin").arg(name));
}

bool TableFiles::settleUnsavedChanges() {
  if (!document_.isModified()) return true;
  switch (dialogs_.askUnsaved(window_, tableName())) {
    case UnsavedChoice::Save:
      return saveTable();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
  }
  return false;
}

void TableFiles::newTable() {
  if (!settleUnsavedChanges()) return;
  startTable(TableContent{});
}

void TableFiles::newSkyTable() {
  // The sky first: a cancelled choice leaves the table as it was, without a question about it.
  const std::optional<SkyChoice> choice = dialogs_.askSky(window_, lastSky_);
  if (!choice) return;
  const Result<TableContent> sky =
      cieSkyTable(choice->type, choice->sun, choice->zenithLuminance, document_.horizontalStep(),
                  document_.verticalStep());
  if (!sky) {
    showErrorBox(sky.error().message);
    return;
  }
  lastSky_ = *choice;
  if (!settleUnsavedChanges()) return;
  startTable(*sky);
  const DecimalMark mark = interfaceDecimalMark();
  document_.setNotice(tr("Obloha CIE typu %1, slunce ve směru %2° a výšce %3°, jas zenitu %4 cd/m²")
                          .arg(choice->type)
                          .arg(QString::fromStdString(numberText(choice->sun.direction, mark)),
                               QString::fromStdString(numberText(choice->sun.altitude, mark)),
                               QString::fromStdString(numberText(choice->zenithLuminance, mark)))
                          .toStdString());
  emit skyTableMade(choice->sun);
}

void TableFiles::startTable(const TableContent& content) {
  document_.replaceTable(content);
  document_.setFilePath(QString());
  fileOnDisk_.forget();
  dataPage_.grid()->restart();
  recovery_.discard();
  updateTitle();
}

void TableFiles::chooseAndOpenTable() {
  if (!settleUnsavedChanges()) return;
  const std::optional<QString> path = dialogs_.askFileName(window_, tableDialog(true, QString()));
  if (!path) return;
  Settings::setTableFolder(QFileInfo(*path).absolutePath());
  loadTable(*path);
}

bool TableFiles::openTable(const QString& path) {
  return settleUnsavedChanges() && loadTable(path);
}

bool TableFiles::loadTable(const QString& path) {
  const Result<ImportedTable> read = readMeasurementFile(pathBytes(path));
  if (!read) {
    showErrorBox(read.error().message);
    return false;
  }
  const QString absolutePath = QFileInfo(path).absoluteFilePath();
  if (measurementFileKind(pathBytes(path)) == MeasurementFileKind::Table) {
    document_.replaceTable(read->table);
    document_.setFilePath(absolutePath);
    // The bytes read are those the table came from; read again, as the reader keeps none.
    const Result<std::string> bytes = readFileBytes(pathBytes(absolutePath));
    fileOnDisk_.remember(absolutePath, bytes ? *bytes : std::string());
    // A file holding part of a grid says how much of it there was.
    document_.setNotice(read->message);
  } else {
    // The table is a new one made from the file: Uložit asks where to put it, so the CSV bytes
    // never land in the photometric file.
    document_.importTable(read->table, read->interpolated, read->message, absolutePath,
                          read->stated);
    fileOnDisk_.forget();
  }
  dataPage_.grid()->restart();
  rememberRecentFile(absolutePath);
  recovery_.discard();
  updateTitle();
  return true;
}

bool TableFiles::saveTable() {
  if (document_.filePath().isEmpty()) return saveTableAs();
  return writeTable(document_.filePath());
}

bool TableFiles::saveTableAs() {
  QString proposed = tr("tabulka.csv");
  if (!document_.filePath().isEmpty()) {
    proposed = QFileInfo(document_.filePath()).fileName();
  } else if (document_.isImported()) {
    // Beside the file it came from, under the same name.
    const QFileInfo source(document_.sourcePath());
    proposed = QDir(source.absolutePath()).filePath(source.completeBaseName() + ".csv");
  }
  const std::optional<QString> path = dialogs_.askFileName(window_, tableDialog(false, proposed));
  if (!path) return false;
  Settings::setTableFolder(QFileInfo(*path).absolutePath());
  return writeTable(*path);
}

bool TableFiles::writeTable(const QString& path) {
  if (measurementFileKind(pathBytes(path)) != MeasurementFileKind::Table) {
    // Opened again, the name would be read as a photometric file and refused.
    showErrorBox(tr("Tabulku nelze uložit do souboru %1: tabulky se ukládají jen jako CSV")
                     .arg(QFileInfo(path).fileName())
                     .toStdString());
    return false;
  }
  // The file holds one grid: texts the current steps hide would not be in it.
  if (const std::vector<KeptText> hidden = document_.table().hiddenTexts(); !hidden.empty()) {
    QStringList steps;
    for (const auto& [horizontal, vertical] : stepsShowing(hidden))
      steps << tr("%1° × %2°").arg(horizontal).arg(vertical);
    if (!dialogs_.askLeaveOutHidden(window_, static_cast<int>(hidden.size()),
                                    steps.join(QStringLiteral(", "))))
      return false;
  }
  // Compared before writing: what another window saved there since is not lost unasked.
  const QString absolutePath = QFileInfo(path).absoluteFilePath();
  if (absolutePath == fileOnDisk_.path() && fileOnDisk_.changedSinceKnown()) {
    switch (dialogs_.askChangedOnDisk(window_, tableName(), true)) {
      case DiskChoice::Reload:
        // The file's table takes this one's place; nothing is written.
        loadTable(absolutePath);
        return false;
      case DiskChoice::SaveAs:
        return saveTableAs();
      case DiskChoice::Keep:
        return false;
      case DiskChoice::Overwrite:
        break;
    }
  }
  return writeTableBytes(absolutePath);
}

bool TableFiles::writeTableBytes(const QString& path) {
  const std::string bytes = writeTableCsv(document_.content());
  const Result<void> written =
      writeFileReplacing(pathBytes(path), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!written) {
    showErrorBox(written.error().message);
    return false;
  }
  fileOnDisk_.remember(path, bytes);
  document_.setFilePath(path);
  document_.markSaved();
  rememberRecentFile(document_.filePath());
  recovery_.discard();
  updateTitle();
  return true;
}

void TableFiles::onChangedOnDisk() {
  if (askingAboutDisk_ || fileOnDisk_.path() != document_.filePath()) return;
  askingAboutDisk_ = true;
  const DiskChoice choice = dialogs_.askChangedOnDisk(window_, tableName(), false);
  askingAboutDisk_ = false;
  switch (choice) {
    case DiskChoice::Reload:
      loadTable(document_.filePath());
      break;
    case DiskChoice::Overwrite:
      writeTableBytes(document_.filePath());
      break;
    case DiskChoice::SaveAs:
      if (!saveTableAs()) document_.markModified();
      break;
    case DiskChoice::Keep:
      // The file no longer holds this table: closing asks about it as about any change.
      document_.markModified();
      break;
  }
}

void TableFiles::rememberRecentFile(const QString& path) {
  QStringList recent = Settings::recentFiles();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentFiles) recent.removeLast();
  Settings::setRecentFiles(recent);
}

void TableFiles::fillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = Settings::recentFiles();
  for (const QString& path : recent) {
    QAction* action = recentMenu_->addAction(shownPath(QDir::toNativeSeparators(path)));
    connect(action, &QAction::triggered, this, [this, path] { openTable(path); });
  }
  recentMenu_->setEnabled(!recent.isEmpty());
}

void TableFiles::scheduleRecovery() {
  if (recoveryTimer_ != nullptr && !recoveryTimer_->isActive())
    recoveryTimer_->start(kRecoveryDelayMs);
}

void TableFiles::writeRecovery() {
  if (!document_.isModified()) {
    recovery_.discard();
    dataPage_.setRecoveryWarning(QString());
    return;
  }
  const Result<void> saved =
      recovery_.save(document_.content(), document_.filePath(), document_.table().hiddenTexts());
  if (saved) {
    dataPage_.setRecoveryWarning(QString());
    return;
  }
  // Said where the user types, until a write succeeds; tried again without waiting for the
  // next change, since the cause (a full disk) may pass while the user reads.
  dataPage_.setRecoveryWarning(
      tr("Neuložené změny se teď nezálohují pro případ pádu programu: %1. Zkouším to znovu.")
          .arg(QString::fromStdString(saved.error().message)));
  qWarning("morvalin: cannot write the recovery file: %s", saved.error().message.c_str());
  recoveryTimer_->start(kRecoveryRetryMs);
}

void TableFiles::offerRecovery() {
  const RecoveryStore::OrphanSearch found = recovery_.claimOrphan();
  // An entry that could not be read stays where it is, the only copy of that work; the user
  // learns where it is and why it was not offered.
  for (const Failure& unreadable : found.unreadable) showErrorBox(unreadable.message);
  const std::optional<RecoveryStore::Orphan>& orphan = found.orphan;
  if (!orphan) return;
  const QString name = orphan->filePath.isEmpty()
                           ? tr("„Bez názvu“")
                           : tr("„%1“").arg(QDir::toNativeSeparators(orphan->filePath));
  if (dialogs_.askRecover(window_, name)) {
    document_.replaceTable(orphan->table);
    document_.restoreHiddenTexts(orphan->hidden);
    document_.setFilePath(orphan->filePath);
    document_.markModified();
    dataPage_.grid()->restart();
    updateTitle();
    writeRecovery();  // this run's own entry holds the table from now on
  }
  recovery_.forget(*orphan);
}

}  // namespace morvalin
