#pragma once

#include <cstdint>

#include "ground/bitmap.h"

namespace morvalin {

// Turns pixels read from OpenGL (rows from the bottom up, each pixel red, green, blue, alpha,
// rows packed) into an upright bitmap with blue, green, red pixels; alpha is dropped. Reading
// four bytes a pixel is what the driver does fastest.
Bitmap bitmapFromGlRgba(const std::uint8_t* pixels, int width, int height);

}  // namespace morvalin
