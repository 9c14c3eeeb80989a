#pragma once

#include <QWidget>

#include <memory>

#include "ground/bitmap.h"
#include "ground/canvas.h"

namespace morvalin {

// Shows a bitmap from the top-left corner, neither stretched nor centred. The bitmap holds the
// screen's own pixels: on a screen scaled by 2 it is twice the widget's size each way, so what is
// drawn into it is as sharp as the screen allows. The canvas belongs to the bitmap and keeps its
// pen, brush and font between drawings.
class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  Bitmap& bitmap() { return bitmap_; }
  Canvas& canvas() { return *canvas_; }
  // The widget's size in its own units; the bitmap takes that size times the screen's scale.
  void setBitmapSize(int width, int height);
  // Device pixels per widget unit of the bitmap as last sized.
  qreal pixelRatio() const { return pixelRatio_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bitmap bitmap_;
  qreal pixelRatio_ = 1;
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace morvalin
