#pragma once

// The oracle of the sums' accuracy, shared by their test and the bench's accuracy table: the CIE
// general sky's formula written out apart from the program's, integrated by the midpoint rule on
// 0.1° cells, each band of cells with its exact ∫ sin θ cos θ dθ.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/cie_sky.h"

namespace morvalin::oracle {

inline double degreesToRadians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

inline double horizontalIlluminanceOracle(const CieSkyType& t, SunPosition sun) {
  const double zs = degreesToRadians(90 - sun.altitude);
  const auto gradation = [&t](double z) {
    return z >= std::numbers::pi / 2 ? 1 : 1 + t.a * std::exp(t.b / std::cos(z));
  };
  const auto indicatrix = [&t](double chi) {
    return 1 + t.c * (std::exp(t.d * chi) - std::exp(t.d * std::numbers::pi / 2)) +
           t.e * std::cos(chi) * std::cos(chi);
  };
  const double norm = indicatrix(zs) * gradation(0);
  const double step = degreesToRadians(0.1);
  double sum = 0;
  for (int i = 0; i < 900; ++i) {
    const double z = (i + 0.5) * step;
    const double band = (std::cos(2 * i * step) - std::cos(2 * (i + 1) * step)) / 4 * step;
    double ring = 0;
    for (int j = 0; j < 3600; ++j) {
      const double p = (j + 0.5) * step - degreesToRadians(sun.direction);
      const double chi = std::acos(std::clamp(
          std::cos(zs) * std::cos(z) + std::sin(zs) * std::sin(z) * std::cos(p), -1.0, 1.0));
      ring += indicatrix(chi);
    }
    sum += ring * gradation(z) / norm * band;
  }
  return sum;
}

}  // namespace morvalin::oracle
