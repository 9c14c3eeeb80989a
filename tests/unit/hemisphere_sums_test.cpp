#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "data/cie_sky.h"
#include "data/hemisphere_integrals.h"
#include "data/measurement_table.h"
#include "data/number_syntax.h"
#include "data/sky_fit.h"
#include "data/validation.h"
#include "sky_oracle.h"

namespace morvalin {
namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) {
  return degrees * kPi / 180;
}

// A grid at steps in degrees filled from a function of (angle from the zenith, direction).
HemisphereGrid gridOf(int horizontalStep, int verticalStep,
                      const std::function<double(double, double)>& value) {
  HemisphereGrid grid{360 / horizontalStep, 90 / verticalStep + 1, {}};
  for (int h = 0; h < grid.directions; ++h)
    for (int v = 0; v < grid.angles; ++v)
      grid.values.push_back(value(v * verticalStep, h * horizontalStep));
  return grid;
}

HemisphereSums sumsOf(const HemisphereGrid& grid) {
  Result<HemisphereSums> sums = hemisphereSums(grid);
  EXPECT_TRUE(sums.has_value()) << (sums ? "" : sums.error().message);
  return sums ? *sums : HemisphereSums{};
}

// Distributions whose integrals have closed forms, on the finest and the coarsest grid. A
// constant is bilinear and comes out exactly; a smooth one within what its interpolation between
// the grid's points loses.
TEST(HemisphereSums, ClosedForms) {
  const struct {
    const char* name;
    std::function<double(double, double)> value;
    double integral, cosine, vertical, fineTolerance, coarseTolerance;
  } cases[] = {
      {"uniform", [](double, double) { return 1.0; }, 2 * kPi, kPi, kPi / 2, 1e-12, 1e-12},
      // CIE overcast: ∫ = 2π(1/3 + 2/3 · 1/2), ∫cos = 2π(1/6 + 2/9), vertical (π/4 + 2/3) · 2/3.
      {"overcast", [](double angle, double) { return (1 + 2 * std::cos(radians(angle))) / 3; },
       4 * kPi / 3, 7 * kPi / 9, (kPi / 4 + 2.0 / 3) * 2 / 3, 0.005, 0.02},
      // cos θ: ∫ = π, ∫cos = 2π/3, vertical ∫sin²θ cos θ dθ · ∫max(0, cos) dφ = 1/3 · 2. Chords
      // of 30° under the cosine, which falls fastest at the horizon, lose 2.4 %.
      {"cosine", [](double angle, double) { return std::cos(radians(angle)); }, kPi, 2 * kPi / 3,
       2.0 / 3, 0.005, 0.025},
  };
  for (const auto& c : cases) {
    for (const auto& [h, v, tolerance] :
         {std::tuple{30, 10, c.fineTolerance}, std::tuple{90, 30, c.coarseTolerance}}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(h) + "/" + std::to_string(v));
      const HemisphereSums sums = sumsOf(gridOf(h, v, c.value));
      EXPECT_NEAR(sums.integral / c.integral, 1, tolerance);
      EXPECT_NEAR(sums.cosineIntegral / c.cosine, 1, tolerance);
      ASSERT_EQ(static_cast<int>(sums.vertical.size()), 360 / h);
      for (const double vertical : sums.vertical) EXPECT_NEAR(vertical / c.vertical, 1, tolerance);
      EXPECT_NEAR(sums.mean, sums.integral / (2 * kPi), 1e-15);
    }
  }
}

// One grid point at 1, all others at 0: the surface is the tent over the cells around it, whose
// integrals the test takes by the midpoint rule on 0.05° cells over the tent alone (within
// 2·10⁻⁵ of the truth beside the zenith, where sin θ bends most against the cells).
TEST(HemisphereSums, SingleBrightPointIsItsTent) {
  constexpr int kH = 30, kV = 10;
  const struct { int direction, angle; } points[] = {{3, 5}, {11, 9}, {0, 0}, {6, 1}};
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.direction) + "," + std::to_string(p.angle));
    HemisphereGrid grid = gridOf(kH, kV, [](double, double) { return 0.0; });
    grid.values[static_cast<std::size_t>(p.direction * grid.angles + p.angle)] = 1;
    const HemisphereSums sums = sumsOf(grid);

    const double cell = 0.05, pointDirection = p.direction * kH, pointAngle = p.angle * kV;
    const double solid = radians(cell) * radians(cell);
    double integral = 0, cosine = 0;
    std::vector<double> vertical(static_cast<std::size_t>(grid.directions), 0.0);
    for (double dp = -kH + cell / 2; dp < kH; dp += cell) {
      const double direction = radians(pointDirection + dp);
      for (double angle = std::max(0.0, pointAngle - kV) + cell / 2;
           angle < std::min(90.0, pointAngle + kV); angle += cell) {
        const double tent = (1 - std::fabs(dp) / kH) * (1 - std::fabs(angle - pointAngle) / kV);
        const double theta = radians(angle);
        const double weight = tent * std::sin(theta) * solid;
        integral += weight;
        cosine += weight * std::cos(theta);
        for (int f = 0; f < grid.directions; ++f)
          vertical[static_cast<std::size_t>(f)] +=
              weight * std::sin(theta) * std::max(0.0, std::cos(direction - radians(f * kH)));
      }
    }
    EXPECT_NEAR(sums.integral, integral, 5e-5 * integral);
    EXPECT_NEAR(sums.cosineIntegral, cosine, 5e-5 * integral);
    for (int f = 0; f < grid.directions; ++f)
      EXPECT_NEAR(sums.vertical[static_cast<std::size_t>(f)], vertical[static_cast<std::size_t>(f)],
                  5e-5 * integral)
          << "facing " << f * kH;
    EXPECT_EQ(sums.maximum.direction, pointDirection);
    EXPECT_EQ(sums.maximum.angle, pointAngle);
    EXPECT_EQ(sums.minimum.value, 0);
    EXPECT_EQ(sums.uniformity, 0);
  }
}

TEST(HemisphereSums, ExtremesAndUniformity) {
  HemisphereGrid grid = gridOf(90, 30, [](double angle, double) { return 2 + angle / 30; });
  grid.values[static_cast<std::size_t>(2 * grid.angles + 1)] = 0.5;  // 180°, 30°
  grid.values[static_cast<std::size_t>(3 * grid.angles + 2)] = 9;    // 270°, 60°
  const HemisphereSums sums = sumsOf(grid);
  EXPECT_EQ(sums.minimum.direction, 180);
  EXPECT_EQ(sums.minimum.angle, 30);
  EXPECT_EQ(sums.minimum.value, 0.5);
  EXPECT_EQ(sums.maximum.direction, 270);
  EXPECT_EQ(sums.maximum.angle, 60);
  EXPECT_EQ(sums.maximum.value, 9);
  EXPECT_DOUBLE_EQ(sums.uniformity, 0.5 / sums.mean);
}

// The sums of a typed table are those of its values, and a table the pictures would refuse is
// refused with the validation's word for it.
TEST(HemisphereSums, FromTable) {
  TableContent content;
  content.horizontalStep = 90;
  content.verticalStep = 30;
  for (int h = 0; h < 4; ++h)
    for (int v = 0; v < 4; ++v)
      content.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] =
          std::to_string(h + 1) + ",5";
  const HemisphereGrid expected =
      gridOf(90, 30, [](double, double direction) { return direction / 90 + 1.5; });
  Result<HemisphereSums> sums = hemisphereSums(MeasurementTable(content));
  ASSERT_TRUE(sums.has_value());
  EXPECT_DOUBLE_EQ(sums->integral, sumsOf(expected).integral);
  EXPECT_DOUBLE_EQ(sums->vertical[1], sumsOf(expected).vertical[1]);
  // Light from the 270° side: the façade facing 270° gets more than the one facing 90°.
  EXPECT_GT(sums->vertical[3], sums->vertical[1]);

  for (const char* text : {"", "abc", "-1"}) {
    SCOPED_TRACE(text);
    TableContent broken = content;
    broken.texts[2][1] = text;
    const MeasurementTable table(broken);
    Result<HemisphereSums> refused = hemisphereSums(table);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message,
              validateTable(table.shape(), table.texts(), table.values()).status);
    EXPECT_NE(refused.error().message.find("180"), std::string::npos);
  }
}

TEST(HemisphereSums, RefusesGridsItCannotSum) {
  HemisphereGrid wrongSize{4, 4, std::vector<double>(15, 1.0)};
  HemisphereGrid notNumber = gridOf(90, 30, [](double, double) { return 1.0; });
  notNumber.values[5] = std::nan("");  // 90°, 30°
  HemisphereGrid negative = notNumber;
  negative.values[5] = -2;
  const HemisphereGrid zeros = gridOf(90, 30, [](double, double) { return 0.0; });
  const struct {
    const HemisphereGrid& grid;
    const char* says;
  } cases[] = {{wrongSize, "bodů"},
               {notNumber, "Chybná hodnota v buňce ve směru 90°, úhel 30°"},
               {negative, "Záporná hodnota v buňce ve směru 90°, úhel 30°"},
               {zeros, "nulové"}};
  for (const auto& c : cases) {
    Result<HemisphereSums> sums = hemisphereSums(c.grid);
    ASSERT_FALSE(sums.has_value());
    EXPECT_NE(sums.error().message.find(c.says), std::string::npos) << sums.error().message;
  }
}

// The goals for smooth skies: within 0.5 % at 30°/10° and 2 % at 90°/30°; the bench prints all
// 15 types.
TEST(HemisphereSums, SmoothSkiesAgainstFineOracle) {
  const SunPosition sun{35, 20};
  for (const int number : {1, 3, 5}) {
    SCOPED_TRACE(number);
    const CieSkyType& type = kCieSkyTypes[static_cast<std::size_t>(number - 1)];
    const double oracle = oracle::horizontalIlluminanceOracle(type, sun);
    for (const auto& [h, v, goal] : {std::tuple{30, 10, 0.005}, std::tuple{90, 30, 0.02}}) {
      const HemisphereSums sums = sumsOf(cieSkyGrid(type, sun, 360 / h, 90 / v + 1));
      EXPECT_NEAR(sums.cosineIntegral / oracle, 1, goal) << h << "/" << v;
    }
  }
}

TEST(CieSky, KnownPointsZenithAndSymmetry) {
  const double e = std::numbers::e;
  const struct {
    int type;
    SunPosition sun;
    double angle, direction, expected;
  } points[] = {
      // Type 1, no indicatrix: (1 + 4e^(−0.7/cos 60°)) / (1 + 4e^(−0.7)).
      {1, {30, 0}, 60, 0, (1 + 4 * std::pow(e, -1.4)) / (1 + 4 * std::pow(e, -0.7))},
      {1, {30, 0}, 90, 123, 1 / (1 + 4 * std::pow(e, -0.7))},
      // Type 12 at the sun (χ = 0, Zs = 60°): f(0)φ(60°) / f(60°)φ(0).
      {12,
       {30, 0},
       60,
       0,
       (1 + 10 * (1 - std::pow(e, -1.5 * kPi)) + 0.45) * (1 - std::pow(e, -0.64)) /
           ((1 + 10 * (std::pow(e, -kPi) - std::pow(e, -1.5 * kPi)) + 0.45 * 0.25) *
            (1 - std::pow(e, -0.32)))},
      // Type 12 on the horizon at right angles to the sun (χ = 90°, φ = 1).
      {12,
       {30, 0},
       90,
       90,
       1 / ((1 + 10 * (std::pow(e, -kPi) - std::pow(e, -1.5 * kPi)) + 0.45 * 0.25) *
            (1 - std::pow(e, -0.32)))},
      {7, {50, 120}, 40, 200, 0.8336290411599094},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.type);
    const CieSkyType& type = kCieSkyTypes[static_cast<std::size_t>(p.type - 1)];
    EXPECT_NEAR(cieRelativeLuminance(type, p.sun, p.angle, p.direction), p.expected, 1e-12);
  }
  for (const CieSkyType& type : kCieSkyTypes) {
    SCOPED_TRACE(type.number);
    for (const SunPosition sun : {SunPosition{10, 0}, SunPosition{45, 75}, SunPosition{80, 300}}) {
      EXPECT_NEAR(cieRelativeLuminance(type, sun, 0, 123), 1, 1e-14);
      for (const double offset : {15.0, 60.0, 135.0})
        EXPECT_NEAR(cieRelativeLuminance(type, sun, 50, sun.direction + offset),
                    cieRelativeLuminance(type, sun, 50, sun.direction - offset), 1e-12);
    }
  }
}

TEST(CieSky, TableTextsAreTheSkyWithADecimalComma) {
  Result<TableContent> table = cieSkyTable(12, {30, 0}, 8000, 30, 10);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->horizontalStep, 30);
  EXPECT_EQ(table->verticalStep, 10);
  EXPECT_EQ(table->texts[0][0], "8000");
  EXPECT_EQ(table->texts[3][9], "20080,3");  // 90°, horizon: 8000 · 2.510039…
  const MeasurementTable measured(*table);
  const HemisphereGrid exact = cieSkyGrid(kCieSkyTypes[11], {30, 0}, 12, 10);
  for (int h = 0; h < 12; ++h)
    for (int v = 0; v < 10; ++v)
      EXPECT_NEAR(measured.values()[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)],
                  8000 * exact.at(h, v), 8000 * exact.at(h, v) * 1e-5);

  for (const auto& refused :
       {cieSkyTable(0, {30, 0}, 1, 30, 10), cieSkyTable(16, {30, 0}, 1, 30, 10),
        cieSkyTable(1, {-1, 0}, 1, 30, 10), cieSkyTable(1, {30, std::nan("")}, 1, 30, 10),
        cieSkyTable(1, {30, 0}, 0, 30, 10), cieSkyTable(1, {30, 0}, 1, 20, 10)}) {
    ASSERT_FALSE(refused.has_value());
    EXPECT_FALSE(refused.error().message.empty());
  }
}

// Deviations every type leaves on each of the 15 generated skies, clean and with ±5 % noise.
std::vector<int> recognised(int horizontalStep, int verticalStep, double noise, SunPosition sun) {
  std::mt19937 random(24);
  std::uniform_real_distribution<double> factor(1 - noise, 1 + noise);
  std::vector<int> best;
  for (const CieSkyType& type : kCieSkyTypes) {
    HemisphereGrid sky = cieSkyGrid(type, sun, 360 / horizontalStep, 90 / verticalStep + 1);
    for (double& value : sky.values) value *= 3000 * factor(random);
    Result<SkyFit> fit = fitCieSky(sky, sun);
    EXPECT_TRUE(fit.has_value());
    best.push_back(fit ? fit->best : 0);
  }
  return best;
}

TEST(SkyFit, RecognisesEachStandardSky) {
  const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // From a sun on the horizon to one beside the zenith, on a grid's direction and between them.
  for (const SunPosition sun : {SunPosition{5, 37}, SunPosition{40, 30}, SunPosition{85, 37}}) {
    SCOPED_TRACE(sun.altitude);
    EXPECT_EQ(recognised(30, 10, 0, sun), all);
    EXPECT_EQ(recognised(90, 30, 0, sun), all);
    EXPECT_EQ(recognised(30, 10, 0.05, sun), all);
    EXPECT_EQ(recognised(90, 30, 0.05, sun), all);
  }
  const SunPosition sun{40, 30};

  HemisphereGrid sky = cieSkyGrid(kCieSkyTypes[6], sun, 12, 10);
  for (double& value : sky.values) value *= 2500;
  Result<SkyFit> fit = fitCieSky(sky, sun);
  ASSERT_TRUE(fit.has_value());
  EXPECT_EQ(fit->types[6].number, 7);
  EXPECT_NEAR(fit->types[6].scale, 2500, 1e-9);
  EXPECT_NEAR(fit->types[6].relativeRms, 0, 1e-12);
  EXPECT_GT(fit->types[5].relativeRms, 0.01);

  EXPECT_FALSE(fitCieSky(sky, {91, 0}).has_value());
  sky.values[3] = -1;
  EXPECT_FALSE(fitCieSky(sky, sun).has_value());
}

}  // namespace
}  // namespace morvalin
