/*
 * Sets the default OpenGL surface format and a fixed projection, and provides TDrawArea, which
 * replays a recorded GlFrame. Bind and Present work at once when a context exists and otherwise
 * leave the work to the first initialisation or paint. framebufferFresh_ tells paintGL and
 * ReadPixels whether the framebuffer already holds frame_, so each draws only when it does not.
 */
#include "view3d/draw_area.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "view3d/gl_replay.h"

namespace morvalin {

void setupPixelFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(0);
  QSurfaceFormat::setDefaultFormat(format);
}

void setupProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();  // the context serves again: never stack a second frustum
  // Half-width 0.1 at near distance 0.3 gives a half-angle of about 18.4°, roughly 37° across.
  glFrustum(-0.1, 0.1, -0.1, 0.1, 0.3, 25.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LINE_SMOOTH);
}

TDrawArea::TDrawArea(QWidget* parent) : QOpenGLWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Without tracking, Qt delivers mouseMoveEvent only while a button is held.
  setMouseTracking(false);
  // Pictures are drawn outside paintGL; the toolkit must not clear them before composing.
  setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

bool TDrawArea::HasContext() const {
  return context() != nullptr && context()->isValid();
}

void TDrawArea::Bind() {
  // Counted even when the work is deferred for lack of a context.
  ++bindCount_;
  bindingPending_ = true;
  if (!HasContext()) return;  // the first initialisation applies it
  makeCurrent();
  ApplyBinding();
  doneCurrent();
}

void TDrawArea::ApplyBinding() {
  setupProjection();
  const qreal ratio = devicePixelRatioF();
  // The viewport is in device pixels: a 400 × 300 widget at ratio 1.5 gets 600 × 450.
  glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
  bindingPending_ = false;
}

void TDrawArea::initializeGL() {
  ApplyBinding();
}

void TDrawArea::resizeGL(int, int) {
  // A new size brings a new framebuffer without a picture in it.
  framebufferFresh_ = false;
}

void TDrawArea::Draw() {
  if (bindingPending_) ApplyBinding();
  // Called with the context current. A Swap command only flushes, since the widget composes its
  // framebuffer rather than swapping buffers.
  replayFrame(frame_, [] { glFlush(); });
}

void TDrawArea::Present(GlFrame frame, bool requestUpdate) {
  ++presentCount_;
  frame_ = std::move(frame);
  // Marked stale first, so if the frame cannot be drawn now, paintGL draws it at the next
  // composition.
  framebufferFresh_ = false;
  if (HasContext() && isVisible()) {
    makeCurrent();
    Draw();
    doneCurrent();
    framebufferFresh_ = true;
  }
  if (requestUpdate) update();
}

void TDrawArea::paintGL() {
  // With PartialUpdate the framebuffer keeps the picture Present drew, so drawing it again would
  // only repeat work.
  if (framebufferFresh_) return;
  Draw();
  framebufferFresh_ = true;
}

std::vector<std::uint8_t> TDrawArea::ReadPixels(int width, int height) {
  std::vector<std::uint8_t> buffer(
      static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height + 1) * 3, 0);
  if (!HasContext() || width <= 0 || height <= 0) return buffer;
  makeCurrent();
  if (!framebufferFresh_) {
    Draw();
    framebufferFresh_ = true;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are packed tightly, width × 3 bytes each, at alignment 1 with no padding.
  glPixelStorei(GL_PACK_ROW_LENGTH, width);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
  doneCurrent();
  return buffer;
}

void TDrawArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Positions are in the widget's logical pixels, rounded from the event's floating-point
  // position.
  if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TDrawArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(event->modifiers(), p.x(), p.y());
}

void TDrawArea::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

}  // namespace morvalin
