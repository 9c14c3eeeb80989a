// In-process figures, each against the floor that the libraries set for the same work. Every
// figure is a pair of benchmarks, ours and floor; their repetitions are interleaved at random so
// that a busy machine slows both alike, and the medians end up in one table.
//
// Needs a display (run under xvfb-run); started by scripts/bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "app/form1.h"
#include "cut/cut_diagram.h"
#include "export/file_writer.h"
#include "export/jpeg_encoder.h"
#include "export/readback.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/string_grid.h"
#include "table.h"
#include "view3d/draw_area.h"

namespace {

using morvalin::TForm1;

constexpr int kWarmUp = 20;

// The table every figure draws: the 30/10 steps, all 120 cells filled with a smooth shape.
std::string cellText(int h, int v) {
  return std::to_string(10 + (h * 7 + v * 3) % 11) + "," + std::to_string((h + v) % 10);
}

void fillThroughTheGrid(TForm1& form) {
  for (int row = 1; row < form.StringGrid1->RowCount(); ++row) {
    for (int col = 1; col < form.StringGrid1->ColCount(); ++col) {
      const std::string text = cellText(col - 1, row - 1);
      form.StringGrid1->SetCells(col, row, text);
      form.StringGrid1SetEditText(col, row, text);
    }
  }
}

void showAt(QWidget& window, int width, int height) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  window.resize(width, height);
  QCoreApplication::processEvents();
}

// The windows the figures work in, built once.
struct Scene {
  // At an outer size of 1000 × 700 the layout gives the surface 473 × 473 pixels.
  TForm1 pictures;
  TForm1 data;
  QLineEdit lineEdit;
  QTemporaryDir folder;
  morvalin::Bitmap shot;  // a picture of the 3D view, the pixels every encoder gets

  Scene() {
    fillThroughTheGrid(pictures);
    showAt(pictures, 1000, 700);
    pictures.PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();

    fillThroughTheGrid(data);
    showAt(data, 1000, 700);
    lineEdit.setText(QStringLiteral("12"));
    showAt(lineEdit, 200, 24);

    const int side = pictures.FDrawArea->width();
    pictures.Render3D();
    const std::vector<std::uint8_t> pixels = pictures.FDrawArea->ReadPixels(side, side);
    shot = morvalin::bitmapFromGlRgb(pixels.data(), side, side);
  }
};

Scene* scene = nullptr;

void settle() {
  QCoreApplication::processEvents();
}

// --- one drag step on the 473 × 473 surface ----------------------------------------------

void finishGl(morvalin::TDrawArea* area) {
  area->makeCurrent();
  glFinish();
  area->doneCurrent();
}

// Shown: the window also composes the surface and swaps, as on the screen.
template <bool kShown>
void dragStep(benchmark::State& state) {
  TForm1& form = scene->pictures;
  settle();
  form.DrawAreaMouseDown(200, 200);
  int step = 0;
  // Back and forth by one pixel: the view keeps turning, within a few degrees.
  auto move = [&] {
    form.DrawAreaMouseMove(200 + (step++ % 2), 200);
    if (kShown) QCoreApplication::processEvents();
    finishGl(form.FDrawArea);
  };
  for (int i = 0; i < kWarmUp; ++i) move();
  for (auto _ : state) move();
  form.DrawAreaMouseUp();
}

template <bool kShown>
void clearStep(benchmark::State& state) {
  morvalin::TDrawArea* area = scene->pictures.FDrawArea;
  settle();
  auto clear = [&] {
    area->makeCurrent();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!kShown) glFinish();
    area->doneCurrent();
    if (kShown) {
      area->update();
      QCoreApplication::processEvents();
      finishGl(area);
    }
  };
  for (int i = 0; i < kWarmUp; ++i) clear();
  for (auto _ : state) clear();
  if (kShown) scene->pictures.Render3D();  // the surface shows the graph again
}

// --- one keystroke ---------------------------------------------------------------------------

// Alternately appends a digit and takes it back: every key changes the text, so every key
// reaches the handler (for the grid: a store and a validation of all 120 cells).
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
  morvalin::StringGrid* grid = scene->data.StringGrid1;
  grid->SetCol(5);
  grid->SetRow(5);
  keystrokes(state, grid->editor());
}

void lineEditKeystroke(benchmark::State& state) {
  keystrokes(state, &scene->lineEdit);
}

// --- the cut diagram -------------------------------------------------------------------------

void drawCutAt(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  morvalin::Bitmap bitmap(side, side);
  morvalin::Canvas canvas(bitmap, 96);
  const TForm1& form = scene->pictures;
  auto draw = [&] {
    form.drawCut(canvas, side, side);
    canvas.clearOps();
  };
  for (int i = 0; i < 3; ++i) draw();
  for (auto _ : state) draw();
  benchmark::DoNotOptimize(bitmap.bytes().data());
}

void fillBuffer(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  morvalin::Bitmap bitmap(side, side);
  for (auto _ : state) {
    std::memset(bitmap.bytes().data(), 0xff, bitmap.bytes().size());
    benchmark::ClobberMemory();
  }
}

// --- saving the 3D view ----------------------------------------------------------------------

// libjpeg as its manual shows it: memory destination, quality 90, the rows as they are.
std::size_t plainLibjpeg(const morvalin::Bitmap& bitmap) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(bitmap.width());
  cinfo.image_height = static_cast<JDIMENSION>(bitmap.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(bitmap.scanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return size;
}

void saveView(benchmark::State& state) {
  morvalin::TDrawArea* area = scene->pictures.FDrawArea;
  const std::string file = scene->folder.filePath(QStringLiteral("3D-graf.jpg")).toStdString();
  settle();
  auto save = [&] {
    const int side = area->width();
    const std::vector<std::uint8_t> pixels = area->ReadPixels(side, side);
    const morvalin::Bitmap bitmap = morvalin::bitmapFromGlRgb(pixels.data(), side, side);
    morvalin::writeFileReplacing(file, morvalin::encodeJpeg(bitmap));
  };
  for (int i = 0; i < 3; ++i) save();
  for (auto _ : state) save();
}

void encodeView(benchmark::State& state) {
  for (int i = 0; i < 3; ++i) morvalin::encodeJpeg(scene->shot);
  for (auto _ : state) benchmark::DoNotOptimize(morvalin::encodeJpeg(scene->shot));
}

void plainEncode(benchmark::State& state) {
  for (int i = 0; i < 3; ++i) plainLibjpeg(scene->shot);
  for (auto _ : state) benchmark::DoNotOptimize(plainLibjpeg(scene->shot));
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

void register(const std::string& id, const std::string& title, void (*ours)(benchmark::State&),
              void (*floor)(benchmark::State&), long arg = -1) {
  figures().push_back({id, title});
  for (auto [side, fn] : {std::pair{"ours", ours}, std::pair{"floor", floor}}) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark((id + "/" + side).c_str(), fn);
    if (arg >= 0) b->Arg(arg);
    b->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kNanosecond);
  }
}

// Keeps the medians and prints nothing itself; the table comes at the end.
class MedianCollector : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> medianNs;

  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;  // "<id>/<side>", without the argument
      medianNs[name] = run.GetAdjustedRealTime();
      std::fprintf(stderr, "  %-28s %12.0f ns\n", name.c_str(), run.GetAdjustedRealTime());
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  morvalin::setupPixelFormat();
  morvalin::Application app(argc, argv);
  morvalin::setErrorPresenter([](const QString& title, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  });

  register("drag", "drag step, 473x473 surface (+glFinish)", DragStep<false>, ClearStep<false>);
  register("drag-shown", "  the same, composed and swapped on screen", DragStep<true>,
           ClearStep<true>);
  register("key", "keystroke in a full 13x11 grid", GridKeystroke, LineEditKeystroke);
  register("cut600", "DrawCut 600x600 (floor: fill the buffer)", DrawCutAt, FillBuffer, 600);
  register("cut1000", "DrawCut 1000x1000 (floor: fill the buffer)", DrawCutAt, FillBuffer, 1000);
  register("save", "save 3D view: read-back, bitmap, JPEG, write", SaveView, PlainEncode);
  register("encode", "JPEG encoding alone, 473x473", EncodeView, PlainEncode);

  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());

  Scene built;
  scene = &built;
  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  for (const Figure& f : figures()) {
    const auto ours = collector.medianNs.find(f.id + "/ours");
    const auto floor = collector.medianNs.find(f.id + "/floor");
    if (ours == collector.medianNs.end() || floor == collector.medianNs.end()) continue;
    morvalin::bench::printTimeRow(f.title, ours->second, floor->second);
  }
  std::fflush(stdout);
  scene = nullptr;
  return 0;
}
