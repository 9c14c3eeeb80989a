/*
 * Checks the measured grid and the sun first, then fits each of the standard sky types in
 * kCieSkyTypes order. Each type's model grid is built at the measured directions and angles,
 * scaled by least squares, and scored by its relative RMS deviation. The type with the lowest
 * score is kept in fit.best.
 */
#include "data/sky_fit.h"

#include <cmath>

namespace morvalin {

Result<SkyFit> fitCieSky(const HemisphereGrid& measured, SunPosition sun) {
  if (const Result<void> checked = checkHemisphereGrid(measured); !checked) return checked.error();
  if (const Result<void> checked = checkSun(sun); !checked) return checked.error();

  double measuredSum = 0;
  for (const double value : measured.values) measuredSum += value;
  const double count = static_cast<double>(measured.values.size());

  SkyFit fit;
  for (std::size_t t = 0; t < kCieSkyTypes.size(); ++t) {
    const HemisphereGrid model =
        cieSkyGrid(kCieSkyTypes[t], sun, measured.directions, measured.angles);
    double product = 0, square = 0;
    for (std::size_t i = 0; i < model.values.size(); ++i) {
      product += measured.values[i] * model.values[i];
      square += model.values[i] * model.values[i];
    }
    // Least-squares factor k = Σvm / Σm²; for example, v = (2, 4) and m = (1, 2) give 10 / 5 = 2,
    // and the residual below is then 0.
    const double scale = product / square;
    double residual = 0;
    for (std::size_t i = 0; i < model.values.size(); ++i) {
      const double difference = measured.values[i] - scale * model.values[i];
      residual += difference * difference;
    }
    fit.types[t] = {kCieSkyTypes[t].number, scale,
                    std::sqrt(residual / count) / (measuredSum / count)};
    // fit.best holds a type number, and types is stored from type 1, so best − 1 is its entry.
    // Zero means no type yet, so the first type starts as best. A later type replaces it only when
    // strictly smaller, so ties keep the lower number.
    if (fit.best == 0 ||
        fit.types[t].relativeRms < fit.types[static_cast<std::size_t>(fit.best - 1)].relativeRms)
      fit.best = kCieSkyTypes[t].number;
  }
  return fit;
}

}  // namespace morvalin
