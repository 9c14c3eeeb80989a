#include "data/number_syntax.h"

#include <gtest/gtest.h>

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
