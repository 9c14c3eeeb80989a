// The floor for the start-up figure: the least a program built like ours can show, a top-level
// window holding an empty OpenGL widget of the given size, with the same surface format. Its
// first frame is a buffer swap; ours, on the data page, is a raster flush; the probe ends the
// measurement at the first of either kind.
#include <QApplication>
#include <QOpenGLWidget>
#include <QWidget>

#include "widgets/graph_view.h"

int main(int argc, char** argv) {
  morvalin::setupSurfaceFormat();
  QApplication app(argc, argv);
  const int width = argc > 2 ? QString(argv[1]).toInt() : 640;
  const int height = argc > 2 ? QString(argv[2]).toInt() : 480;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  auto* surface = new QOpenGLWidget(&window);
  surface->setGeometry(0, 0, width, height);
  window.resize(width, height);
  window.show();
  return app.exec();
}
