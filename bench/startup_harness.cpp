// Whole-process figures: the time from starting a program to its first frame on the screen,
// and its peak resident memory by then, for the program and for the floor window of the same
// size. Every run is a fresh process; the runs of the two alternate so that a busy machine
// slows both alike. Prints the header of the benchmark table and its own rows.
//
//   startup_harness PROGRAM FLOOR PROBE_LIBRARY [RUNS]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "table.h"

namespace {

struct FirstFrame {
  double nanoseconds = 0;  // from just before the process was started
  int width = 0, height = 0;
  double peakKb = 0;
};

long long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::optional<FirstFrame> measure(const std::string& probe, const std::vector<std::string>& argv) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const long long start = monotonicNs();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(fds[0]);
    setenv("LD_PRELOAD", probe.c_str(), 1);
    setenv("MORVALIN_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);

  std::string report;
  pollfd wait{fds[0], POLLIN, 0};
  char buffer[256];
  while (poll(&wait, 1, 60000) > 0) {
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  kill(pid, SIGKILL);  // harmless when the probe has already ended it
  int status = 0;
  waitpid(pid, &status, 0);

  long long at = 0;
  FirstFrame frame;
  if (std::sscanf(report.c_str(), "%lld %d %d %lf", &at, &frame.width, &frame.height,
                  &frame.peakKb) != 4) {
    std::fprintf(stderr, "%s showed no frame\n", argv[0].c_str());
    return std::nullopt;
  }
  frame.nanoseconds = static_cast<double>(at - start);
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR PROBE_LIBRARY [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1], floor = argv[2], probe = argv[3];
  const int runs = argc > 4 ? std::max(5, std::atoi(argv[4])) : 7;

  // Warm-up: the first start fills the file caches; it also tells the floor its size.
  const std::optional<FirstFrame> first = measure(probe, {program});
  if (!first) return 1;
  const std::vector<std::string> floorArgs = {floor, std::to_string(first->width),
                                              std::to_string(first->height)};
  if (!measure(probe, floorArgs)) return 1;

  std::vector<double> oursNs, floorNs, oursKb, floorKb;
  for (int run = 0; run < runs; ++run) {
    const std::optional<FirstFrame> ours = measure(probe, {program});
    const std::optional<FirstFrame> base = measure(probe, floorArgs);
    if (!ours || !base) return 1;
    oursNs.push_back(ours->nanoseconds);
    floorNs.push_back(base->nanoseconds);
    oursKb.push_back(ours->peakKb);
    floorKb.push_back(base->peakKb);
  }
  using namespace morvalin::bench;
  printHeader();
  const std::string size = std::to_string(first->width) + "x" + std::to_string(first->height);
  printTimeRow("start-up to first frame (" + size + " window)", median(oursNs), median(floorNs));
  printMemoryRow("peak resident memory at first frame", median(oursKb), median(floorKb));
  std::fflush(stdout);
  return 0;
}
