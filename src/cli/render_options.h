#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/summary_records.h"
#include "data/picture_view.h"
#include "export/picture_formats.h"
#include "ground/picture_constants.h"

namespace morvalin::cli {

// What one run of the renderer is asked for. The view's fields are unset where the window's
// starting view stays.
struct RenderOptions {
  std::string outputFolder = ".";
  bool graph = true, cut = true;
  PictureFormat format = PictureFormat::Jpeg;
  // The graph's size; the cut is a square of `width` pixels.
  int width = 473, height = 473;
  int dotsPerInch = kDefaultDotsPerInch;
  bool allDirections = false;
  int direction = 0;
  std::optional<int> turn;
  std::optional<double> tilt, distance;
  bool cutPlane = false;
  PictureMarks marks;
  // --summary: a record of figures per file on standard output. Pictures are written too unless
  // only records were asked for (no --graph, --cut or --format beside it).
  std::optional<RecordFormat> summary;
  bool pictures = true;
  int jobs = 0;  // 0: one per core available, at most one per file
  bool quiet = false, force = false;
  bool help = false, version = false;
  // A process the renderer started itself, taking its files over a pipe.
  bool worker = false;
  std::vector<std::string> files;  // "-" stands for the names on standard input
};

struct ParsedCommandLine {
  std::optional<RenderOptions> options;
  std::string usageError;  // set when options is not
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The options that make another process render exactly as this one, for a worker (no files, no
// jobs, no progress).
std::vector<std::string> workerArguments(const RenderOptions& options);

// The text of --help.
std::string helpText();

}  // namespace morvalin::cli
