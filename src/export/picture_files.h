#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/measurement_document.h"
#include "platform/bitmap.h"
#include "view3d/graph_renderer.h"

namespace morvalin {

// Turns a picture into the bytes of a file (JPEG today).
using PictureEncoder = std::function<std::vector<std::uint8_t>(const Bitmap&)>;

// The 3D graph as a view of width × height shows it on a screen with the given pixel ratio:
// drawn at the view's size in device pixels, so a scaled screen's every pixel is used, then
// brought to the view's own size.
Bitmap graphPicture(const MeasurementDocument& document, int width, int height, double pixelRatio,
                    GraphRenderer& renderer);

// The cut on a square of `side` pixels, its label's font sized for `pixelsPerInch`.
Bitmap cutPicture(const MeasurementDocument& document, int side, int pixelsPerInch);

// Save the pictures above: encoded first, so an encoder failure leaves any old file as it was,
// then written so that the file is replaced only whole. Errors are thrown as Error.
void saveGraphPicture(const MeasurementDocument& document, int width, int height, double pixelRatio,
                      GraphRenderer& renderer, const PictureEncoder& encode,
                      const std::string& path);
void saveCutPicture(const MeasurementDocument& document, int side, int pixelsPerInch,
                    const PictureEncoder& encode, const std::string& path);

}  // namespace morvalin
