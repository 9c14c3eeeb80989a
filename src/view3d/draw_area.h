#pragma once

#include <QOpenGLWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "view3d/scene.h"

namespace morvalin {

// The requested pixel format: RGBA with 24 colour bits, 16 depth bits, double-buffered, in a
// compatibility profile so that immediate mode works. Set before any widget exists.
void setupPixelFormat();

// Sets the fixed projection and state on the current context: exactly one frustum over an
// identity projection, model-view as the matrix mode with an identity matrix, depth test and
// line smoothing on.
void setupProjection();

// The OpenGL drawing surface of the 3D graph. One context serves every binding; a binding
// resets the projection and the viewport to the surface's current size. Pictures are drawn at
// once into the surface's framebuffer (so that a read-back right after drawing sees them) and
// shown at the next composition.
class TDrawArea : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit TDrawArea(QWidget* parent = nullptr);

  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>
      OnMouseDown;
  std::function<void(Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseUp;

  void Bind();
  // Draws the frame now when a context exists, else keeps it for the first paint. While the
  // main window paints, the surface is composed in the same pass and needs no update request.
  void Present(GlFrame frame, bool requestUpdate = true);
  // Reads width × height pixels of the drawn picture as red, green, blue rows from the bottom
  // up, into a buffer with room for (width + 1) × (height + 1) pixels.
  std::vector<std::uint8_t> ReadPixels(int width, int height);

  bool HasContext() const;
  int bindCount() const { return bindCount_; }
  int presentCount() const { return presentCount_; }

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyBinding();
  void Draw();

  GlFrame frame_;
  bool bindingPending_ = false;
  bool framebufferFresh_ = false;  // the framebuffer already holds frame_
  int bindCount_ = 0;
  int presentCount_ = 0;
};

}  // namespace morvalin
