#pragma once

// The graph's surface as geometry: where each measured point lies in model space, where a point
// lands in a picture, and what the surface hides from the viewer. The drawn frame (scene.h) and
// the pointer's pick (graph_pick.h) both stand on this.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "data/table.h"

namespace morvalin {

// The direction labels lie on the horizon at this radius: the surface reaches 3 at the most.
// A printed picture, framed to its surface, sets them as far beyond the surface's own reach.
constexpr float kDirectionLabelRadius = 3.4f;

struct SceneInput {
  const Table* data = nullptr;
  int horzStep = 30, vertStep = 10, horzLast = 11, vertLast = 9;
  double maximum = -1;  // tableMaximum of the used part
  Viewpoint view;
  int cutDirection = 0;
  // Only graphDirections and colourByValue concern this picture.
  PictureMarks marks;
  // A printed picture: lines this many pixels wide, labels of this many points (the colour bar
  // grown with them), and with a size the surface framed to fill a picture of that size
  // whatever the camera's distance.
  int lineWidth = 1;
  int labelPoints = kGraphLabelPoints;
  // Where the direction labels stand on the horizon.
  float directionLabelRadius = kDirectionLabelRadius;
  int framedWidth = 0, framedHeight = 0;
  // Seen from above, directions run clockwise (0° right, 90° towards the viewer), or
  // counter-clockwise as a luminaire's C-planes do (90° away from the viewer).
  bool counterClockwise = false;
  // What the values are measured in, written with the colour bar's largest value; may be empty.
  std::string unit;
};

// Which way a direction's sine points along the model's z axis (towards the viewer).
inline long double towardsViewer(const SceneInput& in) {
  return in.counterClockwise ? -1.0L : 1.0L;
}

// The viewing frustum of every 3D picture: the near plane at 0.3 spans ±0.1, the far plane lies
// at 25. The replay sets it up and the pick projects through it.
inline constexpr double kFrustumNear = 0.3, kFrustumHalfWidth = 0.1, kFrustumFar = 25.0;

// A point of model space.
struct ModelPoint {
  float x = 0, y = 0, z = 0;
};

// What the picture's surface is made of, in model space, for finding points on it.
struct SurfaceMesh {
  // Every measured point once (the zenith once, as direction 0) and where the picture puts it.
  struct Vertex {
    MeasuredPoint measured;
    ModelPoint at;
  };
  std::vector<Vertex> vertices;
  // The filled surface as triangles (each band quad as two).
  std::vector<std::array<ModelPoint, 3>> triangles;
};

// The surface buildScene draws, with the same coordinates; empty when it draws none.
SurfaceMesh surfaceMesh(const SceneInput& in);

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

// Degrees become radians through an extended-precision pi: the extra bits keep multiples of
// a step from drifting before the coordinates are rounded to float.
inline constexpr long double kExtendedPi = 3.141592653589793238462643383279502884L;

inline long double extendedRadians(long double degrees) {
  return degrees * kExtendedPi / 180;
}

// A table shape the surface can be built over without reading outside the table.
inline bool surfaceDrawable(const SceneInput& in) {
  return in.data != nullptr && in.maximum > 0 && in.horzLast >= 0 && in.horzLast < kMaxDirections &&
         in.vertLast >= 1 && in.vertLast < kMaxAngles;
}

// The points of the surface for one picture.
class SurfacePoints {
 public:
  explicit SurfacePoints(const SceneInput& in)
      : in_(in), hstep_(extendedRadians(in.horzStep)), vstep_(extendedRadians(in.vertStep)) {
    // Every point reuses a few angles; extended-precision sine and cosine are slow enough to
    // show in each frame of a drag, so each is taken once.
    for (int i = 0; i <= kMaxDirections; ++i) {
      const long double phi = i * hstep_;
      sinPhi_[static_cast<std::size_t>(i)] = towardsViewer(in) * std::sin(phi);
      cosPhi_[static_cast<std::size_t>(i)] = std::cos(phi);
    }
    for (int v = 0; v < kMaxAngles; ++v) {
      const long double theta = v * vstep_;
      sinTheta_[static_cast<std::size_t>(v)] = std::sin(theta);
      cosTheta_[static_cast<std::size_t>(v)] = std::cos(theta);
    }
  }

  // The point of the table entry of direction `entry` at vertical index v, placed at the
  // horizontal angle of direction `angleIndex`. The two differ only for the neighbour of the
  // last direction, which reuses direction 0's entries at 360 degrees.
  ModelPoint at(int angleIndex, int entry, int v) const {
    const long double sinTheta = sinTheta_[static_cast<std::size_t>(v)];
    const long double cosTheta = cosTheta_[static_cast<std::size_t>(v)];
    const long double sinPhi = sinPhi_[static_cast<std::size_t>(angleIndex)];
    const long double cosPhi = cosPhi_[static_cast<std::size_t>(angleIndex)];
    const long double r = 3.0L * valueAt(entry, v) / in_.maximum;
    return {static_cast<float>(r * sinTheta * cosPhi), static_cast<float>(r * cosTheta),
            static_cast<float>(r * sinTheta * sinPhi)};
  }
  ModelPoint p(int h, int v) const { return at(h, h, v); }
  ModelPoint pNext(int h, int v) const { return at(h + 1, next(h), v); }

  // One zenith entry stands for every direction.
  ModelPoint apex() const {
    return {0.0f, static_cast<float>(3.0L * valueAt(0, 0) / in_.maximum), 0.0f};
  }

  // The zenith angle of ring v, as the colour ramp takes it.
  double theta(int v) const { return static_cast<double>(v * vstep_); }

  // The table entry of direction `entry` at vertical index v as a share of the maximum.
  double share(int entry, int v) const {
    return static_cast<double>(valueAt(entry, v) / in_.maximum);
  }
  double value(int entry, int v) const { return static_cast<double>(valueAt(entry, v)); }

  int next(int h) const { return h == in_.horzLast ? 0 : h + 1; }

 private:
  long double valueAt(int h, int v) const {
    return (*in_.data)[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
  }

  const SceneInput& in_;
  long double hstep_, vstep_;
  std::array<long double, kMaxDirections + 1> sinPhi_{}, cosPhi_{};  // up to 360 degrees
  std::array<long double, kMaxAngles> sinTheta_{}, cosTheta_{};
};

}  // namespace morvalin
