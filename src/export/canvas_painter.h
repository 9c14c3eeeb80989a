#pragma once

#include <vector>

#include "ground/canvas.h"
#include "ground/picture_constants.h"

class QPainter;

namespace morvalin {

// Paints a canvas's operations (recorded from the canvas's start) on the painter as vectors, in
// the painter's coordinates with one unit a canvas pixel: the same shapes as svgFromCanvasOps,
// so that at one unit a pixel they cover the raster's pixels. Works on any paint device, a PDF
// page too; text is measured as a canvas of `pixelsPerInch` measures it. The painter's state
// is as before afterwards.
void paintCanvasOps(QPainter& painter, const std::vector<CanvasOp>& ops,
                    int pixelsPerInch = kStandardPixelsPerInch);

}  // namespace morvalin
