#include "view3d/gl_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ground/bitmap.h"
#include "ground/canvas.h"

namespace morvalin {
namespace {

// The face every label of the 3D picture is written in.
constexpr const char* kLabelFont = "Arial";

// A label as glDrawPixels takes it: black RGBA whose alpha is the glyphs' coverage, rows from
// the bottom up.
struct LabelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

LabelImage rasterise(const std::string& text, int points) {
  LabelImage image;
  Bitmap probe(1, 1);
  Canvas measure(probe);
  measure.setFont(kLabelFont, points);
  const int width = measure.textWidth(text), height = measure.textHeight(text);
  if (width <= 0 || height <= 0) return image;  // no font, or nothing to write

  // Black on white: what is left of the white is how much of each pixel the glyphs cover.
  Bitmap cell(width, height);
  Canvas canvas(cell);
  canvas.setFont(kLabelFont, points);
  canvas.setBrushColor({255, 255, 255});
  canvas.textOut(0, 0, text);
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255 - cell.pixel(x, y).r;
  }
  return image;
}

// Every frame writes the same few labels again, and rasterising them on each frame of a drag
// would cost more than the surface. Only the user-interface thread replays pictures.
const LabelImage& labelImage(const std::string& text, int points) {
  static std::map<std::pair<std::string, int>, LabelImage> cache;
  const std::pair<std::string, int> key(text, points);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  // The colour bar writes a table's maximum, which changes with every typed value.
  if (cache.size() >= 256) cache.clear();
  return cache.emplace(key, rasterise(text, points)).first->second;
}

// A rectangle of window pixels, y up as OpenGL counts it.
struct WindowBox {
  float left, bottom, right, top;
  bool meets(const WindowBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  void take(const WindowBox& o) {
    left = std::min(left, o.left), bottom = std::min(bottom, o.bottom);
    right = std::max(right, o.right), top = std::max(top, o.top);
  }
};

// What one replay of a frame keeps between its calls: whether the overlay is on, and the part
// of the window it has drawn on, which later 3D labels keep clear of.
class Replay {
 public:
  void setLabelPoints(float points) {
    labelPoints_ = std::clamp(static_cast<int>(std::lround(points)), 1, 1000);
  }

  void label(const GlCommand& c) {
    const LabelImage& image = labelImage(c.text, labelPoints_);
    if (image.rgba.empty()) return;
    glRasterPos3f(c.f[0], c.f[1], c.f[2]);
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (valid != GL_TRUE) return;
    // An empty bitmap moves the raster position in window pixels; unlike a second glRasterPos
    // it stays valid when the label's corner falls outside the window, so labels at the edge
    // are clipped rather than dropped.
    glBitmap(0, 0, 0, 0, -c.f[3] * static_cast<float>(image.width),
             -0.5f * static_cast<float>(image.height), nullptr);
    GLfloat corner[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, corner);
    const WindowBox box{corner[0], corner[1], corner[0] + static_cast<float>(image.width),
                        corner[1] + static_cast<float>(image.height)};
    if (overlay_) {
      claim(box);
    } else if (claimed_ && claimed_->meets(box)) {
      // A direction half hidden under the colour bar would read as one of its values.
      return;
    }

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Whether a label shows at all was decided when the picture was built; tested pixel by
    // pixel a label would come out cut where the surface's edge crosses it. With the depth test
    // off the depth buffer is not written either.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glPopClientAttrib();
    glPopAttrib();
  }

  void vertex(const float* f) {
    glVertex3f(f[0], f[1], f[2]);
    if (!overlay_) return;
    const float x = static_cast<float>(viewport_[0] + viewport_[2]) + f[0];
    const float y =
        static_cast<float>(viewport_[1]) + static_cast<float>(viewport_[3]) * (1 - f[1]);
    claim({x, y, x, y});
  }

  void beginOverlay() {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-std::max(viewport_[2], 1), 0, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    overlay_ = true;
  }

  void endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    overlay_ = false;
  }

 private:
  void claim(const WindowBox& box) {
    // A little room around it, so that nothing written later touches it either.
    constexpr float kMargin = 3;
    const WindowBox grown{box.left - kMargin, box.bottom - kMargin, box.right + kMargin,
                          box.top + kMargin};
    if (claimed_) {
      claimed_->take(grown);
    } else {
      claimed_ = grown;
    }
  }

  bool overlay_ = false;
  int labelPoints_ = kGraphLabelPoints;
  GLint viewport_[4] = {0, 0, 0, 0};
  std::optional<WindowBox> claimed_;
};

}  // namespace

void replayFrame(const GlFrame& frame, const std::function<void()>& swap) {
  Replay replay;
  for (const GlCommand& c : frame) {
    const float* f = c.f;
    switch (c.op) {
      case GlCommand::Op::ClearColor:
        glClearColor(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Clear:
        glClear(c.e[0]);
        break;
      case GlCommand::Op::LoadIdentity:
        glLoadIdentity();
        break;
      case GlCommand::Op::Translate:
        glTranslatef(f[0], f[1], f[2]);
        break;
      case GlCommand::Op::Rotate:
        glRotatef(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Begin:
        glBegin(c.e[0]);
        break;
      case GlCommand::Op::End:
        glEnd();
        break;
      case GlCommand::Op::Color3:
        glColor3f(f[0], f[1], f[2]);
        break;
      case GlCommand::Op::Color4:
        glColor4f(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Vertex:
        replay.vertex(f);
        break;
      case GlCommand::Op::Enable:
        glEnable(c.e[0]);
        break;
      case GlCommand::Op::Disable:
        glDisable(c.e[0]);
        break;
      case GlCommand::Op::BlendFunc:
        glBlendFunc(c.e[0], c.e[1]);
        break;
      case GlCommand::Op::DepthMask:
        glDepthMask(static_cast<GLboolean>(c.e[0]));
        break;
      case GlCommand::Op::Swap:
        if (swap) swap();
        break;
      case GlCommand::Op::Label:
        replay.label(c);
        break;
      case GlCommand::Op::BeginOverlay:
        replay.beginOverlay();
        break;
      case GlCommand::Op::EndOverlay:
        replay.endOverlay();
        break;
      case GlCommand::Op::LineWidth:
        glLineWidth(f[0]);
        break;
      case GlCommand::Op::LabelPoints:
        replay.setLabelPoints(f[0]);
        break;
      case GlCommand::Op::Frustum:
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(f[0], f[1], f[2], f[3], kFrustumNear, kFrustumFar);
        glMatrixMode(GL_MODELVIEW);
        break;
    }
  }
}

void setupProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();  // the context serves again: never stack a second frustum
  glFrustum(-kFrustumHalfWidth, kFrustumHalfWidth, -kFrustumHalfWidth, kFrustumHalfWidth,
            kFrustumNear, kFrustumFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LINE_SMOOTH);
  // The context may have drawn a printed picture before.
  glLineWidth(1.0f);
}

void drawFrame(const GlFrame& frame, int width, int height) {
  setupProjection();
  glViewport(0, 0, width, height);
  // The caller presents the picture: on screen by swapping, off screen by reading it back.
  replayFrame(frame, [] { glFlush(); });
}

}  // namespace morvalin
