#pragma once

#include <array>

#include "data/cie_sky.h"
#include "data/hemisphere_integrals.h"
#include "ground/result.h"

namespace morvalin {

// How near one standard sky comes to a measured one: the factor k that brings the relative
// distribution m closest to the measured values v by least squares, k = Σvm / Σm², and the
// deviation left, √(Σ(v − km)² / n) / (Σv / n), the root mean square relative to the mean value.
struct SkyTypeFit {
  int number = 0;
  double scale = 0;
  double relativeRms = 0;
};

struct SkyFit {
  std::array<SkyTypeFit, 15> types;  // by type number, 1 first
  int best = 0;                      // the number of the type with the smallest deviation
};

// Fits each of the 15 CIE standard skies to the measured values at the grid's points, every point
// counting alike, as the published analyses of sky-scanner data do (normalise, fit each type,
// take the smallest residual: Kobav, Bizjak, Dobovišek, Lighting Res. Technol. 45 (2013) 504).
Result<SkyFit> fitCieSky(const HemisphereGrid& measured, SunPosition sun);

}  // namespace morvalin
