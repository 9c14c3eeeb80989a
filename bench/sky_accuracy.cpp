// How close the sums come to the skies they sample: for each CIE standard general sky and each
// grid, the relative error of ∫ v cos θ dΩ (the horizontal illuminance) from the table's surface
// against the sky integrated on 0.1° cells. The worst of three suns (altitudes 15°, 40° and 65°,
// all at 20°, between the grid's directions). Not a test: nothing here passes or fails.
#include <cmath>
#include <cstdio>

#include "data/cie_sky.h"
#include "data/hemisphere_integrals.h"
#include "sky_oracle.h"

using morvalin::CieSkyType;
using morvalin::SunPosition;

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
      const double oracle = morvalin::oracle::horizontalIlluminanceOracle(type, sun);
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
