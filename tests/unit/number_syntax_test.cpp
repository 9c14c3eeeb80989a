#include "data/number_syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace morvalin {
namespace {

struct Case {
  const char* text;
  std::optional<double> stored;  // the value the text stands for; nothing when it is no number
};

// Every text is as the user typed it; a comma counts as the point.
const Case kCases[] = {
    // valid
    {"12,5", 12.5},
    {"3.5", 3.5},
    {"3,5", 3.5},
    {"  7", 7},
    {"5.", 5},
    {".5", 0.5},
    {",5", 0.5},
    {".", 0},
    {",", 0},
    {"e5", 0},
    {"-0", 0},
    {"1", 1},
    {"1e5", 100000},
    {"-2", -2},
    {"+3", 3},
    {"1E+2", 100},
    {"2e-1", 0.2},
    {"0.1", 0.1},
    {"1.5e3", 1500},
    {"-.25E1", -2.5},
    {"123456789.123456789", 123456789.123456789},
    {"0.000000000000000000000000000001", 1e-30},
    {"00000000000000000000000000000000000012", 12},
    {"1e-400", 0},  // below the smallest double: reads as zero
    // invalid
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"  -", std::nullopt},
    {"7 ", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1,2,3", std::nullopt},
    {"$10", std::nullopt},
    {"1 000", std::nullopt},
    {"\t7", std::nullopt},
    {"0x10", std::nullopt},
    {"--1", std::nullopt},
    {"abc", std::nullopt},
    {"1e5x", std::nullopt},
    {"12,5\n", std::nullopt},
    // beyond the range of a double
    {"1e309", std::nullopt},
    {"-1e400", std::nullopt},
    {"1e99999999999999999999", std::nullopt},
};

TEST(NumberSyntax, TableValueOfEveryExample) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    EXPECT_EQ(cellValue(c.text), c.stored);
  }
}

TEST(NumberSyntax, MinusZeroIsStoredAsPlainZero) {
  EXPECT_FALSE(std::signbit(cellValue("-0").value()));
  EXPECT_FALSE(std::signbit(cellValue("-.0e3").value()));
}

TEST(NumberSyntax, VeryLongDigitRunsKeepTheirValue) {
  // More digits than any mantissa holds: the extra ones only scale the value.
  EXPECT_DOUBLE_EQ(cellValue(std::string(400, '1') + "e-399").value(), 1.1111111111111111);
  EXPECT_EQ(cellValue("1" + std::string(400, '0')), std::nullopt);  // 1e400 overflows
  EXPECT_DOUBLE_EQ(cellValue("0." + std::string(5000, '3')).value(), 1.0 / 3.0);
}

// Texts whose nearest double a detour through long double misses: the long double lands on
// a halfway point (or next to one) between two doubles and the second rounding goes the wrong
// way. Each expected value is written as its exact bits.
TEST(NumberSyntax, RoundsOnceToTheNearestDouble) {
  struct Hard {
    const char* text;
    double nearest;
  };
  const Hard kHard[] = {
      {"4,752000000000002", 0x1.3020c49ba5e37p+2},  // 4.7520000000000016, not …24
      {"4.752000000000002", 0x1.3020c49ba5e37p+2},
      {"9007199254740993", 0x1p+53},  // halfway: to even
      {"9007199254740993,0000000001", 0x1.0000000000001p+53},
      {"1,00000000000000011102230246251565404236316680908203125", 1.0},  // halfway: to even
      {"1,00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p+0},
      {"2,2250738585072011e-308", 0x0.fffffffffffffp-1022},  // the largest subnormal
      {"4,9406564584124654e-324", 0x0.0000000000001p-1022},  // the smallest subnormal
      {"1,7976931348623158e308", 0x1.fffffffffffffp+1023},   // rounds down to the largest
  };
  for (const Hard& c : kHard) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = cellValue(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.nearest);
    std::string withPoint = c.text;
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    EXPECT_EQ(parseCellNumber(withPoint), c.nearest);
  }
  EXPECT_EQ(cellValue("1,7976931348623159e308"), std::nullopt);  // rounds up to infinity
}

TEST(NumberSyntax, ParserSeesOnlyThePoint) {
  // The comma is turned into a point before parsing; the parser itself accepts the point.
  EXPECT_TRUE(parseCellNumber("2.5").has_value());
  EXPECT_FALSE(parseCellNumber("2.5.").has_value());
}

// Only a number's mark changes, whichever mark it was typed with; a text that is no number (a
// word, two marks, a thousands comma) shows as typed, lest the shown text mean another number.
TEST(NumberSyntax, ShownTextTakesTheLanguagesMarkForNumbersOnly) {
  const struct {
    const char* typed;
    const char* withPoint;
    const char* withComma;
  } cases[] = {
      {"1,11111", "1.11111", "1,11111"},
      {"1.5", "1.5", "1,5"},
      {" -2,5E+3", " -2.5E+3", " -2,5E+3"},
      {",5", ".5", ",5"},
      {"7", "7", "7"},
      {"1,2,3", "1,2,3", "1,2,3"},
      {"1.000,5", "1.000,5", "1.000,5"},
      {"abc.d", "abc.d", "abc.d"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownCellText(c.typed, DecimalMark::Point), c.withPoint) << c.typed;
    EXPECT_EQ(shownCellText(c.typed, DecimalMark::Comma), c.withComma) << c.typed;
  }
}

}  // namespace
}  // namespace morvalin
