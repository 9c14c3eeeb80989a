// The recovery folder: what a run that was killed leaves behind, who may take it, and what is
// removed. A killed run is a child process that saves and ends with _exit, so that nothing it
// holds is released by its own code.
#include "io/recovery_store.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "failure_message.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

TableContent sampleTable(const std::string& mark) {
  TableContent table;
  table.horizontalStep = 45;
  table.verticalStep = 15;
  table.texts[0][0] = "12,5";
  table.texts[1][2] = "a;b";
  table.texts[2][3] = "say \"x\"";
  table.texts[7][6] = "žluť";
  table.texts[3][1] = mark;
  return table;
}

// Runs `body` in a child process that ends right after it; returns the child's exit code.
int inChildProcess(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  if (pid < 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A run that saved its entry and was killed before it could remove it.
void leaveOrphan(const QString& folder, const TableContent& table, const QString& filePath,
                 const std::vector<KeptText>& hidden = {}) {
  ASSERT_EQ(inChildProcess([&] {
              RecoveryStore store(folder);
              if (!store.save(table, filePath, hidden)) return 2;
              ::_exit(0);  // before the store could release its lock
              return 1;
            }),
            0);
}

// A run that saved its entry and still lives, until release().
class LiveRun {
 public:
  LiveRun(const QString& folder, const TableContent& table) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready_[0]);
      ::close(release_[1]);
      RecoveryStore store(folder);
      if (!store.save(table, QStringLiteral("/live.csv"))) ::_exit(2);
      const char byte = 1;
      if (::write(ready_[1], &byte, 1) != 1) ::_exit(3);
      char ignored;
      while (::read(release_[0], &ignored, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready_[1]);
    ::close(release_[0]);
    char byte = 0;
    started_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1;
  }
  ~LiveRun() { release(); }
  bool started() const { return started_; }
  // The run ends without removing its entry.
  void release() {
    if (pid_ <= 0) return;
    ::close(release_[1]);
    ::close(ready_[0]);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool started_ = false;
};

class RecoveryStoreTest : public ::testing::Test {
 protected:
  QString folder() const { return dir_.path() + QStringLiteral("/recovery"); }
  // Every file in the folder, as one line for messages.
  std::string files() const {
    return QDir(folder())
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
  }
  int fileCount() const {
    return static_cast<int>(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size());
  }
  // The entry names (without suffix) of the tables in the folder.
  QStringList entries() const {
    QStringList ids;
    for (const QString& name : QDir(folder()).entryList({QStringLiteral("*.csv")}, QDir::Files))
      ids.append(QFileInfo(name).completeBaseName());
    return ids;
  }
  void setAge(const QString& id, int seconds) {
    QFile file(folder() + QLatin1Char('/') + id + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
  }

  QTemporaryDir dir_;
};

TEST_F(RecoveryStoreTest, AKilledRunsTableComesBackWithItsFileAndIsRemovedWhenForgotten) {
  const QString paths[] = {QString::fromUtf8("/data/měření;1.csv"), QString()};
  for (const QString& path : paths) {
    SCOPED_TRACE("file name \"" + path.toStdString() + "\"");
    leaveOrphan(folder(), sampleTable("x"), path);
    // The table, its file name, the texts its steps hide and the lock.
    ASSERT_EQ(fileCount(), 4) << files();

    RecoveryStore store(folder());
    std::optional<RecoveryStore::Orphan> orphan = store.claimOrphan().orphan;
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->table, sampleTable("x"));
    EXPECT_EQ(orphan->filePath, path);
    EXPECT_EQ(entries().join(QLatin1Char(' ')), orphan->id);
    store.forget(*orphan);
    EXPECT_EQ(files(), "");
    EXPECT_FALSE(store.claimOrphan().orphan);
  }
}

TEST_F(RecoveryStoreTest, AnEntryWithoutItsFileNameComesBackAsANewTable) {
  leaveOrphan(folder(), sampleTable("x"), QStringLiteral("/data/a.csv"));
  ASSERT_EQ(entries().size(), 1);
  ASSERT_TRUE(QFile::remove(folder() + QLatin1Char('/') + entries().first() + ".path"));
  RecoveryStore store(folder());
  std::optional<RecoveryStore::Orphan> orphan = store.claimOrphan().orphan;
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->filePath, QString());
  EXPECT_EQ(orphan->table, sampleTable("x"));
}

TEST_F(RecoveryStoreTest, TheEntryOfARunThatStillLivesIsNeverClaimed) {
  {
    SCOPED_TRACE("a run in this process");
    RecoveryStore live(folder());
    ASSERT_EQ(failureMessage(live.save(sampleTable("live"), QStringLiteral("/live.csv"))), "");
    RecoveryStore other(folder());
    EXPECT_FALSE(other.claimOrphan().orphan);
    EXPECT_TRUE(live.hasEntry());
    live.discard();
  }
  {
    SCOPED_TRACE("a run in another process");
    LiveRun live(folder(), sampleTable("live"));
    ASSERT_TRUE(live.started());
    RecoveryStore other(folder());
    EXPECT_FALSE(other.claimOrphan().orphan);
    EXPECT_EQ(entries().size(), 1);
    // Once that run is gone without removing its entry, the entry is an orphan.
    live.release();
    std::optional<RecoveryStore::Orphan> orphan = other.claimOrphan().orphan;
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->table, sampleTable("live"));
    EXPECT_EQ(orphan->filePath, QStringLiteral("/live.csv"));
  }
}

TEST_F(RecoveryStoreTest, AClaimedOrphanIsOfferedToNobodyElseWhileItIsDecidedOn) {
  leaveOrphan(folder(), sampleTable("x"), QStringLiteral("/a.csv"));
  std::optional<RecoveryStore::Orphan> orphan;
  {
    RecoveryStore first(folder());
    orphan = first.claimOrphan().orphan;
    ASSERT_TRUE(orphan);
    RecoveryStore second(folder());
    EXPECT_FALSE(second.claimOrphan().orphan);
    EXPECT_EQ(inChildProcess([&] {
                RecoveryStore another(folder());
                return another.claimOrphan().orphan ? 1 : 0;
              }),
              0)
        << "another process was offered the claimed table";
    // The first run ends (killed, too) before it decided: the table is an orphan again.
  }
  RecoveryStore third(folder());
  std::optional<RecoveryStore::Orphan> again = third.claimOrphan().orphan;
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, orphan->id);
  third.forget(*again);
  EXPECT_EQ(files(), "");
}

TEST_F(RecoveryStoreTest, TheNewestOrphanComesFirstAndAClaimedOneIsPassedOver) {
  leaveOrphan(folder(), sampleTable("old"), QStringLiteral("/old.csv"));
  const QString oldId = entries().value(0);
  leaveOrphan(folder(), sampleTable("new"), QStringLiteral("/new.csv"));
  ASSERT_EQ(entries().size(), 2);
  setAge(oldId, 3600);

  RecoveryStore first(folder());
  std::optional<RecoveryStore::Orphan> newest = first.claimOrphan().orphan;
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->filePath, QStringLiteral("/new.csv"));
  RecoveryStore second(folder());
  std::optional<RecoveryStore::Orphan> older = second.claimOrphan().orphan;
  ASSERT_TRUE(older);
  EXPECT_EQ(older->id, oldId);
  EXPECT_EQ(older->table, sampleTable("old"));
}

// Texts at directions and angles the saved steps do not show come back with the table.
TEST_F(RecoveryStoreTest, TheTextsTheStepsHideComeBackWithTheTable) {
  const std::vector<KeptText> hidden{{30, 10, "7"}, {330, 90, "a;b;c"}, {60, 0, "žluť"}};
  leaveOrphan(folder(), sampleTable("x"), QStringLiteral("/a.csv"), hidden);
  RecoveryStore store(folder());
  const std::optional<RecoveryStore::Orphan> orphan = store.claimOrphan().orphan;
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->table, sampleTable("x"));
  EXPECT_EQ(orphan->hidden, hidden);
  store.forget(*orphan);
  EXPECT_EQ(files(), "");
}

// An entry that was read and found damaged is never deleted: it is moved aside, the user is told
// where, and what could be read of it is offered (a table cut short keeps its first rows).
TEST_F(RecoveryStoreTest, ADamagedEntryIsKeptAsideAndWhatCanBeReadIsOffered) {
  const QByteArray whole = QByteArray::fromStdString(writeTableCsv(sampleTable("good")));
  QByteArray oneByteChanged = whole;
  oneByteChanged[oneByteChanged.indexOf(';') + 1] = '\x01';
  const struct {
    const char* name;
    QByteArray bytes;
    bool offered;  // a part of the table could be read
  } cases[] = {
      {"empty", QByteArray(), false},
      {"NUL-filled", QByteArray(whole.size(), '\0'), false},
      {"one byte changed", oneByteChanged, false},
      {"one extra row", whole + "95;1;2;3;4;5;6;7;8\r\n", false},
      {"cut short", whole.left(whole.indexOf("\n30;") + 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder()).removeRecursively();
    const QString broken = folder() + QStringLiteral("/0badbad0-0000-4000-8000-000000000000");
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile csv(broken + ".csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(c.bytes);
    csv.close();
    QFile path(broken + ".path");
    ASSERT_TRUE(path.open(QIODevice::WriteOnly));
    path.write("/broken.csv");
    path.close();

    RecoveryStore store(folder());
    const RecoveryStore::OrphanSearch search = store.claimOrphan();
    const QString kept =
        store.damagedFolder() + QStringLiteral("/0badbad0-0000-4000-8000-000000000000.csv");
    ASSERT_EQ(search.unreadable.size(), 1u);
    EXPECT_NE(search.unreadable[0].message.find(kept.toStdString()), std::string::npos)
        << search.unreadable[0].message;
    EXPECT_EQ(fileBytes(kept), c.bytes);  // kept as it was
    EXPECT_EQ(search.orphan.has_value(), c.offered);
    if (search.orphan) {
      EXPECT_EQ(search.orphan->filePath, QStringLiteral("/broken.csv"));
      EXPECT_EQ(search.orphan->table.texts[0][0], "12,5");
      store.forget(*search.orphan);
    }
    // Offered or not, it is not offered twice, and its copy stays.
    EXPECT_FALSE(RecoveryStore(folder()).claimOrphan().orphan);
    EXPECT_EQ(fileBytes(kept), c.bytes);
  }
}

// A run killed after it wrote its file name and before its first table leaves a name and a
// lock: the next start removes them.
TEST_F(RecoveryStoreTest, AFileNameWithoutItsTableIsCleanedUp) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  const QString id = folder() + QStringLiteral("/0dead000-0000-4000-8000-000000000000");
  QFile path(id + ".path");
  ASSERT_TRUE(path.open(QIODevice::WriteOnly));
  path.write("/a.csv");
  path.close();
  QFile lock(id + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // The lock of a process that is gone, on this machine.
  lock.write("999999\nmorvalin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  RecoveryStore store(folder());
  EXPECT_FALSE(store.claimOrphan().orphan);
  EXPECT_EQ(files(), "");
}

// The only copy of someone's work may sit behind a passing failure (another user's permissions,
// a failing disk): such an entry is reported and kept where it is for a later run, while an entry
// that was read and found to hold no table is moved aside, once.
TEST_F(RecoveryStoreTest, AnEntryThatCannotBeReadIsKeptAndReported) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  const QString unreadable = folder() + QStringLiteral("/0dead000-0000-4000-8000-000000000000");
  // Root reads past any permission bits; a read the kernel fails reaches it all the same: this
  // process's own memory at address 0 is never mapped.
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable + ".csv"));
  QFile unreadablePath(unreadable + ".path");
  ASSERT_TRUE(unreadablePath.open(QIODevice::WriteOnly));
  unreadablePath.write("/work.csv");
  unreadablePath.close();
  const QString corrupt = folder() + QStringLiteral("/0badbad0-0000-4000-8000-000000000000");
  QFile corruptCsv(corrupt + ".csv");
  ASSERT_TRUE(corruptCsv.open(QIODevice::WriteOnly));
  corruptCsv.write(QByteArray("\x00\x01\x02\xff", 4));
  corruptCsv.close();

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    RecoveryStore store(folder());
    const RecoveryStore::OrphanSearch search = store.claimOrphan();
    EXPECT_FALSE(search.orphan);
    // The damaged one is reported at the first run alone, where it is moved aside.
    ASSERT_EQ(search.unreadable.size(), run == 1 ? 2u : 1u);
    // Both entries are as new as each other, so either may be met first.
    const auto failedRead =
        std::find_if(search.unreadable.begin(), search.unreadable.end(),
                     [](const Failure& failure) { return failure.systemError != 0; });
    ASSERT_NE(failedRead, search.unreadable.end());
    EXPECT_EQ(failedRead->message, "Soubor „" + unreadable.toStdString() + ".csv“ nejde přečíst: " +
                                       std::generic_category().message(EIO) + ".");
    EXPECT_EQ(failedRead->systemError, EIO);
    EXPECT_TRUE(QFileInfo(unreadable + ".csv").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(unreadable + ".path"));
    EXPECT_FALSE(QFileInfo::exists(unreadable + ".lock")) << "a later run could not take it";
    EXPECT_FALSE(QFileInfo::exists(corrupt + ".csv"));
    EXPECT_TRUE(QFileInfo::exists(store.damagedFolder() +
                                  QStringLiteral("/0badbad0-0000-4000-8000-000000000000.csv")));
  }
}

TEST_F(RecoveryStoreTest, DiscardRemovesTheOwnEntryOnly) {
  leaveOrphan(folder(), sampleTable("orphan"), QStringLiteral("/orphan.csv"));
  const std::string orphanFiles = files();
  RecoveryStore store(folder());
  ASSERT_EQ(failureMessage(store.save(sampleTable("mine"), QStringLiteral("/mine.csv"))), "");
  EXPECT_TRUE(store.hasEntry());
  EXPECT_EQ(fileCount(), 8) << files();
  store.discard();
  EXPECT_FALSE(store.hasEntry());
  EXPECT_EQ(files(), orphanFiles);

  // Saved again after a discard, the entry is locked again: nobody takes it.
  ASSERT_EQ(failureMessage(store.save(sampleTable("mine again"), QString())), "");
  EXPECT_TRUE(store.hasEntry());
  RecoveryStore other(folder());
  std::optional<RecoveryStore::Orphan> orphan = other.claimOrphan().orphan;
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->filePath, QStringLiteral("/orphan.csv"));
  other.forget(*orphan);
  EXPECT_FALSE(other.claimOrphan().orphan);
}

TEST_F(RecoveryStoreTest, ASaveReplacesTheWholeEntry) {
  ASSERT_EQ(inChildProcess([&] {
              RecoveryStore store(folder());
              if (!store.save(sampleTable("first"), QStringLiteral("/a-much-longer-name.csv")))
                return 2;
              if (!store.save(sampleTable("second"), QStringLiteral("/b.csv"))) return 2;
              ::_exit(0);
              return 1;
            }),
            0);
  RecoveryStore store(folder());
  std::optional<RecoveryStore::Orphan> orphan = store.claimOrphan().orphan;
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->table, sampleTable("second"));
  EXPECT_EQ(orphan->filePath, QStringLiteral("/b.csv"));
  EXPECT_EQ(entries().size(), 1);
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeIsReported) {
  QFile blocker(dir_.path() + QStringLiteral("/file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RecoveryStore store(blocker.fileName() + QStringLiteral("/recovery"));
  // With the reason: the window shows this while it cannot keep the table.
  EXPECT_EQ(failureMessage(store.save(sampleTable("x"), QString())),
            "Složku " + store.folder().toStdString() + " nelze vytvořit: část cesty není složka");
  EXPECT_FALSE(store.hasEntry());
  EXPECT_FALSE(store.claimOrphan().orphan);
}

}  // namespace
}  // namespace morvalin
