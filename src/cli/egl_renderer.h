#pragma once

#include <memory>

#include "ground/result.h"
#include "view3d/graph_renderer.h"

namespace morvalin::cli {

// Draws the 3D graph on an OpenGL context of its own that needs no display: Mesa's surfaceless
// EGL platform, the compatibility profile (the pictures are drawn in immediate mode), pictures
// in framebuffer objects. The context stays current on the creating thread while the object
// lives.
class EglRenderer final : public GraphRenderer {
 public:
  // Fails, saying what is missing, when no such context can be made.
  static Result<std::unique_ptr<EglRenderer>> create();
  ~EglRenderer() override;
  EglRenderer(const EglRenderer&) = delete;
  EglRenderer& operator=(const EglRenderer&) = delete;

  Result<Bitmap> render(const GlFrame& frame, int width, int height) override;
  Result<Bitmap> renderSampled(const GlFrame& frame, int width, int height, int samples) override;

 private:
  EglRenderer(void* display, void* context) : display_(display), context_(context) {}

  void* display_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<OffscreenFramebuffer> framebuffer_;
};

}  // namespace morvalin::cli
