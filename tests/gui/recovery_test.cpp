// A run that ends without closing its window (killed, or the machine lost power) leaves its
// unsaved table behind; the next run offers it once. The killed runs are child processes
// (recovery_child) that type with keystrokes and are ended with SIGKILL.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_support.h"
#include "io/recovery_store.h"
#include "io/table_csv.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

// How long a child may take to start its window and type, and an entry to reach the disk; both
// far beyond what they need on an idle machine.
constexpr int kWaitMs = 30000;

QString recoveryFolder() {
  return RecoveryStore::defaultFolder();
}

QString entryFile(const QString& id, const char* suffix) {
  return recoveryFolder() + QLatin1Char('/') + id + QLatin1String(suffix);
}

// The entries in the recovery folder.
QStringList entryIds() {
  QStringList ids;
  for (const QFileInfo& file :
       QDir(recoveryFolder()).entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
    ids.append(file.completeBaseName());
  return ids;
}

std::optional<TableContent> entryTable(const QString& id) {
  QFile file(entryFile(id, ".csv"));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  Result<TableContent> read = readTableCsv(file.readAll().toStdString(), id.toStdString());
  if (!read) return std::nullopt;
  return std::move(*read);
}

// The entry that holds the table, if any.
QString entryHolding(const TableContent& table) {
  for (const QString& id : entryIds())
    if (entryTable(id) == table) return id;
  return QString();
}

QByteArray fileBytesOrEmpty(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run in a process of its own.
class ChildRun {
 public:
  explicit ChildRun(const QStringList& arguments) {
    process_.setProgram(QStringLiteral(MORVALIN_RECOVERY_CHILD));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
  }
  ~ChildRun() { kill(); }

  // Waits until the child printed the line; false when it ended or never did.
  bool waitForLine(const QString& line) {
    return QTest::qWaitFor(
               [&] {
                 output_ += QString::fromUtf8(process_.readAllStandardOutput());
                 return output_.split(QLatin1Char('\n')).contains(line) ||
                        process_.state() == QProcess::NotRunning;
               },
               kWaitMs) &&
           output_.split(QLatin1Char('\n')).contains(line);
  }
  const QString& output() const { return output_; }
  // SIGKILL: the run gets no chance to remove its entry.
  bool kill() {
    if (process_.state() == QProcess::NotRunning) return false;
    process_.kill();
    return process_.waitForFinished(kWaitMs) && process_.exitStatus() == QProcess::CrashExit;
  }

 private:
  QProcess process_;
  QString output_;
};

TableContent typedTable() {
  TableContent table;
  table.horizontalStep = 45;
  table.verticalStep = 15;
  table.texts[0][0] = std::string("12,5");
  table.texts[1][2] = std::string("abc");
  table.texts[7][6] = std::string("0,25");
  table.texts[3][1] = std::string("x;y");
  return table;
}

// The keystrokes that type typedTable() into a child's window. The first cell is typed after
// another one, so that moving there selects the text an opened file put in it.
QStringList typingArguments() {
  QStringList arguments{"--steps", "45", "15"};
  const struct {
    const char *col, *row, *text;
  } cells[] = {{"2", "3", "abc"}, {"1", "1", "12,5"}, {"8", "7", "0,25"}, {"4", "2", "x;y"}};
  for (const auto& c : cells) arguments << c.col << c.row << c.text;
  return arguments;
}

TableContent tableWith(int direction, int angle, const std::string& text) {
  TableContent table;
  table.texts[static_cast<std::size_t>(direction)][static_cast<std::size_t>(angle)] = text;
  return table;
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<std::unique_ptr<ChildRun>> children_;

  ChildRun& startChild(const QStringList& arguments) {
    children_.push_back(std::make_unique<ChildRun>(arguments));
    return *children_.back();
  }
  QString title() { return fixture_->window().windowTitle(); }

 private slots:
  void init() {
    QVERIFY(QDir(recoveryFolder()).removeRecursively());
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fixture_.emplace();
  }
  void cleanup() {
    children_.clear();
    fixture_.reset();
    dir_.reset();
    QDir(recoveryFolder()).removeRecursively();
  }

  void killedRunIsOfferedOnce_data() {
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("answer");
    QTest::newRow("a file, Obnovit") << true << true;
    QTest::newRow("a file, Zahodit") << true << false;
    QTest::newRow("a new table, Obnovit") << false << true;
    QTest::newRow("a new table, Zahodit") << false << false;
  }
  void killedRunIsOfferedOnce() {
    QFETCH(bool, withFile);
    QFETCH(bool, answer);
    const QString file = dir_->filePath("mereni.csv");
    QStringList arguments = typingArguments();
    if (withFile) {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(QByteArray::fromStdString(writeTableCsv(tableWith(0, 0, "1"))));
      out.close();
      arguments = QStringList{"--open", file} + arguments;
    }
    const QByteArray fileBefore = fileBytesOrEmpty(file);

    ChildRun& child = startChild(arguments);
    QVERIFY2(child.waitForLine("typed"), qPrintable(child.output()));
    QString orphan;
    QVERIFY(
        QTest::qWaitFor([&] { return !(orphan = entryHolding(typedTable())).isEmpty(); }, kWaitMs));
    QCOMPARE(QString::fromUtf8(fileBytesOrEmpty(entryFile(orphan, ".path"))),
             withFile ? file : QString());
    QVERIFY(child.kill());
    QVERIFY(QFileInfo::exists(entryFile(orphan, ".lock")));  // the dead run's lock

    fixture_->recoverAnswer = answer;
    fixture_->window().offerRecovery();
    QCOMPARE(fixture_->recoverQuestions,
             QStringList{withFile ? QString::fromUtf8("„%1“").arg(QDir::toNativeSeparators(file))
                                  : QString::fromUtf8("„Bez názvu“")});
    const MeasurementDocument& document = fixture_->document();
    if (answer) {
      QVERIFY(document.content() == typedTable());
      QCOMPARE(document.filePath(), withFile ? file : QString());
      QVERIFY(document.isModified());
      QCOMPARE(title(),
               QString::fromUtf8(withFile ? "*mereni.csv – Morvalin" : "*Bez názvu – Morvalin"));
      QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("45"));
      QCOMPARE(fixture_->grid()->cellText(2, 3), QString("abc"));
      // The table lives on in this run's own entry.
      QCOMPARE(entryIds().size(), 1);
      QVERIFY(entryHolding(typedTable()) != orphan);
    } else {
      QVERIFY(document.content() == TableContent{});
      QCOMPARE(document.filePath(), QString());
      QVERIFY(!document.isModified());
      QCOMPARE(title(), QString("Morvalin"));
      QCOMPARE(entryIds(), QStringList());
    }
    // Brought back or not, the file is as it was and the killed run's entry is gone.
    QCOMPARE(fileBytesOrEmpty(file), fileBefore);
    for (const char* suffix : {".csv", ".path", ".lock"})
      QVERIFY2(!QFileInfo::exists(entryFile(orphan, suffix)), suffix);

    fixture_->window().offerRecovery();
    WindowFixture next;
    next.window().offerRecovery();
    QCOMPARE(fixture_->recoverQuestions.size(), 1);
    QCOMPARE(next.recoverQuestions, QStringList());
  }

  // A complete table at steps the run left for coarser ones: the texts those steps hide come
  // back with the table, and a save that would leave them out of the file asks first.
  void textsTheStepsHideComeBack() {
    TableContent complete;
    for (int h = 0; h < 12; ++h)
      for (int v = 0; v < 10; ++v)
        complete.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] =
            QString::number(100 + h * 10 + v).toStdString();
    const QString file = dir_->filePath("plna.csv");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(writeTableCsv(complete)));
    out.close();
    const QByteArray fileBefore = fileBytesOrEmpty(file);

    // Steps of 45°: of the twelve directions 0, 90, 180 and 270 show; one cell is changed.
    ChildRun& child = startChild({"--open", file, "--steps", "45", "10", "1", "2", "7"});
    QVERIFY2(child.waitForLine("typed"), qPrintable(child.output()));
    QVERIFY(QTest::qWaitFor([] { return !entryIds().isEmpty(); }, kWaitMs));
    QVERIFY(child.kill());

    fixture_->recoverAnswer = true;
    fixture_->window().offerRecovery();
    QCOMPARE(fixture_->horizontalStepList()->currentText(), QString("45"));
    fixture_->leaveOutHiddenAnswer = false;
    QTest::keyClick(fixture_->grid()->editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture_->hiddenQuestions,
             (QList<std::pair<int, QString>>{{80, QString::fromUtf8("30° × 10°")}}));
    QCOMPARE(fileBytesOrEmpty(file), fileBefore);

    WindowFixture::chooseItem(fixture_->horizontalStepList(), "30");
    TableContent expected = complete;
    expected.texts[0][1].assign(1, '7');
    QVERIFY(fixture_->document().content() == expected);
    QTest::keyClick(fixture_->grid()->editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture_->hiddenQuestions.size(), 1);  // nothing hidden now
    QCOMPARE(fileBytesOrEmpty(file), QByteArray::fromStdString(writeTableCsv(expected)));
  }

  // A recovery write that fails is said in the window with its reason, tried again, and the
  // warning goes with the first write that succeeds.
  void aRecoveryThatCannotBeWrittenIsSaidAndTriedAgain() {
    // A file where the folder must be: no permission bits, which root would pass, involved.
    QVERIFY(QDir().mkpath(QFileInfo(recoveryFolder()).absolutePath()));
    QFile blocker(recoveryFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fixture_->clickCell(1, 1);
    fixture_->typeText(QStringLiteral("5"));
    const auto warned = [this] {
      return fixture_->statusLabel()->text().contains(QString::fromUtf8("nezálohují"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(warned(), kWaitMs);
    QVERIFY2(fixture_->statusLabel()->text().contains(recoveryFolder()),
             qPrintable(fixture_->statusLabel()->text()));
    QVERIFY(QFile::remove(recoveryFolder()));
    QTRY_VERIFY_WITH_TIMEOUT(!warned(), kWaitMs);
    QCOMPARE(entryIds().size(), 1);
  }

  void liveRunsKeepTheirOwnEntries() {
    const TableContent first = tableWith(0, 1, "111");
    const TableContent mine = tableWith(0, 2, "222");
    const TableContent second = tableWith(0, 3, "333");
    ChildRun& firstRun = startChild({"1", "2", "111"});
    QVERIFY2(firstRun.waitForLine("typed"), qPrintable(firstRun.output()));
    fixture_->clickCell(1, 3);
    fixture_->typeText("222");
    QString firstEntry, myEntry;
    QVERIFY(QTest::qWaitFor(
        [&] {
          firstEntry = entryHolding(first);
          myEntry = entryHolding(mine);
          return !firstEntry.isEmpty() && !myEntry.isEmpty();
        },
        kWaitMs));

    // Neither run takes the other's table while both live, in either direction.
    fixture_->window().offerRecovery();
    QCOMPARE(fixture_->recoverQuestions, QStringList());
    ChildRun& secondRun = startChild({"--offer", "1", "4", "333"});
    QVERIFY2(secondRun.waitForLine("offered nothing"), qPrintable(secondRun.output()));
    QVERIFY2(secondRun.waitForLine("typed"), qPrintable(secondRun.output()));
    QString secondEntry;
    QVERIFY(
        QTest::qWaitFor([&] { return !(secondEntry = entryHolding(second)).isEmpty(); }, kWaitMs));
    QCOMPARE(entryIds().size(), 3);
    QVERIFY(fixture_->document().content() == mine);

    // Once the first run is killed, its table, and only its, is offered.
    QVERIFY(firstRun.kill());
    fixture_->window().offerRecovery();
    QCOMPARE(fixture_->recoverQuestions, QStringList{QString::fromUtf8("„Bez názvu“")});
    QVERIFY(fixture_->document().content() == mine);
    QVERIFY(!QFileInfo::exists(entryFile(firstEntry, ".csv")));
    QVERIFY(entryTable(myEntry) == mine);
    QVERIFY(entryTable(secondEntry) == second);
  }

  void ownEntryHoldsOnlyWhatIsUnsaved() {
    const auto entries = [] { return entryIds().size(); };
    fixture_->clickCell(1, 2);
    fixture_->typeText("5");
    QVERIFY(
        QTest::qWaitFor([&] { return entryHolding(tableWith(0, 1, "5")) != QString(); }, kWaitMs));

    // Saved: nothing left to lose.
    fixture_->saveAnswer = dir_->filePath("tabulka.csv");
    QTest::keyClick(fixture_->grid()->editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture_->saveQuestions.size(), 1);
    QCOMPARE(entries(), 0);

    // Changed again, the entry comes back with the file's name; undone to what was saved, it
    // goes.
    fixture_->typeText("6");
    QString id;
    QVERIFY(QTest::qWaitFor([&] { return !(id = entryHolding(tableWith(0, 1, "56"))).isEmpty(); },
                            kWaitMs));
    QCOMPARE(QString::fromUtf8(fileBytesOrEmpty(entryFile(id, ".path"))),
             dir_->filePath("tabulka.csv"));
    QTest::keyClick(fixture_->grid()->editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!fixture_->document().isModified());
    QVERIFY(QTest::qWaitFor([&] { return entries() == 0; }, kWaitMs));

    // A new table and a normal close take it away too.
    fixture_->typeText("7");
    QVERIFY(QTest::qWaitFor([&] { return entries() == 1; }, kWaitMs));
    fixture_->unsavedAnswer = UnsavedChoice::Discard;
    QTest::keyClick(fixture_->grid()->editor(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(entries(), 0);
    fixture_->typeText("8");
    QVERIFY(QTest::qWaitFor([&] { return entries() == 1; }, kWaitMs));
    QVERIFY(fixture_->window().close());
    QCOMPARE(entries(), 0);
    QCOMPARE(QDir(recoveryFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
};

MORVALIN_GUI_TEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
