#include "cut/cut_diagram.h"
#include "ground/number_text.h"
#include "ground/round_scale.h"
#include "ground/translated_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace morvalin {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
const Rgb kGrey{128, 128, 128};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
// Light enough that the curve stays what the eye finds first.
const Rgb kScaleGrey{200, 200, 200};

// Nearest integer, halves to the even neighbour (the default rounding mode). Values far beyond
// any picture are held at a bound so that absurd tables still give a picture instead of
// undefined conversions.
long long round(long double v) {
  constexpr long double kBound = 1e15L;
  if (std::isnan(v)) return 0;
  return static_cast<long long>(std::nearbyintl(std::clamp(v, -kBound, kBound)));
}

int px(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool validColumn(int c, int horzLast) {
  return c >= 0 && c <= horzLast;
}

struct Pixel {
  int x = 0, y = 0;
};

// Where the diagram puts its points: the centre on the horizon, the scale from values to
// pixels, the columns of the two halves. The drawing and the pointer look-up both place
// vertices through this, so that what the pointer finds is what was drawn.
class CutGeometry {
 public:
  // Nothing when the input cannot be drawn.
  static std::optional<CutGeometry> of(const CutInput& in, int width, int height) {
    const bool shapeOk = in.data && in.horzStep > 0 && in.vertStep > 0 && in.horzLast >= 0 &&
                         in.horzLast < kMaxDirections && in.vertLast >= 0 &&
                         in.vertLast < kMaxAngles;
    if (!shapeOk) return std::nullopt;
    CutGeometry g(in, width, height);
    if (!validColumn(g.rightColumn_, in.horzLast) || !validColumn(g.leftColumn_, in.horzLast))
      return std::nullopt;
    const double maximum = tableMaximum(*in.data, in.horzLast, in.vertLast);
    if (!(maximum > 0)) return std::nullopt;
    g.setMaximum(maximum);
    return g;
  }

  long double maximum() const { return maximum_; }
  long long x0() const { return x0_; }
  long long y0() const { return y0_; }
  Pixel centre() const { return {px(x0_), px(y0_)}; }

  // Pixels from the centre for a value.
  long double radiusOf(long double value) const {
    return relative_ ? (value / maximum_) * unit_ : value * scale_;
  }
  // Pixels from the centre for `share` times the largest value.
  long double radiusOfShare(long double share) const {
    return relative_ ? share * unit_ : (share * maximum_) * scale_;
  }

  // The point `radius` pixels from the centre at `degrees` from the zenith, on the right half
  // for side 1 and on the left half for side -1.
  Pixel at(int side, long double degrees, long double radius) const {
    const long double theta = degrees * kPi / 180;
    return {px(x0_ + side * round(std::sin(theta) * radius)),
            px(y0_ - round(std::cos(theta) * radius))};
  }

  int column(int side) const { return side > 0 ? rightColumn_ : leftColumn_; }
  int direction(int side) const { return column(side) * in_.horzStep; }
  int angle(int v) const { return v * in_.vertStep; }
  int lastAngle() const { return in_.vertLast; }
  // The zenith is one point for every direction: both halves start at the first column's.
  double value(int side, int v) const { return (*in_.data)[v == 0 ? 0 : column(side)][v]; }
  Pixel vertex(int side, int v) const {
    return at(side, static_cast<long double>(angle(v)), radiusOf(value(side, v)));
  }

 private:
  CutGeometry(const CutInput& in, int width, int height)
      : in_(in),
        width_(width),
        rightColumn_(in.cutDirection / in.horzStep),
        // In 64 bits: a direction near the int limit must not wrap around to a valid column.
        leftColumn_(static_cast<int>(
            std::min<long long>((in.cutDirection + 180LL) / in.horzStep, INT_MAX))),
        x0_(width / 2),
        y0_(round(static_cast<long double>(height) * 0.7L)) {}

  void setMaximum(double maximum) {
    const long double W = width_;
    maximum_ = maximum;
    const double s = static_cast<double>((W * 0.4L) / maximum);
    // A tiny maximum makes the scale overflow; then every radius is taken as a share of the
    // largest value, which for a table of equal shape gives the pixels the plain scale gives at
    // a maximum of 1.
    relative_ = !std::isfinite(s);
    scale_ = s;
    unit_ = static_cast<double>(W * 0.4L);
  }

  CutInput in_;
  int width_;
  int rightColumn_, leftColumn_;
  long long x0_, y0_;
  long double maximum_ = 0;
  long double scale_ = 0;  // pixels per unit of value
  long double unit_ = 0;   // pixels for the largest value, when radii are shares of it
  bool relative_ = false;
};

std::string degreesText(int degrees) {
  std::string out = integerText(degrees);
  out += "°";
  return out;
}

struct Cell {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool overlaps(const Cell& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// Labels of the scale: each one kept inside the picture, and one that would cover an earlier
// one is left out.
class LabelPlacer {
 public:
  LabelPlacer(Canvas& canvas, int width, int height)
      : canvas_(canvas), width_(width), height_(height) {}

  int height(const std::string& text) { return canvas_.textHeight(text); }
  int width(const std::string& text) { return canvas_.textWidth(text); }

  void place(const std::string& text, long long left, long long top) {
    const int w = width(text), h = height(text);
    if (w > width_ || h > height_) return;
    Cell cell;
    cell.left = static_cast<int>(std::clamp<long long>(left, 0, width_ - w));
    cell.top = static_cast<int>(std::clamp<long long>(top, 0, height_ - h));
    cell.right = cell.left + w;
    cell.bottom = cell.top + h;
    for (const Cell& earlier : placed_)
      if (cell.overlaps(earlier)) return;
    placed_.push_back(cell);
    canvas_.textOut(cell.left, cell.top, text);
  }

 private:
  Canvas& canvas_;
  int width_, height_;
  std::vector<Cell> placed_;
};

// Below this size labels are too small to read and only crowd the picture.
constexpr int kSmallestLabelPoints = 6;

// The font size in points that gives at least the input's smallest text, and no less than
// `points`.
int labelPoints(Canvas& canvas, const CutInput& in, int points) {
  if (in.smallestTextPixels <= 0) return points;
  const int ppi = canvas.pixelsPerInch();
  return std::max(points, (in.smallestTextPixels * 72 + ppi - 1) / ppi);
}

// Sets the pen's width, leaving the screen's drawing as it always was: one pixel, unsaid.
void setWidth(Canvas& canvas, int width) {
  if (width > 1 || canvas.penWidth() > 1) canvas.setPenWidth(width);
}

void drawScaleLines(Canvas& canvas, const CutGeometry& g, const CutInput& in) {
  canvas.setPenColor(kScaleGrey);
  setWidth(canvas, in.lineWidth);
  const ScaleStep rings = scaleStepFor(g.maximum());
  for (int ring = 1; ring <= rings.count; ++ring) {
    const long double r = g.radiusOf(rings.value(ring));
    const Pixel start = g.at(-1, 90, r);
    canvas.moveTo(start.x, start.y);
    for (int degrees = -89; degrees <= 90; ++degrees) {
      const Pixel p = g.at(degrees < 0 ? -1 : 1, std::abs(degrees), r);
      canvas.lineTo(p.x, p.y);
    }
  }
  const long double spokeLength = g.radiusOfShare(1.1L);  // as far as the horizon reaches
  const Pixel centre = g.centre();
  for (int v = 0; v <= g.lastAngle(); ++v) {
    for (int side : {1, -1}) {
      if (v == 0 && side < 0) continue;  // one spoke up the axis
      const Pixel end = g.at(side, g.angle(v), spokeLength);
      canvas.moveTo(centre.x, centre.y);
      canvas.lineTo(end.x, end.y);
    }
  }
}

// The halves' names, and with the scale its values and angles.
void drawLabels(Canvas& canvas, int width, int height, const CutGeometry& g, const CutInput& in) {
  const int points = labelPoints(canvas, in, std::min(width, height) / 40);
  if (points < kSmallestLabelPoints && !in.nameHalves) return;
  canvas.setFont("Arial", std::max(points, kSmallestLabelPoints));
  LabelPlacer labels(canvas, width, height);
  const int lineHeight = labels.height("0");
  // Clear of the lines' widths as well.
  const int gap = std::max(1, lineHeight / 5) + in.lineWidth / 2;

  // The halves named below the ground hatching, each under the middle of its half.
  const long long below = g.y0() + round(g.radiusOfShare(0.15L)) + gap;
  const long long halfMiddle = round(g.radiusOfShare(1.1L) / 2);
  for (int side : {1, -1}) {
    std::string name = "φ = ";
    name += degreesText(g.direction(side));
    labels.place(name, g.x0() + side * halfMiddle - labels.width(name) / 2, below);
  }
  if (!in.scale) return;

  const ScaleStep rings = scaleStepFor(g.maximum());
  const long double spokeLength = g.radiusOfShare(1.1L);
  // Ring values on the right half just above the horizon, centred on their rings; the outer
  // ones first, as they matter most when some must be left out. Before the spokes' labels: the
  // horizon needs its degrees less than the largest ring its value.
  for (int ring = rings.count; ring >= 1; --ring) {
    std::string text = rings.text(ring);
    if (ring == rings.count && !in.unit.empty()) text += " " + in.unit;
    const Pixel end = g.at(1, 90, g.radiusOf(rings.value(ring)));
    labels.place(text, end.x - labels.width(text) / 2, g.y0() - gap - lineHeight);
  }

  // Spoke labels just beyond the spokes' ends, leaning outwards, never across the axis; the
  // horizon's pair on the row of the ring values.
  for (int v = 0; v <= g.lastAngle(); ++v) {
    const std::string text = degreesText(g.angle(v));
    const int w = labels.width(text);
    const long double theta = static_cast<long double>(g.angle(v)) * kPi / 180;
    const long long lean = round(std::sin(theta) * w / 2);
    for (int side : {1, -1}) {
      if (v == 0 && side < 0) continue;
      const Pixel end = g.at(side, g.angle(v), spokeLength + gap);
      const long long left = side > 0 ? std::max<long long>(end.x - w / 2 + lean, g.x0() + gap)
                                      : std::min<long long>(end.x + w / 2 - lean, g.x0() - gap) - w;
      labels.place(text, left, end.y - gap - lineHeight);
    }
  }
}

}  // namespace

void drawCut(Canvas& canvas, int width, int height, const CutInput& in) {
  const std::optional<CutGeometry> geometry = CutGeometry::of(in, width, height);
  if (!geometry) {
    canvas.setPenColor(kGrey);
    canvas.setBrushColor(canvas.penColor());
    canvas.rectangle(0, 0, width, height);
    return;
  }
  const CutGeometry& g = *geometry;
  const long double H = height;
  const long long x0 = g.x0();
  const long long y0 = g.y0();

  canvas.setPenColor(kWhite);
  canvas.setBrushColor(kWhite);
  canvas.rectangle(0, 0, width, height);
  if (in.scale) drawScaleLines(canvas, g, in);
  if (in.scale || in.nameHalves) drawLabels(canvas, width, height, g, in);
  canvas.setPenColor(kBlack);
  setWidth(canvas, in.curveWidth);

  const Pixel zenith = g.vertex(1, 0);
  // The right half follows the cut direction's column, the left half the opposite one; both
  // start at the zenith.
  for (int side : {1, -1}) {
    canvas.moveTo(zenith.x, zenith.y);
    for (int v = 1; v <= g.lastAngle(); ++v) {
      const Pixel p = g.vertex(side, v);
      canvas.lineTo(p.x, p.y);
    }
  }

  setWidth(canvas, in.lineWidth);
  const long long L = round(g.radiusOfShare(1.1L));
  canvas.moveTo(px(x0 - L), px(y0));
  canvas.lineTo(px(x0 + L), px(y0));

  const long long markDrop = round(g.radiusOfShare(0.15L));
  for (int k = -26; k <= 27; ++k) {
    const long double t = static_cast<long double>(k) / 25;
    canvas.moveTo(px(x0 + round(g.radiusOfShare(t))), px(y0));
    canvas.lineTo(px(x0 + round(g.radiusOfShare(t - 3.0L / 35))), px(y0 + markDrop));
  }

  const int centreX = g.centre().x;
  canvas.moveTo(centreX, px(round(H * 0.15L)));
  canvas.lineTo(centreX, px(y0));

  // Drawn last: the label's opaque cell must cover the axis beneath it.
  canvas.setFont("Arial", labelPoints(canvas, in, height / 22));
  const std::string zenithLabel = trText("CutDiagram", "Zenit");
  const int w = canvas.textWidth(zenithLabel);
  canvas.textOut(px(x0 - w / 2), px(round(H * 0.07L)), zenithLabel);
}

std::optional<MeasuredPoint> cutPointNear(const CutInput& in, int width, int height, int x, int y,
                                          int radius) {
  const std::optional<CutGeometry> geometry = CutGeometry::of(in, width, height);
  if (!geometry || radius < 0) return std::nullopt;
  const CutGeometry& g = *geometry;
  const long long reach = static_cast<long long>(radius) * radius;
  std::optional<MeasuredPoint> nearest;
  long long nearestDistance = 0;
  auto consider = [&](int side, int v) {
    const Pixel p = g.vertex(side, v);
    const long long dx = static_cast<long long>(p.x) - x;
    const long long dy = static_cast<long long>(p.y) - y;
    // Both far beyond any screen: the squares would overflow, and such a point is out of reach.
    if (std::abs(dx) > radius || std::abs(dy) > radius) return;
    const long long distance = dx * dx + dy * dy;
    if (distance > reach || (nearest && distance >= nearestDistance)) return;
    nearest = MeasuredPoint{g.direction(side), g.angle(v), g.value(side, v)};
    nearestDistance = distance;
  };
  consider(1, 0);
  for (int side : {1, -1})
    for (int v = 1; v <= g.lastAngle(); ++v) consider(side, v);
  return nearest;
}

CutInput printedCut(CutInput in, int side, double printedWidthMm) {
  const PrintedStrokes strokes = printedStrokes(side, printedWidthMm);
  in.lineWidth = strokes.line;
  in.curveWidth = strokes.curve;
  in.smallestTextPixels = strokes.textPixels;
  in.nameHalves = true;
  return in;
}

CutInput cutInput(const MeasurementTable& table, const PictureView& view) {
  CutInput in;
  in.data = &table.values();
  in.horzStep = table.horizontalStep();
  in.vertStep = table.verticalStep();
  in.horzLast = table.lastDirectionIndex();
  in.vertLast = table.lastAngleIndex();
  in.cutDirection = view.cutDirection;
  in.scale = view.marks.cutScale;
  in.unit = table.unit();
  return in;
}

}  // namespace morvalin
