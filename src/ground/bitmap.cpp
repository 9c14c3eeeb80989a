/*
 * Stores a picture as packed blue-green-red bytes; resize clamps negative sizes to zero and
 * blackens everything, pixel and setPixel convert to and from Rgb, and fill repaints every pixel.
 */
#include "ground/bitmap.h"

namespace morvalin {

Bitmap::Bitmap(int width, int height) {
  resize(width, height);
}

void Bitmap::resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  bytes_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0);
}

Rgb Bitmap::pixel(int x, int y) const {
  // A point outside the picture reads as black, the default Rgb.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = scanLine(y) + static_cast<std::size_t>(x) * 3;
  // Stored blue first, so the bytes are read in reverse order.
  return {p[2], p[1], p[0]};
}

void Bitmap::setPixel(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = scanLine(y) + static_cast<std::size_t>(x) * 3;
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

void Bitmap::fill(Rgb c) {
  for (std::size_t i = 0; i + 2 < bytes_.size(); i += 3) {
    bytes_[i] = c.b;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.r;
  }
}

}  // namespace morvalin
