#include "view3d/graph_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ground/translated_text.h"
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
  // Only multisampled pictures need it; without it they are drawn with one sample.
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;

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
    load(renderbufferStorageMultisample, resolve, "glRenderbufferStorageMultisample");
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

// Errors left by earlier calls would be taken for a failed allocation. A bounded loop: a broken
// context might never say it is done.
void clearGlErrors() {
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

std::string sizeText(int width, int height) {
  std::string text = std::to_string(width);
  text += " x ";
  text += std::to_string(height);
  return text;
}

// Colour (RGBA8) and packed depth and stencil: eight bytes a sample.
constexpr long long kBytesPerSample = 8;

}  // namespace

OffscreenFramebuffer::OffscreenFramebuffer(const GlFunctionResolver& resolve)
    : gl_(std::make_unique<Functions>(resolve)) {}

OffscreenFramebuffer::~OffscreenFramebuffer() {
  release();
}

void OffscreenFramebuffer::release() {
  if (framebuffer_ != 0) gl_->deleteFramebuffers(1, &framebuffer_);
  if (renderbuffers_[0] != 0 || renderbuffers_[1] != 0) gl_->deleteRenderbuffers(2, renderbuffers_);
  if (resolveFramebuffer_ != 0) gl_->deleteFramebuffers(1, &resolveFramebuffer_);
  if (resolveRenderbuffer_ != 0) gl_->deleteRenderbuffers(1, &resolveRenderbuffer_);
  framebuffer_ = resolveFramebuffer_ = resolveRenderbuffer_ = 0;
  renderbuffers_[0] = renderbuffers_[1] = 0;
  width_ = height_ = 0;
  samples_ = 1;
}

unsigned OffscreenFramebuffer::pictureFramebuffer() const {
  return samples_ > 1 ? resolveFramebuffer_ : framebuffer_;
}

bool OffscreenFramebuffer::tryAllocate(int width, int height, int samples) {
  release();
  clearGlErrors();
  const GLuint previous = boundFramebuffer();
  const auto storage = [&](GLenum format) {
    if (samples > 1) {
      gl_->renderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
      gl_->renderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
  };
  gl_->genRenderbuffers(2, renderbuffers_);
  gl_->bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  storage(GL_RGBA8);
  // Depth and stencil packed: the precision of the depth buffer decides which pixels of the
  // wire frame win over the surface they lie on, so every picture gets the same one.
  gl_->bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  storage(GL_DEPTH24_STENCIL8);
  gl_->genFramebuffers(1, &framebuffer_);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                               renderbuffers_[0]);
  gl_->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                               renderbuffers_[1]);
  bool complete = gl_->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete && samples > 1) {
    // The samples are resolved into a picture of one sample a pixel, which is read and shown.
    gl_->genRenderbuffers(1, &resolveRenderbuffer_);
    gl_->bindRenderbuffer(GL_RENDERBUFFER, resolveRenderbuffer_);
    gl_->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_->genFramebuffers(1, &resolveFramebuffer_);
    gl_->bindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    gl_->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 resolveRenderbuffer_);
    complete = gl_->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl_->bindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, previous);
  // A driver out of memory says so here rather than in the status.
  if (!complete || glGetError() != GL_NO_ERROR) {
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

Result<void> OffscreenFramebuffer::allocate(int width, int height, int samples) {
  const std::string size = sizeText(width, height);
  if (width <= 0 || height <= 0)
    return Failure{
        fillPieces(trText("GraphRenderer", "Obrázek %1 pixelů nelze vykreslit"), {size})};
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // A viewport larger than the context allows is silently cut down: the picture would be drawn
  // into a corner.
  const int widest = std::min(largest, viewport[0]), tallest = std::min(largest, viewport[1]);
  if (width > widest || height > tallest) {
    return Failure{
        fillPieces(trText("GraphRenderer",
                          "Obrázek %1 pixelů nelze vykreslit: zdejší OpenGL zvládne nejvýš %2"),
                   {size, sizeText(widest, tallest)})};
  }

  int usable = 1;
  if (samples > 1 && gl_->renderbufferStorageMultisample != nullptr) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const long long pixels = static_cast<long long>(width) * height;
    const long long affordable = kMultisampleBudget / (pixels * kBytesPerSample);
    const long long allowed = std::min<long long>({samples, most, affordable});
    // Drivers offer powers of two and round other counts up, past what the budget allows.
    while (usable * 2 <= allowed) usable *= 2;
  }
  // Fewer samples need less memory; one is what the window's own view draws with.
  for (int tried = usable; tried >= 1; tried /= 2) {
    if (tryAllocate(width, height, tried)) return {};
  }
  return Failure{fillPieces(
      trText("GraphRenderer", "Framebuffer OpenGL pro %1 pixelů nelze vytvořit"), {size})};
}

Result<void> OffscreenFramebuffer::draw(const GlFrame& frame, int width, int height, int samples) {
  if (!gl_->complete())
    return Failure{trText("GraphRenderer", "Zdejší OpenGL nemá objekty framebufferu")};
  samples = std::max(samples, 1);
  if (width != width_ || height != height_ || samples != requestedSamples_) {
    if (Result<void> allocated = allocate(width, height, samples); !allocated) return allocated;
    requestedSamples_ = samples;
  }
  const GLuint previous = boundFramebuffer();
  gl_->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (samples_ > 1) {
    // Once its context has drawn single-sampled pictures, Mesa's software renderer may rasterize
    // the first batch of draws on a multisampled framebuffer with one sample, and a picture's
    // immediate-mode calls reach it as one batch. A point that writes nothing goes first.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ENABLE_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    glPopAttrib();
  }
  drawFrame(frame, width, height);
  if (samples_ > 1) {
    gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_->bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    gl_->blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  gl_->bindFramebuffer(GL_FRAMEBUFFER, previous);
  return {};
}

Bitmap OffscreenFramebuffer::read() {
  if (framebuffer_ == 0) return {};
  const GLuint previous = boundFramebuffer();
  gl_->bindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer());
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
  gl_->bindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer());
  gl_->bindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  gl_->blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
  gl_->bindFramebuffer(GL_FRAMEBUFFER, target);
}

Result<Bitmap> renderOffscreen(const GlFrame& frame, int width, int height,
                               const GlFunctionResolver& resolve, int samples) {
  OffscreenFramebuffer framebuffer(resolve);
  if (const Result<void> drawn = framebuffer.draw(frame, width, height, samples); !drawn)
    return drawn.error();
  return framebuffer.read();
}

}  // namespace morvalin
