#include "view3d/graph_pick.h"

#include "view3d/surface.h"

#include <cmath>

namespace morvalin {
std::optional<MeasuredPoint> graphPointNear(const SceneInput& in, int width, int height, int x,
                                            int y, int radius) {
  if (width <= 0 || height <= 0 || radius < 0) return std::nullopt;
  const SurfaceMesh mesh = surfaceMesh(in);
  if (mesh.vertices.empty()) return std::nullopt;
  const SurfaceSight sight(in);

  // The pointer's pixel is hit at its centre.
  const double px = x + 0.5, py = y + 0.5;
  // Vertices whose distances differ by less than a pixel are as near as the pointer can tell.
  constexpr double kSameDistance = 1.0;
  std::optional<MeasuredPoint> best;
  double bestDistance = 0, bestDepth = 0;
  for (const SurfaceMesh::Vertex& vertex : mesh.vertices) {
    const std::optional<WindowPoint> w = projectToWindow(in, width, height, vertex.at);
    if (!w || w->depth > kFrustumFar || w->x < 0 || w->x > width || w->y < 0 || w->y > height)
      continue;
    const double distance = std::hypot(w->x - px, w->y - py);
    if (distance > radius) continue;
    const bool nearer = !best || distance < bestDistance - kSameDistance ||
                        (distance < bestDistance + kSameDistance && w->depth < bestDepth);
    if (!nearer || sight.hides(vertex.at)) continue;
    best = vertex.measured;
    bestDistance = distance;
    bestDepth = w->depth;
  }
  return best;
}

}  // namespace morvalin
