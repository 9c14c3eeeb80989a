#include "view3d/scene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "ground/number_text.h"
#include "ground/round_scale.h"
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
  void lineWidth(float pixels) { add({GlCommand::Op::LineWidth, {pixels, 0, 0, 0}}); }
  void labelPoints(float points) { add({GlCommand::Op::LabelPoints, {points, 0, 0, 0}}); }
  void frustum(float left, float right, float bottom, float top) {
    add({GlCommand::Op::Frustum, {left, right, bottom, top}});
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
  const float r = in.directionLabelRadius;
  const float z = static_cast<float>(towardsViewer(in)) * r;
  // Exact axes: a cosine of 90 degrees would put a label a hair off its axis.
  const Direction directions[] = {
      {r, 0, "0\u00B0"}, {0, z, "90\u00B0"}, {-r, 0, "180\u00B0"}, {0, -z, "270\u00B0"}};
  for (const Direction& d : directions) {
    if (!sight.hides({d.x, 0.0f, d.z})) w.label(d.x, 0.0f, d.z, 0.5f, d.text);
  }
}

// How much larger than on screen the labels and the colour bar are.
float labelGrowth(const SceneInput& in) {
  return static_cast<float>(in.labelPoints) / kGraphLabelPoints;
}

// The ramp from zero (bottom) to the maximum (top), outlined, with round values written left of
// it where they lie on the ramp, the largest with the unit; `growth` times as wide as on screen.
void writeColourBar(FrameWriter& w, double maximum, float growth, const std::string& unit) {
  constexpr float middle = (kBarTop + kBarBottom) / 2;
  const float barLeft = kBarLeft * growth, barRight = kBarRight * growth;
  w.beginOverlay();
  w.begin(GL_QUADS);
  // Two bands meet at the ramp's green knee, so the shading between corners is the ramp itself.
  w.color3(valueColor(1));
  w.vertex(barLeft, kBarTop, 0);
  w.vertex(barRight, kBarTop, 0);
  w.color3(valueColor(0.5));
  w.vertex(barRight, middle, 0);
  w.vertex(barLeft, middle, 0);
  w.vertex(barLeft, middle, 0);
  w.vertex(barRight, middle, 0);
  w.color3(valueColor(0));
  w.vertex(barRight, kBarBottom, 0);
  w.vertex(barLeft, kBarBottom, 0);
  w.end();
  w.color3({0.0f, 0.0f, 0.0f});
  w.begin(GL_LINE_LOOP);
  w.vertex(barLeft, kBarTop, 0);
  w.vertex(barRight, kBarTop, 0);
  w.vertex(barRight, kBarBottom, 0);
  w.vertex(barLeft, kBarBottom, 0);
  w.end();
  const float textRight = barLeft - kBarTextGap * growth;
  const ScaleStep ticks = scaleStepFor(maximum);
  for (int tick = 0; tick <= ticks.count; ++tick) {
    const auto share = static_cast<float>(ticks.value(tick) / maximum);
    std::string text = ticks.text(tick);
    if (tick == ticks.count && !unit.empty()) text += " " + unit;
    w.label(textRight, kBarBottom - share * (kBarBottom - kBarTop), 0, 1.0f, text);
  }
  w.endOverlay();
}

// A rectangle of the near plane, in its own units.
struct NearPlaneBox {
  double left, right, bottom, top;
};

// What a printed picture must show: the surface, the direction labels' places and the cut
// plane, as far as they lie before the viewer.
std::optional<NearPlaneBox> contentBox(const SceneInput& in, int width, int height) {
  std::optional<NearPlaneBox> box;
  const auto take = [&](ModelPoint p) {
    const std::optional<WindowPoint> seen = projectToWindow(in, width, height, p);
    if (!seen) return;
    const double x = (2 * seen->x / width - 1) * kFrustumHalfWidth;
    const double y = (1 - 2 * seen->y / height) * kFrustumHalfWidth;
    if (!box) {
      box = NearPlaneBox{x, x, y, y};
      return;
    }
    box->left = std::min(box->left, x), box->right = std::max(box->right, x);
    box->bottom = std::min(box->bottom, y), box->top = std::max(box->top, y);
  };
  const SurfacePoints s(in);
  take(s.apex());
  for (int v = 1; v <= in.vertLast; ++v)
    for (int h = 0; h <= in.horzLast; ++h) take(s.p(h, v));
  if (in.marks.graphDirections) {
    const float r = in.directionLabelRadius;
    for (const ModelPoint p :
         {ModelPoint{r, 0, 0}, ModelPoint{0, 0, r}, ModelPoint{-r, 0, 0}, ModelPoint{0, 0, -r}})
      take(p);
  }
  if (in.view.showCutPlane) {
    const long double a = extendedRadians(in.cutDirection);
    for (const long double side : {-3.5L, 3.5L})
      for (const float y : {-1.0f, 4.0f})
        take({static_cast<float>(side * std::cos(a)), y,
              static_cast<float>(side * towardsViewer(in) * std::sin(a))});
  }
  return box;
}

// The part of the near plane that puts the content in the middle of the picture with a margin
// for the labels (and room for the colour bar), as large as it goes: the same units of the
// near plane a pixel across and down as the plain picture has, so that its shapes stay.
std::optional<NearPlaneBox> framing(const SceneInput& in) {
  const int width = in.framedWidth, height = in.framedHeight;
  const std::optional<NearPlaneBox> content = contentBox(in, width, height);
  if (!content) return std::nullopt;
  const double labelPixels = in.labelPoints * kStandardPixelsPerInch / 72.0;
  const double margin = std::max(0.05 * std::min(width, height), 1.5 * labelPixels);
  // The bar and its numbers, about six characters wide.
  const double bar =
      in.marks.colourByValue ? (kBarTextGap - kBarLeft) * labelGrowth(in) + 4 * labelPixels : 0;
  // The target in normalised device coordinates, -1 … 1 each way.
  const double targetLeft = -1 + 2 * margin / width, targetRight = 1 - 2 * (margin + bar) / width;
  const double targetBottom = -1 + 2 * margin / height, targetTop = 1 - 2 * margin / height;
  if (targetRight - targetLeft < 0.2 || targetTop - targetBottom < 0.2) return std::nullopt;
  const double contentWidth = std::max(content->right - content->left, 1e-9);
  const double contentHeight = std::max(content->top - content->bottom, 1e-9);
  // Device units a unit of the near plane: the same both ways.
  const double scale = std::min((targetRight - targetLeft) / contentWidth,
                                (targetTop - targetBottom) / contentHeight);
  const double half = 1 / scale;
  const double centreX =
      (content->left + content->right) / 2 - (targetLeft + targetRight) / 2 * half;
  const double centreY =
      (content->bottom + content->top) / 2 - (targetBottom + targetTop) / 2 * half;
  return NearPlaneBox{centreX - half, centreX + half, centreY - half, centreY + half};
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
  if (in.framedWidth > 0 && in.framedHeight > 0) {
    if (const std::optional<NearPlaneBox> box = framing(in)) {
      w.frustum(static_cast<float>(box->left), static_cast<float>(box->right),
                static_cast<float>(box->bottom), static_cast<float>(box->top));
    }
  }
  if (in.lineWidth != 1) w.lineWidth(static_cast<float>(in.lineWidth));
  if (in.labelPoints != kGraphLabelPoints) w.labelPoints(static_cast<float>(in.labelPoints));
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
    const long double c = std::cos(a), sn = towardsViewer(in) * std::sin(a);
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
  if (in.marks.colourByValue) writeColourBar(w, in.maximum, labelGrowth(in), in.unit);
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
  in.counterClockwise = table.sense() == DirectionSense::CounterClockwise;
  in.unit = table.unit();
  return in;
}

GlFrame graphFrame(const MeasurementTable& table, const PictureView& view) {
  if (!table.drawableMaximum()) return noDataFrame();
  return buildScene(sceneInput(table, view));
}

SceneInput printedScene(SceneInput in, int width, int height, double printedWidthMm) {
  const PrintedStrokes strokes = printedStrokes(width, printedWidthMm);
  in.lineWidth = strokes.line;
  const int screenPixels = kGraphLabelPoints * kStandardPixelsPerInch / 72;
  const int pixels = std::max(screenPixels, strokes.textPixels);
  in.labelPoints = (pixels * 72 + kStandardPixelsPerInch - 1) / kStandardPixelsPerInch;
  in.framedWidth = width;
  in.framedHeight = height;
  if (surfaceDrawable(in)) {
    // The screen's radius leaves room for the largest surface; a framed one is as large as the
    // picture allows, and its labels keep the screen's distance in proportion to its reach.
    const SurfacePoints s(in);
    double reach = 0;
    for (int v = 1; v <= in.vertLast; ++v)
      for (int h = 0; h <= in.horzLast; ++h) {
        const ModelPoint p = s.p(h, v);
        reach = std::max(reach, std::hypot(double{p.x}, double{p.z}));
      }
    if (reach > 0) in.directionLabelRadius = static_cast<float>(reach * kDirectionLabelRadius / 3);
  }
  return in;
}

GlFrame printedGraphFrame(const MeasurementTable& table, const PictureView& view, int width,
                          int height, double printedWidthMm) {
  if (!table.drawableMaximum()) return noDataFrame();
  return buildScene(printedScene(sceneInput(table, view), width, height, printedWidthMm));
}

}  // namespace morvalin
