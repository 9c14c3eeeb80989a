#include "view3d/scene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "ground/number_text.h"
#include "view3d/surface.h"

namespace morvalin {
namespace {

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
  void label(float x, float y, float z, float shareLeft, std::string text) {
    GlCommand c{GlCommand::Op::Label, {x, y, z, shareLeft}};
    c.text = std::move(text);
    frame_.push_back(std::move(c));
  }
  void beginOverlay() { add({GlCommand::Op::BeginOverlay}); }
  void endOverlay() { add({GlCommand::Op::EndOverlay}); }

 private:
  void add(const GlCommand& c) { frame_.push_back(c); }
  void addEnum(GlCommand::Op op, GLenum value) {
    GlCommand c{op};
    c.e[0] = value;
    add(c);
  }
  GlFrame frame_;
};

// The ramp at an angle of 0 … 90 degrees from the zenith.
RgbF rampColor(double deg) {
  const double b = deg / 45;
  if (deg >= 45) {
    return {0.0f, static_cast<float>(2 - b), static_cast<float>(b - 1)};
  }
  return {static_cast<float>(1 - b), static_cast<float>(b), 0.0f};
}

// Where the colour bar sits over the picture (BeginOverlay's space): pixels left of the right
// edge across, shares of the height down. The upper half: from any tilt the horizon, and with
// it the direction labels, passes the right edge at half the height or below.
constexpr float kBarLeft = -24.0f, kBarRight = -12.0f;
constexpr float kBarTop = 0.05f, kBarBottom = 0.45f;
constexpr float kBarTextGap = 5.0f;

// 0°, 90°, 180° and 270° on the horizon, where those directions leave the surface. A label
// the surface hides is left out whole: cut by the surface's edge it would read as another
// number.
void writeDirections(FrameWriter& w, const SceneInput& in) {
  const SurfaceSight sight(in);
  struct Direction {
    float x, z;
    const char* text;
  };
  constexpr float r = kDirectionLabelRadius;
  // Exact axes: a cosine of 90 degrees would put a label a hair off its axis.
  const Direction directions[] = {
      {r, 0, "0\u00B0"}, {0, r, "90\u00B0"}, {-r, 0, "180\u00B0"}, {0, -r, "270\u00B0"}};
  for (const Direction& d : directions) {
    if (!sight.hides({d.x, 0.0f, d.z})) w.label(d.x, 0.0f, d.z, 0.5f, d.text);
  }
}

// The ramp from zero (bottom) to the maximum (top), outlined, with the values at its ends and
// middle written left of it.
void writeColourBar(FrameWriter& w, double maximum) {
  constexpr float middle = (kBarTop + kBarBottom) / 2;
  w.beginOverlay();
  w.begin(GL_QUADS);
  // Two bands meet at the ramp's green knee, so the shading between corners is the ramp itself.
  w.color3(valueColor(1));
  w.vertex(kBarLeft, kBarTop, 0);
  w.vertex(kBarRight, kBarTop, 0);
  w.color3(valueColor(0.5));
  w.vertex(kBarRight, middle, 0);
  w.vertex(kBarLeft, middle, 0);
  w.vertex(kBarLeft, middle, 0);
  w.vertex(kBarRight, middle, 0);
  w.color3(valueColor(0));
  w.vertex(kBarRight, kBarBottom, 0);
  w.vertex(kBarLeft, kBarBottom, 0);
  w.end();
  w.color3({0.0f, 0.0f, 0.0f});
  w.begin(GL_LINE_LOOP);
  w.vertex(kBarLeft, kBarTop, 0);
  w.vertex(kBarRight, kBarTop, 0);
  w.vertex(kBarRight, kBarBottom, 0);
  w.vertex(kBarLeft, kBarBottom, 0);
  w.end();
  const float textRight = kBarLeft - kBarTextGap;
  w.label(textRight, kBarTop, 0, 1.0f, colourBarText(maximum));
  w.label(textRight, middle, 0, 1.0f, colourBarText(maximum / 2));
  w.label(textRight, kBarBottom, 0, 1.0f, colourBarText(0));
  w.endOverlay();
}

}  // namespace

RgbF zenithColor(double theta) {
  return rampColor(static_cast<double>(theta * 180.0L / kExtendedPi));
}

RgbF valueColor(double share) {
  // A NaN share fails both comparisons and counts as zero.
  const double held = share >= 1 ? 1.0 : share > 0 ? share : 0.0;
  return rampColor((1 - held) * 90);
}

std::string colourBarText(double value) {
  return numberText(value, std::chars_format::general, 6, DecimalMark::Comma);
}

GlFrame noDataFrame() {
  FrameWriter w;
  w.clearColor(0.5f, 0.5f, 0.5f, 1.0f);
  w.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  w.swap();
  return w.take();
}

GlFrame buildScene(const SceneInput& in) {
  if (!surfaceDrawable(in)) return noDataFrame();

  FrameWriter w;
  const SurfacePoints s(in);
  const auto vertex = [&w](ModelPoint p) { w.vertex(p.x, p.y, p.z); };

  w.clearColor(1.0f, 1.0f, 1.0f, 1.0f);
  w.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  w.loadIdentity();
  w.translate(0.0f, -0.5f, static_cast<float>(in.view.cameraZ));
  w.rotate(static_cast<float>(in.view.tilt), 1.0f, 0.0f, 0.0f);
  w.rotate(static_cast<float>(in.view.turn), 0.0f, 1.0f, 0.0f);

  if (in.marks.colourByValue) {
    // Every vertex carries its own value, so each gets its own colour.
    const auto coloured = [&](int entry, int v, ModelPoint p) {
      w.color3(valueColor(s.share(entry, v)));
      vertex(p);
    };
    w.begin(GL_TRIANGLES);
    for (int h = 0; h <= in.horzLast; ++h) {
      coloured(0, 0, s.apex());
      coloured(h, 1, s.p(h, 1));
      coloured(s.next(h), 1, s.pNext(h, 1));
    }
    w.end();
    w.begin(GL_QUADS);
    for (int v = 1; v <= in.vertLast - 1; ++v) {
      for (int h = 0; h <= in.horzLast; ++h) {
        coloured(h, v, s.p(h, v));
        coloured(h, v + 1, s.p(h, v + 1));
        coloured(s.next(h), v + 1, s.pNext(h, v + 1));
        coloured(s.next(h), v, s.pNext(h, v));
      }
    }
    w.end();
  } else {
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
  }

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
    const long double a = extendedRadians(in.cutDirection);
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

  // The bar first: a direction label that would fall on it gives way.
  if (in.marks.colourByValue) writeColourBar(w, in.maximum);
  if (in.marks.graphDirections) writeDirections(w, in);

  w.swap();
  return w.take();
}

SceneInput sceneInput(const MeasurementTable& table, const PictureView& view) {
  SceneInput in;
  in.data = &table.values();
  in.horzStep = table.horizontalStep();
  in.vertStep = table.verticalStep();
  in.horzLast = table.lastDirectionIndex();
  in.vertLast = table.lastAngleIndex();
  in.maximum = table.drawableMaximum().value_or(-1);
  in.view = view.viewpoint;
  in.cutDirection = view.cutDirection;
  in.marks = view.marks;
  return in;
}

GlFrame graphFrame(const MeasurementTable& table, const PictureView& view) {
  if (!table.drawableMaximum()) return noDataFrame();
  return buildScene(sceneInput(table, view));
}

}  // namespace morvalin
