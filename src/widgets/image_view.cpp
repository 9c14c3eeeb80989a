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
  if (width == bitmap_.width() && height == bitmap_.height()) return;
  bitmap_.resize(width, height);
  bitmap_.fill({255, 255, 255});
  update();
}

void ImageView::paintEvent(QPaintEvent*) {
  if (bitmap_.empty()) return;
  QPainter p(this);
  const QImage image(bitmap_.bytes().data(), bitmap_.width(), bitmap_.height(),
                     static_cast<qsizetype>(bitmap_.rowBytes()), QImage::Format_BGR888);
  p.drawImage(0, 0, image);
}

}  // namespace morvalin
