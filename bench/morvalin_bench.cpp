// In-process figures, each against the floor that the libraries set for the same work. Every
// figure is a pair of benchmarks, ours and floor; their repetitions are interleaved at random so
// that a busy machine slows both alike, and the medians end up in one table.
//
// Needs a display (run under xvfb-run); started by scripts/bench.
#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QLocale>
#include <QOpenGLContext>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "app/main_window.h"
#include "cut/cut_diagram.h"
#include "data/measurement_document.h"
#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "export/jpeg_encoder.h"
#include "export/picture_files.h"
#include "ground/bitmap.h"
#include "ground/canvas.h"
#include "ground/picture_constants.h"
#include "io/clipboard_block.h"
#include "io/measurement_file.h"
#include "plain_floor.h"
#include "table.h"
#include "typed_table.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"
#include "widgets/application.h"
#include "widgets/graph_view.h"
#include "widgets/measurement_grid.h"

namespace {

using morvalin::GraphView;
using morvalin::MainWindow;
using morvalin::MeasurementTable;
using morvalin::PictureView;

constexpr int kWarmUp = 20;
// A drag of two pixels turns the view by one whole degree; back and forth, it keeps turning
// within a few degrees.
constexpr int kDragPixels = 2;

template <typename Widget>
Widget* control(const QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) {
    std::fprintf(stderr, "no control named %s\n", name);
    std::exit(1);
  }
  return widget;
}

// A window whose buttons and menu, were they ever used, would ask no one and save nothing.
morvalin::SavingServices noSaving() {
  morvalin::SavingServices services;
  services.askFileName = [](QWidget*, const morvalin::SaveDialogSettings&) {
    return std::optional<QString>();
  };
  services.encode = morvalin::encodeJpeg;
  services.askUnsaved = [](QWidget*, const QString&) { return morvalin::UnsavedChoice::Discard; };
  services.askRecover = [](QWidget*, const QString&) { return false; };
  return services;
}

void showAt(QWidget& window, int width, int height) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  window.resize(width, height);
  // Without a window manager nothing activates the window; keystrokes need it active.
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
}

// At an outer size of 1000 × 700 the layout gives the 3D view 473 × 473 pixels.
void showFilled(MainWindow& window) {
  showAt(window, 1000, 700);
  morvalin::bench::typeTable(window);
  if (!(window.document().drawableMaximum() > 0))
    std::fprintf(stderr, "the typed table cannot be drawn: %s\n",
                 window.document().validation().status.c_str());
}

// The windows the figures work in, built once.
struct Scene {
  MainWindow pictures{noSaving()};
  MainWindow data{noSaving()};
  MainWindow pasting{noSaving()};  // pasted into, its table left to the pastes
  QLineEdit lineEdit;
  QTemporaryDir folder;
  GraphView* view = nullptr;
  int side = 0;                       // of the 3D view, in pixels
  QOpenGLContext* context = nullptr;  // the 3D view's own
  // The view of the drag step off screen, turned without the window.
  morvalin::PictureViewState turned;
  std::unique_ptr<morvalin::OffscreenFramebuffer> framebuffer;  // on the view's context
  morvalin::Bitmap shot;  // a picture of the 3D view, the pixels every encoder gets
  // The floors' own: the picture the window shows and the one turned by a drag step, as a plain
  // program keeps them, and a framebuffer of the view's size made once.
  std::unique_ptr<morvalin::bench::PlainFrame> plainShown, plainTurned;
  std::unique_ptr<morvalin::bench::PlainFramebuffer> plainFramebuffer;
  std::unique_ptr<morvalin::bench::PrimitiveCounter> primitives;

  Scene() {
    showFilled(pictures);
    QTabBar* tabs = control<QTabWidget>(pictures, "pages")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCoreApplication::processEvents();
    view = control<GraphView>(pictures, "graphView");
    if (!QTest::qWaitForWindowExposed(view->surfaceWindow()))
      std::fprintf(stderr, "3D view not exposed\n");
    side = view->width();

    showFilled(data);
    showAt(pasting, 1000, 700);
    lineEdit.setText(QStringLiteral("12"));
    showAt(lineEdit, 200, 24);

    view->present(view->frame());
    context = view->context();
    if (context == nullptr || !context->makeCurrent(view->surfaceWindow())) {
      std::fprintf(stderr, "the 3D view has no context\n");
      std::exit(1);
    }
    framebuffer =
        std::make_unique<morvalin::OffscreenFramebuffer>([context = context](const char* name) {
          return reinterpret_cast<void*>(context->getProcAddress(name));
        });
    shot = view->render(view->frame(), side, side).value();

    makeViewCurrent();
    const morvalin::bench::Resolver resolve = [context = context](const char* name) {
      return reinterpret_cast<void*>(context->getProcAddress(name));
    };
    plainFramebuffer = std::make_unique<morvalin::bench::PlainFramebuffer>(resolve, side, side, 1);
    primitives = std::make_unique<morvalin::bench::PrimitiveCounter>(resolve);
    morvalin::PictureViewState drag;
    plainShown = std::make_unique<morvalin::bench::PlainFrame>(
        morvalin::graphFrame(table(), drag.value()), resolve);
    std::fprintf(stderr, "plain frame: %lld vertices in %zu runs, %zu draw calls\n",
                 plainShown->vertices(), plainShown->runs(), plainShown->calls());
    drag.turnBy(kDragPixels, 0);
    plainTurned = std::make_unique<morvalin::bench::PlainFrame>(
        morvalin::graphFrame(table(), drag.value()), resolve);
    // With a GLX context current on the thread, GLVND refuses to make an EGL one current.
    context->doneCurrent();
  }

  ~Scene() {
    // The framebuffer belongs to the view's context and goes while that is current.
    makeViewCurrent();
    framebuffer.reset();
    plainShown.reset();
    plainTurned.reset();
    plainFramebuffer.reset();
    primitives.reset();
    context->doneCurrent();
  }

  void makeViewCurrent() const { context->makeCurrent(view->surfaceWindow()); }

  // What the pictures page shows: the typed table as the window's view sees it.
  const MeasurementTable& table() const { return pictures.document().table(); }
  const PictureView& shown() const { return pictures.pictureView().value(); }
};

Scene* scene = nullptr;

void settle() {
  QCoreApplication::processEvents();
}

// --- one drag step on the 3D view ---------------------------------------------------------

// Off screen: a view turned as a drag turns it, the table's picture seen that way drawn on the
// view's context into a framebuffer of the view's size.
void dragStep(benchmark::State& state) {
  settle();
  int step = 0;
  auto move = [&] {
    scene->makeViewCurrent();
    scene->turned.turnBy(step++ % 2 == 0 ? kDragPixels : -kDragPixels, 0);
    scene->framebuffer
        ->draw(morvalin::graphFrame(scene->table(), scene->turned.value()), scene->side,
               scene->side)
        .value();
    glFinish();
  };
  for (int i = 0; i < kWarmUp; ++i) move();
  for (auto _ : state) move();
}

// Whether the floors' plain program draws what the view draws: the same primitives counted by
// the driver and the same picture. Checked once, before any floor is timed; empty when it does.
struct PlainProof {
  std::string why;
  GLuint primitives = 0;  // of the view's picture, as ours draws it
};

const PlainProof& plainProof() {
  static std::optional<PlainProof> proof;
  if (proof) return *proof;
  proof.emplace();
  scene->makeViewCurrent();
  morvalin::bench::PrimitiveCounter& count = *scene->primitives;
  if (!count.ready()) {
    proof->why = "no primitive query on the view's context";
    return *proof;
  }
  if (!scene->plainFramebuffer->ready()) {
    proof->why = "no framebuffer object of its own";
    return *proof;
  }
  const int side = scene->side;
  const morvalin::PictureViewState unturned;
  count.begin();
  scene->framebuffer->draw(morvalin::graphFrame(scene->table(), unturned.value()), side, side)
      .value();
  proof->primitives = count.end();
  const morvalin::Bitmap ours = scene->framebuffer->read();
  scene->plainFramebuffer->bind();
  count.begin();
  scene->plainShown->draw(side, side);
  const GLuint floor = count.end();
  std::vector<std::uint8_t> rgba;
  scene->plainFramebuffer->read(rgba);
  proof->why = morvalin::bench::samePrimitives(proof->primitives, floor);
  if (proof->why.empty())
    proof->why = morvalin::bench::samePicture(
        morvalin::bench::ColourClasses(ours),
        morvalin::bench::ColourClasses(rgba.data(), side, side, static_cast<std::size_t>(side) * 4,
                                       4, false),
        0.01);
  return *proof;
}

// The same two views as the drag step turns between, drawn by the plain program into a
// framebuffer of its own made once.
void plainDragStep(benchmark::State& state) {
  if (const std::string& why = plainProof().why; !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  settle();
  int step = 0;
  auto draw = [&] {
    scene->makeViewCurrent();
    scene->plainFramebuffer->bind();
    (step++ % 2 == 0 ? scene->plainTurned : scene->plainShown)->draw(scene->side, scene->side);
    glFinish();
  };
  for (int i = 0; i < kWarmUp; ++i) draw();
  for (auto _ : state) draw();
}

// On screen: the pointer moves over the view's surface with the button held, and the window
// turns its view, draws the picture, copies it to the surface and swaps.
void shownDragStep(benchmark::State& state) {
  QWindow* surface = scene->view->surfaceWindow();
  settle();
  const QPoint from(200, 200);
  QTest::mousePress(surface, Qt::LeftButton, {}, from);
  int step = 0;
  auto move = [&] {
    QTest::mouseMove(surface, from + QPoint(step++ % 2 == 0 ? kDragPixels : 0, 0));
    QCoreApplication::processEvents();
    scene->makeViewCurrent();
    glFinish();
  };
  // A move the window did not draw would time nothing; the figure is dropped then.
  int redraws = 0;
  const QMetaObject::Connection counting =
      QObject::connect(&scene->pictures, &MainWindow::graphRedrawn, [&redraws] { ++redraws; });
  for (int i = 0; i < kWarmUp; ++i) move();
  QObject::disconnect(counting);
  if (redraws < kWarmUp) {
    state.SkipWithError("the window did not draw every move");
  } else {
    for (auto _ : state) move();
  }
  QTest::mouseRelease(surface, Qt::LeftButton, {}, from);
}

// The plain program draws the two views straight on the surface, clears as the picture does,
// and swaps.
void shownPlainStep(benchmark::State& state) {
  if (const std::string& why = plainProof().why; !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  QWindow* surface = scene->view->surfaceWindow();
  settle();
  int step = 0;
  auto draw = [&] {
    scene->makeViewCurrent();
    (step++ % 2 == 0 ? scene->plainTurned : scene->plainShown)->draw(scene->side, scene->side);
    scene->context->swapBuffers(surface);
    QCoreApplication::processEvents();
    glFinish();
  };
  for (int i = 0; i < kWarmUp; ++i) draw();
  // The surface's own framebuffer gets the same primitives as the proof's.
  scene->makeViewCurrent();
  scene->primitives->begin();
  scene->plainShown->draw(scene->side, scene->side);
  const std::string why =
      morvalin::bench::samePrimitives(plainProof().primitives, scene->primitives->end());
  if (!why.empty()) {
    state.SkipWithError(("on the surface " + why).c_str());
  } else {
    for (auto _ : state) draw();
  }
  scene->view->present(scene->view->frame());  // the surface shows the graph again
}

// --- one keystroke ---------------------------------------------------------------------------

// Alternately appends a digit and takes it back: every key changes the text, so every key
// reaches the document (a store and a validation of all 120 cells).
void keystrokes(benchmark::State& state, QLineEdit* editor) {
  settle();
  editor->deselect();
  editor->setCursorPosition(static_cast<int>(editor->text().size()));
  int step = 0;
  auto key = [&] { QTest::keyClick(editor, step++ % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace); };
  for (int i = 0; i < kWarmUp; ++i) key();
  for (auto _ : state) key();
  if (step % 2 == 1) QTest::keyClick(editor, Qt::Key_Backspace);
}

void gridKeystroke(benchmark::State& state) {
  control<morvalin::MeasurementGrid>(scene->data, "grid")->setCurrentCell(5, 5);
  keystrokes(state, control<QLineEdit>(scene->data, "cellEditor"));
}

void lineEditKeystroke(benchmark::State& state) {
  keystrokes(state, &scene->lineEdit);
}

// --- the cut diagram -------------------------------------------------------------------------

void drawCutAt(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  morvalin::Bitmap bitmap(side, side);
  morvalin::Canvas canvas(bitmap, 96);
  auto draw = [&] {
    morvalin::drawCut(canvas, side, side, morvalin::cutInput(scene->table(), scene->shown()));
    canvas.clearOps();
  };
  for (int i = 0; i < 3; ++i) draw();
  for (auto _ : state) draw();
  benchmark::DoNotOptimize(bitmap.bytes().data());
}

// The same rectangles, lines, hatching and texts drawn by QPainter on a QImage of the same size.
void plainCutAt(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  morvalin::Bitmap ours(side, side);
  morvalin::Canvas canvas(ours, 96);
  morvalin::drawCut(canvas, side, side, morvalin::cutInput(scene->table(), scene->shown()));
  const morvalin::bench::PlainCut cut(canvas.ops(), 96);
  QImage image(side, side, QImage::Format_RGB888);
  image.fill(Qt::black);
  cut.draw(image);
  // Texts rasterised by another engine differ in their edges: a little margin.
  const std::string why = morvalin::bench::samePicture(
      morvalin::bench::ColourClasses(ours),
      morvalin::bench::ColourClasses(image.constBits(), side, side,
                                     static_cast<std::size_t>(image.bytesPerLine()), 3, false),
      0.02);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) cut.draw(image);
  for (auto _ : state) cut.draw(image);
  benchmark::DoNotOptimize(image.constBits());
}

// --- saving the 3D view ----------------------------------------------------------------------

// What the save button does once the file name is known: the picture drawn off screen on the
// view's context, read back, encoded and written.
void saveView(benchmark::State& state) {
  GraphView* view = scene->view;
  const std::string file = scene->folder.filePath(QStringLiteral("3D-graf.jpg")).toStdString();
  settle();
  auto save = [&] {
    morvalin::saveGraphPicture(scene->table(), scene->shown(), view->width(), view->height(),
                               view->devicePixelRatioF(), *view, morvalin::encodeJpeg, file)
        .value();
  };
  for (int i = 0; i < 3; ++i) save();
  for (auto _ : state) save();
}

std::vector<std::uint8_t> plainJpegOf(const morvalin::Bitmap& bitmap) {
  return morvalin::bench::plainJpeg(bitmap.width(), bitmap.height(), JCS_EXT_BGR, 3,
                                    [&bitmap](int y) { return bitmap.scanLine(y); });
}

// The same work the plainest way: the view's picture drawn by the plain program into its own
// framebuffer on the view's context, read back with glReadPixels, encoded by libjpeg at quality
// 90 from the rows as read (bottom-up, no copy to turn them) and written as durably as ours.
void plainSave(benchmark::State& state) {
  if (const std::string& why = plainProof().why; !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int side = scene->side;
  const std::string folder = scene->folder.path().toStdString();
  bool written = true;
  auto save = [&] {
    scene->makeViewCurrent();
    scene->plainFramebuffer->bind();
    scene->plainShown->draw(side, side);
    const auto rgba = morvalin::bench::pictureMemory(side, side);
    scene->plainFramebuffer->read(rgba.get());
    const std::vector<std::uint8_t> jpeg = morvalin::bench::plainJpeg(
        side, side, JCS_EXT_RGBA, 4,
        [&](int y) { return rgba.get() + static_cast<std::size_t>(side - 1 - y) * side * 4; });
    written = morvalin::bench::durableWrite(folder, "3D-plain.jpg", jpeg) && written;
    return jpeg.size();
  };
  // Our file, written once more to be weighed, against the floor's.
  const std::string ours = scene->folder.filePath(QStringLiteral("3D-weighed.jpg")).toStdString();
  GraphView* view = scene->view;
  morvalin::saveGraphPicture(scene->table(), scene->shown(), view->width(), view->height(),
                             view->devicePixelRatioF(), *view, morvalin::encodeJpeg, ours)
      .value();
  struct stat status {};
  stat(ours.c_str(), &status);
  std::string why =
      morvalin::bench::sameSize(static_cast<std::size_t>(status.st_size), save(), 0.05);
  if (why.empty() && !written) why = "its file could not be written";
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) save();
  for (auto _ : state) save();
}

void encodeView(benchmark::State& state) {
  for (int i = 0; i < 3; ++i) morvalin::encodeJpeg(scene->shot).value();
  for (auto _ : state) benchmark::DoNotOptimize(morvalin::encodeJpeg(scene->shot));
}

void plainEncode(benchmark::State& state) {
  const std::string why = morvalin::bench::sameSize(
      morvalin::encodeJpeg(scene->shot).value().size(), plainJpegOf(scene->shot).size(), 0.01);
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) plainJpegOf(scene->shot);
  for (auto _ : state) benchmark::DoNotOptimize(plainJpegOf(scene->shot));
}

// --- pictures for export at 4096 pixels ------------------------------------------------------

// Exports are drawn for paper: the cut's lines and labels sized for a print, as the export
// writes them.
constexpr int kExportSide = 4096;
constexpr morvalin::PictureStyle kExportStyle = morvalin::PictureStyle::Printed;
constexpr int kExportPixelsPerInch = morvalin::kSavedCutPixelsPerInch;

// Through the window's view and its context: framebuffers made for the picture, four samples a
// pixel resolved to one, read back and turned into a bitmap.
void exportGraph(benchmark::State& state) {
  settle();
  auto make = [&] {
    const morvalin::Bitmap picture =
        morvalin::graphPictureAtSize(scene->table(), scene->shown(), kExportSide, kExportSide,
                                     *scene->view)
            .value();
    benchmark::DoNotOptimize(picture.bytes().data());
  };
  make();
  for (auto _ : state) make();
}

// The least OpenGL needs for the same picture: a context of its own without any window (EGL
// on Mesa's surfaceless platform); for each export, as the window makes them for each, a
// framebuffer with four samples and its resolved picture, the frame drawn by the plain program,
// resolved and read into fresh memory.
class EglFloor {
 public:
  EglFloor() {
    display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) return;
    eglBindAPI(EGL_OPENGL_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT || !makeCurrent()) {
      std::fprintf(stderr, "EGL floor: display %p context %p error 0x%x\n", display_, context_,
                   eglGetError());
      return;
    }
    ready_ = morvalin::bench::PlainFramebuffer(resolve(), kExportSide, kExportSide, 4).ready();
    release();
  }
  ~EglFloor() {
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
  }
  EglFloor(const EglFloor&) = delete;
  EglFloor& operator=(const EglFloor&) = delete;

  bool ready() const { return ready_; }
  static morvalin::bench::Resolver resolve() {
    return [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); };
  }
  // The last picture read, RGBA rows from the bottom up.
  const std::uint8_t* pixels() const { return pixels_.get(); }

  void draw(const morvalin::bench::PlainFrame& frame) {
    makeCurrent();
    {
      morvalin::bench::PlainFramebuffer framebuffer(resolve(), kExportSide, kExportSide, 4);
      framebuffer.bind();
      frame.draw(kExportSide, kExportSide);
      pixels_ = morvalin::bench::pictureMemory(kExportSide, kExportSide);
      framebuffer.read(pixels_.get());
    }
    benchmark::DoNotOptimize(pixels_.get());
    release();
  }

 private:
  bool makeCurrent() { return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
  // The window's contexts are made current by the toolkit; none is left current here.
  void release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  bool ready_ = false;
  std::unique_ptr<std::uint8_t[]> pixels_;
};

void eglGraphFloor(benchmark::State& state) {
  static EglFloor egl;
  if (!egl.ready()) {
    state.SkipWithError("no EGL context without a window here");
    return;
  }
  // Made and proven once: its vertex buffer lives on the floor's context.
  static const morvalin::bench::PlainFrame frame(
      morvalin::printedGraphFrame(scene->table(), scene->shown(), kExportSide, kExportSide),
      EglFloor::resolve());
  static const std::string why = [] {
    egl.draw(frame);
    return morvalin::bench::samePicture(
        morvalin::bench::ColourClasses(morvalin::graphPictureAtSize(scene->table(), scene->shown(),
                                                                    kExportSide, kExportSide,
                                                                    *scene->view)
                                           .value()),
        morvalin::bench::ColourClasses(egl.pixels(), kExportSide, kExportSide,
                                       static_cast<std::size_t>(kExportSide) * 4, 4, false),
        0.01);
  }();
  if (!why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) egl.draw(frame);
}

void exportCutSvg(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvalin::cutSvg(scene->table(), scene->shown(), kExportSide,
                                              kExportPixelsPerInch, kExportStyle)
                                 .value()
                                 .data());
  }
}

// The drawing operations alone, as a canvas records them: what any writer of the file starts
// from.
void recordCut(benchmark::State& state) {
  for (auto _ : state) {
    morvalin::Bitmap noPixels;
    morvalin::Canvas canvas(noPixels, kExportPixelsPerInch);
    morvalin::drawCut(
        canvas, kExportSide, kExportSide,
        morvalin::printedCut(morvalin::cutInput(scene->table(), scene->shown()), kExportSide));
    benchmark::DoNotOptimize(canvas.ops().data());
  }
}

void exportCutPng(benchmark::State& state) {
  for (auto _ : state) {
    const morvalin::Bitmap picture = morvalin::cutPicture(
        scene->table(), scene->shown(), kExportSide, kExportPixelsPerInch, kExportStyle);
    benchmark::DoNotOptimize(
        morvalin::encodePicture(picture, morvalin::PictureFormat::Png, 96).value().data());
  }
}

// The toolkit's PNG writer with its defaults, given the pixels already drawn.
void plainPng(benchmark::State& state) {
  static const morvalin::Bitmap picture = morvalin::cutPicture(
      scene->table(), scene->shown(), kExportSide, kExportPixelsPerInch, kExportStyle);
  const QImage image(picture.bytes().data(), picture.width(), picture.height(),
                     static_cast<qsizetype>(picture.rowBytes()), QImage::Format_BGR888);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// --- pasting cells ---------------------------------------------------------------------------

// A block of `cells` whole numbers as a spreadsheet copies it, as square as it comes; `variant`
// changes every value, so that every paste changes the table.
std::string pastedBlock(int cells, int variant) {
  const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(cells))));
  std::string text;
  for (int i = 0; i < cells; ++i) {
    text.append(std::to_string(10 + (i + variant) % 7));
    text.append((i + 1) % columns == 0 || i + 1 == cells ? "\n" : "\t");
  }
  return text;
}

// Ctrl+V in the data page's grid with the caret in the second row and column: the clipboard read,
// the block placed, the table's cells changed as one undo step and the grid redrawn.
void gridPaste(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  auto* grid = control<morvalin::MeasurementGrid>(scene->pasting, "grid");
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString texts[2] = {QString::fromStdString(pastedBlock(cells, 0)),
                            QString::fromStdString(pastedBlock(cells, 1))};
  settle();
  int step = 0;
  auto paste = [&] {
    clipboard->setText(texts[step++ % 2]);
    grid->setCurrentCell(2, 2);
    // A single value goes into the cell editor over what is selected there, as typing does.
    control<QLineEdit>(scene->pasting, "cellEditor")->selectAll();
    grid->pasteClipboard();
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 3; ++i) paste();
  for (auto _ : state) paste();
  // Pastes that piled up in one cell would time a growing text, not a paste.
  if (control<QLineEdit>(scene->pasting, "cellEditor")->text().size() > 2)
    state.SkipWithError("the pasted values piled up in the caret's cell");
}

// The least a paste does: the clipboard read, split into rows and cells, every cell that has a
// place in the 11 × 9 cells from the caret to the grid's edges read as a number and stored.
void plainPaste(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString texts[2] = {QString::fromStdString(pastedBlock(cells, 0)),
                            QString::fromStdString(pastedBlock(cells, 1))};
  constexpr int kDirections = 11, kAngles = 9;
  double table[kAngles][kDirections] = {};
  int step = 0;
  auto paste = [&] {
    clipboard->setText(texts[step++ % 2]);
    const QString text = clipboard->text();
    int stored = 0;
    const QStringList rows = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int r = 0; r < rows.size() && r < kAngles; ++r) {
      const QStringList row = rows[r].split(QLatin1Char('\t'));
      for (int c = 0; c < row.size() && c < kDirections; ++c, ++stored)
        table[r][c] = QLocale::c().toDouble(row[c]);
    }
    benchmark::DoNotOptimize(table);
    return stored;
  };
  // As many cells stored as ours places (one cell goes into the editor, as typed).
  const morvalin::ClipboardBlock block = morvalin::readClipboardBlock(texts[0].toStdString());
  const std::size_t placed =
      cells == 1
          ? 1
          : morvalin::placeBlock(block, scene->pasting.document().shape(), {1, 1}).cells.size();
  if (const int stored = paste(); static_cast<std::size_t>(stored) != placed) {
    state.SkipWithError(
        ("it stored " + std::to_string(stored) + " cells, ours places " + std::to_string(placed))
            .c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) paste();
  for (auto _ : state) paste();
}

// --- opening photometric files ---------------------------------------------------------------

// An IES LM-63-2002 file of `steps` + 1 C-planes (0 to 360°) and as many angles γ (0 to 180°).
std::string iesFile(int steps) {
  const int count = steps + 1;
  std::string text = "IESNA:LM-63-2002\n[TEST] growth\nTILT=NONE\n1 1000 1 ";
  text.append(std::to_string(count) + " " + std::to_string(count) + " 1 2 0 0 0\n1 1 100\n");
  for (int axis = 0; axis < 2; ++axis) {
    for (int i = 0; i < count; ++i) {
      char number[32];
      const auto end =
          std::to_chars(number, number + sizeof number, (axis == 0 ? 180.0 : 360.0) * i / steps);
      text.append(number, end.ptr).append(i + 1 == count ? "\n" : " ");
    }
  }
  for (int plane = 0; plane < count; ++plane)
    for (int gamma = 0; gamma < count; ++gamma)
      text.append(std::to_string(100 + (plane * 7 + gamma * 3) % 50))
          .append(gamma + 1 == count ? "\n" : " ");
  return text;
}

std::string photometricPath(int steps) {
  const std::string path =
      scene->folder.filePath(QStringLiteral("growth-%1.ies").arg(steps)).toStdString();
  std::ofstream(path, std::ios::binary) << iesFile(steps);
  return path;
}

// What opening the file reads: the file, its distribution, the table made from it.
void openPhotometric(benchmark::State& state) {
  const std::string path = photometricPath(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(morvalin::readMeasurementFile(path).value());
}

// The least any reader does: the file read whole and every number after TILT= parsed.
void plainPhotometric(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  const std::string path = photometricPath(steps);
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* at = bytes.data() + bytes.find("TILT=NONE") + 9;
    const char* end = bytes.data() + bytes.size();
    std::size_t numbers = 0;
    double sum = 0;
    while (at < end) {
      while (at < end && (*at == ' ' || *at == '\n' || *at == '\r')) ++at;
      double value = 0;
      const auto parsed = std::from_chars(at, end, value);
      if (parsed.ec != std::errc()) break;
      at = parsed.ptr;
      sum += value;
      ++numbers;
    }
    benchmark::DoNotOptimize(sum);
    return numbers;
  };
  const std::size_t expected = 13 + 2 * static_cast<std::size_t>(steps + 1) +
                               static_cast<std::size_t>(steps + 1) * (steps + 1);
  if (const std::size_t numbers = read(); numbers != expected) {
    state.SkipWithError(
        ("it read " + std::to_string(numbers) + " numbers of " + std::to_string(expected)).c_str());
    return;
  }
  for (auto _ : state) read();
}

// --- the table -------------------------------------------------------------------------------

struct Figure {
  std::string id;
  std::string title;
};

std::vector<Figure>& figures() {
  static std::vector<Figure> figures;
  return figures;
}

void addFigure(const std::string& id, const std::string& title, void (*ours)(benchmark::State&),
               void (*floor)(benchmark::State&), long arg = -1) {
  figures().push_back({id, title});
  for (auto [side, fn] : {std::pair{"ours", ours}, std::pair{"floor", floor}}) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark((id + "/" + side).c_str(), fn);
    if (arg >= 0) b->Arg(arg);
    b->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kNanosecond);
  }
}

// Keeps the medians and prints nothing itself; the table comes at the end.
class MedianCollector : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> medianNs;
  // Benchmarks that could not run, with why: their time is no measurement.
  std::map<std::string, std::string> failed;

  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed[run.run_name.function_name] = run.error_message;
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;  // "<id>/<side>", without the argument
      medianNs[name] = run.GetAdjustedRealTime();
      std::fprintf(stderr, "  %-28s %12.0f ns\n", name.c_str(), run.GetAdjustedRealTime());
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  morvalin::setupSurfaceFormat();
  morvalin::Application app(argc, argv);
  morvalin::setErrorPresenter([](const QString& title, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  });

  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());

  Scene built;
  scene = &built;
  const std::string size = std::to_string(built.side) + "x" + std::to_string(built.side);
  addFigure("drag", "drag step, " + size + " view (+glFinish)", dragStep, plainDragStep);
  addFigure("drag-shown", "  the same, composed and swapped on screen", shownDragStep,
            shownPlainStep);
  addFigure("key", "keystroke in a full 13x11 grid", gridKeystroke, lineEditKeystroke);
  addFigure("cut600", "DrawCut 600x600 (floor: QPainter)", drawCutAt, plainCutAt, 600);
  addFigure("cut1000", "DrawCut 1000x1000 (floor: QPainter)", drawCutAt, plainCutAt, 1000);
  addFigure("save", "save 3D view: draw, read-back, JPEG, write", saveView, plainSave);
  addFigure("encode", "JPEG encoding alone, " + size, encodeView, plainEncode);
  addFigure("graph4096", "3D graph 4096x4096, 4 samples (floor: EGL/FBO)", exportGraph,
            eglGraphFloor);
  for (int steps : {10, 100, 1000})
    addFigure("ies" + std::to_string(steps),
              "open IES, " + std::to_string(steps + 1) + " planes x " + std::to_string(steps + 1) +
                  " angles",
              openPhotometric, plainPhotometric, steps);
  for (int cells : {1, 100, 10000})
    addFigure("paste" + std::to_string(cells), "paste " + std::to_string(cells) + " cells",
              gridPaste, plainPaste, cells);
  addFigure("cutsvg4096", "cut 4096 as SVG (floor: its operations)", exportCutSvg, recordCut);
  addFigure("cutpng4096", "cut 4096 drawn + PNG (floor: Qt's PNG alone)", exportCutPng, plainPng);

  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  // A side that could not run prints no number and no ratio, and the run says so at the end and
  // in its exit status: a floor that silently did nothing must not pass for a measurement.
  std::vector<std::string> notMeasured;
  for (const Figure& f : figures()) {
    const auto ran = [&collector](const std::string& name) {
      return collector.medianNs.contains(name) || collector.failed.contains(name);
    };
    // Left out by --benchmark_filter: no row at all.
    if (!ran(f.id + "/ours") && !ran(f.id + "/floor")) continue;
    std::string why;
    for (const char* side : {"ours", "floor"}) {
      const std::string name = f.id + "/" + side;
      if (const auto failed = collector.failed.find(name); failed != collector.failed.end())
        why = side + std::string(" not measured: ") + failed->second;
      else if (!collector.medianNs.contains(name))
        why = side + std::string(" not measured: it did not run");
      if (!why.empty()) break;
    }
    if (!why.empty()) {
      std::printf("%-46s %s\n", f.title.c_str(), why.c_str());
      notMeasured.push_back(f.title + " (" + why + ")");
      continue;
    }
    morvalin::bench::printTimeRow(f.title, collector.medianNs[f.id + "/ours"],
                                  collector.medianNs[f.id + "/floor"]);
  }
  for (const std::string& row : notMeasured) std::printf("NOT MEASURED: %s\n", row.c_str());
  std::fflush(stdout);
  scene = nullptr;
  return notMeasured.empty() ? 0 : 1;
}
