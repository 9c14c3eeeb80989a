#include "data/hemisphere_integrals.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "data/validation.h"
#include "ground/number_text.h"
#include "ground/translated_text.h"

// The surface is the one the pictures draw: bilinear in the direction φ and the angle θ between
// the grid's points, the directions wrapping around the circle. On a cell [φ0, φ1] × [θ0, θ1]
// it is a sum of the four corner values times (1 − s or s)(1 − t or t), s and t running from 0
// to 1 along φ and θ. Every weight the sums need (sin θ for dΩ, sin θ cos θ for the horizontal
// plane, sin²θ · max(0, cos(φ − α)) for a vertical plane facing α) is a product of a function of
// θ and one of φ, so each corner's share of a cell is a product of two one-dimensional integrals
// of a linear function times sin, cos or their products, which have closed forms. The sums are
// therefore the exact integrals of the drawn surface, up to rounding; only how well that surface
// follows the real distribution is an approximation.

namespace morvalin {
namespace {

constexpr double kPi = std::numbers::pi;

// The shares of the two ends of an interval [a, b] in ∫ v(x) w(x) dx when v runs linearly from
// the value at a to the value at b: ∫ (1 − t) w and ∫ t w, t = (x − a) / (b − a).
struct EndShares {
  double first = 0;
  double second = 0;
};

// From ∫ w and ∫ (x − a) w over [a, b].
EndShares shares(double whole, double moment, double width) {
  return {whole - moment / width, moment / width};
}

// w = sin θ: ∫ = −cos θ, ∫ (θ − a) sin θ = −(θ − a) cos θ + sin θ.
EndShares sineShares(double a, double b) {
  return shares(std::cos(a) - std::cos(b), -(b - a) * std::cos(b) + std::sin(b) - std::sin(a),
                b - a);
}

// w = sin θ cos θ = sin 2θ / 2: ∫ = −cos 2θ / 4, ∫ (θ − a) w = −(θ − a) cos 2θ / 4 + sin 2θ / 8.
EndShares sineCosineShares(double a, double b) {
  return shares((std::cos(2 * a) - std::cos(2 * b)) / 4,
                -(b - a) * std::cos(2 * b) / 4 + (std::sin(2 * b) - std::sin(2 * a)) / 8, b - a);
}

// w = sin²θ = (1 − cos 2θ) / 2: ∫ = θ/2 − sin 2θ / 4,
// ∫ (θ − a) w = (θ − a)² / 4 − (θ − a) sin 2θ / 4 − cos 2θ / 8.
EndShares sineSquaredShares(double a, double b) {
  const double width = b - a;
  return shares(
      width / 2 - (std::sin(2 * b) - std::sin(2 * a)) / 4,
      width * width / 4 - width * std::sin(2 * b) / 4 - (std::cos(2 * b) - std::cos(2 * a)) / 8,
      width);
}

// w = max(0, cos(φ − α)) over [p, q] ⊂ [0, 2π], α in [0, 2π): the cosine is positive on
// α − π/2 + 2πk … α + π/2 + 2πk, which meets [p, q] for k of −1, 0 or 1. On each piece
// ∫ cos(φ − α) = sin(φ − α) and ∫ (φ − p) cos(φ − α) = (φ − p) sin(φ − α) + cos(φ − α).
EndShares facingShares(double p, double q, double facing) {
  double whole = 0, moment = 0;
  for (int k = -1; k <= 1; ++k) {
    const double low = std::max(p, facing - kPi / 2 + 2 * kPi * k);
    const double high = std::min(q, facing + kPi / 2 + 2 * kPi * k);
    if (!(high > low)) continue;
    whole += std::sin(high - facing) - std::sin(low - facing);
    moment += (high - p) * std::sin(high - facing) + std::cos(high - facing) -
              (low - p) * std::sin(low - facing) - std::cos(low - facing);
  }
  return shares(whole, moment, q - p);
}

// ∫∫ v · f(φ) g(θ) over the hemisphere, the shares of f by direction interval and of g by angle
// interval.
double surfaceSum(const HemisphereGrid& grid, const std::vector<EndShares>& byDirection,
                  const std::vector<EndShares>& byAngle) {
  double sum = 0;
  for (int h = 0; h < grid.directions; ++h) {
    const int next = (h + 1) % grid.directions;
    const EndShares& f = byDirection[static_cast<std::size_t>(h)];
    for (int v = 0; v + 1 < grid.angles; ++v) {
      const EndShares& g = byAngle[static_cast<std::size_t>(v)];
      sum += grid.at(h, v) * f.first * g.first + grid.at(next, v) * f.second * g.first +
             grid.at(h, v + 1) * f.first * g.second + grid.at(next, v + 1) * f.second * g.second;
    }
  }
  return sum;
}

std::string degreesText(double degrees) {
  return numberText(degrees, DecimalMark::Comma);
}

}  // namespace

Result<void> checkHemisphereGrid(const HemisphereGrid& grid) {
  if (grid.directions < 1 || grid.angles < 2 ||
      grid.values.size() !=
          static_cast<std::size_t>(grid.directions) * static_cast<std::size_t>(grid.angles))
    return Failure{trText("HemisphereSums", "Mřížka hodnot nemá tolik hodnot, kolik má bodů")};
  bool anyAboveZero = false;
  for (int v = 0; v < grid.angles; ++v) {
    for (int h = 0; h < grid.directions; ++h) {
      const double value = grid.at(h, v);
      const std::string direction = degreesText(grid.directionDegrees(h));
      const std::string angle = degreesText(grid.angleDegrees(v));
      if (std::isnan(value) || std::isinf(value))
        return Failure{
            fillPieces(trText("Validation", "Chybná hodnota v buňce ve směru %1°, úhel %2°"),
                       {direction, angle})};
      if (value < 0)
        return Failure{fillPieces(trText("Validation",
                                         "Záporná hodnota v buňce ve směru %1°, úhel %2°: "
                                         "hodnoty musí být nula nebo větší"),
                                  {direction, angle})};
      anyAboveZero = anyAboveZero || value > 0;
    }
  }
  if (!anyAboveZero) return Failure{trText("Validation", "Všechny hodnoty jsou nulové")};
  return {};
}

Result<HemisphereGrid> hemisphereGrid(const MeasurementTable& table) {
  const Validation judged = validateTable(table.shape(), table.texts(), table.values());
  if (!judged.status.empty()) return Failure{judged.status};
  HemisphereGrid grid;
  grid.directions = table.lastDirectionIndex() + 1;
  grid.angles = table.lastAngleIndex() + 1;
  grid.values.reserve(static_cast<std::size_t>(grid.directions * grid.angles));
  for (int h = 0; h < grid.directions; ++h)
    for (int v = 0; v < grid.angles; ++v)
      grid.values.push_back(
          table.values()[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)]);
  return grid;
}

Result<HemisphereSums> hemisphereSums(const HemisphereGrid& grid) {
  if (const Result<void> checked = checkHemisphereGrid(grid); !checked) return checked.error();

  const double directionWidth = 2 * kPi / grid.directions;
  const double angleWidth = kPi / 2 / (grid.angles - 1);
  std::vector<EndShares> even, sine, sineCosine;
  for (int h = 0; h < grid.directions; ++h)
    even.push_back({directionWidth / 2, directionWidth / 2});
  for (int v = 0; v + 1 < grid.angles; ++v) {
    const double a = v * angleWidth, b = (v + 1) * angleWidth;
    sine.push_back(sineShares(a, b));
    sineCosine.push_back(sineCosineShares(a, b));
  }

  HemisphereSums sums;
  sums.integral = surfaceSum(grid, even, sine);
  sums.cosineIntegral = surfaceSum(grid, even, sineCosine);
  for (int facing = 0; facing < grid.directions; ++facing)
    sums.vertical.push_back(verticalIntegral(grid, grid.directionDegrees(facing)));
  sums.mean = sums.integral / (2 * kPi);

  // A bilinear cell takes its extremes at its corners, so those of the surface are grid points.
  const auto point = [&grid](int h, int v) {
    return HemispherePoint{grid.directionDegrees(h), grid.angleDegrees(v), grid.at(h, v)};
  };
  sums.minimum = sums.maximum = point(0, 0);
  for (int v = 0; v < grid.angles; ++v) {
    for (int h = 0; h < grid.directions; ++h) {
      if (grid.at(h, v) < sums.minimum.value) sums.minimum = point(h, v);
      if (grid.at(h, v) > sums.maximum.value) sums.maximum = point(h, v);
    }
  }
  sums.uniformity = sums.minimum.value / sums.mean;
  return sums;
}

double verticalIntegral(const HemisphereGrid& grid, double facingDegrees) {
  const double directionWidth = 2 * kPi / grid.directions;
  const double angleWidth = kPi / 2 / (grid.angles - 1);
  double facing = std::fmod(facingDegrees, 360.0);
  if (facing < 0) facing += 360;
  facing = facing * kPi / 180;
  std::vector<EndShares> byDirection, sineSquared;
  for (int h = 0; h < grid.directions; ++h)
    byDirection.push_back(facingShares(h * directionWidth, (h + 1) * directionWidth, facing));
  for (int v = 0; v + 1 < grid.angles; ++v)
    sineSquared.push_back(sineSquaredShares(v * angleWidth, (v + 1) * angleWidth));
  return surfaceSum(grid, byDirection, sineSquared);
}

Result<HemisphereSums> hemisphereSums(const MeasurementTable& table) {
  Result<HemisphereGrid> grid = hemisphereGrid(table);
  if (!grid) return grid.error();
  return hemisphereSums(*grid);
}

}  // namespace morvalin
