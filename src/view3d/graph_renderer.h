#pragma once

#include <functional>
#include <memory>

#include "platform/bitmap.h"
#include "view3d/scene.h"

namespace morvalin {

// Draws 3D pictures off screen, at any size, and hands them back as bitmaps. Whoever owns an
// OpenGL context implements it: the window with the context of its 3D view, a program without
// a display with one of its own.
class GraphRenderer {
 public:
  virtual ~GraphRenderer() = default;
  // The picture at width × height pixels, upright. Throws Error when it cannot be drawn.
  virtual Bitmap render(const GlFrame& frame, int width, int height) = 0;
};

// Finds an OpenGL function of the current context by name (null when it has none).
using GlFunctionResolver = std::function<void*(const char* name)>;

// A framebuffer object on the current context, drawn into at the size each picture needs. It
// must be used and destroyed while the context it was made on is current.
class OffscreenFramebuffer {
 public:
  // Throws Error when the context has no framebuffer objects.
  explicit OffscreenFramebuffer(const GlFunctionResolver& resolve);
  ~OffscreenFramebuffer();
  OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
  OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

  // Draws the picture at width × height pixels; the framebuffer bound before is bound again
  // afterwards. Throws Error when the size is not drawable.
  void draw(const GlFrame& frame, int width, int height);
  // The last picture drawn, upright.
  Bitmap read();
  int width() const { return width_; }
  int height() const { return height_; }
  // Copies the last picture into the framebuffer bound now (the on-screen window's).
  void copyToBound();

 private:
  struct Functions;
  void allocate(int width, int height);
  void release();

  std::unique_ptr<Functions> gl_;
  unsigned framebuffer_ = 0;
  unsigned renderbuffers_[2] = {0, 0};
  int width_ = 0, height_ = 0;
};

// Draws the picture into a framebuffer object of width × height pixels (colour and a 24-bit
// depth buffer, as the on-screen view has) on the context current now, and reads it back. The
// context's own framebuffer binding is restored. Throws Error when the size is not drawable or
// the context has no framebuffer objects.
Bitmap renderOffscreen(const GlFrame& frame, int width, int height,
                       const GlFunctionResolver& resolve);

}  // namespace morvalin
