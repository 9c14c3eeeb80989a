/*
 * Keeps a bitmap in the screen's own pixels for this widget and paints it unscaled at the top-left
 * corner; the canvas, made once, draws into that same bitmap.
 */
#include "widgets/image_view.h"
#include "ground/picture_constants.h"

#include <QImage>
#include <QPainter>

namespace morvalin {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  canvas_ =
      std::make_unique<Canvas>(bitmap_, logicalDpiY() > 0 ? logicalDpiY() : kStandardPixelsPerInch);
}

void ImageView::setBitmapSize(int width, int height) {
  const qreal ratio = devicePixelRatioF();
  const int pixelsAcross = qRound(width * ratio);
  const int pixelsDown = qRound(height * ratio);
  // Resizing clears the picture to white, so it happens only when the scale or pixel size changes:
  // 300 units at a scale of 1.5 give 450 pixels.
  if (ratio == pixelRatio_ && pixelsAcross == bitmap_.width() && pixelsDown == bitmap_.height())
    return;
  pixelRatio_ = ratio;
  bitmap_.resize(pixelsAcross, pixelsDown);
  bitmap_.fill({255, 255, 255});
  update();
}

void ImageView::paintEvent(QPaintEvent*) {
  if (bitmap_.empty()) return;
  QPainter p(this);
  QImage image(bitmap_.bytes().data(), bitmap_.width(), bitmap_.height(),
               static_cast<qsizetype>(bitmap_.rowBytes()), QImage::Format_BGR888);
  // The ratio makes the 450 pixels cover 300 widget units.
  image.setDevicePixelRatio(pixelRatio_);
  p.drawImage(QPointF(0, 0), image);
}

}  // namespace morvalin
