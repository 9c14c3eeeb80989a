#pragma once

#include <QWidget>

#include <memory>

#include "ground/bitmap.h"
#include "view3d/graph_renderer.h"
#include "view3d/scene.h"

class QOpenGLContext;
class QWindow;

namespace morvalin {

class GraphSurface;

// The requested pixel format: RGBA with 24 colour bits, 16 depth bits, double-buffered, in a
// compatibility profile so that immediate mode works. Set before any window exists.
void setupSurfaceFormat();

// The on-screen 3D graph. It only shows pictures: the picture is drawn as soon as it is given
// (when the view is on screen) and again whenever the window system needs it.
//
// The drawing surface is a native window of its own inside this widget. Were it part of the
// main window's own picture, every change anywhere in the window, down to the blinking caret
// on the data page, would be composed again through OpenGL.
class GraphView : public QWidget, public GraphRenderer {
  Q_OBJECT

 public:
  explicit GraphView(QWidget* parent = nullptr);
  ~GraphView() override;

  void present(GlFrame frame);
  const GlFrame& frame() const { return frame_; }
  bool hasContext() const;
  // The native window the pictures are drawn on; it receives the pointer over the view.
  QWindow* surfaceWindow() const;
  // The view's OpenGL context, once the view has drawn or rendered (null before).
  QOpenGLContext* context() const { return context_; }

  // Off screen, on the view's context.
  Result<Bitmap> render(const GlFrame& frame, int width, int height) override;
  // Multisampled pictures are large and rare: their buffers are freed once read.
  Result<Bitmap> renderSampled(const GlFrame& frame, int width, int height, int samples) override;

 signals:
  // The pointer in the view's coordinates.
  void pressed(QPoint position);
  void moved(QPoint position);
  void released();
  void doubleClicked();
  // A picture reached the screen; the view's context is still current while this is emitted.
  void frameShown();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class GraphSurface;
  void drawOnScreen();
  bool makeCurrent();
  GlFunctionResolver functionResolver() const;

  GraphSurface* surface_ = nullptr;
  QWidget* container_ = nullptr;
  QOpenGLContext* context_ = nullptr;
  // Pictures on screen are drawn here first and copied to the window, so that the screen shows
  // exactly the pixels a saved picture gets.
  std::unique_ptr<OffscreenFramebuffer> screenFramebuffer_;
  bool screenFramebufferShowsFrame_ = false;
  // Pictures rendered off screen (saved ones) are drawn here, kept for the next one.
  std::unique_ptr<OffscreenFramebuffer> pictureFramebuffer_;
  GlFrame frame_;
};

}  // namespace morvalin
