// morvalin-render: the pictures of measurement tables, drawn without any display.
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/file_rendering.h"
#include "cli/progress.h"
#include "cli/render_options.h"
#include "cli/summary_records.h"
#include "cli/worker_pool.h"
#include "ground/file_writer.h"
#include "ground/translated_text.h"
#include "ground/utf8.h"

using namespace morvalin::cli;

namespace {

constexpr int kAllRendered = 0, kSomeFailed = 1, kWrongUsage = 2;

int usageError(const std::string& message) {
  std::cerr << "morvalin-render: " << message << '\n'
            << morvalin::trText("Render", "Try morvalin-render --help") << '\n';
  return kWrongUsage;
}

// The names given, with each "-" replaced by the lines of standard input (empty ones skipped,
// a carriage return before the line feed dropped).
std::vector<std::string> inputFiles(const std::vector<std::string>& given) {
  std::vector<std::string> files;
  for (const std::string& name : given) {
    if (name != "-") {
      files.push_back(name);
      continue;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) files.push_back(line);
    }
  }
  return files;
}

// The PDF report lays out its text with the toolkit's fonts, which need a GUI application; the
// offscreen platform is the one that needs no display. Forced, whatever the environment says,
// and the display variables go, so that nothing in this process reaches a window system. The
// other formats need an application only for the translations, which a core one carries.
std::unique_ptr<QCoreApplication> applicationFor(bool drawsText) {
  static int argc = 1;
  static char name[] = "morvalin-render";
  static char* argv[] = {name, nullptr};
  if (drawsText) return std::make_unique<QGuiApplication>(argc, argv);
  return std::make_unique<QCoreApplication>(argc, argv);
}

// This program's own texts are written in English and its pictures' and readers' texts in Czech.
// One language a run: Czech on a Czech system, the first through the Czech catalog; English
// anywhere else, the C and POSIX locales of servers and scheduled jobs included. Czech texts of
// the core still need the Czech catalog for the plural forms of their counts.
void installTranslations(QCoreApplication& application) {
  static QTranslator own, core;
  const bool czech = QLocale::system().language() == QLocale::Czech;
  if (czech && own.load(QStringLiteral(":/i18n/morvalin-render_cs.qm"))) {
    application.installTranslator(&own);
  }
  if (core.load(czech ? QStringLiteral(":/i18n/morvalin_core_cs.qm")
                      : QStringLiteral(":/i18n/morvalin_core_en.qm"))) {
    application.installTranslator(&core);
  }
}

// The toolkit's notes (a missing runtime folder, font substitutions) are no business of a batch
// run, whose standard error holds one line per failed file; only its errors pass.
void quietToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::cerr << "morvalin-render: " << message.toLocal8Bit().constData() << '\n';
}

// The records of --summary on standard output in the order of the files, whatever order the
// workers finish them in: each waits for those before it, and goes as soon as they are out, so
// that a long batch can be followed as it runs.
class RecordsOut {
 public:
  RecordsOut(std::optional<RecordFormat> format, const std::vector<std::string>& files)
      : format_(format), files_(files), records_(format ? files.size() : 0) {
    if (format_) write(recordsHeader(*format_));
  }

  void put(std::size_t index, const FileOutcome& outcome) {
    if (!format_) return;
    // A file no renderer took (a second one of a stem, a renderer that died) gets its record
    // here, from its reason alone.
    records_[index] = outcome.record.empty()
                          ? summaryRecord(*format_, files_[index], nullptr, outcome.reason)
                          : outcome.record;
    while (next_ < records_.size() && records_[next_]) {
      write(*records_[next_]);
      records_[next_++].reset();
    }
    std::fflush(stdout);
  }

  // Nothing, or why the records could not all be written (a full disk, a closed pipe).
  std::optional<std::string> finish() {
    if (!format_) return std::nullopt;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || failed_) {
      return morvalin::fillPieces(
          morvalin::trText("Render", "cannot write the records to standard output: %1"),
          {std::strerror(error_ != 0 ? error_ : EIO)});
    }
    return std::nullopt;
  }

 private:
  void write(const std::string& bytes) {
    if (failed_ || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      failed_ = true;
      error_ = errno;
    }
  }

  std::optional<RecordFormat> format_;
  const std::vector<std::string>& files_;
  std::vector<std::optional<std::string>> records_;
  std::size_t next_ = 0;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quietToolkitMessages);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::unique_ptr<QCoreApplication> application =
      applicationFor(parsed.options && parsed.options->format == morvalin::PictureFormat::Pdf);
  installTranslations(*application);
  // Parsed again now that the translations are there, for the words of its complaint.
  if (!parsed.options) return usageError(parseCommandLine(arguments).usageError);
  const RenderOptions& options = *parsed.options;
  if (options.help) {
    std::cout << helpText();
    return kAllRendered;
  }
  if (options.version) {
    std::cout << "morvalin-render " MORVALIN_RENDER_VERSION "\n";
    return kAllRendered;
  }

  if (options.worker) return runWorker(options);

  const std::vector<std::string> files = inputFiles(options.files);
  // Records shown on the same terminal would run through the bar.
  const bool recordsOnTerminal = options.summary && isatty(STDOUT_FILENO) == 1;
  Progress progress(files.size(),
                    !options.quiet && !recordsOnTerminal && isatty(STDERR_FILENO) == 1);
  if (options.pictures) {
    std::error_code folderError;
    std::filesystem::create_directories(options.outputFolder, folderError);
    if (folderError) {
      progress.fail(
          options.outputFolder,
          morvalin::fillPieces(morvalin::trText("Render", "cannot create the output folder: %1"),
                               {folderError.message()}));
      return kSomeFailed;
    }
    // Every picture goes into this one folder: swept of a killed run's temporary files once
    // here rather than by every write, which would list the whole folder each time.
    morvalin::removeLeftoverTemporaries(options.outputFolder);
  }

  RecordsOut records(options.summary, files);
  bool anyFailed = false;
  const auto report = [&](std::size_t index, const FileOutcome& outcome) {
    if (!outcome.rendered) {
      anyFailed = true;
      progress.fail(files[index], outcome.reason);
    }
    records.put(index, outcome);
    progress.advance(files[index]);
  };

  // Two inputs of one stem would write the same names (every table has the direction 0): the
  // later one fails before anything is drawn. Without pictures no names are written.
  std::map<std::string, std::size_t> stems;
  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!options.pictures) {
      todo.push_back(i);
      continue;
    }
    const auto [first, isNew] = stems.emplace(outputStem(files[i]), i);
    if (isNew) {
      todo.push_back(i);
      continue;
    }
    std::string reason;
    if (files[first->second] == files[i]) {
      reason = morvalin::trText("Render", "given twice");
    } else {
      reason = morvalin::fillPieces(
          morvalin::trText("Render", "its pictures would take the names of those of %1 (%2-…)"),
          {morvalin::shownName(files[first->second]), morvalin::shownName(first->first)});
    }
    report(i, FileOutcome{false, reason, {}});
  }

  const WorkerCap cap = usableWorkers();
  int processes = options.jobs > 0 ? options.jobs : availableCores();
  if (processes > cap.workers) {
    if (options.jobs > 0) {
      std::cerr << "morvalin-render: "
                << morvalin::fillPieces(
                       morvalin::trText("Render",
                                        "--jobs %1: %2 at a time, what this machine can use "
                                        "(%3 cores, memory for %4 renderers)"),
                       {std::to_string(options.jobs), std::to_string(cap.workers),
                        std::to_string(cap.cores), std::to_string(cap.byMemory)})
                << '\n';
    }
    processes = cap.workers;
  }
  processes =
      static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(processes), todo.size()));
  // A worker that dies must not take this process with it when a file is handed to it.
  signal(SIGPIPE, SIG_IGN);
  if (processes < 2 || !renderInWorkers(files, todo, processes, options, report)) {
    FileRendering rendering(options);
    for (std::size_t index : todo) report(index, renderInProcess(rendering, files[index]));
  }
  progress.finish();
  if (const std::optional<std::string> failure = records.finish()) {
    std::cerr << "morvalin-render: " << *failure << '\n';
    return kSomeFailed;
  }
  return anyFailed ? kSomeFailed : kAllRendered;
}
