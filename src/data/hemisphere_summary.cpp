/*
 * Classifies a unit text into a quantity, names the hemisphere integrals to match, and lays out
 * the figures of a HemisphereSums as labelled lines. The table overload runs hemisphereGrid and
 * hemisphereSums and passes the first error on unchanged. Otherwise the grid overload uses
 * quantityOf and namingOf to choose labels and units and appends lines in a fixed order.
 * summaryText then writes the summary as tab-separated rows, with numbers rounded by
 * summaryNumber.
 */
#include "data/hemisphere_summary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "ground/translated_text.h"

namespace morvalin {
namespace {

// A unit's text reduced to one spelling: no spaces, ASCII exponents and products, lower case,
// so that "W/(m² · sr)" and "w/(m2*sr)" compare alike.
std::string plainUnit(std::string_view unit) {
  // Multi-byte spellings are tried at each position before a byte is copied, and the first match
  // wins; "^" and whitespace vanish, so "m^-2" becomes "m-2".
  static const std::array<std::pair<std::string_view, std::string_view>, 9> kSpellings = {{
      {"²", "2"},
      {"¹", "1"},
      {"⁻", "-"},
      {"·", "*"},
      {"⋅", "*"},
      {"×", "*"},
      {"^", ""},
      {" ", ""},
      {"\t", ""},
  }};
  std::string plain;
  // Steps by a match's length or by one byte. For example "W/(m² · sr)" becomes "w/(m2*sr)" and
  // "cd.m⁻²" becomes "cd*m-2".
  for (std::size_t i = 0; i < unit.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kSpellings) {
      if (unit.substr(i, from.size()) == from) {
        plain += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    const char c = unit[i++];
    // Only ASCII capitals are lowered, and other non-ASCII bytes pass through unchanged; "."
    // counts as a product sign.
    plain += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c == '.' ? '*' : c;
  }
  return plain;
}

template <std::size_t N>
bool oneOf(const std::string& plain, const std::array<std::string_view, N>& spellings) {
  for (const std::string_view spelling : spellings)
    if (plain == spelling) return true;
  return false;
}

// What the integrals of the quantity are called and written in.
struct Naming {
  std::string integralLabel, integralUnit;
  std::string horizontalLabel, horizontalUnit;  // no label: not shown
  std::string verticalLabel, verticalUnit;
};

// Luminance and radiance get illuminance or irradiance lines. Both intensity kinds give only the
// flux integral; their empty labels leave out the horizontal and vertical figures. Unnamed and
// other quantities get the bare formulas in the unit times steradian, or plain "sr" when the unit
// is empty, e.g. "K" gives "K·sr".
Naming namingOf(Quantity quantity, const std::string& unit) {
  const std::string bareIntegral = trText("HemisphereSummary", "∫ v dΩ");
  const std::string bareHorizontal = trText("HemisphereSummary", "∫ v cos θ dΩ");
  const std::string bareVertical =
      trText("HemisphereSummary", "∫ v sin θ max(0, cos(φ − α)) dΩ, rovina natočená do směru α");
  const std::string timesSteradian = unit.empty() ? std::string("sr") : unit + "·sr";
  switch (quantity) {
    case Quantity::Luminance:
      return {trText("HemisphereSummary", "∫ L dΩ"),
              "cd·sr/m²",
              trText("HemisphereSummary", "Osvětlenost vodorovné roviny"),
              "lx",
              trText("HemisphereSummary", "Osvětlenost svislé roviny natočené do směru"),
              "lx"};
    case Quantity::Radiance:
      return {trText("HemisphereSummary", "∫ L dΩ"),
              "W·m⁻²",
              trText("HemisphereSummary", "Ozáření vodorovné roviny"),
              "W·m⁻²",
              trText("HemisphereSummary", "Ozáření svislé roviny natočené do směru"),
              "W·m⁻²"};
    case Quantity::Intensity:
      return {trText("HemisphereSummary", "Světelný tok do horní polokoule"), "lm", {}, {}, {}, {}};
    case Quantity::IntensityPerKilolumen:
      return {trText("HemisphereSummary", "Tok do horní polokoule na 1000 lm zdrojů"),
              "lm/klm",
              {},
              {},
              {},
              {}};
    case Quantity::Unnamed:
    case Quantity::Other:
      break;
  }
  return {bareIntegral,   timesSteradian, bareHorizontal,
          timesSteradian, bareVertical,   timesSteradian};
}

}  // namespace

// An empty unit is Unnamed. "cd" must match exactly, so "cd/m2" falls to luminance and "cd/klm" to
// intensity per kilolumen; anything unmatched is Other. "NT" becomes "nt", which is luminance.
Quantity quantityOf(std::string_view unit) {
  const std::string plain = plainUnit(unit);
  if (plain.empty()) return Quantity::Unnamed;
  if (oneOf(plain, std::array<std::string_view, 4>{"cd/m2", "cd*m-2", "cdm-2", "nt"}))
    return Quantity::Luminance;
  if (plain == "cd") return Quantity::Intensity;
  if (oneOf(plain, std::array<std::string_view, 4>{"cd/klm", "cd/1000lm", "cd*klm-1", "cdklm-1"}))
    return Quantity::IntensityPerKilolumen;
  if (oneOf(plain,
            std::array<std::string_view, 7>{"w*m-2*sr-1", "w/(m2*sr)", "w/m2/sr", "w/(sr*m2)",
                                            "w*sr-1*m-2", "wm-2sr-1", "w/m2sr"}))
    return Quantity::Radiance;
  return Quantity::Other;
}

// Each spelling here is classed back as the same quantity: "W·m⁻²·sr⁻¹" reduces to "w*m-2*sr-1",
// which is in the radiance list. Unnamed and Other give an empty view.
std::string_view quantityUnit(Quantity quantity) {
  switch (quantity) {
    case Quantity::Luminance:
      return "cd/m²";
    case Quantity::Intensity:
      return "cd";
    case Quantity::IntensityPerKilolumen:
      return "cd/klm";
    case Quantity::Radiance:
      return "W·m⁻²·sr⁻¹";
    case Quantity::Unnamed:
    case Quantity::Other:
      break;
  }
  return {};
}

// Unlike quantityName, this gives an empty key for Unnamed.
std::string_view quantityKey(Quantity quantity) {
  switch (quantity) {
    case Quantity::Luminance:
      return "luminance";
    case Quantity::Intensity:
      return "intensity";
    case Quantity::IntensityPerKilolumen:
      return "intensity-per-klm";
    case Quantity::Radiance:
      return "radiance";
    case Quantity::Other:
      return "other";
    case Quantity::Unnamed:
      break;
  }
  return {};
}

std::string quantityName(Quantity quantity) {
  switch (quantity) {
    case Quantity::Luminance:
      return trText("HemisphereSummary", "jas");
    case Quantity::Intensity:
      return trText("HemisphereSummary", "svítivost");
    case Quantity::IntensityPerKilolumen:
      return trText("HemisphereSummary", "svítivost na 1000 lm zdrojů");
    case Quantity::Radiance:
      return trText("HemisphereSummary", "zář");
    case Quantity::Other:
      return trText("HemisphereSummary", "jiná veličina");
    case Quantity::Unnamed:
      break;
  }
  return trText("HemisphereSummary", "veličina neurčena");
}

// Lines come in this order: integral, upward ratio, the three stated figures, horizontal, mean,
// minimum, maximum, uniformity. Vertical figures are kept apart, one per grid direction.
HemisphereSummary summarizeHemisphere(const HemisphereGrid& grid, const HemisphereSums& sums,
                                      const std::string& unit,
                                      const std::optional<StatedLightOutput>& stated) {
  HemisphereSummary summary;
  summary.quantity = quantityOf(unit);
  summary.unit = unit;
  const Naming naming = namingOf(summary.quantity, unit);
  auto& lines = summary.lines;
  lines.push_back({"integral", naming.integralLabel, sums.integral, naming.integralUnit, {}});
  // The integral is in lm per 1000 lm, so dividing by 10 gives a percentage: 25 lm/klm is 2.5 %.
  if (summary.quantity == Quantity::IntensityPerKilolumen) {
    // lm per 1000 lm of the lamps, as a percentage.
    lines.push_back({"upward_ratio",
                     trText("HemisphereSummary", "Podíl toku zdrojů do horní polokoule"),
                     sums.integral / 10,
                     "%",
                     {}});
  }
  // The stated figures are added whatever the quantity, whenever they are given.
  if (stated) {
    lines.push_back({"stated_lor",
                     trText("HemisphereSummary", "Světelný výkon svítidla (LOR) podle souboru"),
                     stated->lightOutputRatio,
                     "%",
                     {}});
    lines.push_back({"stated_dff",
                     trText("HemisphereSummary", "Podíl toku dolů (DFF) podle souboru"),
                     stated->downwardFluxFraction,
                     "%",
                     {}});
    lines.push_back({"stated_upward_ratio",
                     trText("HemisphereSummary",
                            "Podíl toku zdrojů do horní polokoule podle souboru, LOR × (1 − DFF)"),
                     stated->upwardRatio(),
                     "%",
                     {}});
  }
  if (!naming.horizontalLabel.empty()) {
    lines.push_back(
        {"horizontal", naming.horizontalLabel, sums.cosineIntegral, naming.horizontalUnit, {}});
  }
  lines.push_back({"mean",
                   trText("HemisphereSummary", "Průměr vážený prostorovým úhlem"),
                   sums.mean,
                   unit,
                   {}});
  // Minimum and maximum carry their grid point, so summaryText adds where they lie.
  lines.push_back(
      {"minimum", trText("HemisphereSummary", "Minimum"), sums.minimum.value, unit, sums.minimum});
  lines.push_back(
      {"maximum", trText("HemisphereSummary", "Maximum"), sums.maximum.value, unit, sums.maximum});
  // A ratio of two values in the same unit, so it has no unit.
  lines.push_back({"uniformity",
                   trText("HemisphereSummary", "Rovnoměrnost, minimum / průměr"),
                   sums.uniformity,
                   {},
                   {}});
  // Directions come from the same grid whose hemisphereSums built one vertical value per
  // direction, so both vectors align index by index.
  if (!naming.verticalLabel.empty()) {
    summary.verticalLabel = naming.verticalLabel;
    summary.verticalUnit = naming.verticalUnit;
    for (int h = 0; h < grid.directions; ++h)
      summary.verticalDirections.push_back(grid.directionDegrees(h));
    summary.vertical = sums.vertical;
  }
  return summary;
}

Result<HemisphereSummary> summarizeHemisphere(const MeasurementTable& table,
                                              const std::optional<StatedLightOutput>& stated) {
  Result<HemisphereGrid> grid = hemisphereGrid(table);
  if (!grid) return grid.error();
  Result<HemisphereSums> sums = hemisphereSums(*grid);
  if (!sums) return sums.error();
  return summarizeHemisphere(*grid, *sums, table.unit(), stated);
}

// Fixed notation keeps about four significant digits: 123.456 has floor(log10) = 2, giving 1
// decimal, "123.5"; 0.0123 gives 5 decimals; 12345 gives 0. Zero is a bare "0", and non-finite
// values go straight to numberText.
std::string summaryNumber(double value, DecimalMark mark) {
  if (!std::isfinite(value)) return numberText(value, mark);
  const double size = std::fabs(value);
  if (size == 0) return "0";
  if (size < 1e-3 || size >= 1e9) return numberText(value, std::chars_format::scientific, 3, mark);
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
  return numberText(value, std::chars_format::fixed, decimals, mark);
}

std::string summaryPlace(const HemispherePoint& point, DecimalMark mark) {
  return fillPieces(trText("HemisphereSummary", "ve směru %1°, úhel %2°"),
                    {numberText(point.direction, mark), numberText(point.angle, mark)});
}

// Each row's fields are joined by tabs and end in a newline. The first row names the quantity and
// unit; a figure with a grid point gets a fourth field for its place.
std::string summaryText(const HemisphereSummary& summary, DecimalMark mark) {
  std::string text;
  const auto line = [&text](std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
      if (!first) text += '\t';
      text += field;
      first = false;
    }
    text += '\n';
  };
  line({trText("HemisphereSummary", "Veličina"), quantityName(summary.quantity), summary.unit});
  for (const SummaryLine& figure : summary.lines) {
    const std::string value = summaryNumber(figure.value, mark);
    if (figure.where)
      line({figure.label, value, figure.unit, summaryPlace(*figure.where, mark)});
    else
      line({figure.label, value, figure.unit});
  }
  for (std::size_t i = 0; i < summary.vertical.size(); ++i) {
    std::string label = summary.verticalLabel;
    // For example, the vertical label followed by " 90°".
    label.append(" ").append(numberText(summary.verticalDirections[i], mark)).append("°");
    line({label, summaryNumber(summary.vertical[i], mark), summary.verticalUnit});
  }
  return text;
}

}  // namespace morvalin
