#pragma once

#include <QWidget>

#include <memory>

#include "ground/bitmap.h"
#include "ground/canvas.h"

namespace morvalin {

// Shows a bitmap at its own size from the top-left corner, neither stretched nor centred. The
// canvas belongs to the bitmap and keeps its pen, brush and font between drawings.
class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  Bitmap& bitmap() { return bitmap_; }
  Canvas& canvas() { return *canvas_; }
  void setBitmapSize(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bitmap bitmap_;
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace morvalin
