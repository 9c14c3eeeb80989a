#pragma once

#include <cstdint>
#include <vector>

#include "ground/bitmap.h"

namespace morvalin {

// Encodes the bitmap as a sequential baseline JFIF JPEG, quality 90, YCbCr, standard Huffman
// tables. A bitmap without pixels gives an empty stream. A fatal library error throws
// Error("JPEG error #<code>"); warnings are dropped.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap);

// The same stream with the resolution in its JFIF header: dotsPerInch dots per inch both ways
// (1 to 65535) instead of the plain 1:1 aspect ratio encodeJpeg writes. Throws Error for a
// resolution the header cannot hold.
std::vector<std::uint8_t> encodeJpegAtResolution(const Bitmap& bitmap, int dotsPerInch);

}  // namespace morvalin
