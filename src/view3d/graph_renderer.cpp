#include "view3d/graph_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error.h"
#include "view3d/gl_replay.h"
#include "view3d/readback.h"

namespace morvalin {

// The framebuffer-object calls, which a compatibility context offers only through lookup.
struct OffscreenFramebuffer::Functions {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

  explicit Functions(const GlFunctionResolver& resolve) {
    load(genFramebuffers, resolve, "glGenFramebuffers");
    load(deleteFramebuffers, resolve, "glDeleteFramebuffers");
    load(bindFramebuffer, resolve, "glBindFramebuffer");
    load(checkFramebufferStatus, resolve, "glCheckFramebufferStatus");
    load(framebufferRenderbuffer, resolve, "glFramebufferRenderbuffer");
    load(genRenderbuffers, resolve, "glGenRenderbuffers");
    load(deleteRenderbuffers, resolve, "glDeleteRenderbuffers");
    load(bindRenderbuffer, resolve, "glBindRenderbuffer");
    load(renderbufferStorage, resolve, "glRenderbufferStorage");
    load(blitFramebuffer, resolve, "glBlitFramebuffer");
  }

  bool complete() const {
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && checkFramebufferStatus &&
           framebufferRenderbuffer && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
           renderbufferStorage && blitFramebuffer;
  }

 private:
  template <typename Function>
  static void load(Function& target, const GlFunctionResolver& resolve, const char* name) {
    target = reinterpret_cast<Function>(resolve ? resolve(name) : nullptr);
  }
};

namespace {

GLuint boundFramebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return static_cast<GLuint>(bound);
}

}  // namespace

OffscreenFramebuffer::OffscreenFramebuffer(const GlFunctionResolver& resolve)
    : gl_(std::make_unique<Functions>(resolve)) {
  if (!gl_->complete()) throw Error("OpenGL has no framebuffer objects here");
}

OffscreenFramebuffer::~OffscreenFramebuffer() {
  release();
}

void OffscreenFramebuffer::release() {
  if (framebuffer_ != 0) gl_->deleteFramebuffers(1, &framebuffer_);
  if (renderbuffers_[0] != 0) gl_->deleteRenderbuffers(2, renderbuffers_);
  framebuffer_ = 0;
  renderbuffers_[0] = renderbuffers_[1] = 0;
  width_ = height_ = 0;
}

void OffscreenFramebuffer::allocate(int width, int height) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (width <= 0 || height <= 0 || width > largest || height > largest) {
    throw Error("Cannot draw a picture of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels");
  }
  release();
  const GLuint previous = boundFramebuffer();
  gl_->genRenderbuffers(2, renderbuffers_);
  gl_->bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  gl_->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  // Depth and stencil packed: the precision of the depth buffer decides which pixels of the
  // wire frame win over the surface they lie on, so every picture gets the same one.
  gl_->bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  gl_->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl_->bindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_->genFramebuffers(1, &framebuffer_);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               renderbuffers_[0]);
  gl_->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                               renderbuffers_[1]);
  const bool complete = gl_->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_->bindFramebuffer(GL_FRAMEBUFFER, previous);
  if (!complete) {
    release();
    throw Error("Cannot create an OpenGL framebuffer");
  }
  width_ = width;
  height_ = height;
}

void OffscreenFramebuffer::draw(const GlFrame& frame, int width, int height) {
  if (width != width_ || height != height_) allocate(width, height);
  const GLuint previous = boundFramebuffer();
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  drawFrame(frame, width, height);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, previous);
}

Bitmap OffscreenFramebuffer::read() {
  if (framebuffer_ == 0) return {};
  const GLuint previous = boundFramebuffer();
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) *
                                   static_cast<std::size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl_->bindFramebuffer(GL_FRAMEBUFFER, previous);
  return bitmapFromGlRgba(pixels.data(), width_, height_);
}

void OffscreenFramebuffer::copyToBound() {
  if (framebuffer_ == 0) return;
  const GLuint target = boundFramebuffer();
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_->bindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  gl_->blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, target);
}

Bitmap renderOffscreen(const GlFrame& frame, int width, int height,
                       const GlFunctionResolver& resolve) {
  OffscreenFramebuffer framebuffer(resolve);
  framebuffer.draw(frame, width, height);
  return framebuffer.read();
}

}  // namespace morvalin
