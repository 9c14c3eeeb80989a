#pragma once

#include <cstdint>
#include <vector>

#include "ground/bitmap.h"
#include "ground/result.h"

namespace morvalin {

// Encodes the bitmap as a sequential baseline JFIF JPEG, quality 90, YCbCr, standard Huffman
// tables. A bitmap without pixels gives an empty stream. A fatal library error fails with
// "Obrázek nelze zakódovat jako JPEG: chyba č. <code>"; warnings are dropped.
Result<std::vector<std::uint8_t>> encodeJpeg(const Bitmap& bitmap);

// The same stream with the resolution in its JFIF header: dotsPerInch dots per inch both ways
// (1 to 65535) instead of the plain 1:1 aspect ratio encodeJpeg writes. Fails for a resolution
// the header cannot hold.
Result<std::vector<std::uint8_t>> encodeJpegAtResolution(const Bitmap& bitmap, int dotsPerInch);

}  // namespace morvalin
