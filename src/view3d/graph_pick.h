#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/table.h"
#include "view3d/scene.h"

namespace morvalin {

// Where a point of model space lands in a picture of width × height pixels drawn from `in`:
// window x and y (y down from the top, pixel centres at half values) and its distance from the
// viewer along the view axis. Nothing when the point lies behind the near plane.
struct WindowPoint {
  double x = 0, y = 0;
  double depth = 0;
};
std::optional<WindowPoint> projectToWindow(const SceneInput& in, int width, int height,
                                           ModelPoint p);

// The surface of a picture as its viewer sees it, for telling what it hides.
class SurfaceSight {
 public:
  explicit SurfaceSight(const SceneInput& in);
  // Whether some part of the surface lies between the viewer and the point. A point of the
  // surface is not hidden by the triangles it belongs to.
  bool hides(ModelPoint p) const;

 private:
  struct EyePoint {
    double x, y, z;
  };
  Viewpoint view_;
  std::vector<std::array<EyePoint, 3>> triangles_;  // in eye space
};

// The measured point whose vertex the 3D picture of width × height pixels shows nearest to the
// pixel (x, y) (y down from the top), if it lies within `radius` pixels. Vertices the surface
// hides from the viewer do not count, so the front of the graph always wins over what lies
// behind it; of equally near vertices the one nearer the viewer wins. Nothing when the table is
// not drawable or the picture has no pixels.
std::optional<MeasuredPoint> graphPointNear(const SceneInput& in, int width, int height, int x,
                                            int y, int radius);

}  // namespace morvalin
