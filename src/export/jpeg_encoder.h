#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace morvalin {

// Encodes the bitmap as a sequential baseline JFIF JPEG, quality 90, YCbCr, standard Huffman
// tables. A bitmap without pixels gives an empty stream. A fatal library error throws
// Error("JPEG error #<code>"); warnings are dropped.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap);

}  // namespace morvalin
