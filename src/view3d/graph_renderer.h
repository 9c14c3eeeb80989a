#pragma once

#include <functional>
#include <memory>

#include "ground/bitmap.h"
#include "ground/result.h"
#include "view3d/scene.h"

namespace morvalin {

// Draws 3D pictures off screen, at any size, and hands them back as bitmaps. Whoever owns an
// OpenGL context implements it: the window with the context of its 3D view, a program without
// a display with one of its own.
class GraphRenderer {
 public:
  virtual ~GraphRenderer() = default;
  // The picture at width × height pixels, upright, or why it cannot be drawn.
  virtual Result<Bitmap> render(const GlFrame& frame, int width, int height) = 0;
  // The same picture drawn with `samples` samples a pixel and resolved to one, so that edges come
  // out smooth; with fewer where the context or its memory allows no more, and with one (as
  // render) by a renderer that cannot multisample.
  virtual Result<Bitmap> renderSampled(const GlFrame& frame, int width, int height, int samples) {
    static_cast<void>(samples);
    return render(frame, width, height);
  }
};

// Finds an OpenGL function of the current context by name (null when it has none).
using GlFunctionResolver = std::function<void*(const char* name)>;

// A framebuffer object on the current context, drawn into at the size each picture needs. It
// must be used and destroyed while the context it was made on is current.
class OffscreenFramebuffer {
 public:
  explicit OffscreenFramebuffer(const GlFunctionResolver& resolve);
  ~OffscreenFramebuffer();
  OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
  OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

  // Draws the picture at width × height pixels with `samples` samples a pixel, resolved to one
  // (one sample draws straight into the picture, as the window's own view does). Fewer samples
  // are taken when the context offers fewer, when the multisampled buffers would take more than
  // kMultisampleBudget bytes, or when the driver cannot allocate them. The framebuffer bound
  // before is bound again afterwards. Fails when the context has no framebuffer objects or the
  // size is not drawable.
  Result<void> draw(const GlFrame& frame, int width, int height, int samples = 1);
  // The last picture drawn, upright.
  Bitmap read();
  int width() const { return width_; }
  int height() const { return height_; }
  // The samples a pixel the last picture was drawn with.
  int samples() const { return samples_; }

  // Colour and depth of a 4096 × 4096 picture at four samples a pixel fit; larger pictures
  // take fewer samples (they need the smoothing less).
  static constexpr long long kMultisampleBudget = 512LL << 20;
  // Copies the last picture into the framebuffer bound now (the on-screen window's).
  void copyToBound();

 private:
  struct Functions;
  Result<void> allocate(int width, int height, int samples);
  bool tryAllocate(int width, int height, int samples);
  void release();
  // The framebuffer that holds the finished picture with one sample a pixel.
  unsigned pictureFramebuffer() const;

  std::unique_ptr<Functions> gl_;
  // Drawn into: multisampled when samples_ > 1, then resolved into resolveFramebuffer_.
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {0, 0};
  unsigned resolveFramebuffer_ = 0;
  unsigned resolveRenderbuffer_ = 0;
  int width_ = 0, height_ = 0;
  int requestedSamples_ = 1, samples_ = 1;
};

// Draws the picture into a framebuffer object of width × height pixels (colour and a 24-bit
// depth buffer, as the on-screen view has) on the context current now, with `samples` samples a
// pixel as OffscreenFramebuffer::draw takes them, and reads it back. The context's own
// framebuffer binding is restored. Fails when the size is not drawable or the context has no
// framebuffer objects.
Result<Bitmap> renderOffscreen(const GlFrame& frame, int width, int height,
                               const GlFunctionResolver& resolve, int samples = 1);

}  // namespace morvalin
