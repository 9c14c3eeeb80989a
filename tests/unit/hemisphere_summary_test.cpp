/*
 * Tests how a hemisphere summary is built from a measurement table and shown. The table's unit
 * string picks a `Quantity`, which then decides the units of the integral, horizontal and vertical
 * figures and which lines appear at all. Most cases use `uniformTable`, a 90°/30° grid holding 1
 * everywhere, so each figure has a closed form. `linesByKey` indexes the summary's lines by key so
 * that figures can be checked regardless of their order. The last tests cover free façade
 * directions, number and clipboard formatting, and the stated flux fields read from an Eulumdat
 * file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "data/hemisphere_summary.h"
#include "data/measurement_table.h"
#include "io/photometric.h"

namespace morvalin {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(HemisphereSummary, TheUnitTellsTheQuantity) {
  // Matching ignores case, spaces, and whether the exponent is written ², 2, ^2 or ⁻². Blank text
  // is Unnamed. An unknown unit such as "kcd/m²", "lx" or "cdx" is Other, so a matching prefix is
  // not enough.
  const std::vector<std::pair<std::string, Quantity>> cases = {
      {"", Quantity::Unnamed},
      {"  ", Quantity::Unnamed},
      {"cd/m²", Quantity::Luminance},
      {"cd/m2", Quantity::Luminance},
      {"CD / M^2", Quantity::Luminance},
      {"cd·m⁻²", Quantity::Luminance},
      {"cd", Quantity::Intensity},
      {"cd/klm", Quantity::IntensityPerKilolumen},
      {"cd/1000 lm", Quantity::IntensityPerKilolumen},
      {"W·m⁻²·sr⁻¹", Quantity::Radiance},
      {"W/(m²·sr)", Quantity::Radiance},
      {"W/m2/sr", Quantity::Radiance},
      {"kcd/m²", Quantity::Other},
      {"lx", Quantity::Other},
      {"cdx", Quantity::Other},
  };
  for (const auto& [unit, quantity] : cases) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(quantityOf(unit), quantity);
  }
  // Each named quantity's own unit names it back.
  for (const Quantity quantity : {Quantity::Luminance, Quantity::Intensity,
                                  Quantity::IntensityPerKilolumen, Quantity::Radiance})
    EXPECT_EQ(quantityOf(quantityUnit(quantity)), quantity);
}

// A uniform table of 1 in the given unit.
MeasurementTable uniformTable(const std::string& unit) {
  TableContent content;
  content.horizontalStep = 90;
  content.verticalStep = 30;
  content.unit = unit;
  // The text "1". Four directions at 90° and four angles at 30° (0, 30, 60, 90) cover every cell
  // the grid uses.
  const std::string one(1, '1');
  for (int h = 0; h < 4; ++h)
    for (int v = 0; v < 4; ++v)
      content.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] = one;
  return MeasurementTable(content);
}

// `operator[]` inserts a default line for a missing key, so the tests check `count` before reading
// a key that may be absent.
std::map<std::string, SummaryLine> linesByKey(const HemisphereSummary& summary) {
  std::map<std::string, SummaryLine> lines;
  for (const SummaryLine& line : summary.lines) lines[line.key] = line;
  return lines;
}

TEST(HemisphereSummary, FiguresAreNamedForTheQuantity) {
  struct Case {
    std::string unit;
    std::string integralUnit;
    std::string horizontalUnit;  // empty: no horizontal illuminance
    bool vertical;
  };
  // Other and Unnamed units build their integral unit from the table's own unit, e.g. "kcd/m²"
  // gives "kcd/m²·sr". The intensity units "cd" and "cd/klm" get no horizontal figure and no
  // façades.
  const std::vector<Case> cases = {
      {"cd/m²", "cd·sr/m²", "lx", true},
      {"W·m⁻²·sr⁻¹", "W·m⁻²", "W·m⁻²", true},
      {"cd", "lm", "", false},
      {"cd/klm", "lm/klm", "", false},
      {"kcd/m²", "kcd/m²·sr", "kcd/m²·sr", true},
      {"", "sr", "sr", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // `std::nullopt` means there is no stated light output, so no stated_* lines are expected.
    Result<HemisphereSummary> summary = summarizeHemisphere(uniformTable(c.unit), std::nullopt);
    ASSERT_TRUE(summary);
    std::map<std::string, SummaryLine> lines = linesByKey(*summary);
    // A uniform hemisphere of 1: ∫ dΩ = 2π, ∫ cos θ dΩ = π, each façade 2 · π/2 · 1/2… = π/2.
    EXPECT_NEAR(lines["integral"].value, 2 * kPi, 1e-12);
    EXPECT_EQ(lines["integral"].unit, c.integralUnit);
    EXPECT_EQ(lines.count("horizontal"), c.horizontalUnit.empty() ? 0u : 1u);
    if (!c.horizontalUnit.empty()) {
      EXPECT_NEAR(lines["horizontal"].value, kPi, 1e-12);
      EXPECT_EQ(lines["horizontal"].unit, c.horizontalUnit);
    }
    EXPECT_EQ(lines.count("upward_ratio"), c.unit == "cd/klm" ? 1u : 0u);
    EXPECT_EQ(lines["mean"].unit, c.unit);
    EXPECT_NEAR(lines["uniformity"].value, 1, 1e-12);
    // A 90° step gives four façades, at 0, 90, 180 and 270°.
    ASSERT_EQ(summary->vertical.size(), c.vertical ? 4u : 0u);
    for (const double vertical : summary->vertical) EXPECT_NEAR(vertical, kPi / 2, 1e-12);
  }
}

TEST(HemisphereSummary, UpwardRatioBesideTheFilesOwn) {
  // 1000 lm of lamps, a luminaire sending 1000/2π cd/klm evenly upwards: all of it goes up.
  TableContent content;
  content.horizontalStep = 90;
  content.verticalStep = 30;
  content.unit = "cd/klm";
  // 159,15494309189535 (decimal comma) is 1000/2π. Over the 2π sr of the upper hemisphere it
  // integrates to 1000 lm/klm, all of it upward, hence an upward ratio of 100.
  for (auto& direction : content.texts)
    for (auto& text : direction) text = "159,15494309189535";
  // Light output ratio 80 % and downward fraction 25 %: the stated upward ratio is 80 · (1 − 0.25)
  // = 60.
  const StatedLightOutput stated{80, 25};
  Result<HemisphereSummary> summary = summarizeHemisphere(MeasurementTable(content), stated);
  ASSERT_TRUE(summary);
  std::map<std::string, SummaryLine> lines = linesByKey(*summary);
  EXPECT_NEAR(lines["integral"].value, 1000, 1e-9);
  EXPECT_NEAR(lines["upward_ratio"].value, 100, 1e-9);
  EXPECT_EQ(lines["stated_lor"].value, 80);
  EXPECT_EQ(lines["stated_dff"].value, 25);
  EXPECT_EQ(lines["stated_upward_ratio"].value, 60);
}

TEST(HemisphereSummary, AFaceOfAnyDirectionMatchesTheGridsOwn) {
  Result<HemisphereGrid> grid = hemisphereGrid(uniformTable("cd/m²"));
  ASSERT_TRUE(grid);
  // The pointer difference is the value's index, so each point holds index + 1 and no two points
  // are equal.
  for (double& value : grid->values) value = &value - grid->values.data() + 1.0;
  Result<HemisphereSums> sums = hemisphereSums(*grid);
  ASSERT_TRUE(sums);
  for (int h = 0; h < grid->directions; ++h) {
    EXPECT_NEAR(verticalIntegral(*grid, grid->directionDegrees(h)), sums->vertical[h], 1e-12);
    // Adding 360° to the facing gives the same integral, so facings wrap around the circle.
    EXPECT_NEAR(verticalIntegral(*grid, grid->directionDegrees(h) + 360), sums->vertical[h], 1e-12);
  }
  // A uniform sky lights every façade alike, whichever way it faces between the grid's lines.
  Result<HemisphereGrid> uniform = hemisphereGrid(uniformTable("cd/m²"));
  ASSERT_TRUE(uniform);
  for (const double facing : {17.5, 45.0, 300.0, -30.0})
    EXPECT_NEAR(verticalIntegral(*uniform, facing), kPi / 2, 1e-12) << facing;
}

TEST(HemisphereSummary, NumbersAndTheClipboardText) {
  // Four significant figures, kept even when trailing (−2.5 → "-2,500"). Values of 10000 and above
  // drop the decimals, tiny values switch to exponent form, and zero stays "0".
  const std::vector<std::tuple<double, DecimalMark, std::string>> numbers = {
      {0, DecimalMark::Comma, "0"},
      {3.14159, DecimalMark::Comma, "3,142"},
      {21991.1, DecimalMark::Point, "21991"},
      {0.0123456, DecimalMark::Point, "0.01235"},
      {0.0001234, DecimalMark::Point, "1.234e-04"},
      {-2.5, DecimalMark::Comma, "-2,500"},
  };
  for (const auto& [value, mark, text] : numbers) EXPECT_EQ(summaryNumber(value, mark), text);

  Result<HemisphereSummary> summary = summarizeHemisphere(uniformTable("cd/m²"), std::nullopt);
  ASSERT_TRUE(summary);
  const std::string text = summaryText(*summary, DecimalMark::Point);
  // One line a figure and a line a façade, after the quantity's, every field tab-separated.
  std::vector<std::string> lines;
  // Only text ended by '\n' becomes a line, so the last line counts only if it has a newline.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // One header line, one line per summary figure, then one line per façade (four at 90°).
  ASSERT_EQ(lines.size(), 1 + summary->lines.size() + 4);
  EXPECT_NE(lines[0].find("\tcd/m²"), std::string::npos);
  // The third line holds the horizontal figure, π ≈ 3.142 lx for the uniform table.
  EXPECT_NE(lines[2].find("\t3.142\tlx"), std::string::npos) << lines[2];
  // The last façade faces 270° and gets π/2 ≈ 1.571.
  EXPECT_NE(lines.back().find(" 270°\t1.571\tlx"), std::string::npos) << lines.back();
}

TEST(HemisphereSummary, EulumdatStatesItsFlux) {
  // Lines 22 and 23: the downward flux fraction and the light output ratio, in percent.
  std::vector<std::string> lines = {"Lab", "3", "1", "1", "0", "3", "90", "R", "L", "N", "f", "d"};
  for (int i = 0; i < 9; ++i) lines.push_back("100");
  for (const char* field : {"70", "85.5", "1", "0", "1", "1", "LED", "1000", "4000", "80", "20"})
    lines.push_back(field);
  for (int i = 0; i < 10; ++i) lines.push_back("0.5");
  for (const char* field : {"0", "0", "90", "180", "100", "50", "10"}) lines.push_back(field);
  std::string bytes;
  // These lines end in CRLF and the changed copies below end in LF; both must read.
  for (const std::string& line : lines) bytes += line + "\r\n";
  Result<PhotometricData> read = readEulumdat(bytes, "a.ldt");
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_TRUE(read->stated);
  EXPECT_EQ(read->stated->lightOutputRatio, 85.5);
  EXPECT_EQ(read->stated->downwardFluxFraction, 70);

  // Missing or out of range, they are left out and the file still reads.
  for (const auto& [line, text] :
       std::vector<std::pair<int, std::string>>{{22, "x"}, {23, ""}, {22, "140"}, {23, "-1"}}) {
    SCOPED_TRACE(text);
    std::vector<std::string> changed = lines;
    // `line` counts from 1, so subtracting 1 gives the vector index. The cases are text, empty,
    // above 100 and negative.
    changed[static_cast<std::size_t>(line - 1)] = text;
    std::string changedBytes;
    for (const std::string& l : changed) changedBytes += l + "\n";
    Result<PhotometricData> without = readEulumdat(changedBytes, "a.ldt");
    ASSERT_TRUE(without) << without.error().message;
    EXPECT_FALSE(without->stated);
  }
}

}  // namespace
}  // namespace morvalin
