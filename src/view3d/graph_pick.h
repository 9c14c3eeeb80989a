#pragma once

#include <optional>

#include "data/table.h"
#include "view3d/surface.h"

namespace morvalin {

// The measured point whose vertex the 3D picture of width × height pixels shows nearest to the
// pixel (x, y) (y down from the top), if it lies within `radius` pixels. Vertices the surface
// hides from the viewer do not count, so the front of the graph always wins over what lies
// behind it; of equally near vertices the one nearer the viewer wins. Nothing when the table is
// not drawable or the picture has no pixels.
std::optional<MeasuredPoint> graphPointNear(const SceneInput& in, int width, int height, int x,
                                            int y, int radius);

}  // namespace morvalin
