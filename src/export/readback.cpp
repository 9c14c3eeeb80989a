/*
 * Turns pixels read back from OpenGL as RGB rows into a Bitmap, flipping the order of the rows and
 * swapping red and blue in each pixel.
 */
#include "export/readback.h"

#include <cstddef>

namespace morvalin {

Bitmap bitmapFromGlRgb(const std::uint8_t* pixels, int width, int height) {
  // A null pointer or a non-positive size gives an empty bitmap.
  if (pixels == nullptr || width <= 0 || height <= 0) return {};
  Bitmap bitmap(width, height);
  const std::size_t rowBytes = bitmap.rowBytes();
  for (int y = 0; y < height; ++y) {
    // OpenGL's first row is the bottom of the picture.
    const std::uint8_t* source = pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::uint8_t* target = bitmap.scanLine(y);
    // Source rows are read with the bitmap's own row length, so the pixels must be packed with
    // that stride and no padding.
    for (std::size_t i = 0; i < rowBytes; i += 3) {
      target[i] = source[i + 2];
      target[i + 1] = source[i + 1];
      target[i + 2] = source[i];
    }
  }
  return bitmap;
}

}  // namespace morvalin
