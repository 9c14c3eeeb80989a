// Whole-process figure: the CPU time a window costs while nobody touches it, counted by the
// process itself (the run time of all its threads). Our window waits on the data page
// with the caret blinking in a grid cell, and on the pictures page with the table drawn; the
// floor is a window of one line edit with the caret blinking in it. Every case runs in a
// process of its own; the three run side by side, a round at a time, so that a busy machine
// slows them alike. Prints its rows of the benchmark table.
//
//   idle_cost [ROUNDS [SECONDS]]   every case, ROUNDS times (at least 5), SECONDS of idle each
//   idle_cost CASE SECONDS         one case (data, pictures or floor): prints the CPU
//                                  nanoseconds it used
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "table.h"
#include "typed_table.h"
#include "widgets/application.h"
#include "widgets/graph_view.h"
#include "widgets/measurement_grid.h"

namespace {

// Before the count starts: the first paints, font caches and the OpenGL driver's shaders are
// start-up work, not idle work.
constexpr int kSettleMs = 3000;

// The run time the scheduler has counted for all the process's threads, to the nanosecond;
// the tick-sampled user and system times would round a nearly idle process's few milliseconds.
long long cpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the event loop for a while; between events the process sleeps in the window system's
// poll, as an idle program does.
void idleFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Counts the paints of a widget: a blinking caret repaints its line edit twice a flash period.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void showActive(QWidget& window, int width, int height) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "window not exposed\n");
  window.resize(width, height);
  // Without a window manager nothing activates the window; the caret blinks only in an active
  // one.
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
}

void focusEditor(QLineEdit* editor) {
  editor->setFocus();
  QCoreApplication::processEvents();
  if (QApplication::focusWidget() != editor) std::fprintf(stderr, "the editor has no focus\n");
}

// The CPU time of `seconds` of idle after the settling time, with the paints of `watched` (if
// any) told on stderr.
long long measureIdle(const char* name, int seconds, QWidget* watched) {
  PaintCounter counter;
  if (watched != nullptr) watched->installEventFilter(&counter);
  idleFor(kSettleMs);
  counter.paints = 0;
  const long long before = cpuNs();
  idleFor(seconds * 1000);
  const long long used = cpuNs() - before;
  if (watched != nullptr)
    std::fprintf(stderr, "%s: %d paints of the focused editor in %d s\n", name, counter.paints,
                 seconds);
  return used;
}

int runCase(int argc, char** argv, const std::string& name, int seconds) {
  long long used = 0;
  if (name == "floor") {
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setText(QStringLiteral("12"));
    showActive(edit, 200, 24);
    focusEditor(&edit);
    used = measureIdle("floor", seconds, &edit);
  } else {
    morvalin::setupSurfaceFormat();
    morvalin::Application app(argc, argv);
    morvalin::MainWindow window;
    showActive(window, 1000, 700);
    morvalin::bench::typeTable(window);
    if (!(window.document().drawableMaximum() > 0))
      std::fprintf(stderr, "the typed table cannot be drawn\n");
    QWidget* watched = nullptr;
    if (name == "data") {
      window.findChild<morvalin::MeasurementGrid*>(QStringLiteral("grid"))->setCurrentCell(5, 5);
      auto* editor = window.findChild<QLineEdit*>(QStringLiteral("cellEditor"));
      focusEditor(editor);
      watched = editor;
    } else {
      QTabBar* tabs = window.findChild<QTabWidget*>(QStringLiteral("pages"))->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
      auto* view = window.findChild<morvalin::GraphView*>(QStringLiteral("graphView"));
      if (!QTest::qWaitForWindowExposed(view->surfaceWindow()))
        std::fprintf(stderr, "3D view not exposed\n");
    }
    used = measureIdle(name.c_str(), seconds, watched);
  }
  std::printf("%lld\n", used);
  return 0;
}

// Starts this program on one case; its answer comes through the returned descriptor.
struct Child {
  pid_t pid = -1;
  int output = -1;
};

std::optional<Child> start(const std::string& self, const std::string& name, int seconds) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    const std::string secondsText = std::to_string(seconds);
    execl(self.c_str(), self.c_str(), name.c_str(), secondsText.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return Child{pid, fds[0]};
}

std::optional<double> finish(const Child& child) {
  std::string answer;
  char buffer[64];
  ssize_t got = 0;
  while ((got = read(child.output, buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<std::size_t>(got));
  close(child.output);
  int status = 0;
  waitpid(child.pid, &status, 0);
  long long ns = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(answer.c_str(), "%lld", &ns) != 1)
    return std::nullopt;
  return static_cast<double>(ns);
}

}  // namespace

int main(int argc, char** argv) {
  const std::array<const char*, 3> cases = {"data", "pictures", "floor"};
  if (argc == 3 && std::find_if(cases.begin(), cases.end(), [&](const char* name) {
                     return std::strcmp(name, argv[1]) == 0;
                   }) != cases.end())
    return runCase(argc, argv, argv[1], std::max(1, std::atoi(argv[2])));

  const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  const std::string self = "/proc/self/exe";
  std::array<std::vector<double>, 3> usedNs;
  for (int round = 0; round < rounds; ++round) {
    std::array<std::optional<Child>, 3> children;
    for (std::size_t i = 0; i < cases.size(); ++i) children[i] = start(self, cases[i], seconds);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::optional<double> used = children[i] ? finish(*children[i]) : std::nullopt;
      if (!used) {
        std::fprintf(stderr, "the %s case gave no figure\n", cases[i]);
        return 1;
      }
      usedNs[i].push_back(*used);
    }
  }

  using morvalin::bench::median;
  const std::string idle = "idle CPU in " + std::to_string(seconds) + " s: ";
  morvalin::bench::printTimeRow(idle + "data page, caret in a cell", median(usedNs[0]),
                                median(usedNs[2]));
  morvalin::bench::printTimeRow(idle + "pictures page, table drawn", median(usedNs[1]),
                                median(usedNs[2]));
  std::fflush(stdout);
  return 0;
}
