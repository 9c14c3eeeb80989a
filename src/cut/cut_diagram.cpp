#include "cut/cut_diagram.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace morvalin {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
const Rgb kGrey{128, 128, 128};
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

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

}  // namespace

void drawCut(Canvas& canvas, int width, int height, const CutInput& in) {
  const long double W = width, H = height;
  double M = -1.0;
  int cR = -1, cL = -1;
  const bool shapeOk = in.data && in.horzStep > 0 && in.vertStep > 0 && in.horzLast >= 0 &&
                       in.horzLast < kMaxDirections && in.vertLast >= 0 && in.vertLast < kMaxAngles;
  if (shapeOk) {
    cR = in.cutDirection / in.horzStep;
    cL = (in.cutDirection + 180) / in.horzStep;
    if (validColumn(cR, in.horzLast) && validColumn(cL, in.horzLast)) {
      M = tableMaximum(*in.data, in.horzLast, in.vertLast);
    }
  }
  const long long x0 = width / 2;
  const long long y0 = round(H * 0.7L);

  if (!(M > 0)) {
    canvas.setPenColor(kGrey);
    canvas.setBrushColor(canvas.penColor());
    canvas.rectangle(0, 0, width, height);
    return;
  }

  canvas.setPenColor(kWhite);
  canvas.setBrushColor(kWhite);
  canvas.rectangle(0, 0, width, height);
  canvas.setPenColor(kBlack);

  const Table& data = *in.data;
  const double s = static_cast<double>((W * 0.4L) / M);
  const long double sL = s;
  const long double ML = M;

  const int zenithY = px(y0 - round(static_cast<long double>(data[0][0]) * sL));
  const int centreX = px(x0);
  // The right half follows direction cR, the left half the opposite one; both start at the
  // zenith of the first column.
  for (int side : {1, -1}) {
    const int column = side > 0 ? cR : cL;
    canvas.moveTo(centreX, zenithY);
    for (int v = 1; v <= in.vertLast; ++v) {
      const long double theta = static_cast<long double>(v * in.vertStep) * kPi / 180;
      const long double r = static_cast<long double>(data[column][v]) * sL;
      canvas.lineTo(px(x0 + side * round(std::sin(theta) * r)),
                    px(y0 - round(std::cos(theta) * r)));
    }
  }

  const long long L = round((1.1L * ML) * sL);
  canvas.moveTo(px(x0 - L), px(y0));
  canvas.lineTo(px(x0 + L), px(y0));

  const long long markDrop = round((0.15L * ML) * sL);
  for (int k = -26; k <= 27; ++k) {
    const long double t = static_cast<long double>(k) / 25;
    canvas.moveTo(px(x0 + round((t * ML) * sL)), px(y0));
    canvas.lineTo(px(x0 + round(((t - 3.0L / 35) * ML) * sL)), px(y0 + markDrop));
  }

  canvas.moveTo(centreX, px(round(H * 0.15L)));
  canvas.lineTo(centreX, px(y0));

  // Drawn last: the label's opaque cell must cover the axis beneath it.
  canvas.setFont("Arial", height / 22);
  const int w = canvas.textWidth("Zenit");
  canvas.textOut(px(x0 - w / 2), px(round(H * 0.07L)), "Zenit");
}

CutInput cutInput(const MeasurementDocument& document) {
  CutInput in;
  in.data = &document.values();
  in.horzStep = document.horizontalStep();
  in.vertStep = document.verticalStep();
  in.horzLast = document.lastDirectionIndex();
  in.vertLast = document.lastAngleIndex();
  in.cutDirection = document.cutDirection();
  return in;
}

}  // namespace morvalin
