#include "view3d/surface.h"

#include <numbers>

namespace morvalin {
namespace {

struct Vec {
  double x, y, z;
};

Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double radians(float degrees) {
  return degrees * std::numbers::pi / 180;
}

// The model-view matrix buildScene sets up, applied on the CPU: the view's numbers rounded to
// float as the frame carries them, then the turn about y, the tilt about x and the shift.
Vec toEye(const Viewpoint& view, ModelPoint p) {
  const double tilt = radians(static_cast<float>(view.tilt));
  const double turn = radians(static_cast<float>(view.turn));
  const double x1 = p.x * std::cos(turn) + p.z * std::sin(turn);
  const double z1 = -p.x * std::sin(turn) + p.z * std::cos(turn);
  const double y2 = p.y * std::cos(tilt) - z1 * std::sin(tilt);
  const double z2 = p.y * std::sin(tilt) + z1 * std::cos(tilt);
  return {x1, y2 - 0.5, z2 + static_cast<float>(view.cameraZ)};
}

}  // namespace

SurfaceMesh surfaceMesh(const SceneInput& in) {
  SurfaceMesh mesh;
  if (!surfaceDrawable(in)) return mesh;
  const SurfacePoints s(in);
  const auto model = [](ModelPoint p) { return p; };

  mesh.vertices.push_back({{0, 0, s.value(0, 0)}, model(s.apex())});
  for (int v = 1; v <= in.vertLast; ++v) {
    for (int h = 0; h <= in.horzLast; ++h) {
      mesh.vertices.push_back(
          {{h * in.horzStep, v * in.vertStep, s.value(h, v)}, model(s.p(h, v))});
    }
  }

  for (int h = 0; h <= in.horzLast; ++h) {
    mesh.triangles.push_back({model(s.apex()), model(s.p(h, 1)), model(s.pNext(h, 1))});
  }
  for (int v = 1; v <= in.vertLast - 1; ++v) {
    for (int h = 0; h <= in.horzLast; ++h) {
      const ModelPoint a = model(s.p(h, v)), b = model(s.p(h, v + 1));
      const ModelPoint c = model(s.pNext(h, v + 1)), d = model(s.pNext(h, v));
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    }
  }
  return mesh;
}

std::optional<WindowPoint> projectToWindow(const SceneInput& in, int width, int height,
                                           ModelPoint p) {
  const Vec eye = toEye(in.view, p);
  const double depth = -eye.z;
  if (!(depth >= kFrustumNear)) return std::nullopt;
  const double scale = kFrustumNear / kFrustumHalfWidth / depth;
  const double nx = eye.x * scale, ny = eye.y * scale;
  return WindowPoint{(nx + 1) / 2 * width, (1 - ny) / 2 * height, depth};
}

SurfaceSight::SurfaceSight(const SceneInput& in) : view_(in.view) {
  const SurfaceMesh mesh = surfaceMesh(in);
  triangles_.reserve(mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    std::array<EyePoint, 3> corners;
    for (std::size_t i = 0; i < 3; ++i) {
      const Vec e = toEye(view_, t[i]);
      corners[i] = {e.x, e.y, e.z};
    }
    triangles_.push_back(corners);
  }
}

bool SurfaceSight::hides(ModelPoint point) const {
  // The line of sight runs from the eye (the origin of eye space) to the point. The triangles
  // that hold the point meet it only at its end, which the margin leaves out.
  constexpr double kEndMargin = 1e-4;  // of the line's length
  const Vec target = toEye(view_, point);
  for (const auto& t : triangles_) {
    const Vec a{t[0].x, t[0].y, t[0].z};
    const Vec e1 = Vec{t[1].x, t[1].y, t[1].z} - a, e2 = Vec{t[2].x, t[2].y, t[2].z} - a;
    const Vec p = cross(target, e2);
    const double det = dot(e1, p);
    if (std::abs(det) < 1e-12) continue;  // edge-on or collapsed
    const Vec s = Vec{0, 0, 0} - a;
    const double u = dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    const Vec q = cross(s, e1);
    const double v = dot(target, q) / det;
    if (v < 0 || u + v > 1) continue;
    const double along = dot(e2, q) / det;
    if (along > kEndMargin && along < 1 - kEndMargin) return true;
  }
  return false;
}

}  // namespace morvalin
