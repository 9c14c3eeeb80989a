#pragma once

#include <vector>

#include "data/measurement_table.h"
#include "ground/result.h"

namespace morvalin {

// Values over the upper hemisphere on an even grid: `directions` directions from 0 around the
// full circle (the last one wraps onto the first), `angles` vertical angles from the zenith to
// the horizon, both ends included. values[direction * angles + angle].
struct HemisphereGrid {
  int directions = 0;
  int angles = 0;
  std::vector<double> values;

  double at(int direction, int angle) const {
    return values[static_cast<std::size_t>(direction * angles + angle)];
  }
  double directionDegrees(int direction) const { return 360.0 * direction / directions; }
  double angleDegrees(int angle) const { return 90.0 * angle / (angles - 1); }
};

// A grid point, in degrees, with its value.
struct HemispherePoint {
  double direction = 0;
  double angle = 0;
  double value = 0;
};

// What the surface through the grid's values adds up to over the hemisphere, θ the angle from
// the zenith, φ the direction.
struct HemisphereSums {
  double integral = 0;           // ∫ v dΩ
  double cosineIntegral = 0;     // ∫ v cos θ dΩ (horizontal illuminance under a sky of v)
  std::vector<double> vertical;  // by grid direction α: ∫ v sin θ max(0, cos(φ − α)) dΩ
  double mean = 0;               // ∫ v dΩ / 2π
  HemispherePoint minimum;       // the first in reading order, angle by angle
  HemispherePoint maximum;
  double uniformity = 0;  // minimum / mean
};

// Nothing, or why the grid cannot be summed: its size does not match its values, or a value is
// not a number, below zero, or all of them are zero (the validation's words).
Result<void> checkHemisphereGrid(const HemisphereGrid& grid);

// The table's values as a grid; the validation's word when a cell is empty, not a number, below
// zero, or all of them are zero.
Result<HemisphereGrid> hemisphereGrid(const MeasurementTable& table);

Result<HemisphereSums> hemisphereSums(const HemisphereGrid& grid);
Result<HemisphereSums> hemisphereSums(const MeasurementTable& table);

// ∫ v sin θ max(0, cos(φ − α)) dΩ for a plane facing any direction α in degrees, not only the
// grid's: records that compare tables of different steps need the same directions for all.
// The grid must pass checkHemisphereGrid.
double verticalIntegral(const HemisphereGrid& grid, double facingDegrees);

}  // namespace morvalin
