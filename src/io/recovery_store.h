#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/measurement_table.h"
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
  // Where damaged entries are kept.
  QString damagedFolder() const;
  const QString& folder() const { return folder_; }

  // Writes this program's entry, replacing the last one whole: the table as its steps show it,
  // and the texts it keeps where those steps do not look.
  Result<void> save(const TableContent& table, const QString& filePath,
                    const std::vector<KeptText>& hidden = {});
  // Removes this program's entry (a normal close, or nothing left unsaved).
  void discard();
  bool hasEntry() const;

  // A table left by a run that did not end normally. Claimed: no other program offers it while
  // this one decides; forget() removes it.
  struct Orphan {
    QString id;
    QString filePath;  // the file the table belonged to; empty for a new table
    TableContent table;
    std::vector<KeptText> hidden;  // texts at directions and angles its steps do not show
  };
  struct OrphanSearch {
    // The newest orphan that was read, claimed.
    std::optional<Orphan> orphan;
    // Why the entries looked at before it (all of them when there is none) could not be read,
    // whole or at all, and where each is kept. None is ever deleted: it may be the only copy of
    // someone's work. One that cannot be opened stays where it is (the cause may pass:
    // permissions, a failing disk); one that was read and found damaged is moved aside into
    // damagedFolder(), and what could be read of it is offered.
    std::vector<Failure> unreadable;
  };
  // Looks through the orphans from the newest; see OrphanSearch. Leftovers of a run killed
  // before it wrote its first table (a file name and a lock, no table) are removed.
  OrphanSearch claimOrphan();
  void forget(const Orphan& orphan);

 private:
  QString pathOf(const QString& id, const char* suffix) const;
  // Moves a damaged entry's table (and a copy of its file name) into damagedFolder(); where the
  // table is now.
  QString keepAside(const QString& id);
  void removeLeftovers();

  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLockFile> claimed_;
};

// An entry's hidden texts (KeptText) as its ".hidden" file holds them, one a line:
// "direction;angle;text".
std::string writeHiddenLines(const std::vector<KeptText>& hidden);
// The texts of such bytes. Lines that do not read as such are passed over: the table itself is
// what matters.
std::vector<KeptText> readHiddenLines(std::string_view bytes);

}  // namespace morvalin
