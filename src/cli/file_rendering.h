#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/render_options.h"
#include "data/hemisphere_summary.h"
#include "data/measurement_table.h"
#include "ground/result.h"
#include "view3d/graph_renderer.h"

namespace morvalin::cli {

// The start of every name written for an input: its base name without the last extension.
std::string outputStem(const std::string& input);

// Makes the pictures of input files one after another, with one OpenGL context for all of them,
// made when the first 3D graph is drawn.
class FileRendering {
 public:
  explicit FileRendering(const RenderOptions& options);
  ~FileRendering();
  FileRendering(const FileRendering&) = delete;
  FileRendering& operator=(const FileRendering&) = delete;

  // Reads the file and writes its pictures into the output folder. Fails with the reason, one
  // line, when the file cannot be read or drawn, or a picture cannot be written: without
  // --force, before anything is written when one of its pictures exists already. With
  // --summary, `record` gets the file's record, with the reason when it failed.
  Result<void> render(const std::string& input, std::string& record);

  const RenderOptions& options() const { return options_; }

 private:
  // `stated`: what a luminaire's file states of its flux, for the report's summary.
  Result<void> renderPictures(const std::string& input, const MeasurementTable& table,
                              const std::optional<StatedLightOutput>& stated);
  Result<GraphRenderer*> graphRenderer();

  const RenderOptions& options_;
  std::unique_ptr<GraphRenderer> renderer_;
  // Why no context could be made: not tried again for every file.
  std::optional<std::string> rendererFailure_;
};

}  // namespace morvalin::cli
