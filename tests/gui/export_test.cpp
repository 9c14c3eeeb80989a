// Saving both pictures through the buttons of the pictures page. The dialog is answered by the
// test, except where the dialog itself is under test: there it is driven on screen by a timer,
// with a guard that closes it, so that no test can hang on a modal window.
#include <sys/mount.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cut/cut_diagram.h"
#include "ground/canvas.h"
#include "ground/result.h"
#include "gui/gui_support.h"
#include "widgets/image_view.h"

using morvalin::Bitmap;
using morvalin::SaveDialogSettings;
using namespace morvalin::test;

namespace {

enum class Save { Graph, Cut };
enum class Scene { Cancel, MissingFolder, ReadOnlyTarget, FullDisk, EncoderFails };

std::optional<QByteArray> readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Every name in the folder, hidden ones included: a stray temporary file shows here.
QStringList listing(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A JPEG file decoded by libjpeg (through the toolkit's reader), as red-green-blue rows.
QImage decodeJpeg(const QString& path) {
  QImageReader reader(path, "jpeg");
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) qWarning() << path << reader.errorString();
  return image.convertToFormat(QImage::Format_RGB888);
}

// The first frame header of the stream: 0xC0 for a sequential baseline frame.
int frameMarker(const QByteArray& s) {
  if (s.size() < 4 || quint8(s[0]) != 0xFF || quint8(s[1]) != 0xD8) return -1;
  qsizetype pos = 2;
  while (pos + 4 <= s.size() && quint8(s[pos]) == 0xFF) {
    const int marker = quint8(s[pos + 1]);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return marker;
    if (marker == 0xDA) return -1;
    pos += 2 + (quint8(s[pos + 2]) << 8 | quint8(s[pos + 3]));
  }
  return -1;
}

// Mounts for the failures that permission bits cannot produce for root; undone in reverse.
class Mounts {
 public:
  ~Mounts() { clear(); }
  QString skipReason;

  bool tmpfs(const QString& dir, const char* options) {
    QDir().mkpath(dir);
    return track(mount("tmpfs", qPrintable(dir), "tmpfs", 0, options), dir);
  }
  bool bindReadOnly(const QString& path) {
    // The kernel ignores the source and type of a bind mount's remount and the type of the bind
    // itself; a name where it ignores them, not a null pointer, keeps memory checkers quiet.
    if (!track(mount(qPrintable(path), qPrintable(path), "none", MS_BIND, nullptr), path))
      return false;
    return check(
        mount("none", qPrintable(path), "none", MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr));
  }
  void clear() {
    while (!points_.empty()) {
      const QByteArray point = points_.back().toLocal8Bit();
      if (umount(point.constData()) != 0) umount2(point.constData(), MNT_DETACH);
      points_.pop_back();
    }
  }

 private:
  bool track(int result, const QString& point) {
    if (!check(result)) return false;
    points_.push_back(point);
    return true;
  }
  bool check(int result) {
    if (result == 0) return true;
    skipReason = QStringLiteral("mounting is not permitted here (%1)")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  std::vector<QString> points_;
};

// Answers modal windows as they come up, one step each, from the event loop that runs them.
// Actions that open a further modal window are queued, so that they do not block the timer.
// A guard closes every modal window when the steps stall, and the test then fails.
class ModalDriver {
 public:
  using Step = std::function<bool(QWidget* modal)>;  // true when it handled its window

  explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(20);
  }
  ~ModalDriver() { timer_.stop(); }

  // Empty when every step ran and nothing else came up.
  QString problems() const {
    QString problems = problems_;
    if (next_ < steps_.size())
      problems += QStringLiteral("step %1 of %2 never ran; ").arg(next_ + 1).arg(steps_.size());
    return problems;
  }

 private:
  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    ++ticks_;
    if (next_ < steps_.size() && steps_[next_](modal)) {
      ++next_;
      ticks_ = 0;
      return;
    }
    // A window closing after the last answer may still be seen for a moment; one that stays
    // was not expected.
    const bool stalled = next_ < steps_.size() ? ticks_ > kGiveUpTicks : ticks_ > kSettleTicks;
    if (!stalled) return;
    problems_ += QStringLiteral("%1 %2 \"%3\" closed; ")
                     .arg(next_ < steps_.size() ? "gave up on" : "unexpected",
                          modal->metaObject()->className(), modal->windowTitle());
    ticks_ = 0;
    closeAll();
  }
  static void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible())
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }
  }

  // Guards against hanging, not measures: far beyond what any step or closing needs.
  static constexpr int kGiveUpTicks = 1000;
  static constexpr int kSettleTicks = 50;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  QString problems_;
  QTimer timer_;
};

}  // namespace

Q_DECLARE_METATYPE(Save)
Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class ExportTest : public QObject {
  Q_OBJECT

  std::unique_ptr<WindowFixture> fixture;
  std::unique_ptr<QTemporaryDir> temp;
  Mounts mounts;
  // How far block means of a decoded picture may stray from the original. The graph's saturated
  // colours clip around its black lines (a flipped, mirrored or colour-swapped graph differs by
  // well over 50); the cut is black lines on white, where one line out of place in a block
  // already moves its mean by 16.
  static constexpr int kGraphTolerance = 24;
  static constexpr int kCutTolerance = 6;

  QString path(const QString& relative) const { return temp->filePath(relative); }

  void choose(QComboBox* box, const QString& item) {
    const int index = box->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    WindowFixture::chooseItem(box, item);
  }

  // A drawable table on the pictures page of a window of the given size.
  void showPictures(QSize window, const QString& horzStep = "30") {
    fixture = std::make_unique<WindowFixture>(window);
    choose(fixture->horizontalStepList(), horzStep);
    // Lopsided, so that every cut direction has a picture of its own.
    fixture->typeTable([](int h, int) { return 2 + h % 3; });
    fixture->showPictures();
    QVERIFY(fixture->saveGraphButton()->isEnabled());
    QVERIFY(fixture->saveCutButton()->isEnabled());
  }

  void answer(std::optional<QString> fileName) { fixture->saveAnswer = std::move(fileName); }

  QStringList namesProposed() const {
    QStringList names;
    for (const SaveDialogSettings& question : fixture->saveQuestions) names << question.fileName;
    return names;
  }

  QPushButton* buttonFor(Save save) const {
    return save == Save::Graph ? fixture->saveGraphButton() : fixture->saveCutButton();
  }

 private slots:
  void init() {
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    shownErrors().clear();
  }
  void cleanup() {
    fixture.reset();
    mounts.clear();  // before the folder goes
    temp.reset();
  }

  void savedGraphIsTheView_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("small window") << QSize(1000, 700);
    QTest::newRow("large window") << QSize(1400, 1000);
  }
  void savedGraphIsTheView() {
    QFETCH(QSize, window);
    showPictures(window);
    const QString target = path("3D-graf.jpg");
    answer(target);
    const int graphs = fixture->graphRedraws(), cuts = fixture->cutRedraws();
    QTest::mouseClick(fixture->saveGraphButton(), Qt::LeftButton);
    QCOMPARE(shownErrors(), QStringList());
    QCOMPARE(fixture->saveQuestions.size(), 1);
    // The file's picture is drawn off screen; the pictures on screen stay as they were.
    QCOMPARE(fixture->graphRedraws() - graphs, 0);
    QCOMPARE(fixture->cutRedraws() - cuts, 0);
    QCOMPARE(listing(temp->path()), QStringList{"3D-graf.jpg"});

    morvalin::GraphView* graph = fixture->graphView();
    const int w = graph->width(), h = graph->height();
    const QByteArray bytes = readAll(target).value_or(QByteArray());
    QCOMPARE(frameMarker(bytes), 0xC0);
    const QImage saved = decodeJpeg(target);
    QCOMPARE(saved.size(), QSize(w, h));
    const QImage view = onScreen(graph);
    const int difference = worstBlockDifference(saved, view);
    QVERIFY2(difference <= kGraphTolerance, qPrintable(QString::number(difference)));

    // The view itself could be the wrong picture: check what a user sees. White corners, the
    // red apex above the blue horizon.
    const QPoint corners[] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    for (QPoint p : corners) QVERIFY(qGray(saved.pixel(p)) > 245);
    long redY = 0, redCount = 0, blueY = 0, blueCount = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const QRgb c = saved.pixel(x, y);
        if (qRed(c) > std::max(qGreen(c), qBlue(c)) + 40) redY += y, ++redCount;
        if (qBlue(c) > std::max(qGreen(c), qRed(c)) + 40) blueY += y, ++blueCount;
      }
    }
    QVERIFY(redCount > w * h / 400);
    QVERIFY(blueCount > w * h / 400);
    QVERIFY(redY / redCount < h / 2);
    QVERIFY(redY / redCount < blueY / blueCount);
  }

  // The picture handed to the encoder is, pixel for pixel, what the screen shows of the view,
  // for a view turned away from where it starts.
  void savedGraphHasTheScreensPixels() {
    showPictures(QSize(1000, 700));
    fixture->dragGraph(QPoint(100, 100), {QPoint(130, 110), QPoint(171, 83)});
    QVERIFY(fixture->view().viewpoint != morvalin::Viewpoint{});
    std::optional<Bitmap> encoded;
    fixture->encoder = [&encoded](const Bitmap& picture) {
      encoded = picture;
      return std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xD9};
    };
    answer(path("3D-graf.jpg"));
    QTest::mouseClick(fixture->saveGraphButton(), Qt::LeftButton);
    QCOMPARE(shownErrors(), QStringList());
    QVERIFY(encoded.has_value());
    morvalin::GraphView* graph = fixture->graphView();
    QCOMPARE(QSize(encoded->width(), encoded->height()), graph->size());
    const QImage expected = imageOf(*encoded);
    QImage shown;
    if (!QTest::qWaitFor([&] { return (shown = onScreen(graph)) == expected; })) {
      int differing = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          differing += shown.pixel(x, y) != expected.pixel(x, y);
      QFAIL(qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }
  }

  void savedCutIsDrawnForTheFile_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("imageWidth");
    QTest::addColumn<int>("side");
    QTest::newRow("narrow image") << QSize(1000, 700) << 425 << 600;
    QTest::newRow("650-pixel image") << QSize(1600, 877) << 650 << 650;
    QTest::newRow("700-pixel image") << QSize(1600, 927) << 700 << 700;
  }
  void savedCutIsDrawnForTheFile() {
    QFETCH(QSize, window);
    QFETCH(int, imageWidth);
    QFETCH(int, side);
    showPictures(window);
    QCOMPARE(fixture->cutView()->width(), imageWidth);
    choose(fixture->cutDirectionList(), "60");  // the table is lopsided: each direction differs
    const QString target = path(QStringLiteral("rez-60.jpg"));
    answer(target);
    const int graphs = fixture->graphRedraws(), cuts = fixture->cutRedraws();
    QTest::mouseClick(fixture->saveCutButton(), Qt::LeftButton);
    QCOMPARE(shownErrors(), QStringList());
    // The file's cut is drawn off screen; the pictures on screen stay as they were.
    QCOMPARE(fixture->graphRedraws() - graphs, 0);
    QCOMPARE(fixture->cutRedraws() - cuts, 0);

    QCOMPARE(frameMarker(readAll(target).value_or(QByteArray())), 0xC0);
    const QImage saved = decodeJpeg(target);
    QCOMPARE(saved.size(), QSize(side, side));
    Bitmap expected(side, side);
    morvalin::Canvas canvas(expected, fixture->window().logicalDpiY());
    morvalin::drawCut(canvas, side, side,
                      morvalin::cutInput(fixture->document().table(), fixture->view()));
    const int difference = worstBlockDifference(saved, imageOf(expected));
    QVERIFY2(difference <= kCutTolerance, qPrintable(QString::number(difference)));
    // The picture on screen keeps its own size.
    QCOMPARE(fixture->cutView()->bitmap().width(), imageWidth);
  }

  void proposedNames_data() {
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("horzStep");
    QTest::addColumn<QStringList>("directions");  // chosen before each click
    QTest::addColumn<QStringList>("names");
    QTest::newRow("graph") << Save::Graph << "30" << QStringList{"0", "150"}
                           << QStringList{"3D-graf.jpg", "3D-graf.jpg"};
    QTest::newRow("cut, step 30") << Save::Cut << "30" << QStringList{"0", "90", "150"}
                                  << QStringList{QStringLiteral("rez-0.jpg"),
                                                 QStringLiteral("rez-90.jpg"),
                                                 QStringLiteral("rez-150.jpg")};
    QTest::newRow("cut, step 45") << Save::Cut << "45" << QStringList{"45"}
                                  << QStringList{QStringLiteral("rez-45.jpg")};
  }
  void proposedNames() {
    QFETCH(Save, save);
    QFETCH(QString, horzStep);
    QFETCH(QStringList, directions);
    QFETCH(QStringList, names);
    showPictures(QSize(1000, 700), horzStep);
    for (int i = 0; i < directions.size(); ++i) {
      choose(fixture->cutDirectionList(), directions[i]);
      // Each click really saves, so a name kept from the previous save would show in the next.
      answer(path(QStringLiteral("chosen%1.jpg").arg(i)));
      QTest::mouseClick(buttonFor(save), Qt::LeftButton);
    }
    QCOMPARE(namesProposed(), names);
    // JPEG first and proposed; PNG beside it, and SVG for the cut, drawn from its own lines.
    const QString types = save == Save::Graph
                              ? QString::fromUtf8("Obrázky JPEG (*.jpg);;Obrázky PNG (*.png)")
                              : QString::fromUtf8(
                                    "Obrázky JPEG (*.jpg);;Obrázky PNG (*.png);;"
                                    "Obrázky SVG (*.svg)");
    for (const SaveDialogSettings& question : fixture->saveQuestions) {
      QCOMPARE(question.filter, types);
      QCOMPARE(question.defaultSuffix, QString("jpg"));
    }
    QCOMPARE(shownErrors(), QStringList());
    QCOMPARE(listing(temp->path()).size(), directions.size());
  }

  // The real dialog, driven on screen with the question the window asks: what the user types,
  // the boxes it raises and how they are answered, and what reaches the disk once the window
  // saves under the answer.
  void dialogOnScreen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("existing");                       // old.jpg is there before
    QTest::addColumn<bool>("readOnly");                       // and mounted read-only
    QTest::addColumn<QMessageBox::StandardButton>("answer");  // NoButton: no box may come up
    QTest::addColumn<QString>("boxMentions");
    QTest::addColumn<QString>("written");  // empty: the dialog stays open and is then closed
    // clang-format off
    QTest::newRow("name without extension")
        << "obrazek" << false << false << QMessageBox::NoButton << "" << "obrazek.jpg";
    QTest::newRow("replacing, answered yes")
        << "old" << true << false << QMessageBox::Yes << "old.jpg" << "old.jpg";
    QTest::newRow("replacing, answered no")
        << "old" << true << false << QMessageBox::No << "old.jpg" << "";
    QTest::newRow("missing folder")
        << "missing/obrazek" << false << false << QMessageBox::Ok << "missing" << "";
    QTest::newRow("read-only target")
        << "old" << true << true << QMessageBox::Ok << "old.jpg" << "";
    // clang-format on
  }
  void dialogOnScreen() {
    QFETCH(QString, typed);
    QFETCH(bool, existing);
    QFETCH(bool, readOnly);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, boxMentions);
    QFETCH(QString, written);
    showPictures(QSize(1000, 700));
    const QByteArray old = "old picture";
    if (existing) writeAll(path("old.jpg"), old);
    if (readOnly && !mounts.bindReadOnly(path("old.jpg"))) QSKIP(qPrintable(mounts.skipReason));
    const QStringList before = listing(temp->path());

    // The real dialog, as a default window asks with it.
    fixture->askFileName = morvalin::SavingServices::standard().askFileName;

    QString shownName, boxText;
    bool answered = false;
    QStringList filters;
    std::vector<ModalDriver::Step> steps;
    steps.push_back([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) return false;
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      if (edit == nullptr || buttons == nullptr) return false;
      shownName = edit->text();
      filters = dialog->nameFilters();
      dialog->setDirectory(temp->path());
      edit->clear();
      QTest::keyClicks(edit, typed);
      QPushButton* save = buttons->button(QDialogButtonBox::Save);
      QMetaObject::invokeMethod(save, &QPushButton::click, Qt::QueuedConnection);
      return true;
    });
    if (answer != QMessageBox::NoButton) {
      steps.push_back([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return false;
        boxText = box->text();
        QAbstractButton* button = box->button(answer);
        if (button == nullptr) {
          // Another box than the one expected (a question instead of a refusal, or back).
          boxText = QStringLiteral("a box without the expected button: ") + boxText;
          QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
        } else {
          answered = true;
          QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        }
        return true;
      });
    }
    if (written.isEmpty()) {
      steps.push_back([](QWidget* modal) {  // still open after the box
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) return false;
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return true;
      });
    }
    {
      ModalDriver driver(std::move(steps));
      QTest::mouseClick(fixture->saveCutButton(), Qt::LeftButton);
      QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }

    QCOMPARE(shownName, QStringLiteral("rez-0.jpg"));
    QCOMPARE(filters, (QStringList{QString::fromUtf8("Obrázky JPEG (*.jpg)"),
                                   QString::fromUtf8("Obrázky PNG (*.png)"),
                                   QString::fromUtf8("Obrázky SVG (*.svg)")}));
    QCOMPARE(answered, answer != QMessageBox::NoButton);
    QVERIFY2(boxText.contains(boxMentions), qPrintable(boxText));
    QCOMPARE(shownErrors(), QStringList());
    if (written.isEmpty()) {
      QCOMPARE(listing(temp->path()), before);
      if (existing) QCOMPARE(readAll(path("old.jpg")), std::optional<QByteArray>(old));
    } else {
      QCOMPARE(listing(temp->path()), QStringList{written});
      QCOMPARE(frameMarker(readAll(path(written)).value_or(QByteArray())), 0xC0);
    }
  }

  // Nothing lost and nothing left behind, whatever ends the save; an error is reported in a box.
  // The saved graph is drawn off screen, so neither a cancel nor a failure draws on screen. libjpeg
  // refuses only pictures over 65500 pixels a side, which the window never makes, so the encoder is
  // replaced by one that fails.
  void failedOrCancelledSave_data() {
    QTest::addColumn<Save>("save");
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("error");  // %1: the file's name
    QTest::addColumn<int>("graphDrawings");
    QTest::addColumn<int>("cutDrawings");
    const QString cannotCreate =
        "Morvalin: Soubor %1 nelze vytvořit: soubor nebo složka neexistuje.";
    const QString cannotReplace = "Morvalin: Soubor %1 nelze přepsat: disk je jen pro čtení.";
    const QString diskFull = "Morvalin: Soubor %1 nelze zapsat: na disku není místo.";
    QTest::newRow("graph, cancelled") << Save::Graph << Scene::Cancel << "" << 0 << 0;
    QTest::newRow("graph, missing folder")
        << Save::Graph << Scene::MissingFolder << cannotCreate << 0 << 0;
    QTest::newRow("graph, read-only target")
        << Save::Graph << Scene::ReadOnlyTarget << cannotReplace << 0 << 0;
    QTest::newRow("graph, full disk") << Save::Graph << Scene::FullDisk << diskFull << 0 << 0;
    QTest::newRow("cut, cancelled") << Save::Cut << Scene::Cancel << "" << 0 << 0;
    QTest::newRow("cut, missing folder")
        << Save::Cut << Scene::MissingFolder << cannotCreate << 0 << 0;
    QTest::newRow("cut, read-only target")
        << Save::Cut << Scene::ReadOnlyTarget << cannotReplace << 0 << 0;
    QTest::newRow("cut, full disk") << Save::Cut << Scene::FullDisk << diskFull << 0 << 0;
    const QString encoderFailed = "Morvalin: JPEG error #42.";
    QTest::newRow("graph, encoder fails")
        << Save::Graph << Scene::EncoderFails << encoderFailed << 0 << 0;
    QTest::newRow("cut, encoder fails")
        << Save::Cut << Scene::EncoderFails << encoderFailed << 0 << 0;
  }
  void failedOrCancelledSave() {
    QFETCH(Save, save);
    QFETCH(Scene, scene);
    QFETCH(QString, error);
    QFETCH(int, graphDrawings);
    QFETCH(int, cutDrawings);
    showPictures(QSize(1000, 700));
    const QByteArray old = "old picture";
    QString folder = temp->path();
    QString target = path("old.jpg");
    switch (scene) {
      case Scene::Cancel:
        writeAll(target, old);
        break;
      case Scene::MissingFolder:
        target = path("missing/old.jpg");
        break;
      case Scene::ReadOnlyTarget:
        writeAll(target, old);
        if (!mounts.bindReadOnly(target)) QSKIP(qPrintable(mounts.skipReason));
        break;
      case Scene::FullDisk:
        // Two pages: the old file takes one, and no picture fits in the other.
        folder = path("full");
        target = folder + "/old.jpg";
        if (!mounts.tmpfs(folder, "size=8k")) QSKIP(qPrintable(mounts.skipReason));
        writeAll(target, old);
        break;
      case Scene::EncoderFails:
        writeAll(target, old);
        fixture->encoder = [](const Bitmap&) -> morvalin::Result<std::vector<std::uint8_t>> {
          return morvalin::Failure{"JPEG error #42"};
        };
        break;
    }
    answer(scene == Scene::Cancel ? std::nullopt : std::optional<QString>(target));
    const QStringList before = listing(folder);
    const std::optional<QByteArray> content = readAll(target);
    const int graphs = fixture->graphRedraws(), cuts = fixture->cutRedraws();

    QTest::mouseClick(buttonFor(save), Qt::LeftButton);

    QCOMPARE(fixture->saveQuestions.size(), 1);
    QCOMPARE(shownErrors(), error.isEmpty()
                                ? QStringList()
                                : QStringList{error.contains("%1") ? error.arg(target) : error});
    QCOMPARE(listing(folder), before);
    QCOMPARE(readAll(target), content);
    QCOMPARE(fixture->graphRedraws() - graphs, graphDrawings);
    QCOMPARE(fixture->cutRedraws() - cuts, cutDrawings);
  }
};

MORVALIN_GUI_TEST_MAIN(ExportTest)
#include "export_test.moc"
