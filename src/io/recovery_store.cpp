#include "io/recovery_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <vector>

#include "ground/file_writer.h"
#include "ground/translated_text.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> bytesOf(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return {utf8.begin(), utf8.end()};
}

std::unique_ptr<QLockFile> lockOf(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path);
  // Only a lock whose program is gone is stale: a program may run for days.
  lock->setStaleLockTime(0);
  return lock;
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder)
    : folder_(std::move(folder)), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

QString RecoveryStore::pathOf(const QString& id, const char* suffix) const {
  return folder_ + QLatin1Char('/') + id + QLatin1String(suffix);
}

bool RecoveryStore::hasEntry() const {
  return QFileInfo::exists(pathOf(id_, ".csv"));
}

Result<void> RecoveryStore::save(const TableContent& table, const QString& filePath) {
  if (!QDir().mkpath(folder_))
    return Failure{
        fillPieces(trText("RecoveryStore", "Složku %1 nelze vytvořit"), {folder_.toStdString()})};
  if (lock_ == nullptr) {
    lock_ = lockOf(pathOf(id_, ".lock"));
    if (!lock_->tryLock(0)) {
      lock_.reset();
      return Failure{fillPieces(trText("RecoveryStore", "Soubor %1 nelze zamknout"),
                                {pathOf(id_, ".lock").toStdString()})};
    }
  }
  // The file name first: a table found without it still comes back, as a new table.
  if (Result<void> written =
          writeFileReplacing(pathOf(id_, ".path").toStdString(), bytesOf(filePath));
      !written)
    return written;
  return writeFileReplacing(pathOf(id_, ".csv").toStdString(), bytesOf(writeTableCsv(table)));
}

void RecoveryStore::discard() {
  QFile::remove(pathOf(id_, ".csv"));
  QFile::remove(pathOf(id_, ".path"));
  if (lock_ != nullptr) lock_->unlock();
  lock_.reset();
}

RecoveryStore::OrphanSearch RecoveryStore::claimOrphan() {
  OrphanSearch search;
  const QFileInfoList entries = QDir(folder_).entryInfoList({QStringLiteral("*.csv")}, QDir::Files,
                                                            QDir::Time);  // newest first
  for (const QFileInfo& entry : entries) {
    const QString id = entry.completeBaseName();
    if (id == id_) continue;
    auto lock = lockOf(pathOf(id, ".lock"));
    if (!lock->tryLock(0)) continue;  // its program still runs, or another one decides on it
    // The failure names the file and the system's reason.
    const Result<std::string> bytes = readFileBytes(entry.filePath().toStdString());
    if (!bytes) {
      search.unreadable.push_back(bytes.error());
      continue;  // the lock goes with it, so that a later run may try again
    }
    // The store writes every table whole: a file that holds only a part of its grid was cut
    // short, and its rest is gone.
    std::string part;
    const Result<TableContent> read = readTableCsv(*bytes, entry.fileName().toStdString(), &part);
    if (!read || !part.empty()) {
      QFile::remove(entry.filePath());
      QFile::remove(pathOf(id, ".path"));
      lock->unlock();
      QFile::remove(pathOf(id, ".lock"));
      continue;
    }
    QFile path(pathOf(id, ".path"));
    QString filePath;
    if (path.open(QIODevice::ReadOnly)) filePath = QString::fromUtf8(path.readAll());
    claimed_ = std::move(lock);
    search.orphan = Orphan{id, filePath, *read};
    return search;
  }
  return search;
}

void RecoveryStore::forget(const Orphan& orphan) {
  QFile::remove(pathOf(orphan.id, ".csv"));
  QFile::remove(pathOf(orphan.id, ".path"));
  if (claimed_ != nullptr) claimed_->unlock();  // removes the lock file
  claimed_.reset();
}

}  // namespace morvalin
