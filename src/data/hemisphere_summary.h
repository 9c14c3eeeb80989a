#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/hemisphere_integrals.h"
#include "data/measurement_table.h"
#include "ground/number_text.h"
#include "ground/result.h"

namespace morvalin {

// What the table's values are. The table's unit tells it: the unit is kept in one place, the
// table (and its file), and a quantity is never stored beside it to disagree with it.
enum class Quantity {
  Unnamed,                // no unit given
  Luminance,              // cd/m²
  Intensity,              // cd
  IntensityPerKilolumen,  // cd/klm, as luminaires' exchange files give it
  Radiance,               // W·m⁻²·sr⁻¹
  Other,                  // any other unit
};

// The quantity a unit names, its usual spellings alike ("cd/m2", "W/(m²·sr)", "cd/1000 lm").
Quantity quantityOf(std::string_view unit);
// The unit a named quantity is written in; empty for Unnamed and Other.
std::string_view quantityUnit(Quantity quantity);
// Its name in records that programs read: "luminance", "intensity", "intensity-per-klm",
// "radiance", "other", and "" for a table without a unit.
std::string_view quantityKey(Quantity quantity);
// Its name in the user's language.
std::string quantityName(Quantity quantity);

// What a luminaire's file states about its light, in percent: the light output ratio and the
// downward flux fraction.
struct StatedLightOutput {
  double lightOutputRatio = 0;
  double downwardFluxFraction = 0;
  // The share of the lamps' flux the luminaire sends upwards, by the file's own figures.
  double upwardRatio() const { return lightOutputRatio * (100 - downwardFluxFraction) / 100; }
};

// One figure of the summary.
struct SummaryLine {
  std::string key;    // for records: "integral", "horizontal", "mean", …
  std::string label;  // in the user's language
  double value = 0;
  std::string unit;                      // empty for a ratio
  std::optional<HemispherePoint> where;  // for the minimum and the maximum
};

// The figures a table adds up to, named for its quantity: an intensity table gives its flux and
// no illuminance, a sky gives illuminances; a table of another unit gives the bare integrals.
struct HemisphereSummary {
  Quantity quantity = Quantity::Unnamed;
  std::string unit;
  std::vector<SummaryLine> lines;
  // The illuminance (or its like) on vertical planes facing the grid's directions; empty for
  // intensities, where it means nothing.
  std::string verticalLabel;
  std::string verticalUnit;
  std::vector<double> verticalDirections;
  std::vector<double> vertical;
};

HemisphereSummary summarizeHemisphere(const HemisphereGrid& grid, const HemisphereSums& sums,
                                      const std::string& unit,
                                      const std::optional<StatedLightOutput>& stated);
// The table's summary, or the validation's word why it has none.
Result<HemisphereSummary> summarizeHemisphere(const MeasurementTable& table,
                                              const std::optional<StatedLightOutput>& stated);

// A figure as people read it: four significant digits, without an exponent from 0.001 to 10⁹.
std::string summaryNumber(double value, DecimalMark mark);
// "ve směru 90°, úhel 30°" for the place of an extreme.
std::string summaryPlace(const HemispherePoint& point, DecimalMark mark);

// The summary as lines of text for the clipboard, the fields tab-separated: label, value, unit
// and the place of an extreme; a vertical plane's label ends with its direction.
std::string summaryText(const HemisphereSummary& summary, DecimalMark mark);

}  // namespace morvalin
