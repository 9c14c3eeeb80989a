#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

#include "data/table_content.h"
#include "ground/result.h"

namespace morvalin {

// Where a running program keeps the table it has not saved, so that a crash loses at most the
// last moments of typing. Every running program has an entry of its own in the folder (the
// table, the file it belongs to, and a lock held while the program lives); an entry whose lock
// nobody holds any more was left by a run that did not end normally.
class RecoveryStore {
 public:
  // The folder defaults to "recovery" in the user's data folder.
  explicit RecoveryStore(QString folder = defaultFolder());
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  static QString defaultFolder();
  const QString& folder() const { return folder_; }

  // Writes this program's entry, replacing the last one whole.
  Result<void> save(const TableContent& table, const QString& filePath);
  // Removes this program's entry (a normal close, or nothing left unsaved).
  void discard();
  bool hasEntry() const;

  // A table left by a run that did not end normally. Claimed: no other program offers it while
  // this one decides; forget() removes it.
  struct Orphan {
    QString id;
    QString filePath;  // the file the table belonged to; empty for a new table
    TableContent table;
  };
  // The newest orphan that can be read, claimed; unreadable ones are removed.
  std::optional<Orphan> claimOrphan();
  void forget(const Orphan& orphan);

 private:
  QString pathOf(const QString& id, const char* suffix) const;

  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLockFile> claimed_;
};

}  // namespace morvalin
