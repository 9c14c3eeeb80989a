#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/render_options.h"

namespace morvalin::cli {

class FileRendering;

// How one input file went: rendered, or the reason it was not (one line); and with --summary
// its record, empty where the file never reached a renderer (the caller makes it then).
struct FileOutcome {
  bool rendered = false;
  std::string reason;
  std::string record;
};
using OutcomeReport = std::function<void(std::size_t index, const FileOutcome& outcome)>;

// The cores this process may run on.
int availableCores();

// How many renderers can run at once here: one a core, and as many as the memory the system
// reports available (MemAvailable) holds at about 90 MB each; at least one. Where the memory
// cannot be learned, the cores alone decide.
struct WorkerCap {
  int workers = 1;
  int cores = 1;
  int byMemory = 1;
};
WorkerCap usableWorkers();

// Renders files[i] for every i of `todo` in `processes` worker processes, this program started
// again with --worker, handing each idle worker the next file so that a slow file holds up no
// others. Every file's outcome is reported once, as it becomes known; a worker that dies fails
// the file it had, and another takes its place while files remain. Returns false, having
// reported nothing, when no worker could be started at all.
bool renderInWorkers(const std::vector<std::string>& files, const std::vector<std::size_t>& todo,
                     int processes, const RenderOptions& options, const OutcomeReport& report);

// One file in this process, its failure caught as a worker catches it.
FileOutcome renderInProcess(FileRendering& rendering, const std::string& input);

// The worker's side: renders the files the pipe on descriptor 3 names and answers each on
// descriptor 4, until the pipe closes. Returns the process's exit status.
int runWorker(const RenderOptions& options);

}  // namespace morvalin::cli
