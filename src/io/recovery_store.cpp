#include "io/recovery_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <vector>

#include "ground/file_writer.h"
#include "ground/number_text.h"
#include "ground/system_reason.h"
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

// A cell's text holds no line break; one that does is no cell's and is left out.
std::string writeHiddenLines(const std::vector<KeptText>& hidden) {
  std::string lines;
  for (const KeptText& kept : hidden) {
    if (kept.text.find_first_of("\r\n") != std::string::npos) continue;
    lines += integerText(kept.direction) + ';' + integerText(kept.angle) + ';' + kept.text + '\n';
  }
  return lines;
}

// Lines that do not read as such are passed over: the table itself is what matters.
std::vector<KeptText> readHiddenLines(std::string_view bytes) {
  std::vector<KeptText> hidden;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    const std::size_t first = line.find(';');
    const std::size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
    if (second == std::string_view::npos) continue;
    KeptText kept;
    const auto number = [](std::string_view text, int& out) {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
      return error == std::errc() && end == text.data() + text.size();
    };
    if (!number(line.substr(0, first), kept.direction) ||
        !number(line.substr(first + 1, second - first - 1), kept.angle))
      continue;
    kept.text = std::string(line.substr(second + 1));
    hidden.push_back(std::move(kept));
  }
  return hidden;
}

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

QString RecoveryStore::damagedFolder() const {
  return folder_ + QStringLiteral("/damaged");
}

Result<void> RecoveryStore::save(const TableContent& table, const QString& filePath,
                                 const std::vector<KeptText>& hidden) {
  errno = 0;
  if (!QDir().mkpath(folder_)) {
    const int error = errno;
    return Failure{
        fillPieces(trText("RecoveryStore", "Složku %1 nelze vytvořit: %2"),
                   {folder_.toStdString(), systemReasonText(error, FileAccess::Writing)}),
        error};
  }
  if (lock_ == nullptr) {
    lock_ = lockOf(pathOf(id_, ".lock"));
    errno = 0;
    if (!lock_->tryLock(0)) {
      // The lock is this run's own new file: it fails for the reasons any file does (a full
      // disk, a folder without the right to write), which the system said last.
      const int error = errno != 0 ? errno : EIO;
      lock_.reset();
      return Failure{fillPieces(trText("RecoveryStore", "Soubor %1 nelze vytvořit: %2"),
                                {pathOf(id_, ".lock").toStdString(),
                                 systemReasonText(error, FileAccess::Writing)}),
                     error};
    }
  }
  // The file name first: a table found without it still comes back, as a new table.
  if (Result<void> written =
          writeFileReplacing(pathOf(id_, ".path").toStdString(), bytesOf(filePath));
      !written)
    return written;
  if (Result<void> written = writeFileReplacing(pathOf(id_, ".hidden").toStdString(),
                                                bytesOf(writeHiddenLines(hidden)));
      !written)
    return written;
  return writeFileReplacing(pathOf(id_, ".csv").toStdString(), bytesOf(writeTableCsv(table)));
}

void RecoveryStore::discard() {
  QFile::remove(pathOf(id_, ".csv"));
  QFile::remove(pathOf(id_, ".path"));
  QFile::remove(pathOf(id_, ".hidden"));
  if (lock_ != nullptr) lock_->unlock();
  lock_.reset();
}

RecoveryStore::OrphanSearch RecoveryStore::claimOrphan() {
  removeLeftovers();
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
    // short, and one that holds no table was damaged. Either is moved aside, never deleted;
    // what could be read of it is offered.
    std::string part;
    const Result<TableContent> read = readTableCsv(*bytes, entry.fileName().toStdString(), &part);
    if (!read || !part.empty()) {
      const QString keptAt = keepAside(id);
      std::string why = read ? part : read.error().message;
      if (why.ends_with('.')) why.pop_back();  // said within a sentence
      search.unreadable.push_back(Failure{fillPieces(
          trText("RecoveryStore", "Záznam neuložené tabulky je poškozený (%1). Je uschován v %2."),
          {why, keptAt.toStdString()})});
      if (!read) {
        lock->unlock();
        QFile::remove(pathOf(id, ".lock"));
        continue;
      }
    }
    QFile path(QFileInfo::exists(pathOf(id, ".path"))
                   ? pathOf(id, ".path")
                   : damagedFolder() + QLatin1Char('/') + id + QStringLiteral(".path"));
    QString filePath;
    if (path.open(QIODevice::ReadOnly)) filePath = QString::fromUtf8(path.readAll());
    const Result<std::string> hidden = readFileBytes(pathOf(id, ".hidden").toStdString());
    claimed_ = std::move(lock);
    search.orphan =
        Orphan{id, filePath, *read, hidden ? readHiddenLines(*hidden) : std::vector<KeptText>{}};
    return search;
  }
  return search;
}

QString RecoveryStore::keepAside(const QString& id) {
  QDir().mkpath(damagedFolder());
  const QString kept = damagedFolder() + QLatin1Char('/') + id + QStringLiteral(".csv");
  // The copy keeps the damaged bytes as they are; the file name goes with it.
  QFile::rename(pathOf(id, ".csv"), kept);
  QFile::copy(pathOf(id, ".path"),
              damagedFolder() + QLatin1Char('/') + id + QStringLiteral(".path"));
  return kept;
}

void RecoveryStore::removeLeftovers() {
  // A run killed after writing its file name and before its first table left these alone.
  const QStringList names = QDir(folder_).entryList({QStringLiteral("*.path")}, QDir::Files);
  for (const QString& name : names) {
    const QString id = QFileInfo(name).completeBaseName();
    if (id == id_ || QFileInfo::exists(pathOf(id, ".csv"))) continue;
    auto lock = lockOf(pathOf(id, ".lock"));
    if (!lock->tryLock(0)) continue;  // its program still runs and is about to write
    QFile::remove(pathOf(id, ".path"));
    QFile::remove(pathOf(id, ".hidden"));
    lock->unlock();
  }
}

void RecoveryStore::forget(const Orphan& orphan) {
  QFile::remove(pathOf(orphan.id, ".csv"));
  QFile::remove(pathOf(orphan.id, ".path"));
  QFile::remove(pathOf(orphan.id, ".hidden"));
  if (claimed_ != nullptr) claimed_->unlock();  // removes the lock file
  claimed_.reset();
}

}  // namespace morvalin
