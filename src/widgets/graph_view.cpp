/*
 * Shows GlFrame pictures in a native OpenGL window embedded in a widget, and renders them to
 * bitmaps. GraphView owns a GraphSurface window, its container and a context created on first use.
 * present keeps the frame and draws it. drawOnScreen draws into an offscreen framebuffer, copies
 * it to the window and swaps. render and renderSampled draw off-screen; render reads back the
 * screen's buffer when it already holds the same frame at the requested size.
 */
#include "widgets/graph_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QWindow>

#include "view3d/gl_replay.h"
#include "widgets/application.h"

namespace morvalin {

// 8-bit colour without alpha and a 16-bit depth buffer, double-buffered. The compatibility profile
// keeps the fixed-function calls a GlCommand stands for. Set as the default, it reaches the
// surfaces created afterwards.
void setupSurfaceFormat() {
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

// The native window the view draws on. It never takes the keyboard focus: the view is turned
// with the mouse only, and the focus stays with the controls.
class GraphSurface : public QWindow {
 public:
  explicit GraphSurface(GraphView* view) : view_(view) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFlag(Qt::WindowDoesNotAcceptFocus);
  }

 protected:
  void exposeEvent(QExposeEvent*) override { view_->drawOnScreen(); }
  // A window that shrinks is not exposed again; its picture must follow the new size all the
  // same.
  void resizeEvent(QResizeEvent*) override { view_->drawOnScreen(); }
  void mousePressEvent(QMouseEvent* event) override {
    emit view_->pressed(event->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    emit view_->moved(event->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override { emit view_->released(); }
  void mouseDoubleClickEvent(QMouseEvent*) override { emit view_->doubleClicked(); }
  // The main window decides what a wheel turn over the pictures does.
  void wheelEvent(QWheelEvent* event) override {
    // The wheel goes to the top-level window; its acceptance is copied back, so an unhandled turn
    // still propagates.
    QWheelEvent forwarded(event->position(), event->globalPosition(), event->pixelDelta(),
                          event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                          event->inverted(), event->source());
    QCoreApplication::sendEvent(view_->window(), &forwarded);
    event->setAccepted(forwarded.isAccepted());
  }

 private:
  GraphView* view_;
};

GraphView::GraphView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  surface_ = new GraphSurface(this);
  container_ = QWidget::createWindowContainer(surface_, this);
  container_->setFocusPolicy(Qt::NoFocus);
  // The container fills the view; resizeEvent keeps it so.
  container_->setGeometry(rect());
}

GraphView::~GraphView() {
  // The context goes before the surface it was last current on, its framebuffer before it.
  if ((screenFramebuffer_ != nullptr || pictureFramebuffer_ != nullptr) && makeCurrent()) {
    screenFramebuffer_.reset();
    pictureFramebuffer_.reset();
  }
  if (context_ != nullptr) context_->doneCurrent();
  delete context_;
  context_ = nullptr;
}

bool GraphView::hasContext() const {
  return context_ != nullptr && context_->isValid();
}

QWindow* GraphView::surfaceWindow() const {
  return surface_;
}

bool GraphView::makeCurrent() {
  // The native window is created on demand, so a context can be made current before the view is
  // shown.
  if (surface_->handle() == nullptr) surface_->create();
  if (context_ == nullptr) {
    context_ = new QOpenGLContext;
    context_->setFormat(surface_->requestedFormat());
    // On failure context_ stays null, and the next call tries again.
    if (!context_->create()) {
      delete context_;
      context_ = nullptr;
      return false;
    }
  }
  return context_->makeCurrent(surface_);
}

void GraphView::present(GlFrame frame) {
  frame_ = std::move(frame);
  // Until the new frame is drawn, the screen buffer holds an old picture; render must not read it
  // back.
  screenFramebufferShowsFrame_ = false;
  drawOnScreen();
}

void GraphView::drawOnScreen() {
  // An unexposed window draws nothing; its next expose draws the kept frame. The size is in device
  // pixels: 400 × 300 at ratio 1.5 gives 600 × 450.
  if (!surface_->isExposed() || !makeCurrent()) return;
  const qreal ratio = surface_->devicePixelRatio();
  const int width = static_cast<int>(surface_->width() * ratio);
  const int height = static_cast<int>(surface_->height() * ratio);
  if (width <= 0 || height <= 0) return;
  if (screenFramebuffer_ == nullptr)
    screenFramebuffer_ = std::make_unique<OffscreenFramebuffer>(functionResolver());
  // After a failed draw the flag stays false, so render draws the frame anew.
  if (const Result<void> drawn = screenFramebuffer_->draw(frame_, width, height); !drawn) {
    showErrorBox(drawn.error().message);
    return;
  }
  screenFramebufferShowsFrame_ = true;
  screenFramebuffer_->copyToBound();
  context_->swapBuffers(surface_);
  emit frameShown();
}

Result<Bitmap> GraphView::render(const GlFrame& frame, int width, int height) {
  if (!makeCurrent()) return Failure{tr("OpenGL tu není k dispozici").toStdString()};
  // The guard releases the context on every return path.
  struct Release {
    QOpenGLContext* context;
    ~Release() { context->doneCurrent(); }
  } release{context_};
  // The picture the screen shows already, at its size: read back as it was drawn.
  if (screenFramebufferShowsFrame_ && frame == frame_ && screenFramebuffer_->width() == width &&
      screenFramebuffer_->height() == height)
    return screenFramebuffer_->read();
  if (pictureFramebuffer_ == nullptr)
    pictureFramebuffer_ = std::make_unique<OffscreenFramebuffer>(functionResolver());
  if (const Result<void> drawn = pictureFramebuffer_->draw(frame, width, height); !drawn)
    return drawn.error();
  return pictureFramebuffer_->read();
}

Result<Bitmap> GraphView::renderSampled(const GlFrame& frame, int width, int height, int samples) {
  // One sample or fewer is the plain render, which can reuse the kept buffers.
  if (samples <= 1) return render(frame, width, height);
  if (!makeCurrent()) return Failure{tr("OpenGL tu není k dispozici").toStdString()};
  struct Release {
    QOpenGLContext* context;
    ~Release() { context->doneCurrent(); }
  } release{context_};
  // Declared after the guard: the framebuffer goes while the context is still current.
  OffscreenFramebuffer framebuffer(functionResolver());
  if (const Result<void> drawn = framebuffer.draw(frame, width, height, samples); !drawn)
    return drawn.error();
  return framebuffer.read();
}

GlFunctionResolver GraphView::functionResolver() const {
  // The resolver holds the context pointer as it stands now, so it is asked for only after
  // makeCurrent has created the context.
  return [context = context_](const char* name) {
    return reinterpret_cast<void*>(context->getProcAddress(name));
  };
}

void GraphView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  container_->setGeometry(rect());
}

}  // namespace morvalin
