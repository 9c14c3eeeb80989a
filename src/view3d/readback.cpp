/*
 * Flips a packed OpenGL readback into the bitmap's row order, one source row per target row.
 */
#include "view3d/readback.h"

#include <cstddef>

namespace morvalin {

Bitmap bitmapFromGlRgba(const std::uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return {};
  Bitmap bitmap(width, height);
  // Rows have no padding, which matches the pack alignment of 1 set before glReadPixels; width 3
  // gives 12 bytes a row.
  const std::size_t sourceRowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // OpenGL's first row is the bottom of the picture.
    const std::uint8_t* source = pixels + static_cast<std::size_t>(height - 1 - y) * sourceRowBytes;
    std::uint8_t* target = bitmap.scanLine(y);
    // Source steps four bytes and target three, so alpha is skipped.
    for (int x = 0; x < width; ++x, source += 4, target += 3) {
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
    }
  }
  return bitmap;
}

}  // namespace morvalin
