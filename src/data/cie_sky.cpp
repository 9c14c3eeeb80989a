/*
 * Computes the relative luminance of the 15 CIE standard skies, normalised so that the zenith is
 * 1, and turns it into table content. cieSkyTable checks the sky number, the sun, the zenith
 * luminance and the steps in that order, returning the first failure. It then has cieSkyGrid
 * evaluate cieRelativeLuminance at every grid point and writes each value, scaled by the zenith
 * luminance, as a cell text.
 */
#include "data/cie_sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ground/number_text.h"
#include "ground/translated_text.h"

namespace morvalin {

// The standard's table of the six gradation and six indicatrix groups and the 15 skies made of
// them, as reproduced in S. Darula, R. Kittler: "CIE general sky standard defining luminance
// distributions", Proc. eSim 2002, Montreal, table 1.
const std::array<CieSkyType, 15> kCieSkyTypes = {{
    {1, 4.0, -0.70, 0, -1.0, 0.00},
    {2, 4.0, -0.70, 2, -1.5, 0.15},
    {3, 1.1, -0.80, 0, -1.0, 0.00},
    {4, 1.1, -0.80, 2, -1.5, 0.15},
    {5, 0.0, -1.00, 0, -1.0, 0.00},
    {6, 0.0, -1.00, 2, -1.5, 0.15},
    {7, 0.0, -1.00, 5, -2.5, 0.30},
    {8, 0.0, -1.00, 10, -3.0, 0.45},
    {9, -1.0, -0.55, 2, -1.5, 0.15},
    {10, -1.0, -0.55, 5, -2.5, 0.30},
    {11, -1.0, -0.55, 10, -3.0, 0.45},
    {12, -1.0, -0.32, 10, -3.0, 0.45},
    {13, -1.0, -0.32, 16, -3.0, 0.30},
    {14, -1.0, -0.15, 16, -3.0, 0.30},
    {15, -1.0, -0.15, 24, -2.8, 0.15},
}};

namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) {
  return degrees * kPi / 180;
}

// Takes the zenith angle in radians. The test is negated so that a negative or NaN cosine also
// gives 1; otherwise exp(b / cosine) would grow without bound below the horizon.
double gradation(const CieSkyType& type, double zenithAngle) {
  const double cosine = std::cos(zenithAngle);
  // exp(b / cos Z) with b < 0 falls to nothing at the horizon.
  if (!(cosine > 0)) return 1;
  return 1 + type.a * std::exp(type.b / cosine);
}

// χ is in radians. At χ = π/2 both exponential terms cancel and cos²χ is 0, so f is exactly 1.
// With c = e = 0, as in types 1, 3 and 5, f is 1 everywhere and the sky does not change with
// direction.
double indicatrix(const CieSkyType& type, double chi) {
  const double cosine = std::cos(chi);
  return 1 + type.c * (std::exp(type.d * chi) - std::exp(type.d * kPi / 2)) +
         type.e * cosine * cosine;
}

}  // namespace

// At the zenith the element is (0, 0, 1), its angle to the sun is the sun's zenith angle, and
// gradation(0) matches the denominator's, so the result is 1 up to rounding.
double cieRelativeLuminance(const CieSkyType& type, SunPosition sun, double angle,
                            double direction) {
  const double zenith = radians(angle);
  const double sunZenith = radians(90 - sun.altitude);
  // The angle between the two unit vectors from its sine and cosine: an arc cosine alone loses
  // half the digits near the sun, where the indicatrix is steepest.
  const double relative = radians(direction - sun.direction);
  // Both vectors use a frame turned so that the sun lies in the x–z plane. Only the direction
  // difference enters, so any finite direction works, in any turn of the circle.
  const double element[3] = {std::sin(zenith) * std::cos(relative),
                             std::sin(zenith) * std::sin(relative), std::cos(zenith)};
  const double toSun[3] = {std::sin(sunZenith), 0, std::cos(sunZenith)};
  // For unit vectors the cross product's length is sin χ and the dot product is cos χ, so atan2 of
  // the two gives χ in [0, π].
  const double cross[3] = {element[1] * toSun[2] - element[2] * toSun[1],
                           element[2] * toSun[0] - element[0] * toSun[2],
                           element[0] * toSun[1] - element[1] * toSun[0]};
  const double chi =
      std::atan2(std::hypot(cross[0], cross[1], cross[2]),
                 element[0] * toSun[0] + element[1] * toSun[1] + element[2] * toSun[2]);
  return indicatrix(type, chi) * gradation(type, zenith) /
         (indicatrix(type, sunZenith) * gradation(type, 0));
}

// The altitude test is negated so that NaN fails too. The direction only has to be finite, because
// it is used only through the sine and cosine of a difference.
Result<void> checkSun(SunPosition sun) {
  if (!(sun.altitude >= 0 && sun.altitude <= 90))
    return Failure{trText("CieSky", "Výška slunce musí být od 0° do 90°")};
  if (!std::isfinite(sun.direction)) return Failure{trText("CieSky", "Směr slunce musí být číslo")};
  return {};
}

HemisphereGrid cieSkyGrid(const CieSkyType& type, SunPosition sun, int directions, int angles) {
  HemisphereGrid grid{directions, angles, {}};
  grid.values.reserve(static_cast<std::size_t>(directions * angles));
  // Direction outer, angle inner, so each value lands at direction * angles + angle, the index
  // HemisphereGrid::at reads.
  for (int h = 0; h < directions; ++h)
    for (int v = 0; v < angles; ++v)
      grid.values.push_back(
          cieRelativeLuminance(type, sun, grid.angleDegrees(v), grid.directionDegrees(h)));
  return grid;
}

Result<TableContent> cieSkyTable(int number, SunPosition sun, double zenithLuminance,
                                 int horizontalStep, int verticalStep) {
  if (number < 1 || number > static_cast<int>(kCieSkyTypes.size()))
    return Failure{trText("CieSky", "Typ oblohy CIE musí být od 1 do 15")};
  if (const Result<void> checked = checkSun(sun); !checked) return checked.error();
  if (!(zenithLuminance > 0 && std::isfinite(zenithLuminance)))
    return Failure{trText("CieSky", "Jas zenitu musí být číslo větší než nula")};
  const auto offered = [](const auto& steps, int step) {
    return std::find(std::begin(steps), std::end(steps), step) != std::end(steps);
  };
  if (!offered(kHorizontalSteps, horizontalStep) || !offered(kVerticalSteps, verticalStep))
    return Failure{fillPieces(trText("CieSky", "Kroky %1°/%2° tabulka nenabízí"),
                              {integerText(horizontalStep), integerText(verticalStep)})};

  TableContent table;
  table.horizontalStep = horizontalStep;
  table.verticalStep = verticalStep;
  // plainUnit reduces this to cd/m2, so quantityOf classes these tables as luminance.
  table.unit = "cd/m²";
  // Directions stop short of 360 because the grid wraps, while angles include both the zenith and
  // the horizon: steps of 30° and 10° give 12 directions and 10 angles.
  const HemisphereGrid grid = cieSkyGrid(kCieSkyTypes[static_cast<std::size_t>(number - 1)], sun,
                                         360 / horizontalStep, 90 / verticalStep + 1);
  for (int h = 0; h < grid.directions; ++h)
    for (int v = 0; v < grid.angles; ++v)
      table.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] = numberText(
          zenithLuminance * grid.at(h, v), std::chars_format::general, 6, DecimalMark::Comma);
  return table;
}

std::string cieSkyDescription(int number) {
  // The standard's own words for its types.
  switch (number) {
    case 1:
      return trText("CieSky", "zataženo, strmá gradace, azimutálně rovnoměrná");
    case 2:
      return trText("CieSky", "zataženo, strmá gradace, mírné zjasnění ke slunci");
    case 3:
      return trText("CieSky", "zataženo, mírná gradace, azimutálně rovnoměrná");
    case 4:
      return trText("CieSky", "zataženo, mírná gradace, mírné zjasnění ke slunci");
    case 5:
      return trText("CieSky", "obloha rovnoměrného jasu");
    case 6:
      return trText("CieSky", "polojasno, bez gradace k zenitu, mírné zjasnění ke slunci");
    case 7:
      return trText("CieSky", "polojasno, bez gradace k zenitu, jasnější okolí slunce");
    case 8:
      return trText("CieSky", "polojasno, bez gradace k zenitu, zřetelná sluneční koróna");
    case 9:
      return trText("CieSky", "polojasno, zastřené slunce");
    case 10:
      return trText("CieSky", "polojasno, jasnější okolí slunce");
    case 11:
      return trText("CieSky", "bělomodrá obloha se zřetelnou sluneční korónou");
    case 12:
      return trText("CieSky", "jasná obloha CIE, nízký zákal");
    case 13:
      return trText("CieSky", "jasná obloha CIE, znečištěné ovzduší");
    case 14:
      return trText("CieSky", "bezoblačná zakalená obloha se širokou sluneční korónou");
    case 15:
      return trText("CieSky", "bělomodrá zakalená obloha se širokou sluneční korónou");
    default:
      return {};
  }
}

}  // namespace morvalin
