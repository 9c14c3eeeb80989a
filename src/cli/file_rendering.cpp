#include "cli/file_rendering.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cli/egl_renderer.h"
#include "cli/summary_records.h"
#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "data/validation.h"
#include "export/pdf_report.h"
#include "export/picture_files.h"
#include "ground/file_writer.h"
#include "ground/picture_constants.h"
#include "ground/translated_text.h"
#include "ground/utf8.h"
#include "io/measurement_file.h"
#include "view3d/scene.h"

namespace morvalin::cli {
namespace {

enum class PictureKind { Graph, Cut, Report };

struct Output {
  PictureKind kind;
  int direction;
  std::string path;
};

// The format a picture is encoded in: only JPEG and PNG runs reach the encoder.
PictureFormat rasterFormatOf(PictureFormat format) {
  return format == PictureFormat::Png ? PictureFormat::Png : PictureFormat::Jpeg;
}

std::string inFolder(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

// The view the options ask for, with the numbers the window would hold for it: the turn in whole
// degrees, the tilt within its range, the distance on the wheel's steps and inside its limits.
Viewpoint viewpointOf(const RenderOptions& options) {
  const Viewpoint start;
  const double turn = options.turn ? *options.turn : start.turn;
  const double tilt = options.tilt.value_or(start.tilt);
  Viewpoint view =
      turnedBy(start, std::llround(2 * (turn - start.turn)), std::llround(2 * (tilt - start.tilt)));
  if (options.distance) {
    long delta = std::lround((*options.distance - start.cameraZ) * kWheelDeltaPerCameraUnit);
    // Rounded to the wheel's unit, a distance just inside a limit may land on it, where the
    // window's camera never goes.
    while (delta / kWheelDeltaPerCameraUnit + start.cameraZ >= kNearestCamera) --delta;
    while (delta / kWheelDeltaPerCameraUnit + start.cameraZ <= kFarthestCamera) ++delta;
    view = zoomedBy(view, static_cast<int>(delta));
  }
  view.showCutPlane = options.cutPlane;
  return view;
}

Result<std::vector<int>> cutDirections(const MeasurementTable& table,
                                       const RenderOptions& options) {
  std::vector<int> all;
  for (int i = 0; i < static_cast<int>(table.shape().directions.size()); ++i)
    all.push_back(table.cutDirectionAt(i));
  if (options.allDirections) return all;
  if (std::find(all.begin(), all.end(), options.direction) != all.end())
    return std::vector<int>{options.direction};
  std::string list;
  for (int direction : all) {
    if (!list.empty()) list += ", ";
    list += std::to_string(direction);
  }
  return Failure{fillPieces(
      trText("Render", "the table has no section direction %1° (its directions below 180°: %2)"),
      {std::to_string(options.direction), list})};
}

std::vector<Output> outputsOf(const std::string& input, const std::vector<int>& directions,
                              const RenderOptions& options) {
  const std::string stem = outputStem(input);
  const std::string suffix = pictureSuffix(options.format);
  std::vector<Output> outputs;
  const auto add = [&](PictureKind kind, int direction, const char* infix, bool withDirection) {
    std::string name = stem;
    name += infix;
    if (withDirection) name += std::to_string(direction);
    name += '.';
    name += suffix;
    outputs.push_back({kind, direction, inFolder(options.outputFolder, name)});
  };
  if (options.format == PictureFormat::Pdf) {
    for (int direction : directions) add(PictureKind::Report, direction, "-zprava-", true);
    return outputs;
  }
  if (options.graph) add(PictureKind::Graph, directions.front(), "-3D-graf", false);
  if (options.cut)
    for (int direction : directions) add(PictureKind::Cut, direction, "-rez-", true);
  return outputs;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Messages go on one line of their own.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string existsMessage(const std::string& path) {
  return fillPieces(trText("Render", "%1 exists; --force replaces it"), {shownName(path)});
}

// The pictures one input created so far, removed again unless the input succeeds: a rerun
// without --force must find either all of them or none. A picture --force replaced stays: its
// old bytes are gone either way, and through a link removing would take the link instead.
class WrittenPictures {
 public:
  WrittenPictures() = default;
  WrittenPictures(const WrittenPictures&) = delete;
  WrittenPictures& operator=(const WrittenPictures&) = delete;
  ~WrittenPictures() {
    for (const std::string& path : paths_) ::unlink(path.c_str());
  }
  void add(const std::string& path) { paths_.push_back(path); }
  void keep() { paths_.clear(); }

 private:
  std::vector<std::string> paths_;
};

}  // namespace

std::string outputStem(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

FileRendering::FileRendering(const RenderOptions& options) : options_(options) {}

FileRendering::~FileRendering() = default;

Result<GraphRenderer*> FileRendering::graphRenderer() {
  if (rendererFailure_) return Failure{*rendererFailure_};
  if (renderer_ == nullptr) {
    Result<std::unique_ptr<EglRenderer>> made = EglRenderer::create();
    if (!made) {
      rendererFailure_ = made.error().message;
      return made.error();
    }
    renderer_ = std::move(*made);
  }
  return renderer_.get();
}

Result<void> FileRendering::render(const std::string& input, std::string& record) {
  // The record's figures and the pictures come from one reading of the file. A file whose
  // figures are there but whose pictures fail gets both in its record: the figures and why.
  std::optional<Result<RecordFigures>> figures;
  const Result<void> done = [&]() -> Result<void> {
    const Result<ImportedTable> read = readMeasurementFile(input);
    if (!read) return read.error();
    const MeasurementTable table(read->table);
    if (options_.summary) {
      figures = recordFigures(table, read->stated);
      if (!*figures) return figures->error();
    }
    if (options_.pictures) return renderPictures(input, table, read->stated);
    return {};
  }();
  const Result<void> lined =
      done ? done : Result<void>(Failure{oneLine(done.error().message), done.error().systemError});
  if (options_.summary) {
    record =
        summaryRecord(*options_.summary, input, figures && *figures ? &figures->value() : nullptr,
                      lined ? std::string_view() : std::string_view(lined.error().message));
  }
  return lined;
}

Result<void> FileRendering::renderPictures(const std::string& input, const MeasurementTable& table,
                                           const std::optional<StatedLightOutput>& stated) {
  const QFileInfo file(QFile::decodeName(input.c_str()));
  if (!table.drawableMaximum()) {
    const std::string status = validateTable(table.shape(), table.texts(), table.values()).status;
    return Failure{status.empty() ? trText("Render", "the table has nothing to draw") : status};
  }
  PictureView view;
  view.viewpoint = viewpointOf(options_);
  view.marks = options_.marks;

  const Result<std::vector<int>> directions = cutDirections(table, options_);
  if (!directions) return directions.error();
  const std::vector<Output> outputs = outputsOf(input, *directions, options_);
  if (!options_.force) {
    for (const Output& output : outputs) {
      struct stat status {};
      if (lstat(output.path.c_str(), &status) == 0) return Failure{existsMessage(output.path)};
    }
  }

  if (options_.force) {
    // A target --force must not replace (a folder, another user's link) fails the input before
    // any of its pictures is drawn.
    for (const Output& output : outputs) {
      const Result<std::string> target = resolvedSaveTarget(output.path);
      if (!target) return target.error();
    }
  }

  // Every picture is drawn before the first is written, so that only a failing write can leave
  // an input with some of its pictures, and those are removed again.
  std::vector<std::vector<std::uint8_t>> drawn;
  drawn.reserve(outputs.size());
  // The report's graph is drawn again only when the cut's direction shows in it.
  GlFrame reportFrame;
  Bitmap reportPicture;
  for (const Output& output : outputs) {
    view.cutDirection = output.direction;
    Result<std::vector<std::uint8_t>> bytes = std::vector<std::uint8_t>();
    switch (output.kind) {
      case PictureKind::Graph: {
        const Result<GraphRenderer*> renderer = graphRenderer();
        if (!renderer) return renderer.error();
        const Result<Bitmap> picture =
            graphPictureAtSize(table, view, options_.width, options_.height, **renderer);
        if (!picture) return picture.error();
        bytes = encodePicture(*picture, rasterFormatOf(options_.format), options_.dotsPerInch);
        break;
      }
      case PictureKind::Cut:
        if (options_.format == PictureFormat::Svg) {
          const Result<std::string> svg =
              cutSvg(table, view, options_.width, kSavedCutPixelsPerInch, PictureStyle::Printed);
          if (!svg) return svg.error();
          bytes = bytesOf(*svg);
        } else {
          bytes = encodePicture(cutPicture(table, view, options_.width, kSavedCutPixelsPerInch,
                                           PictureStyle::Printed),
                                rasterFormatOf(options_.format), options_.dotsPerInch);
        }
        break;
      case PictureKind::Report: {
        const GlFrame frame = graphFrame(table, view);
        if (reportPicture.empty() || frame != reportFrame) {
          const Result<GraphRenderer*> renderer = graphRenderer();
          if (!renderer) return renderer.error();
          Result<Bitmap> picture = reportGraph(table, stated, view, **renderer);
          if (!picture) return picture.error();
          reportPicture = std::move(*picture);
          reportFrame = frame;
        }
        bytes = pdfReport(table, stated, view, reportPicture, file.completeBaseName(),
                          QDateTime::currentDateTime());
        break;
      }
    }
    if (!bytes) return bytes.error();
    drawn.push_back(std::move(*bytes));
  }

  WrittenPictures written;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string& path = outputs[i].path;
    struct stat before {};
    const bool isNew = lstat(path.c_str(), &before) != 0;
    const Result<void> write =
        options_.force ? writeFileReplacing(path, drawn[i], LeftoverSweep::kDoneByCaller)
                       : writeFileNew(path, drawn[i], LeftoverSweep::kDoneByCaller);
    // Taken since the check above, by another program or another input's run.
    if (!write && !options_.force && write.error().systemError == EEXIST)
      return Failure{existsMessage(path)};
    if (!write) return write;
    if (isNew) written.add(path);
  }
  written.keep();
  return {};
}

}  // namespace morvalin::cli
