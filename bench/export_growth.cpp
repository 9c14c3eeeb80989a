// How the 3D export grows with its size: the graph saved as JPEG at 1024, 2048, 4096 and 8192
// pixels a side, as morvalin-render saves it (its EGL renderer, the samples the size allows, the
// safe write), against the plain program doing the same on a bare EGL context: the frame drawn
// with client arrays into a framebuffer made once with as many samples, resolved, read back,
// encoded by libjpeg at quality 90 and written as durably. Each size and side runs in a process
// of its own, so that its peak resident memory is its own. Before a size is timed, the two
// files are decoded and their pictures compared. No display is needed.
//
//   export_growth RUNS SIZE...
//   export_growth --one ours|floor SIZE RUNS FILE   (one side at one size, started by the above)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <time.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "batch_table.h"
#include "cli/egl_renderer.h"
#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "export/picture_files.h"
#include "plain_floor.h"
#include "table.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"

namespace {

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long peakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The samples our framebuffer takes at this size, by the same budget.
int affordableSamples(int side) {
  int samples = morvalin::kPictureSamples;
  while (samples > 1 && static_cast<long long>(side) * side * 8 * samples >
                            morvalin::OffscreenFramebuffer::kMultisampleBudget)
    samples /= 2;
  return samples;
}

int one(const std::string& side, int size, int runs, const std::string& file) {
  const morvalin::MeasurementTable table(morvalin::bench::batchTable(0));
  const morvalin::PictureView view;
  std::vector<double> times;
  if (side == "ours") {
    auto renderer = morvalin::cli::EglRenderer::create();
    if (!renderer) {
      std::fprintf(stderr, "ours: %s\n", renderer.error().message.c_str());
      return 1;
    }
    morvalin::PictureOptions options;
    options.width = options.height = size;
    for (int run = 0; run <= runs; ++run) {
      const long long start = monotonicNs();
      if (!morvalin::saveGraphPicture(table, view, options, **renderer, file)) return 1;
      if (run > 0) times.push_back(static_cast<double>(monotonicNs() - start));
    }
  } else {
    // The labels are rasterised by Qt's fonts, which need an application (no display).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char program[] = "export_growth";
    char* argv[] = {program, nullptr};
    QGuiApplication app(argc, argv);
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return 1;
    eglBindAPI(EGL_OPENGL_API);
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
      return 1;
    morvalin::bench::PlainFramebuffer framebuffer(
        [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }, size,
        size, affordableSamples(size));
    if (!framebuffer.ready()) {
      std::fprintf(stderr, "floor: no framebuffer of %d pixels\n", size);
      return 1;
    }
    const morvalin::bench::PlainFrame frame(
        morvalin::printedGraphFrame(table, view, size, size),
        [](const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); });
    const std::size_t slash = file.rfind('/');
    const std::string folder = file.substr(0, slash), name = file.substr(slash + 1);
    for (int run = 0; run <= runs; ++run) {
      const long long start = monotonicNs();
      framebuffer.bind();
      frame.draw(size, size);
      const auto rgba = morvalin::bench::pictureMemory(size, size);
      framebuffer.read(rgba.get());
      const std::vector<std::uint8_t> jpeg = morvalin::bench::plainJpeg(
          size, size, JCS_EXT_RGBA, 4,
          [&](int y) { return rgba.get() + static_cast<std::size_t>(size - 1 - y) * size * 4; });
      if (!morvalin::bench::durableWrite(folder, name, jpeg)) return 1;
      if (run > 0) times.push_back(static_cast<double>(monotonicNs() - start));
    }
  }
  std::printf("%.0f %ld\n", morvalin::bench::median(times), peakKb());
  return 0;
}

struct Measured {
  double ns = -1;
  long peakKb = 0;
};

Measured runSide(const std::string& self, const std::string& side, int size, int runs,
                 const std::string& file) {
  const std::string command = self + " --one " + side + " " + std::to_string(size) + " " +
                              std::to_string(runs) + " '" + file + "'";
  Measured measured;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return measured;
  double ns = -1;
  long kb = 0;
  if (std::fscanf(pipe, "%lf %ld", &ns, &kb) == 2) measured = {ns, kb};
  if (pclose(pipe) != 0) measured.ns = -1;
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 6 && std::string(argv[1]) == "--one")
      return one(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (argc < 3) {
      std::fprintf(stderr, "usage: export_growth RUNS SIZE...\n");
      return 2;
    }
    const int runs = std::atoi(argv[1]);
    QTemporaryDir folder;
    if (!folder.isValid()) return 2;
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    int notMeasured = 0;
    for (int i = 2; i < argc; ++i) {
      const int size = std::atoi(argv[i]);
      const std::string ours =
          QDir(folder.path()).filePath(QStringLiteral("ours.jpg")).toStdString();
      const std::string floor =
          QDir(folder.path()).filePath(QStringLiteral("floor.jpg")).toStdString();
      const Measured o = runSide(self, "ours", size, runs, ours);
      const Measured f = runSide(self, "floor", size, runs, floor);
      const std::string figure = "3D export " + std::to_string(size) + " JPEG (floor: EGL)";
      std::string why;
      if (o.ns < 0)
        why = "ours not measured: it failed";
      else if (f.ns < 0)
        why = "floor not measured: it failed";
      else if (std::string same = morvalin::bench::sameJpegFiles(ours, floor); !same.empty())
        why = "floor not measured: " + same;
      if (!why.empty()) {
        std::printf("%-46s %s\n", figure.c_str(), why.c_str());
        ++notMeasured;
        continue;
      }
      morvalin::bench::printTimeRow(figure, o.ns, f.ns);
      morvalin::bench::printMemoryRow("  its peak resident memory", static_cast<double>(o.peakKb),
                                      static_cast<double>(f.peakKb));
      std::fflush(stdout);
    }
    return notMeasured == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "export_growth: %s\n", error.what());
    return 2;
  }
}
