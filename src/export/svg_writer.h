#pragma once

#include <string>
#include <vector>

#include "ground/canvas.h"
#include "ground/result.h"

namespace morvalin {

// An SVG picture of width × height pixels that draws a canvas's operations (recorded from the
// canvas's start) as vectors over exactly the pixels the raster covers: strokes one pixel wide
// along pixel centres, areas on pixel edges, edges kept crisp. Text stays text, in the canvas's
// font family at its size in pixels (measured as a canvas of `pixelsPerInch` measures it), its
// baseline where the raster's is and stretched to the raster's width; its cell is filled first.
// Fails for a size below one pixel.
Result<std::string> svgFromCanvasOps(const std::vector<CanvasOp>& ops, int width, int height,
                                     int pixelsPerInch);

}  // namespace morvalin
