#include "view3d/scene.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace morvalin {
namespace {

// Degrees become radians through an extended-precision pi: the extra bits keep multiples of
// a step from drifting before the coordinates are rounded to float.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double radians(long double degrees) {
  return degrees * kPi / 180;
}

// Collects the commands of one picture.
class FrameWriter {
 public:
  GlFrame take() { return std::move(frame_); }

  void clearColor(float r, float g, float b, float a) {
    add({GlCommand::Op::ClearColor, {r, g, b, a}});
  }
  void clear(GLenum mask) { addEnum(GlCommand::Op::Clear, mask); }
  void loadIdentity() { add({GlCommand::Op::LoadIdentity}); }
  void translate(float x, float y, float z) { add({GlCommand::Op::Translate, {x, y, z, 0}}); }
  void rotate(float angle, float x, float y, float z) {
    add({GlCommand::Op::Rotate, {angle, x, y, z}});
  }
  void begin(GLenum mode) { addEnum(GlCommand::Op::Begin, mode); }
  void end() { add({GlCommand::Op::End}); }
  void color3(RgbF c) { add({GlCommand::Op::Color3, {c.r, c.g, c.b, 0}}); }
  void color4(float r, float g, float b, float a) { add({GlCommand::Op::Color4, {r, g, b, a}}); }
  void vertex(float x, float y, float z) { add({GlCommand::Op::Vertex, {x, y, z, 0}}); }
  void enable(GLenum cap) { addEnum(GlCommand::Op::Enable, cap); }
  void disable(GLenum cap) { addEnum(GlCommand::Op::Disable, cap); }
  void blendFunc(GLenum src, GLenum dst) {
    GlCommand c{GlCommand::Op::BlendFunc};
    c.e[0] = src;
    c.e[1] = dst;
    add(c);
  }
  void depthMask(GLenum flag) { addEnum(GlCommand::Op::DepthMask, flag); }
  void swap() { add({GlCommand::Op::Swap}); }

 private:
  void add(const GlCommand& c) { frame_.push_back(c); }
  void addEnum(GlCommand::Op op, GLenum value) {
    GlCommand c{op};
    c.e[0] = value;
    add(c);
  }
  GlFrame frame_;
};

struct Point {
  float x, y, z;
};

// The points of the surface for one picture.
class Surface {
 public:
  explicit Surface(const SceneInput& in)
      : in_(in), hstep_(radians(in.horzStep)), vstep_(radians(in.vertStep)) {
    // Every point reuses a few angles; extended-precision sine and cosine are slow enough to
    // show in each frame of a drag, so each is taken once.
    for (int i = 0; i <= kMaxDirections; ++i) {
      const long double phi = i * hstep_;
      sinPhi_[static_cast<std::size_t>(i)] = std::sin(phi);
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
  Point at(int angleIndex, int entry, int v) const {
    const long double sinTheta = sinTheta_[static_cast<std::size_t>(v)];
    const long double cosTheta = cosTheta_[static_cast<std::size_t>(v)];
    const long double sinPhi = sinPhi_[static_cast<std::size_t>(angleIndex)];
    const long double cosPhi = cosPhi_[static_cast<std::size_t>(angleIndex)];
    const long double r = 3.0L * valueAt(entry, v) / in_.maximum;
    return {static_cast<float>(r * sinTheta * cosPhi), static_cast<float>(r * cosTheta),
            static_cast<float>(r * sinTheta * sinPhi)};
  }
  Point p(int h, int v) const { return at(h, h, v); }
  Point pNext(int h, int v) const { return at(h + 1, next(h), v); }

  // One zenith entry stands for every direction.
  Point apex() const {
    return {0.0f, static_cast<float>(3.0L * valueAt(0, 0) / in_.maximum), 0.0f};
  }

  // The zenith angle of ring v, as the colour ramp takes it.
  double theta(int v) const { return static_cast<double>(v * vstep_); }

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

// A table shape the surface can be built over without reading outside the table.
bool drawable(const SceneInput& in) {
  return in.data != nullptr && in.maximum > 0 && in.horzLast >= 0 && in.horzLast < kMaxDirections &&
         in.vertLast >= 1 && in.vertLast < kMaxAngles;
}

}  // namespace

RgbF zenithColor(double theta) {
  const double deg = static_cast<double>(theta * 180.0L / kPi);
  const double b = deg / 45;
  if (deg >= 45) {
    return {0.0f, static_cast<float>(2 - b), static_cast<float>(b - 1)};
  }
  return {static_cast<float>(1 - b), static_cast<float>(b), 0.0f};
}

GlFrame noDataFrame() {
  FrameWriter w;
  w.clearColor(0.5f, 0.5f, 0.5f, 1.0f);
  w.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  w.swap();
  return w.take();
}

GlFrame buildScene(const SceneInput& in) {
  if (!drawable(in)) return noDataFrame();

  FrameWriter w;
  const Surface s(in);
  const auto vertex = [&w](Point p) { w.vertex(p.x, p.y, p.z); };

  w.clearColor(1.0f, 1.0f, 1.0f, 1.0f);
  w.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  w.loadIdentity();
  w.translate(0.0f, -0.5f, static_cast<float>(in.view.cameraZ));
  w.rotate(static_cast<float>(in.view.tilt), 1.0f, 0.0f, 0.0f);
  w.rotate(static_cast<float>(in.view.turn), 0.0f, 1.0f, 0.0f);

  w.begin(GL_TRIANGLES);
  for (int h = 0; h <= in.horzLast; ++h) {
    w.color3(zenithColor(0));
    vertex(s.apex());
    w.color3(zenithColor(s.theta(1)));
    vertex(s.p(h, 1));
    vertex(s.pNext(h, 1));
  }
  w.end();

  w.begin(GL_QUADS);
  for (int v = 1; v <= in.vertLast - 1; ++v) {
    for (int h = 0; h <= in.horzLast; ++h) {
      w.color3(zenithColor(s.theta(v)));
      vertex(s.p(h, v));
      w.color3(zenithColor(s.theta(v + 1)));
      vertex(s.p(h, v + 1));
      vertex(s.pNext(h, v + 1));
      w.color3(zenithColor(s.theta(v)));
      vertex(s.pNext(h, v));
    }
  }
  w.end();

  // Each strip adds one meridian segment and one ring segment, so every grid edge is drawn
  // exactly once.
  w.color3({0.0f, 0.0f, 0.0f});
  for (int h = 0; h <= in.horzLast; ++h) {
    w.begin(GL_LINE_STRIP);
    vertex(s.apex());
    vertex(s.p(h, 1));
    vertex(s.pNext(h, 1));
    w.end();
  }
  for (int v = 1; v <= in.vertLast - 1; ++v) {
    for (int h = 0; h <= in.horzLast; ++h) {
      w.begin(GL_LINE_STRIP);
      vertex(s.p(h, v));
      vertex(s.p(h, v + 1));
      vertex(s.pNext(h, v + 1));
      w.end();
    }
  }

  if (in.view.showCutPlane) {
    // Depth writes off: the plane darkens what lies behind it without hiding anything drawn
    // later, and stays hidden where the surface is in front of it.
    w.enable(GL_BLEND);
    w.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    w.depthMask(GL_FALSE);
    w.color4(0.0f, 0.0f, 0.0f, 0.5f);
    const long double a = radians(in.cutDirection);
    const long double c = std::cos(a), sn = std::sin(a);
    const auto corner = [&](long double side, float y) {
      w.vertex(static_cast<float>(side * c), y, static_cast<float>(side * sn));
    };
    w.begin(GL_QUADS);
    corner(-3.5L, -1.0f);
    corner(3.5L, -1.0f);
    corner(3.5L, 4.0f);
    corner(-3.5L, 4.0f);
    w.end();
    w.depthMask(GL_TRUE);
    w.disable(GL_BLEND);
  }

  w.swap();
  return w.take();
}

SceneInput sceneInput(const MeasurementDocument& document) {
  SceneInput in;
  in.data = &document.values();
  in.horzStep = document.horizontalStep();
  in.vertStep = document.verticalStep();
  in.horzLast = document.lastDirectionIndex();
  in.vertLast = document.lastAngleIndex();
  in.maximum = document.drawableMaximum();
  in.view = document.view();
  in.cutDirection = document.cutDirection();
  return in;
}

GlFrame graphFrame(const MeasurementDocument& document) {
  if (!(document.drawableMaximum() > 0)) return noDataFrame();
  return buildScene(sceneInput(document));
}

}  // namespace morvalin
