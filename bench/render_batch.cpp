// Whole-process figures of the command-line renderer: pictures per second for a batch of tables
// (the 3D graph and the cut of each, JPEG) with one worker and with one worker per core, and the
// time to start and render one table. Each against its floor: the same pictures drawn by plain
// programs in as many processes (the 3D graph with OpenGL client state on a bare EGL context,
// the cut with QPainter), encoded by libjpeg and written as durably as ours, with nothing else
// (the tables are made in memory, no workers hand out work); for the start, a process that only
// creates the EGL context, and one that creates it and draws the same pictures. Before the
// batches are timed, the floor's pictures of the first table are compared with ours. Runs need
// no display.
//
// Then the batch as it grows (--growth): 10 to 10000 tables with one worker per core, the list of
// files on standard input; pictures per second, the peak resident memory of any one process and
// the most files open at once in the renderer and its workers (from /proc), against the floor.
//
//   render_batch RENDERER TABLES RUNS
//   render_batch --growth RENDERER TABLES...
//   render_batch --floor TABLES PROCESSES FOLDER   (the floor itself, started by the harness)
//   render_batch --context-only                    (the start floor)
//
// Exits 1 when a floor could not be measured (its row says why), 2 when ours failed.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch_table.h"
#include "cut/cut_diagram.h"
#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "export/picture_files.h"
#include "ground/canvas.h"
#include "ground/picture_constants.h"
#include "io/table_csv.h"
#include "plain_floor.h"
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

int openFiles(pid_t pid) {
  DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (folder == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(folder)) count += entry->d_name[0] != '.' ? 1 : 0;
  closedir(folder);
  return count;
}

// The files open in a process and its children (the renderer's workers) now.
int openFilesWithChildren(pid_t pid) {
  int count = openFiles(pid);
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  pid_t child = 0;
  while (children >> child) count += openFilesWithChildren(child);
  return count;
}

struct Run {
  double ns = -1;     // wall time; -1 when the program failed
  long peakKb = 0;    // the largest resident memory of the process or any child it waited for
  int mostFiles = 0;  // the most files open at once in it and its children, sampled
};

// Runs the program to its end, standard input from `input` when it is given.
Run run(const std::vector<std::string>& arguments, const std::string& input = {},
        bool countFiles = false) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  Run result;
  const long long start = monotonicNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t ended = wait4(pid, &status, countFiles ? WNOHANG : 0, &usage);
    if (ended == pid) break;
    if (ended < 0) return result;
    result.mostFiles = std::max(result.mostFiles, openFilesWithChildren(pid));
    usleep(20000);
  }
  const long long end = monotonicNs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    return result;
  }
  result.ns = static_cast<double>(end - start);
  result.peakKb = usage.ru_maxrss;
  return result;
}

double runNs(const std::vector<std::string>& arguments) {
  return run(arguments).ns;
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
// paper as the renderer draws them, seen as it sees them without options, by the plain
// programs; each encoded by libjpeg and written into `folder` as ours writes its files. What to
// draw comes from our scene and cut (no plain program knows the picture otherwise), and is made
// for each table in the timed run, as ours makes it.
int drawShare(int tables, int first, int processes, const std::string& folder) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // Qt's fonts for the labels, no display
  int argc = 1;
  char program[] = "render_batch";
  char* argv[] = {program, nullptr};
  QGuiApplication app(argc, argv);
  EglContext egl;
  if (!egl.ready()) {
    std::fprintf(stderr, "floor: no EGL context without a display\n");
    return 1;
  }
  const morvalin::bench::Resolver resolve = [](const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
  };
  const morvalin::PictureView view;
  // One framebuffer for every picture: the least a batch of pictures of one size needs.
  morvalin::bench::PlainFramebuffer framebuffer(resolve, kSide, kSide, morvalin::kPictureSamples);
  if (!framebuffer.ready()) {
    std::fprintf(stderr, "floor: no framebuffer\n");
    return 1;
  }
  std::vector<std::uint8_t> rgba;
  QImage cut(kSide, kSide, QImage::Format_RGB888);
  for (int index = first; index < tables; index += processes) {
    const morvalin::MeasurementTable table(morvalin::bench::batchTable(index));
    const morvalin::bench::PlainFrame frame(morvalin::printedGraphFrame(table, view, kSide, kSide),
                                            resolve);
    framebuffer.bind();
    frame.draw(kSide, kSide);
    framebuffer.read(rgba);
    // GCC 12 warns falsely (restrict) about "t" + a string.
    std::string stem("t");
    stem.append(std::to_string(index));
    if (!morvalin::bench::durableWrite(
            folder, stem + "-3D-graf.jpg",
            morvalin::bench::plainJpeg(kSide, kSide, JCS_EXT_RGBA, 4, [&](int y) {
              return rgba.data() + static_cast<std::size_t>(kSide - 1 - y) * kSide * 4;
            })))
      return 1;
    morvalin::Bitmap noPixels;
    morvalin::Canvas record(noPixels, morvalin::kSavedCutPixelsPerInch);
    morvalin::drawCut(record, kSide, kSide,
                      morvalin::printedCut(morvalin::cutInput(table, view), kSide));
    morvalin::bench::PlainCut(record.ops(), morvalin::kSavedCutPixelsPerInch).draw(cut);
    if (!morvalin::bench::durableWrite(
            folder, stem + "-rez-0.jpg",
            morvalin::bench::plainJpeg(kSide, kSide, JCS_RGB, 3,
                                       [&](int y) { return cut.constScanLine(y); })))
      return 1;
  }
  return 0;
}

int floorMain(int tables, int processes, const std::string& folder) {
  std::vector<pid_t> children;
  for (int first = 0; first < processes; ++first) {
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        _exit(drawShare(tables, first, processes, folder));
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
  for (int i = 0; i < runs; ++i) {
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

void printCountRow(const std::string& figure, int ours, int floor) {
  std::printf("%-46s %14d %14d %8.2f\n", figure.c_str(), ours, floor,
              floor > 0 ? static_cast<double>(ours) / floor : 0.0);
}

// A batch's tables written as files, and their list as the renderer reads it on standard input.
struct Batch {
  std::vector<std::string> files;
  std::string list;
};

Batch writeTables(const QTemporaryDir& folder, int tables) {
  Batch batch;
  batch.list = QDir(folder.path()).filePath(QStringLiteral("list.txt")).toStdString();
  std::ofstream list(batch.list);
  for (int index = 0; index < tables; ++index) {
    const std::string path =
        QDir(folder.path()).filePath(QStringLiteral("t%1.csv").arg(index)).toStdString();
    std::ofstream(path, std::ios::binary)
        << morvalin::writeTableCsv(morvalin::bench::batchTable(index));
    batch.files.push_back(path);
    list << path << '\n';
  }
  return batch;
}

std::string subfolder(const QTemporaryDir& folder, const char* name) {
  QDir(folder.path()).mkpath(QString::fromLatin1(name));
  return QDir(folder.path()).filePath(QString::fromLatin1(name)).toStdString();
}

int growth(const std::string& renderer, const std::vector<int>& sizes) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
  for (int tables : sizes) {
    QTemporaryDir folder;
    if (!folder.isValid()) return 2;
    const Batch batch = writeTables(folder, tables);
    const std::string output = subfolder(folder, "out"), floorOutput = subfolder(folder, "floor");
    const Run ours = run({renderer, "-q", "--force", "-o", output, "--size", std::to_string(kSide),
                          "-j", std::to_string(cores), "-"},
                         batch.list, true);
    const Run floor = run(
        {self, "--floor", std::to_string(tables), std::to_string(cores), floorOutput}, {}, true);
    const std::string title = std::to_string(tables) + " tables, -j " + std::to_string(cores);
    if (ours.ns < 0) return 2;
    if (floor.ns < 0) {
      std::printf("%-46s floor not measured: it failed\n", title.c_str());
      return 1;
    }
    printRateRow(title, 2 * tables, ours.ns, floor.ns);
    morvalin::bench::printMemoryRow("  peak resident memory of one process",
                                    static_cast<double>(ours.peakKb),
                                    static_cast<double>(floor.peakKb));
    printCountRow("  most files open at once (all processes)", ours.mostFiles, floor.mostFiles);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--floor")
    return floorMain(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  if (argc == 2 && std::string(argv[1]) == "--context-only") return EglContext().ready() ? 0 : 1;
  if (argc >= 4 && std::string(argv[1]) == "--growth") {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    return growth(argv[2], sizes);
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_batch RENDERER TABLES RUNS\n");
    return 2;
  }
  const std::string renderer = argv[1];
  const int tables = std::atoi(argv[2]), runs = std::atoi(argv[3]);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  const Batch batch = writeTables(folder, tables);
  const std::string output = subfolder(folder, "out"), floorOutput = subfolder(folder, "floor");
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  auto ourBatch = [&](int jobs) {
    std::vector<std::string> arguments = {renderer,
                                          "-q",
                                          "--force",
                                          "-o",
                                          output,
                                          "--size",
                                          std::to_string(kSide),
                                          "-j",
                                          std::to_string(jobs)};
    arguments.insert(arguments.end(), batch.files.begin(), batch.files.end());
    return medianNs(runs, arguments);
  };
  const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
  auto floor = [&](int processes) {
    return medianNs(
        runs, {self, "--floor", std::to_string(tables), std::to_string(processes), floorOutput});
  };
  // The floor's pictures of the first table against ours, before anything is timed.
  if (runNs({renderer, "-q", "--force", "-o", output, batch.files.front()}) < 0) return 2;
  if (runNs({self, "--floor", "1", "1", floorOutput}) < 0) {
    std::printf("%-46s floor not measured: it failed\n", "batches");
    return 1;
  }
  for (const char* picture : {"t0-3D-graf.jpg", "t0-rez-0.jpg"}) {
    const std::string why =
        morvalin::bench::sameJpegFiles(output + "/" + picture, floorOutput + "/" + picture);
    if (!why.empty()) {
      std::printf("%-46s floor not measured: %s: %s\n", "batches", picture, why.c_str());
      return 1;
    }
  }
  const double one = ourBatch(1), oneFloor = floor(1);
  const double all = ourBatch(cores), allFloor = floor(cores);
  const double start =
      medianNs(runs * 2, {renderer, "-q", "--force", "-o", output, batch.files.front()});
  const double startFloor = medianNs(runs * 2, {self, "--context-only"});
  const double startDrawnFloor = medianNs(runs * 2, {self, "--floor", "1", "1", floorOutput});
  if (one < 0 || oneFloor < 0 || all < 0 || allFloor < 0 || start < 0 || startFloor < 0 ||
      startDrawnFloor < 0)
    return 2;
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
