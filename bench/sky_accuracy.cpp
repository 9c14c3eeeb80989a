// How close the sums come to the skies they sample: for each CIE standard general sky and each
// grid, the relative error of ∫ v cos θ dΩ (the horizontal illuminance) from the table's surface
// against the sky integrated on 0.1° cells. The worst of three suns (altitudes 15°, 40° and 65°,
// all at 20°, between the grid's directions). Not a test: nothing here passes or fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "data/cie_sky.h"
#include "data/hemisphere_integrals.h"

namespace {

using morvalin::CieSkyType;
using morvalin::SunPosition;

constexpr double kPi = std::numbers::pi;

double radians(double degrees) {
  return degrees * kPi / 180;
}

// The sky's formula written out apart from the program's, by the midpoint rule on 0.1° cells,
// each band of cells with its exact ∫ sin θ cos θ dθ.
double horizontalIlluminanceOracle(const CieSkyType& t, SunPosition sun) {
  const double zs = radians(90 - sun.altitude);
  const auto gradation = [&t](double z) {
    return z >= kPi / 2 ? 1 : 1 + t.a * std::exp(t.b / std::cos(z));
  };
  const auto indicatrix = [&t](double chi) {
    return 1 + t.c * (std::exp(t.d * chi) - std::exp(t.d * kPi / 2)) +
           t.e * std::cos(chi) * std::cos(chi);
  };
  const double norm = indicatrix(zs) * gradation(0);
  const double step = radians(0.1);
  double sum = 0;
  for (int i = 0; i < 900; ++i) {
    const double z = (i + 0.5) * step;
    const double band = (std::cos(2 * i * step) - std::cos(2 * (i + 1) * step)) / 4 * step;
    double ring = 0;
    for (int j = 0; j < 3600; ++j) {
      const double p = (j + 0.5) * step - radians(sun.direction);
      const double chi = std::acos(std::clamp(
          std::cos(zs) * std::cos(z) + std::sin(zs) * std::sin(z) * std::cos(p), -1.0, 1.0));
      ring += indicatrix(chi);
    }
    sum += ring * gradation(z) / norm * band;
  }
  return sum;
}

}  // namespace

int main() {
  const struct { int horizontal, vertical; } grids[] = {{30, 10}, {45, 15}, {90, 10}, {90, 30}};
  const SunPosition suns[] = {{15, 20}, {40, 20}, {65, 20}};

  std::printf("\n| CIE sky type: worst error of ∫ v cos θ dΩ, three suns |");
  for (const auto& g : grids) std::printf(" %d°/%d° |", g.horizontal, g.vertical);
  std::printf("\n|---|");
  for (std::size_t i = 0; i < std::size(grids); ++i) std::printf("---|");
  std::printf("\n");
  for (const CieSkyType& type : morvalin::kCieSkyTypes) {
    double worst[std::size(grids)] = {};
    for (const SunPosition sun : suns) {
      const double oracle = horizontalIlluminanceOracle(type, sun);
      for (std::size_t g = 0; g < std::size(grids); ++g) {
        const auto sums = morvalin::hemisphereSums(
            morvalin::cieSkyGrid(type, sun, 360 / grids[g].horizontal, 90 / grids[g].vertical + 1));
        if (!sums) return 1;
        const double error = sums->cosineIntegral / oracle - 1;
        if (std::fabs(error) > std::fabs(worst[g])) worst[g] = error;
      }
    }
    std::printf("| %d (a %g, b %g, c %g, d %g, e %g) |", type.number, type.a, type.b, type.c,
                type.d, type.e);
    for (const double error : worst) std::printf(" %+.2f %% |", 100 * error);
    std::printf("\n");
  }
  return 0;
}
