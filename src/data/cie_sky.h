#pragma once

#include <array>
#include <string>

#include "data/hemisphere_integrals.h"
#include "data/table_content.h"
#include "ground/result.h"

namespace morvalin {

// One of the 15 CIE standard general skies (ISO 15469:2004 / CIE S 011/E:2003): the gradation
// (a, b) and indicatrix (c, d, e) parameters of its relative luminance distribution.
struct CieSkyType {
  int number = 0;  // 1 … 15
  double a = 0, b = 0, c = 0, d = 0, e = 0;
};

extern const std::array<CieSkyType, 15> kCieSkyTypes;

// The type's description, in the user's language ("zataženo, strmá gradace, …"); empty for a
// number outside 1 … 15.
std::string cieSkyDescription(int number);

// The sun: its altitude above the horizon and its direction, in degrees, the direction counted
// as the table counts its directions.
struct SunPosition {
  double altitude = 0;
  double direction = 0;
};

// L(θ, φ) / Lz, θ the angle from the zenith and φ the direction in degrees: f(χ)φ(θ) / f(Zs)φ(0)
// with φ(Z) = 1 + a·exp(b / cos Z) (1 at the horizon), f(χ) = 1 + c(exp(dχ) − exp(dπ/2))
// + e·cos²χ, χ the angle between the sky element and the sun, Zs the sun's zenith angle.
double cieRelativeLuminance(const CieSkyType& type, SunPosition sun, double angle,
                            double direction);

// Nothing, or why the sun cannot stand there.
Result<void> checkSun(SunPosition sun);

// The relative luminance (Lz = 1) at the points of a grid of `directions` × `angles`.
HemisphereGrid cieSkyGrid(const CieSkyType& type, SunPosition sun, int directions, int angles);

// A table of the sky of type `number` (1 … 15) at the given steps and zenith luminance: each cell
// the luminance at its direction and angle to six significant digits with a decimal comma.
Result<TableContent> cieSkyTable(int number, SunPosition sun, double zenithLuminance,
                                 int horizontalStep, int verticalStep);

}  // namespace morvalin
