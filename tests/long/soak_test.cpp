// Long use in one process: 10,000 drag steps, 1,000 resizes, 1,000 step changes and 200 saves,
// mixed as a user would mix them. Whatever the work allocates must be given back: the resident
// memory at the end is less than 2 MiB above what it was after the first tenth.
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <malloc.h>

#include <cmath>
#include <numbers>

#include "gui/gui_support.h"
#include "view3d/draw_area.h"

using morvalin::TForm1;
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

void sendMouse(QEvent::Type type, QWidget* target, QPoint local, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, {});
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(target, &event);
}

// Resident memory with the same picture on the screen each time (the driver's working memory
// follows what the last frame showed).
long residentKbShowingStartView(TForm1& form) {
  form.FRotX = 20.0;
  form.FRotY = 5.0;
  form.FViewZ = -12.0;
  // A few frames and a moment for the window system's replies: the toolkit and the driver
  // release the buffers of earlier frames only once the frames after them are on the screen.
  for (int frame = 0; frame < 3; ++frame) {
    form.repaint();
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
    TForm1 form;
    showAt(form, 1000, 700);
    typeTable(form, [](int h, int v) { return 4 + (h * 7 + v * 5) % 13; });
    clickPage(form, 1);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    int saves = 0;
    form.ExecuteSaveDialog = [&](const morvalin::SaveDialogSettings& s) -> std::optional<QString> {
      ++saves;
      return folder.filePath(s.fileName);
    };

    // Every slice repeats the same cycle of work ten times, so the libraries' caches (the
    // largest picture so far, glyphs, shader variants) are full after the first slice, and the
    // end of every cycle leaves the window in the same state: 1000 x 700, steps 60 and 10, the
    // view as at the start.
    const QSize sizes[] = {{1000, 700}, {1280, 1000}, {611, 452},  {800, 600}, {1100, 900},
                           {700, 900},  {1200, 700},  {900, 1000}, {640, 480}, {1000, 700}};
    struct StepChoice {
      QComboBox* box;
      int index;
    };
    const StepChoice steps[] = {{form.ComboBox1, 1}, {form.ComboBox2, 1}, {form.ComboBox1, 2},
                                {form.ComboBox2, 2}, {form.ComboBox1, 3}, {form.ComboBox2, 0},
                                {form.ComboBox1, 0}, {form.ComboBox2, 2}, {form.ComboBox1, 2},
                                {form.ComboBox2, 0}};
    morvalin::TDrawArea* area = form.FDrawArea;
    int resizes = 0, stepChanges = 0, dragSteps = 0;
    // The lowest reading in the slice after the first and in the last slice: any one reading
    // may still hold a few buffers the libraries free later; a leak raises every reading. The
    // first slice itself still fills the libraries' caches.
    long afterFirstSlice = -1, atEnd = -1;

    for (int slice = 0; slice < kSlices; ++slice) {
      for (int i = 0; i < kDragStepsPerSlice; ++i) {
        const QPoint centre(area->width() / 2, area->height() / 2);
        if (i % kGesture == 0) sendMouse(QEvent::MouseButtonPress, area, centre, Qt::LeftButton);
        // A loop that ends where the press was: the view turns both ways and comes back, so
        // every cycle shows the same pictures.
        const double phase = 2 * std::numbers::pi * (i % kGesture + 1) / kGesture;
        const QPoint at = centre + QPoint(static_cast<int>(std::lround(40 * std::sin(phase))),
                                          static_cast<int>(std::lround(30 * std::sin(2 * phase))));
        sendMouse(QEvent::MouseMove, area, at, Qt::LeftButton);
        ++dragSteps;
        if (i % kGesture == kGesture - 1)
          sendMouse(QEvent::MouseButtonRelease, area, at, Qt::NoButton);
        if (i % 10 == 0) QCoreApplication::processEvents();

        if (i % 10 == 5) {
          form.resize(sizes[(i / 10) % std::size(sizes)]);
          QCoreApplication::processEvents();
          ++resizes;
        }
        if (i % 10 == 7) {
          const StepChoice& choice = steps[(i / 10) % std::size(steps)];
          choice.box->setCurrentIndex(choice.index);
          emit choice.box->activated(choice.index);
          QCoreApplication::processEvents();
          ++stepChanges;
        }
        if (i % 50 == 25) {
          QTest::mouseClick((i / 50) % 2 == 0 ? form.Button1 : form.Button2, Qt::LeftButton);
          QCoreApplication::processEvents();
        }
        if (i % kReadingEvery == kReadingEvery - 1 && (slice == 1 || slice == kSlices - 1)) {
          long& lowest = slice == 1 ? afterFirstSlice : atEnd;
          const long now = residentKbShowingStartView(form);
          if (now > 0 && (lowest < 0 || now < lowest)) lowest = now;
        }
      }
    }

    QCOMPARE(dragSteps, 10000);
    QCOMPARE(resizes, 1000);
    QCOMPARE(stepChanges, 1000);
    QCOMPARE(saves, 200);
    QVERIFY2(shownErrors().isEmpty(), qPrintable(shownErrors().join('\n')));
    QVERIFY(QFile(folder.filePath(QStringLiteral("3D-graf.jpg"))).size() > 0);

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
