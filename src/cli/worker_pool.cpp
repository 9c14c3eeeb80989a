#include "cli/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/file_rendering.h"
#include "ground/translated_text.h"

extern char** environ;

namespace morvalin::cli {
namespace {

// Where a worker finds its pipes.
constexpr int kTaskDescriptor = 3, kResultDescriptor = 4;
// Descriptors a worker gets moved to first, so that none of them sits on 3 or 4 already.
constexpr int kAboveWorkerDescriptors = 10;
// A test names a file with this variable to have the worker that takes it die at once, as a
// crash in a driver would end it.
constexpr const char* kKillWorkerOnVariable = "MORVALIN_RENDER_KILL_WORKER_ON";

// Messages over the pipes: the length in decimal, a line feed, the bytes. A worker's answer is
// '1' (rendered) or '0', the reason as such a message, and the file's record.
std::string framed(std::string_view body) {
  std::string frame = std::to_string(body.size());
  frame += '\n';
  frame += body;
  return frame;
}

enum class Take { Whole, Incomplete, Broken };

// Takes the first whole message off the front of `buffer`.
Take takeFrame(std::string& buffer, std::string& body) {
  const std::size_t newline = buffer.find('\n');
  if (newline == std::string::npos) return buffer.size() > 20 ? Take::Broken : Take::Incomplete;
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + newline, length);
  if (error != std::errc() || end != buffer.data() + newline || newline == 0) return Take::Broken;
  if (buffer.size() - newline - 1 < length) return Take::Incomplete;
  body = buffer.substr(newline + 1, length);
  buffer.erase(0, newline + 1 + length);
  return Take::Whole;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The descriptor moved to kAboveWorkerDescriptors or higher (close-on-exec kept).
int movedUp(int fd) {
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kAboveWorkerDescriptors);
  close(fd);
  return moved;
}

struct Worker {
  pid_t pid = -1;
  int taskFd = -1, resultFd = -1;
  std::string received;
  std::optional<std::size_t> file;  // the index of the file it renders now
};

// The environment of every worker. llvmpipe starts one rasteriser thread per core in each
// process; with a process per core those threads only contend, so each worker gets its share of
// the cores (none of its own when it has one core: it then rasterises on its drawing thread).
// A count the user set is kept.
std::vector<std::string> workerEnvironment(int processes) {
  std::vector<std::string> variables;
  bool threadsSet = false;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    threadsSet = threadsSet || std::string_view(*variable).starts_with("LP_NUM_THREADS=");
    variables.emplace_back(*variable);
  }
  if (!threadsSet) {
    const int share = availableCores() / std::max(1, processes);
    variables.push_back("LP_NUM_THREADS=" + std::to_string(share > 1 ? share : 0));
  }
  return variables;
}

bool spawnWorker(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, Worker& worker) {
  int task[2], result[2];
  if (pipe2(task, O_CLOEXEC) != 0) return false;
  if (pipe2(result, O_CLOEXEC) != 0) {
    close(task[0]);
    close(task[1]);
    return false;
  }
  // The ends the worker gets: moving them onto 3 and 4 in the worker clears close-on-exec.
  task[0] = movedUp(task[0]);
  result[1] = movedUp(result[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, task[0], kTaskDescriptor);
  posix_spawn_file_actions_adddup2(&actions, result[1], kResultDescriptor);
  // The parent ignores SIGPIPE to survive a dead worker; a worker whose parent is gone may die.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const bool started =
      task[0] >= 0 && result[1] >= 0 &&
      posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  closeIfOpen(task[0]);
  closeIfOpen(result[1]);
  if (!started) {
    close(task[1]);
    close(result[0]);
    return false;
  }
  worker = Worker{};
  worker.pid = pid;
  worker.taskFd = task[1];
  worker.resultFd = result[0];
  return true;
}

std::string deathReason(int status) {
  if (WIFSIGNALED(status)) {
    std::string signal = std::to_string(WTERMSIG(status));
    if (const char* name = strsignal(WTERMSIG(status))) {
      signal += " (";
      signal += name;
      signal += ")";
    }
    return fillPieces(
        trText("Render", "the rendering process was killed by signal %1 while drawing this file"),
        {signal});
  }
  return fillPieces(
      trText("Render", "the rendering process ended with status %1 while drawing this file"),
      {std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status)});
}

FileOutcome renderCatching(FileRendering& rendering, const std::string& input) {
  FileOutcome outcome;
  try {
    const Result<void> rendered = rendering.render(input, outcome.record);
    if (!rendered) return {false, rendered.error().message, std::move(outcome.record)};
    return {true, {}, std::move(outcome.record)};
  } catch (const std::bad_alloc&) {
    outcome.reason = trText("Render", "out of memory");
  } catch (const std::exception& error) {
    outcome.reason = error.what();
  }
  outcome.rendered = false;
  if (const std::optional<RecordFormat> format = rendering.options().summary)
    outcome.record = summaryRecord(*format, input, nullptr, outcome.reason);
  return outcome;
}

}  // namespace

int availableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

namespace {

// What one renderer process takes at its peak: the toolkit, the software OpenGL driver and a
// picture's buffers.
constexpr long long kWorkerBytes = 90LL << 20;

// MemAvailable from /proc/meminfo in bytes, or nothing.
std::optional<long long> availableMemory() {
  const int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    text.append(chunk, static_cast<std::size_t>(count));
  }
  close(fd);
  constexpr std::string_view kKey = "\nMemAvailable:";
  const std::size_t at = ("\n" + text).find(kKey);
  if (at == std::string::npos) return std::nullopt;
  std::size_t i = at + kKey.size() - 1;
  while (i < text.size() && text[i] == ' ') ++i;
  long long kibibytes = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), kibibytes);
  if (error != std::errc() || end == text.data() + i) return std::nullopt;
  return kibibytes * 1024;
}

}  // namespace

WorkerCap usableWorkers() {
  WorkerCap cap;
  cap.cores = availableCores();
  cap.byMemory = cap.cores;
  if (const std::optional<long long> memory = availableMemory()) {
    const long long fitting = std::max(1LL, *memory / kWorkerBytes);
    cap.byMemory = static_cast<int>(std::min<long long>(fitting, 1 << 20));
  }
  cap.workers = std::max(1, std::min(cap.cores, cap.byMemory));
  return cap;
}

bool renderInWorkers(const std::vector<std::string>& files, const std::vector<std::size_t>& todo,
                     int processes, const RenderOptions& options, const OutcomeReport& report) {
  std::vector<std::string> arguments = {"morvalin-render"};
  for (std::string& argument : workerArguments(options)) arguments.push_back(std::move(argument));
  const std::vector<std::string> environment = workerEnvironment(processes);

  std::size_t next = 0;
  // The next file to the worker, or its pipe closed when none is left; a worker that cannot
  // take it shows as dead on its result pipe, failing the file.
  const auto handOut = [&](Worker& worker) {
    if (next == todo.size()) {
      closeIfOpen(worker.taskFd);
      return;
    }
    worker.file = todo[next++];
    writeAll(worker.taskFd, framed(files[*worker.file]));
  };

  std::vector<Worker> workers;
  for (int i = 0; i < processes; ++i) {
    Worker worker;
    if (!spawnWorker(arguments, environment, worker)) break;
    workers.push_back(std::move(worker));
    handOut(workers.back());
  }
  if (workers.empty()) return false;

  for (;;) {
    std::vector<pollfd> watched;
    std::vector<Worker*> watchedWorkers;
    for (Worker& worker : workers) {
      if (worker.resultFd < 0) continue;
      watched.push_back({worker.resultFd, POLLIN, 0});
      watchedWorkers.push_back(&worker);
    }
    if (watched.empty()) break;
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      // Nothing sensible is left to wait on: every file still out fails below.
      for (Worker* worker : watchedWorkers) kill(worker->pid, SIGKILL);
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      Worker& worker = *watchedWorkers[i];
      char chunk[4096];
      const ssize_t count = read(worker.resultFd, chunk, sizeof chunk);
      if (count < 0 && errno == EINTR) continue;
      if (count > 0) {
        worker.received.append(chunk, static_cast<std::size_t>(count));
        std::string body;
        Take take;
        while ((take = takeFrame(worker.received, body)) == Take::Whole) {
          if (!worker.file || body.empty()) {
            take = Take::Broken;
            break;
          }
          const std::size_t file = *worker.file;
          worker.file.reset();
          std::string rest = body.substr(1), reason;
          if (takeFrame(rest, reason) != Take::Whole) {
            take = Take::Broken;
            break;
          }
          report(file, FileOutcome{body[0] == '1', std::move(reason), std::move(rest)});
          handOut(worker);
        }
        // A worker that says what it should not is not trusted with more.
        if (take == Take::Broken) kill(worker.pid, SIGKILL);
        continue;
      }
      // The pipe closed: the worker ended, or cannot be heard any more and is ended here.
      if (count < 0) kill(worker.pid, SIGKILL);
      closeIfOpen(worker.resultFd);
      closeIfOpen(worker.taskFd);
      int status = 0;
      while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (!worker.file) continue;
      const std::size_t file = *worker.file;
      worker.file.reset();
      report(file, FileOutcome{false, deathReason(status), {}});
      if (next < todo.size()) {
        Worker replacement;
        if (spawnWorker(arguments, environment, replacement)) {
          worker = std::move(replacement);
          handOut(worker);
        }
      }
    }
  }
  for (; next < todo.size(); ++next)
    report(todo[next],
           FileOutcome{false, trText("Render", "no rendering process could be started"), {}});
  return true;
}

int runWorker(const RenderOptions& options) {
  FileRendering rendering(options);
  const char* killOn = std::getenv(kKillWorkerOnVariable);
  std::string received;
  char chunk[4096];
  for (;;) {
    std::string input;
    const Take take = takeFrame(received, input);
    if (take == Take::Broken) return 3;
    if (take == Take::Whole) {
      if (killOn != nullptr && input == killOn) raise(SIGKILL);
      const FileOutcome outcome = renderCatching(rendering, input);
      // The reason framed, as it may hold anything; the record, one line, after it.
      std::string body(1, outcome.rendered ? '1' : '0');
      body += framed(outcome.reason);
      body += outcome.record;
      if (!writeAll(kResultDescriptor, framed(body))) return 3;
      continue;
    }
    const ssize_t count = read(kTaskDescriptor, chunk, sizeof chunk);
    if (count == 0) return 0;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return 3;
    received.append(chunk, static_cast<std::size_t>(count));
  }
}

FileOutcome renderInProcess(FileRendering& rendering, const std::string& input) {
  return renderCatching(rendering, input);
}

}  // namespace morvalin::cli
