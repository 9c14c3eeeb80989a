// Long use in one process: 10,000 drag steps, 1,000 resizes, 1,000 step changes and 200 saves,
// mixed as a user would mix them. Whatever the work allocates must be given back: the resident
// memory at the end is less than 2 MiB above what it was after the first tenth.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <malloc.h>

#include <cmath>
#include <numbers>

#include "gui/gui_support.h"

using namespace morvalin::test;

namespace {

constexpr int kSlices = 10;
// Per slice: every step of it drags; every tenth also resizes and changes a step; every
// fiftieth saves.
constexpr int kDragStepsPerSlice = 1000;
constexpr int kGesture = 50;  // drag steps between press and release
// Resident memory is read at the end of every cycle of 100 drag steps in the second and the
// last slice, where the window is back at 1000 x 700: what the libraries hold depends on the
// window's size.
constexpr int kReadingEvery = 100;

// The sanitizers hold freed memory back on purpose; there the comparison means nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

// Resident memory of the process. The C library keeps memory the program has freed for reuse and
// hands it back to the system only now and then, so the amount it caches at a given moment
// varies by megabytes; it is handed back first, and what remains is what the process holds.
long residentKb() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Turns the view back to where it starts: a drag far up holds the tilt at 0, then down by twice
// the start tilt; sideways by twice the turn that is missing.
void turnToStartView(WindowFixture& fixture) {
  const morvalin::Viewpoint start;
  const QPoint from(10, 10);
  const int dx = static_cast<int>(std::lround(2 * (start.turn - fixture.view().viewpoint.turn)));
  const QPoint top = from + QPoint(dx, -1000);
  fixture.dragGraph(from, {top, top + QPoint(0, static_cast<int>(std::lround(2 * start.tilt)))});
}

// Resident memory with the picture now on the screen (the driver's working memory follows what
// the last frame showed).
long residentKbShowing(WindowFixture& fixture) {
  // A few frames and a moment for the window system's replies: the toolkit and the driver
  // release the buffers of earlier frames only once the frames after them are on the screen.
  for (int frame = 0; frame < 3; ++frame) {
    fixture.window().repaint();
    QTest::qWait(20);
  }
  return residentKb();
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void longUseGivesMemoryBack() {
#if defined(__GLIBC__)
    // By default the C library raises its threshold for giving large blocks their own mapping
    // each time such a block is freed; later pictures and framebuffers then come from the heap
    // and stay resident after they are freed, by a megabyte here or there depending on the
    // order of events. A fixed threshold keeps every large buffer mapped and unmapped again, so
    // resident memory shows what the program holds.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    shownErrors().clear();
    WindowFixture fixture;
    fixture.typeTable([](int h, int v) { return 4 + (h * 7 + v * 5) % 13; });
    fixture.showPictures();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString graphFile = folder.filePath(QStringLiteral("3D-graf.jpg"));
    const QString cutFile = folder.filePath(QString::fromUtf8("Řez.jpg"));

    // Every slice repeats the same cycle of work ten times, so the libraries' caches (the
    // largest picture so far, glyphs, shader variants) are full after the first slice, and the
    // end of every cycle leaves the window in the same state: 1000 x 700, steps 60 and 10; the
    // view is turned back to the start before each reading.
    const QSize sizes[] = {{1000, 700}, {1280, 1000}, {611, 452},  {800, 600}, {1100, 900},
                           {700, 900},  {1200, 700},  {900, 1000}, {640, 480}, {1000, 700}};
    struct StepChoice {
      QComboBox* box;
      int index;
    };
    QComboBox* horizontal = fixture.horizontalStepList();
    QComboBox* vertical = fixture.verticalStepList();
    const StepChoice steps[] = {{horizontal, 1}, {vertical, 1}, {horizontal, 2}, {vertical, 2},
                                {horizontal, 3}, {vertical, 0}, {horizontal, 0}, {vertical, 2},
                                {horizontal, 2}, {vertical, 0}};
    morvalin::GraphView* graph = fixture.graphView();
    QWindow* surface = graph->surfaceWindow();
    int resizes = 0, stepChanges = 0, dragSteps = 0;
    // The lowest reading in the slice after the first and in the last slice: any one reading
    // may still hold a few buffers the libraries free later; a leak raises every reading. The
    // first slice itself still fills the libraries' caches.
    long afterFirstSlice = -1, atEnd = -1;

    for (int slice = 0; slice < kSlices; ++slice) {
      for (int i = 0; i < kDragStepsPerSlice; ++i) {
        const QPoint centre(graph->width() / 2, graph->height() / 2);
        if (i % kGesture == 0) QTest::mousePress(surface, Qt::LeftButton, {}, centre);
        // A loop that ends where the press was: the view turns both ways and comes back, so
        // every cycle shows the same pictures.
        const double phase = 2 * std::numbers::pi * (i % kGesture + 1) / kGesture;
        const QPoint at = centre + QPoint(static_cast<int>(std::lround(40 * std::sin(phase))),
                                          static_cast<int>(std::lround(30 * std::sin(2 * phase))));
        QTest::mouseMove(surface, at);
        ++dragSteps;
        if (i % kGesture == kGesture - 1) QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
        if (i % 10 == 0) QCoreApplication::processEvents();

        if (i % 10 == 5) {
          fixture.window().resize(sizes[(i / 10) % std::size(sizes)]);
          QCoreApplication::processEvents();
          ++resizes;
        }
        if (i % 10 == 7) {
          const StepChoice& choice = steps[(i / 10) % std::size(steps)];
          WindowFixture::chooseItem(choice.box, choice.box->itemText(choice.index));
          QCoreApplication::processEvents();
          ++stepChanges;
        }
        if (i % 50 == 25) {
          const bool graphSave = (i / 50) % 2 == 0;
          fixture.saveAnswer = graphSave ? graphFile : cutFile;
          QTest::mouseClick(graphSave ? fixture.saveGraphButton() : fixture.saveCutButton(),
                            Qt::LeftButton);
          QCoreApplication::processEvents();
        }
        if (i % kReadingEvery == kReadingEvery - 1 && (slice == 1 || slice == kSlices - 1)) {
          long& lowest = slice == 1 ? afterFirstSlice : atEnd;
          // The same picture on the screen at each reading.
          turnToStartView(fixture);
          QCOMPARE(fixture.view().viewpoint, morvalin::Viewpoint{});
          const long now = residentKbShowing(fixture);
          if (now > 0 && (lowest < 0 || now < lowest)) lowest = now;
        }
      }
    }

    QCOMPARE(dragSteps, 10000);
    QCOMPARE(resizes, 1000);
    QCOMPARE(stepChanges, 1000);
    QCOMPARE(fixture.saveQuestions.size(), 200);
    QVERIFY2(shownErrors().isEmpty(), qPrintable(shownErrors().join('\n')));
    QVERIFY(QFile(graphFile).size() > 0);
    QVERIFY(QFile(cutFile).size() > 0);

    qInfo("resident memory after the first tenth: %ld KiB, at the end: %ld KiB", afterFirstSlice,
          atEnd);
    if (!kMemoryIsMeaningful) QSKIP("resident memory is not comparable under a sanitizer");
    QVERIFY(afterFirstSlice > 0 && atEnd > 0);
    // Only growth counts: in longer runs the libraries at times give back a few megabytes of
    // their own caches, which is no fault of the program.
    QVERIFY2(atEnd - afterFirstSlice < 2 * 1024,
             qPrintable(QStringLiteral("%1 KiB after the first tenth, %2 KiB at the end")
                            .arg(afterFirstSlice)
                            .arg(atEnd)));
  }
};

MORVALIN_GUI_TEST_MAIN(SoakTest)
#include "soak_test.moc"
