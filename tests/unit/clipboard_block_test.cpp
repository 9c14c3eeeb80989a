#include "io/clipboard_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "data/number_syntax.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

// One line per row, cells quoted with their bytes escaped, so that a failed comparison shows
// where the cells split and what they hold.
std::string shown(const Rows& rows) {
  std::string out;
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& cell : row) {
      // Appended piece by piece: gcc's release build warns on "…" + std::string here.
      out += '"';
      out += escaped(cell);
      out += "\" ";
    }
    out += "|\n";
  }
  return out;
}

std::string shown(const Placement& placement) {
  std::string out = "leftOut " + std::to_string(placement.leftOut);
  if (placement.byDirections) out += ", by directions";
  if (placement.byAngles) out += ", by angles";
  if (placement.stepsShowingAll)
    out += ", all under " + std::to_string(placement.stepsShowingAll->first) + "/" +
           std::to_string(placement.stepsShowingAll->second);
  out += "\n";
  for (const PlacedCell& placed : placement.cells) {
    out += '[';
    out += std::to_string(placed.cell.direction);
    out += "][";
    out += std::to_string(placed.cell.angle);
    out += "] ";
    out += escaped(placed.text);
    out += '\n';
  }
  return out;
}

// ---- Reading what spreadsheets put on the clipboard ------------------------------------------

struct ReadCase {
  const char* name;
  std::string text;
  Rows expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class ClipboardReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ClipboardReadTest, ReadsTheCells) {
  EXPECT_EQ(shown(readClipboardBlock(GetParam().text).rows), shown(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, ClipboardReadTest,
    testing::Values(
        ReadCase{"LibreOfficeCalcTabsAndLf",
                 "\t0\t90\t180\n0\t12,5\t13\t9,75\n30\t11,2\t\t10\n",
                 {{"", "0", "90", "180"}, {"0", "12,5", "13", "9,75"}, {"30", "11,2", "", "10"}}},
        ReadCase{"ExcelDesktopCrlfAfterEveryRow",
                 "12,5\t13\t9,75\r\n11,2\t10,9\t10\r\n",
                 {{"12,5", "13", "9,75"}, {"11,2", "10,9", "10"}}},
        ReadCase{"ExcelWebNoBreakAfterTheLastRow",
                 "12.5\t13\r\n11.2\t10.9",
                 {{"12,5", "13"}, {"11,2", "10,9"}}},
        ReadCase{"GoogleSheetsLfNoBreakAfterTheLastRow", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"CzechCsvSemicolonsAndDecimalCommas",
                 "0;90;180\r\n12,5;13;9,75\r\n\"a;b\";;\"1,5\"\r\n",
                 {{"0", "90", "180"}, {"12,5", "13", "9,75"}, {"a;b", "", "1,5"}}},
        ReadCase{"EnglishCsvPointsAndCommas",
                 "1.5,2.5\n10,20,30\n",
                 {{"1,5", "2,5"}, {"10", "20", "30"}}},
        ReadCase{"CsvQuotedFieldsMakeCommasSeparators", "\"12,5\",\"7,25\"\n", {{"12,5", "7,25"}}},
        ReadCase{"ExcelQuotedCellWithLineBreaksAndQuotes",
                 "a\t\"line 1\nline \"\"2\"\"\"\tb\r\nc\td\te\r\n",
                 {{"a", "line 1\nline \"2\"", "b"}, {"c", "d", "e"}}},
        ReadCase{
            "QuotedCellInCsvSpansLines", "1;\"x\r\ny\"\r\n2;3\r\n", {{"1", "x\r\ny"}, {"2", "3"}}},
        ReadCase{"BareLeadingQuoteIsAnOrdinaryCharacter",
                 "\"5\t6\r\n\"abc\r\n7\t8\r\n",
                 {{"\"5", "6"}, {"\"abc"}, {"7", "8"}}},
        ReadCase{"QuoteClosedBeforeOtherTextIsOrdinary",
                 "\"ab\"c\td\n\"x\" \ty\n",
                 {{"\"ab\"c", "d"}, {"\"x\"", "y"}}},
        ReadCase{
            "UnclosedQuoteInCsvKeepsTheLinesApart", "\"5;6\n7;8\n", {{"\"5", "6"}, {"7", "8"}}},
        ReadCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "1\t2\r\n",
                 {{"1", "2"}}},
        // Kept, a mark inside the first cell would be taken for the text's own once copied again.
        ReadCase{"AByteOrderMarkInsideTheFirstCell",
                 "\xEF\xBB\xBF\"\xEF\xBB\xBF"
                 "a\"\tb\r\n",
                 {{"a", "b"}}},
        ReadCase{"OneCopiedCellWithADecimalComma", "2666,7\r\n", {{"2666,7"}}},
        ReadCase{"OneColumnOfDecimalCommas", "1,5\n2,5\n", {{"1,5"}, {"2,5"}}},
        // A point in a line of no comma says nothing about the commas of the other lines.
        ReadCase{
            "ALabelWithAPointAboveADecimalComma", "vzorek 1.2\n3,5\n", {{"vzorek 1.2"}, {"3,5"}}},
        // A terminal's or a script's columns: runs of blanks separate, points become commas; a
        // header row may start with a corner that is no angle.
        ReadCase{"TerminalColumns",
                 "100  98.5 97\n  50   4e1  30\n",
                 {{"100", "98,5", "97"}, {"50", "4e1", "30"}}},
        ReadCase{"ScriptColumnsWithAHeader",
                 "phi/theta 0 90\n0 12.5 13\n30 11.2 10\n",
                 {{"phi/theta", "0", "90"}, {"0", "12,5", "13"}, {"30", "11,2", "10"}}},
        // One number with blanks between its thousands stays one, alone or in a column...
        ReadCase{"BlanksBetweenThousands", "1 234,5\n2 000\n", {{"1234,5"}, {"2000"}}},
        // ...while words beside numbers are no columns.
        ReadCase{"WordsAreNoColumns", "lamp A 12\nlamp B 13\n", {{"lamp A 12"}, {"lamp B 13"}}},
        ReadCase{"ExcelCzechThousandsWithNoBreakSpaces",
                 "1\xC2\xA0"
                 "234,5\t3\xC2\xA0"
                 "210\t-1\xC2\xA0"
                 "234\xC2\xA0"
                 "567\r\n",
                 {{"1234,5", "3210", "-1234567"}}},
        ReadCase{"ThousandsNarrowNoBreakSpaceApostropheAndEnglishComma",
                 "1\xE2\x80\xAF"
                 "234,5\t1'234.5\t1\xE2\x80\x99"
                 "000\t\"1,234.5\"\n",
                 {{"1234,5", "1234,5", "1000", "1234,5"}}},
        ReadCase{"MinusSign",
                 "\xE2\x88\x92"
                 "2,5\t\xE2\x88\x92"
                 "1.5E\xE2\x88\x92"
                 "3\n",
                 {{"-2,5", "-1,5E-3"}}},
        ReadCase{"CellsTrimmedOfBlanksOfEveryKind",
                 " 12,5 \t\xC2\xA0"
                 "7\xE2\x80\x87\t\xE2\x80\xAF"
                 "a b\x01\r\n",
                 {{"12,5", "7", "a b"}}},
        ReadCase{"LoneReturnsEndRows", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"EmptyCellsAndRowsOfDifferentLengths",
                 "1\t\t3\r\n\r\n4\t\r\n5\r\n",
                 {{"1", "", "3"}, {""}, {"4", ""}, {"5"}}},
        ReadCase{"NothingAtAll", "", {}},
        ReadCase{"OnlyBlanksAndLineBreaks", " \r\n\t\r\n\xC2\xA0\n\n", {}},
        ReadCase{"OnlyEmptyCells", "\"\"\t\"\"\r\n\"\"\r\n", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---- Normalising one pasted cell -------------------------------------------------------------

TEST(NormalisePastedCellTest, WritesNumbersInTheProgramsOwnSyntax) {
  const struct {
    std::string pasted, kept;
    bool number;
  } cases[] = {
      {"  12,5\t\r\n", "12,5", true},
      {"2666,7", "2666,7", true},
      {"2.5", "2,5", true},
      {"1.234", "1,234", true},  // one point is a decimal point, even before three digits
      {".5", ",5", true},
      {"+7", "+7", true},
      {"3 210", "3210", true},
      {"1 234 567,5", "1234567,5", true},
      {"12\xC2\xA0"
       "345",
       "12345", true},
      {"1\xE2\x80\xAF"
       "234,5",
       "1234,5", true},
      {"1\xE2\x80\x87"
       "234",
       "1234", true},
      {"1'234.5", "1234,5", true},
      {"1\xE2\x80\x99"
       "234\xE2\x80\x99"
       "567",
       "1234567", true},
      {"1.234,5", "1234,5", true},
      {"1,234.5", "1234,5", true},
      {"1.234.567", "1234567", true},
      {"1,234,567.25", "1234567,25", true},
      {"\xE2\x88\x92"
       "2.5",
       "-2,5", true},
      {"\xE2\x88\x92"
       "1.5E\xE2\x88\x92"
       "3",
       "-1,5E-3", true},
      {"1,5e+3", "1,5e+3", true},
      {"\xEF\xBB\xBF"
       "7",
       "7", true},
      // Not numbers: trimmed and otherwise kept.
      {" a  b ", "a  b", false},
      {"12 34", "12 34", false},
      {"1234 567", "1234 567", false},
      {"1.2.3", "1.2.3", false},
      {"1,234.567.8", "1,234.567.8", false},
      {"1 234.567,5", "1 234.567,5", false},  // two kinds of thousands separator
      {"1,5 m", "1,5 m", false},
      {"90\xC2\xB0", "90\xC2\xB0", false},
      {"\xE2\x88\x92", "\xE2\x88\x92", false},
      {"1e", "1e", false},
      {"1e\xE2\x88\x92", "1e\xE2\x88\x92", false},
      {".", ".", false},
      {"a\tb\r\nc", "a\tb\r\nc", false},
      {"\xC2\xA0\xE2\x80\xAF", "", false},
  };
  for (const auto& c : cases) {
    const std::string once = normalisePastedCell(c.pasted);
    EXPECT_EQ(escaped(once), escaped(c.kept)) << escaped(c.pasted);
    EXPECT_EQ(normalisePastedCell(once), once) << escaped(c.pasted);
    if (c.number) {
      EXPECT_TRUE(parseCellNumber(once).has_value()) << escaped(c.pasted);
    }
  }
}

// ---- Writing and reading again ---------------------------------------------------------------

TEST(ClipboardWriteTest, WritesTabsCrlfAndQuotesLikeASpreadsheet) {
  EXPECT_EQ(writeClipboardBlock({{"1", "a\tb", ""}, {"say \"hi\"", "x\ny"}, {}, {"\"5"}}),
            "1\t\"a\tb\"\t\r\n\"say \"\"hi\"\"\"\t\"x\ny\"\r\n\r\n\"\"\"5\"\r\n");
  EXPECT_EQ(writeClipboardBlock({}), "");
}

TEST(ClipboardWriteTest, TrickyCellsComeBackExactly) {
  const std::string tricky[] = {"a\tb",  "\"",   "\"\"",     "say \"hi\"", "a\r\nb",
                                "a\nb",  "a\rb", "\"5",      "\"abc",      "5\"",
                                "x\t\"", "",     "1,5",      "a;b",        "1,2,3",
                                "a.b",   "°",    "\"a\"\tb", "\"\r\n\"",   "-1,5E-3"};
  Rows rows;
  for (std::size_t i = 0; i < std::size(tricky); ++i) {
    if (i % 3 == 0) rows.emplace_back();
    rows.back().push_back(tricky[i]);
  }
  EXPECT_EQ(shown(readClipboardBlock(writeClipboardBlock(rows)).rows), shown(rows));
  // With no tab, one column of numbers still reads as one column.
  rows = {{"1,5"}, {"2666,7"}, {"-3"}, {""}, {"x"}};
  EXPECT_EQ(shown(readClipboardBlock(writeClipboardBlock(rows)).rows), shown(rows));
  // ... but a lone column of texts with ';' cannot tell its text from CSV.
  EXPECT_EQ(shown(readClipboardBlock(writeClipboardBlock({{"a;b"}})).rows),
            shown(Rows{{"a", "b"}}));
}

// ---- Placing a block in the grid -------------------------------------------------------------

struct PlaceCase {
  const char* name;
  int horzStep, vertStep;
  CellIndex origin;
  std::string text;
  std::string expected;  // as shown(Placement)
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class PlaceBlockTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBlockTest, PlacesTheCells) {
  const PlaceCase& c = GetParam();
  const ClipboardBlock block = readClipboardBlock(c.text);
  EXPECT_EQ(shown(placeBlock(block, computeGridShape(c.horzStep, c.vertStep), c.origin)),
            c.expected);
}

// The 90/30 grid shows directions 0..3 (0..270°) and angles 0..3 (0..90°).
INSTANTIATE_TEST_SUITE_P(
    Blocks, PlaceBlockTest,
    testing::Values(
        PlaceCase{"FromTheOrigin",
                  90,
                  30,
                  {1, 2},
                  "a\tb\nc\td\n",
                  "leftOut 0\n[1][2] a\n[2][2] b\n[1][3] c\n[2][3] d\n"},
        PlaceCase{"CutOffAtTheRightAndTheBottom",
                  90,
                  30,
                  {2, 2},
                  "a\tb\tc\nd\ne\tf\tg\th\n",
                  "leftOut 5\n[2][2] a\n[3][2] b\n[2][3] d\n"},
        PlaceCase{"OriginOutsideTheGrid", 90, 30, {4, 0}, "a\tb\n", "leftOut 2\n"},
        PlaceCase{"EmptyCellsArePlacedMissingOnesNot",
                  90,
                  30,
                  {0, 0},
                  "\t1\n2\n",
                  "leftOut 0\n[0][0] \n[1][0] 1\n[0][1] 2\n"},
        PlaceCase{"ByHeaderRow",
                  30,
                  10,
                  {5, 2},
                  "0\t90\t180\n1\t2\t3\n4\t5\n",
                  "leftOut 0, by directions\n[0][2] 1\n[3][2] 2\n[6][2] 3\n[0][3] 4\n[3][3] 5\n"},
        PlaceCase{"ByHeaderRowWithUnits",
                  90,
                  30,
                  {0, 1},
                  "0\xC2\xB0\t90 \xC2\xB0\t180 DEG\nx\ty\tz\n",
                  "leftOut 0, by directions\n[0][1] x\n[1][1] y\n[2][1] z\n"},
        PlaceCase{"ByHeaderColumn",
                  90,
                  30,
                  {2, 0},
                  "0\ta\tb\tc\n60\td\n90\te\n",
                  "leftOut 1, by angles\n[2][0] a\n[3][0] b\n[2][2] d\n[2][3] e\n"},
        PlaceCase{"ByBothHeadersWhateverTheCorner",
                  90,
                  30,
                  {3, 3},
                  "0\t90\t180\n30\ta\tb\n60\tc\td\n",
                  "leftOut 0, by directions, by angles\n[1][1] a\n[2][1] b\n[1][2] c\n[2][2] d\n"},
        PlaceCase{"SpreadsheetTableWithAnEmptyCorner",
                  90,
                  30,
                  {0, 0},
                  "\t0\t90\t180\t270\r\n0\t1\t1\t1\t1\r\n30\t2\t3\t4\t5\r\n",
                  "leftOut 0, by directions, by angles\n[0][0] 1\n[1][0] 1\n[2][0] 1\n[3][0] "
                  "1\n[0][1] 2\n[1][1] 3\n[2][1] 4\n[3][1] 5\n"},
        PlaceCase{"HeaderAnglesTheGridLacks",
                  90,
                  30,
                  {0, 0},
                  "\t0\t45\t90\n0\ta\tb\tc\n15\td\te\tf\n30\tg\th\ti\n",
                  "leftOut 5, by directions, by angles, all under 45/15\n"
                  "[0][0] a\n[1][0] c\n[0][1] g\n[1][1] i\n"},
        // Directions every 15° fit no grid: nothing to switch to.
        PlaceCase{"NoStepsShowTheHeader",
                  30,
                  10,
                  {0, 0},
                  "\t0\t15\t30\n0\t1\t2\t3\n10\t4\t5\t6\n",
                  "leftOut 2, by directions, by angles\n[0][0] 1\n[1][0] 3\n[0][1] 4\n[1][1] 6\n"},
        // Steps that already show every angle of the block are kept.
        PlaceCase{"TheGridShowsTheHeaderAlready",
                  30,
                  10,
                  {0, 0},
                  "\t0\t90\n0\t1\t2\n30\t3\t4\n",
                  "leftOut 0, by directions, by angles\n[0][0] 1\n[3][0] 2\n[0][3] 3\n[3][3] 4\n"},
        PlaceCase{"DataBeyondTheHeaderIsLeftOut",
                  90,
                  30,
                  {0, 0},
                  "0\t90\n1\t2\t3\n",
                  "leftOut 1, by directions\n[0][0] 1\n[1][0] 2\n"},
        PlaceCase{"AZenithRowRepeatsOneValue",
                  90,
                  30,
                  {0, 0},
                  "45\t45\n30\t60\n",
                  "leftOut 0\n[0][0] 45\n[1][0] 45\n[0][1] 30\n[1][1] 60\n"},
        PlaceCase{"FallingAnglesAreData",
                  90,
                  30,
                  {0, 0},
                  "90\t0\n5\t6\n",
                  "leftOut 0\n[0][0] 90\n[1][0] 0\n[0][1] 5\n[1][1] 6\n"},
        PlaceCase{"ARowOfAnglesAloneIsData",
                  90,
                  30,
                  {0, 0},
                  "0\t15\t30\n",
                  "leftOut 0\n[0][0] 0\n[1][0] 15\n[2][0] 30\n"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// ---- What a paste is held to ----------------------------------------------------------------

std::size_t cellsIn(const ClipboardBlock& block) {
  std::size_t cells = 0;
  for (const std::vector<std::string>& row : block.rows) cells += row.size();
  return cells;
}

// 50 MB of cells: the block keeps what a grid can place, counts the rest up to a table file's
// limit, and reads nothing past that limit: the tab the text holds only there would make every
// line one of tab-separated cells.
TEST(ClipboardLimitTest, AHugePasteIsReadOnlyAsFarAsATableFileMayReach) {
  const std::string line =
      "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30\n";
  const std::size_t linesRead = kMaxTableFileBytes / line.size();
  // Blanks before the first cell fill the limit up exactly: the limit ends after a line.
  std::string text(kMaxTableFileBytes - linesRead * line.size(), ' ');
  text.reserve(50u << 20);
  for (std::size_t i = 0; i < linesRead; ++i) text += line;
  ASSERT_EQ(text.size(), kMaxTableFileBytes);
  while (text.size() < (50u << 20)) text += "7\t8\n";

  const ClipboardBlock block = readClipboardBlock(text);
  ASSERT_EQ(block.rows.size(), kMaxBlockRows);
  for (const std::vector<std::string>& row : block.rows) {
    ASSERT_EQ(row.size(), kMaxBlockColumns);
    EXPECT_EQ(row.front(), "1");
    EXPECT_EQ(row.back(), "26");
  }
  EXPECT_TRUE(block.tooLong.empty());
  EXPECT_EQ(block.cellsBeyond, linesRead * 30 - kMaxBlockRows * kMaxBlockColumns);

  // Pasted at the origin of the finest grid: 12 × 10 placed, every other cell read left out.
  const Placement placement = placeBlock(block, computeGridShape(30, 10), {0, 0});
  EXPECT_EQ(placement.cells.size(), 120u);
  EXPECT_EQ(static_cast<std::size_t>(placement.leftOut), linesRead * 30 - 120);
}

// Held to the same rows and columns whatever the separator, blanks between columns included.
TEST(ClipboardLimitTest, RowsAndColumnsBeyondAnyGridAreCountedNotKept) {
  std::string tabs, blanks;
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 40; ++c) {
      tabs += c ? "\t" : "";
      tabs += std::to_string(r * 100 + c);
      blanks += c ? "  " : "";
      blanks += std::to_string(r * 100 + c);
    }
    tabs += "\r\n";
    blanks += "\n";
  }
  for (const std::string& text : {tabs, blanks}) {
    const ClipboardBlock block = readClipboardBlock(text);
    EXPECT_EQ(block.rows.size(), kMaxBlockRows);
    EXPECT_EQ(cellsIn(block), kMaxBlockRows * kMaxBlockColumns);
    EXPECT_EQ(block.cellsBeyond, 1600 - kMaxBlockRows * kMaxBlockColumns);
    EXPECT_EQ(block.rows.back().back(), std::to_string((kMaxBlockRows - 1) * 100 + 25));
  }
}

// A header naming every 15° and every 5° still places by its degrees: the limits leave room
// for the longest headers, and a header one longer is still no header.
TEST(ClipboardLimitTest, TheLongestHeadersStillPlace) {
  std::string text = "cd";
  for (int d = 0; d < 360; d += 15) text.append("\t").append(std::to_string(d));
  text += "\n";
  for (int a = 0; a <= 90; a += 5) {
    text += std::to_string(a);
    for (int d = 0; d < 360; d += 15) text.append("\t").append(std::to_string(a * 1000 + d));
    text += "\n";
  }
  const Placement placement = placeBlock(readClipboardBlock(text), computeGridShape(30, 10), {});
  EXPECT_TRUE(placement.byDirections);
  EXPECT_TRUE(placement.byAngles);
  EXPECT_EQ(placement.cells.size(), 120u);
  EXPECT_EQ(placement.leftOut, 24 * 19 - 120);
  EXPECT_EQ(placement.cells.back().text, "90330");
}

// A cell holds a number: a text longer than 64 characters once normalised is left out, kept
// empty in its place so that the cells after it keep theirs.
TEST(ClipboardLimitTest, CellsLongerThanANumberAreLeftOut) {
  const std::string long65(65, '1');
  const std::string grouped =
      "1 234 567 890 123 456 789 012 345 678 901 234 567 890 123 456 789 012";
  const std::string huge(15'000'000, '5');
  const ClipboardBlock block =
      readClipboardBlock("1\t" + long65 + "\t2\n\"" + huge + "\"\t" + grouped + "\t3\n");
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_EQ(block.rows[0], (std::vector<std::string>{"1", "", "2"}));
  EXPECT_EQ(block.rows[1][0], "");
  EXPECT_EQ(block.rows[1][1].size(), 52u) << "grouped digits fit once their blanks are gone";
  EXPECT_EQ(block.rows[1][2], "3");
  EXPECT_EQ(block.tooLong, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {1, 0}}));

  const Placement placement = placeBlock(block, computeGridShape(30, 10), {0, 0});
  EXPECT_EQ(placement.leftOut, 2);
  EXPECT_EQ(shown(placement),
            "leftOut 2\n[0][0] 1\n[2][0] 2\n[1][1] " + block.rows[1][1] + "\n[2][1] 3\n");

  // One value alone that is too long pastes nothing and says so.
  const ClipboardBlock alone = readClipboardBlock(long65);
  EXPECT_EQ(alone.tooLong.size(), 1u);
  EXPECT_EQ(placeBlock(alone, computeGridShape(30, 10), {0, 0}).leftOut, 1);
}

}  // namespace
}  // namespace morvalin
