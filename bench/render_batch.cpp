// Whole-process figures of the command-line renderer: pictures per second for a batch of tables
// (the 3D graph and the cut of each, JPEG) with one worker and with one worker per core, and the
// time to start and render one table. Each against its floor: the same pictures drawn on a bare
// EGL context in as many processes, read back and encoded, with nothing else (no files read or
// written, no workers to hand out work); for the start, a process that only creates the EGL
// context, and one that creates it and draws the same pictures. Runs need no display.
//
//   render_batch RENDERER TABLES RUNS
//   render_batch --floor TABLES PROCESSES    (the floor itself, started by the harness)
//   render_batch --context-only              (the start floor)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "batch_table.h"
#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "export/jpeg_encoder.h"
#include "export/picture_files.h"
#include "ground/picture_constants.h"
#include "io/table_csv.h"
#include "table.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"

extern char** environ;

namespace {

constexpr int kSide = 473;

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program to its end; the wall time in nanoseconds, or -1 when it failed.
double runNs(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const long long start = monotonicNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    return -1;
  }
  return static_cast<double>(monotonicNs() - start);
}

class EglContext {
 public:
  EglContext() {
    display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) return;
    eglBindAPI(EGL_OPENGL_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    ready_ = context_ != EGL_NO_CONTEXT &&
             eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }
  ~EglContext() {
    if (context_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
    }
    if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
  }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;
  bool ready() const { return ready_; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  bool ready_ = false;
};

// The floor's share of the batch: every `processes`-th table from `first`, its pictures drawn for
// paper as the renderer draws them, seen as it sees them without options.
int drawShare(int tables, int first, int processes) {
  EglContext egl;
  if (!egl.ready()) {
    std::fprintf(stderr, "floor: no EGL context without a display\n");
    return 1;
  }
  const morvalin::GlFunctionResolver resolve = [](const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
  };
  const morvalin::PictureView view;
  // One framebuffer for every picture: the least a batch of pictures of one size needs.
  morvalin::OffscreenFramebuffer framebuffer(resolve);
  std::size_t bytes = 0;
  for (int index = first; index < tables; index += processes) {
    const morvalin::MeasurementTable table(morvalin::bench::batchTable(index));
    framebuffer
        .draw(morvalin::printedGraphFrame(table, view, kSide, kSide), kSide, kSide,
              morvalin::kPictureSamples)
        .value();
    bytes += morvalin::encodeJpeg(framebuffer.read()).value().size();
    bytes += morvalin::encodeJpeg(morvalin::cutPicture(table, view, kSide,
                                                       morvalin::kSavedCutPixelsPerInch,
                                                       morvalin::PictureStyle::Printed))
                 .value()
                 .size();
  }
  return bytes > 0 ? 0 : 1;
}

int floorMain(int tables, int processes) {
  std::vector<pid_t> children;
  for (int first = 0; first < processes; ++first) {
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        _exit(drawShare(tables, first, processes));
      } catch (const std::exception& error) {
        std::fprintf(stderr, "floor: %s\n", error.what());
        _exit(1);
      }
    }
    if (pid < 0) return 1;
    children.push_back(pid);
  }
  int failed = 0;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "floor: a process ended with status %d\n", status);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

double medianNs(int runs, const std::vector<std::string>& arguments) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double ns = runNs(arguments);
    if (ns < 0) return -1;
    times.push_back(ns);
  }
  return morvalin::bench::median(times);
}

void printRateRow(const std::string& figure, int pictures, double oursNs, double floorNs) {
  const double ours = pictures / (oursNs / 1e9), floor = pictures / (floorNs / 1e9);
  // Slower is the larger figure in every row of the table: the ratio is of the times.
  std::printf("%-46s %14s %14s %8.2f\n", figure.c_str(),
              morvalin::bench::withUnit(ours, "pic/s").c_str(),
              morvalin::bench::withUnit(floor, "pic/s").c_str(), oursNs / floorNs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--floor")
    return floorMain(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc == 2 && std::string(argv[1]) == "--context-only") return EglContext().ready() ? 0 : 1;
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_batch RENDERER TABLES RUNS\n");
    return 2;
  }
  const std::string renderer = argv[1];
  const int tables = std::atoi(argv[2]), runs = std::atoi(argv[3]);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  std::vector<std::string> files;
  for (int index = 0; index < tables; ++index) {
    const std::string path =
        QDir(folder.path()).filePath(QStringLiteral("t%1.csv").arg(index)).toStdString();
    const std::string csv = morvalin::writeTableCsv(morvalin::bench::batchTable(index));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 1;
    std::fwrite(csv.data(), 1, csv.size(), file);
    std::fclose(file);
    files.push_back(path);
  }
  const std::string output = QDir(folder.path()).filePath(QStringLiteral("out")).toStdString();
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  auto batch = [&](int jobs) {
    std::vector<std::string> arguments = {renderer,
                                          "-q",
                                          "--force",
                                          "-o",
                                          output,
                                          "--size",
                                          std::to_string(kSide),
                                          "-j",
                                          std::to_string(jobs)};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return medianNs(runs, arguments);
  };
  auto floor = [&](int processes) {
    return medianNs(
        runs, {"/proc/self/exe", "--floor", std::to_string(tables), std::to_string(processes)});
  };
  const double one = batch(1), oneFloor = floor(1);
  const double all = batch(cores), allFloor = floor(cores);
  const double start = medianNs(runs * 2, {renderer, "-q", "--force", "-o", output, files.front()});
  const double startFloor = medianNs(runs * 2, {"/proc/self/exe", "--context-only"});
  const double startDrawnFloor = medianNs(runs * 2, {"/proc/self/exe", "--floor", "1", "1"});
  if (one < 0 || oneFloor < 0 || all < 0 || allFloor < 0 || start < 0 || startFloor < 0 ||
      startDrawnFloor < 0)
    return 1;
  const int pictures = 2 * tables;
  printRateRow(std::to_string(tables) + " tables, 3D + cut, -j 1", pictures, one, oneFloor);
  printRateRow(std::to_string(tables) + " tables, 3D + cut, -j " + std::to_string(cores), pictures,
               all, allFloor);
  std::printf("%-46s %14s %14s %8.2f\n",
              ("speed-up -j " + std::to_string(cores) + " over -j 1").c_str(),
              morvalin::bench::withUnit(one / all, "x").c_str(),
              morvalin::bench::withUnit(oneFloor / allFloor, "x").c_str(),
              (one / all) / (oneFloor / allFloor));
  morvalin::bench::printTimeRow("morvalin-render, one table vs. an EGL context", start, startFloor);
  // The first frame a context draws is mostly the rasteriser compiling its code: the same
  // pictures drawn by the floor show how much of the start that is.
  morvalin::bench::printTimeRow("the same vs. context + its pictures drawn", start,
                                startDrawnFloor);
  return 0;
}
