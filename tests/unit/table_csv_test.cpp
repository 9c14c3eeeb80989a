/*
 * Tests the CSV text form of a direction-by-angle table: writeTableCsv turning a TableContent into
 * bytes, readTableCsv parsing bytes under a given file name and, through an optional notice
 * string, reporting a file that holds only part of its grid, and readTableFile reading from disk.
 * Tables are built from degrees with tableOf and compared through shown, which prints the steps
 * and each non-empty cell with odd bytes escaped, so a mismatch names the cell. Cases run from
 * exact written bytes, through files as spreadsheets save them and partial tables, to refusals
 * with one exact message each, round trips and file-system failures.
 */
#include "io/table_csv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "failure_message.h"

namespace morvalin {
namespace {

using namespace std::string_literals;

// One cell given in degrees; tableOf turns both into grid indexes by dividing by the table's
// steps.
struct Cell {
  int direction, angle;  // in degrees
  std::string text;
};

// Index is degrees divided by step, so direction 270 with step 90 lands in texts[3] and angle 60
// with step 30 in row 2; degrees off the step truncate to the lower index, so every case passes
// multiples of its steps, and a later cell at the same place overwrites an earlier one.
TableContent tableOf(int horizontalStep, int verticalStep, const std::vector<Cell>& cells) {
  TableContent table;
  table.horizontalStep = horizontalStep;
  table.verticalStep = verticalStep;
  for (const Cell& cell : cells) {
    table.texts[static_cast<std::size_t>(cell.direction / horizontalStep)]
               [static_cast<std::size_t>(cell.angle / verticalStep)] = cell.text;
  }
  return table;
}

// Steps and every non-empty text with its bytes escaped, so that a failed comparison shows
// which cell differs and how.
std::string shown(const TableContent& table) {
  std::string out = "steps " + std::to_string(table.horizontalStep) + "/" +
                    std::to_string(table.verticalStep) + "\n";
  // Walks every entry of texts, not just the grid of the steps, so a text left outside the grid
  // shows up too.
  for (std::size_t d = 0; d < table.texts.size(); ++d) {
    for (std::size_t a = 0; a < table.texts[d].size(); ++a) {
      const std::string& text = table.texts[d][a];
      // Skipping empty texts makes an empty cell and a never-set one look the same, which is how
      // the reader leaves cells a file does not fill.
      if (text.empty()) continue;
      out += '[';
      out += std::to_string(d);
      out += "][";
      out += std::to_string(a);
      out += "] \"";
      for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, quote, backslash and every byte from 0x7F up become \xNN, so CR against
        // LF, a NUL or each byte of a multibyte character stays visible; quote and backslash are
        // escaped so the text cannot be confused with the output's own quoting.
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
          // The longest output, "\xFF" plus its terminating NUL, takes 5 bytes, within the 8 here.
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
          out += escaped;
        } else {
          out += c;
        }
      }
      out += "\"\n";
    }
  }
  return out;
}

std::string shown(const Result<TableContent>& result) {
  // A failed read prints its error message instead, so a comparison against an expected table
  // shows why no table came back.
  return result ? shown(*result) : "no table: " + result.error().message;
}

// UTF-16LE with its byte-order mark, as spreadsheets save "Unicode text".
std::string utf16le(std::u16string_view text) {
  // Bytes FF FE are the little-endian byte-order mark; each 16-bit unit then goes low byte first,
  // so U+010C becomes 0C 01, and a character beyond U+FFFF arrives as the two surrogate units the
  // u16 literal already holds.
  std::string out = "\xFF\xFE";
  for (const char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

// ---- Writing ---------------------------------------------------------------------------------

TEST(TableCsvWriteTest, WritesWhatASpreadsheetOpensAsATable) {
  // Steps of 90 and 30 give 4 directions and 4 angles; the cells cover a comma, the separator,
  // quotes, CRLF and a lone CR inside text, blanks at both ends, non-ASCII letters and a tab.
  TableContent table = tableOf(90, 30,
                               {{0, 0, "12,5"},
                                {90, 0, "a;b"},
                                {180, 0, "say \"hi\""},
                                {0, 30, "two\r\nlines"},
                                {90, 30, " padded "},
                                {180, 30, "Čáp"},
                                {270, 30, "tab\there, comma"},
                                {0, 90, "lone\rreturn"},
                                {270, 90, "last"}});
  // Index 5 is no direction of a 90° grid, so the writer must leave this text out.
  table.texts[5][0] = "a cell the steps do not show";

  // A text with a comma is quoted too: a spreadsheet that splits at commas as well as at
  // semicolons (LibreOffice's import does by default) then keeps "12,5" in one cell.
  const std::string written = writeTableCsv(table);
  // The expected bytes show the writer's rules: a UTF-8 mark, semicolons, CRLF line ends, an empty
  // corner cell, quoting only for texts holding a semicolon, comma, quote or line break, inner
  // quotes doubled, and the empty 60° row still written with its separators.
  EXPECT_EQ(written,
            "\xEF\xBB\xBF;0;90;180;270\r\n"
            "0;\"12,5\";\"a;b\";\"say \"\"hi\"\"\";\r\n"
            "30;\"two\r\nlines\"; padded ;Čáp;\"tab\there, comma\"\r\n"
            "60;;;;\r\n"
            "90;\"lone\rreturn\";;;last\r\n");
  // Cleared so the expected table matches what was written; the off-grid text must not come back.
  table.texts[5][0].clear();
  // Preset to a non-empty value so the test proves that reading a whole grid clears the notice
  // rather than leaving it untouched.
  std::string notice = "stale";
  const Result<TableContent> back = readTableCsv(written, "x.csv", &notice);
  EXPECT_EQ(shown(back), shown(table));
  EXPECT_EQ(notice, "");
}

TEST(TableCsvWriteTest, WritesEveryDirectionAndAngleOfTheFinestGrid) {
  // The finest steps give 360/30 = 12 directions and 90/10 + 1 = 10 angles, so a header plus 10
  // rows.
  const std::string written = writeTableCsv(tableOf(30, 10, {{330, 0, "a"}, {330, 90, "z"}}));
  std::vector<std::string> lines;
  // Splits on CRLF; the writer ends its last row with CRLF too, so the loop stops exactly at the
  // end with no empty last piece.
  for (std::size_t at = 0; at < written.size();) {
    const std::size_t end = written.find("\r\n", at);
    lines.push_back(written.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "\xEF\xBB\xBF;0;30;60;90;120;150;180;210;240;270;300;330");
  EXPECT_EQ(lines[1], "0;;;;;;;;;;;;a");
  // Index 5 is the 40° row (header, then 0, 10, 20, 30, 40); its twelve separators stand for
  // twelve empty cells.
  EXPECT_EQ(lines[5], "40;;;;;;;;;;;;");
  EXPECT_EQ(lines[10], "90;;;;;;;;;;;;z");
}

TEST(TableCsvWriteTest, RefusesStepsOffTheGrid) {
  // Each pair breaks one rule: horizontal steps of 0, 7 and 360 or vertical steps of 0 and 20 are
  // not among the allowed grids, and the writer throws rather than write anything.
  for (const auto& [h, v] : {std::pair{0, 10}, {7, 10}, {30, 0}, {30, 20}, {360, 90}}) {
    TableContent table;
    table.horizontalStep = h;
    table.verticalStep = v;
    EXPECT_THROW(writeTableCsv(table), std::invalid_argument) << h << "/" << v;
  }
}

// Invalid UTF-8 cannot come from the window; should it reach the writer anyway, each maximal
// invalid sequence becomes U+FFFD, so that the file stays UTF-8 and every other text survives.
TEST(TableCsvWriteTest, ReplacesInvalidUtf8SoThatTheFileStaysUtf8) {
  // typed is the cell text handed to the writer, read the same cell as it appears in the written
  // row.
  const struct {
    std::string typed, read;
  } cases[] = {
      {"a\xFF!", "a\uFFFD!"},
      {"\xE2\x82", "\uFFFD"},                            // a cut three-byte sequence
      {"\xE2\x82;", "\"\uFFFD;\""},                      // ... still quoted for its separator
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // ... in three bytes
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"ok \xF0\x9F\x98\x80", "ok \xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    const std::string written = writeTableCsv(tableOf(90, 30, {{0, 0, c.typed}}));
    // Offset 18 skips the header of a 90° table, 3 bytes of mark, 13 of ";0;90;180;270" and 2 of
    // CRLF; the row then reads "0;", the cell, and the separators of the three empty cells.
    EXPECT_EQ(written.substr(18, written.find("\r\n", 18) - 18), "0;" + c.read + ";;;") << c.typed;
  }
}

// ---- Reading what spreadsheets save ----------------------------------------------------------

const std::string kHeaderOf90 = ";0;90;180;270\r\n";

// One file as bytes and the table it must read as. A notice comes only from a part of a grid: the
// expected tables take the finest allowed steps that every present degree lies on, so directions
// 90, 135 and 270 fit only 45° and give 3 of 8, while 0 and 180 fit every step and take 30, giving
// 2 of 12; angles 0, 30 and 90 take 10, giving 3 of 10.
struct ReadCase {
  const char* name;
  std::string bytes;
  TableContent expected;
  // Said only of a file that holds a part of its grid.
  std::string notice = "";
};

// gtest prints a parameter through this overload; printing only the name keeps byte strings out of
// test listings and failure output.
void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class TableCsvReadTest : public testing::TestWithParam<ReadCase> {};

// Each case must read without error, give exactly the expected cells and leave exactly the
// expected notice, empty for a whole grid.
TEST_P(TableCsvReadTest, ReadsTheTable) {
  std::string notice = "stale";
  const Result<TableContent> result = readTableCsv(GetParam().bytes, "x.csv", &notice);
  EXPECT_EQ(failureMessage(result), "");
  EXPECT_EQ(shown(result), shown(GetParam().expected));
  EXPECT_EQ(notice, GetParam().notice);
}

// The name generator uses each case's name, so names must stay unique and made of letters and
// digits. Cases cover single high bytes without a mark, padding separators and trailing blank
// lines, commas with quoted decimal commas, a separator tie settled for the semicolon, a sep= line
// overriding the header, UTF-16 with tabs, loose and doubled quotes, lone CR line ends with
// degrees written with blanks, a degree sign or a zero fraction, and a 60 by 15 grid.
INSTANTIATE_TEST_SUITE_P(
    SpreadsheetFiles, TableCsvReadTest,
    testing::Values(
        ReadCase{"CzechWindows1250",
                 ";0;90;180;270\r\n"
                 "0;12,5;\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2;;\r\n"
                 "30;;;;\r\n"
                 "60;1;2;3;4\r\n"
                 "90;;;;\r\n",
                 tableOf(90, 30,
                         {{0, 0, "12,5"},
                          {90, 0, "Žluťoučký kůň"},
                          {0, 60, "1"},
                          {90, 60, "2"},
                          {180, 60, "3"},
                          {270, 60, "4"}})},
        ReadCase{"CzechUtf8WithMarkPaddedLinesAndTrailingEmptyLines",
                 "\xEF\xBB\xBF;0;90;180;270;;;\r\n"
                 "0;12,5;;;;;;\r\n"
                 "30;Čáp;;;;;;\r\n"
                 "60;;;;;;;\r\n"
                 "90;;;;9,75;;;\r\n"
                 ";;;;;;;\r\n"
                 "\r\n\r\n",
                 tableOf(90, 30, {{0, 0, "12,5"}, {0, 30, "Čáp"}, {270, 90, "9,75"}})},
        ReadCase{
            "EnglishCommasQuotedDecimalCommaLfEndingInASeparator",
            ",0,90,180,270\n"
            "0,\"12,5\",7.5,,\n"
            "30,,,,\n"
            "60,,,,\n"
            "90,\"say \"\"hi\"\"\",,,end,",
            tableOf(90, 30,
                    {{0, 0, "12,5"}, {90, 0, "7.5"}, {0, 90, "say \"hi\""}, {270, 90, "end"}})},
        ReadCase{"HeaderNumbersWithDecimalCommasTieGoesToSemicolon",
                 ";0,0;90,0;180,0;270,0\r\n0;a,b\r\n30\r\n60\r\n90\r\n",
                 tableOf(90, 30, {{0, 0, "a,b"}})},
        ReadCase{"SeparatorLineWinsOverTheHeader",
                 "SEP=\t\r\n"
                 "a;b;c;d;e\t0\t90\t180\t270\r\n"
                 "0\tx;y\r\n30\r\n60\r\n90\r\n",
                 tableOf(90, 30, {{0, 0, "x;y"}})},
        ReadCase{"SeparatorLinePaddedByASpreadsheet",
                 "sep=,,,,\n,0,90,180,270\n0,a;b\n30\n60\n90\n", tableOf(90, 30, {{0, 0, "a;b"}})},
        ReadCase{"UnicodeTextTabsUtf16",
                 utf16le(u"\t0\t90\t180\t270\r\n0\tČáp\t\U0001F600\r\n30\r\n60\r\n90\r\n"),
                 tableOf(90, 30, {{0, 0, "Čáp"}, {90, 0, "\U0001F600"}})},
        ReadCase{"QuotedLineBreaksQuotesAndLooseQuotes",
                 ";0;90;180;270\r\n"
                 "0;\"a\r\nb\";\"x\ny\";\"\"\"q\"\"\";\"\"\r\n"
                 "30;a\"b;\"ab\"c;  sp  ;\"\r\"\r\n"
                 "60\r\n90",
                 tableOf(90, 30,
                         {{0, 0, "a\r\nb"},
                          {90, 0, "x\ny"},
                          {180, 0, "\"q\""},
                          {0, 30, "a\"b"},
                          {90, 30, "abc"},
                          {180, 30, "  sp  "},
                          {270, 30, "\r"}})},
        ReadCase{"LoneReturnsBlankLinesAndDegreesWrittenVariously",
                 ";0; 45 ;90°;135 °;180,0;225.0;270;315\r"
                 "0°;a\r\r"
                 " 15 ;b\r;;\r"
                 "30,0\r45\r60\r75\r"
                 "90;;;;;;;;h\r",
                 tableOf(45, 15, {{0, 0, "a"}, {0, 15, "b"}, {315, 90, "h"}})},
        ReadCase{"InvalidUtf8AfterTheMarkIsNotWindows1250",
                 "\xEF\xBB\xBF;0;90;180;270\r\n0;\xE8\r\n30\r\n60\r\n90\r\n",
                 tableOf(90, 30, {{0, 0, "\uFFFD"}})},
        ReadCase{"EverySixtyDegreesAndEveryFifteen",
                 ";0;60;120;180;240;300\r\n0;a\r\n15\r\n30\r\n45\r\n60\r\n75\r\n90;;;;;;z\r\n",
                 tableOf(60, 15, {{0, 0, "a"}, {300, 90, "z"}})}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A part of a table, as a spreadsheet user saves the columns or rows of interest: the finest grid
// through every direction and every angle it holds, the other cells empty.
INSTANTIATE_TEST_SUITE_P(
    PartsOfATable, TableCsvReadTest,
    testing::Values(
        ReadCase{"ThreeDirectionsOfThirty",
                 ";0;30;60\r\n0;1,5;2;3\r\n10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n"
                 "90;;;9\r\n",
                 tableOf(30, 10, {{0, 0, "1,5"}, {30, 0, "2"}, {60, 0, "3"}, {60, 90, "9"}}),
                 "Soubor obsahuje 3 ze 12 směrů a 10 z 10 úhlů"},
        ReadCase{"DirectionsFromTheMiddleOnTheirCommonGrid",
                 ";90;135;270\r\n0;a;b;c\r\n30\r\n60\r\n90\r\n",
                 tableOf(45, 30, {{90, 0, "a"}, {135, 0, "b"}, {270, 0, "c"}}),
                 "Soubor obsahuje 3 z 8 směrů a 4 ze 4 úhlů"},
        ReadCase{"TwoOppositeDirectionsTakeTheFinestGrid", ";0;180\r\n0;a;b\r\n30\r\n60\r\n90\r\n",
                 tableOf(30, 30, {{0, 0, "a"}, {180, 0, "b"}}),
                 "Soubor obsahuje 2 ze 12 směrů a 4 ze 4 úhlů"},
        ReadCase{"AnglesOfFifteenWithGaps", kHeaderOf90 + "0;a\r\n45;b\r\n90;c\r\n",
                 tableOf(90, 15, {{0, 0, "a"}, {0, 45, "b"}, {0, 90, "c"}}),
                 "Soubor obsahuje 4 ze 4 směrů a 3 ze 7 úhlů"},
        ReadCase{"RowMissingInTheMiddle", kHeaderOf90 + "0;a\r\n30;b\r\n90;c\r\n",
                 tableOf(90, 10, {{0, 0, "a"}, {0, 30, "b"}, {0, 90, "c"}}),
                 "Soubor obsahuje 4 ze 4 směrů a 3 z 10 úhlů"},
        ReadCase{"NeitherZenithNorHorizon", ";135;225\r\n60;a\r\n70;;b\r\n",
                 tableOf(45, 10, {{135, 60, "a"}, {225, 70, "b"}}),
                 "Soubor obsahuje 2 z 8 směrů a 2 z 10 úhlů"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---- Refusing what is not a table ------------------------------------------------------------

struct BadCase {
  // The case's name, which also names its generated test.
  const char* name;
  std::string bytes;
  // The one full message the refusal must give, compared whole.
  std::string message;
};

// As for ReadCase, only the name is printed, since several cases hold megabytes of bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
  *out << c.name;
}

class TableCsvRefusalTest : public testing::TestWithParam<BadCase> {};

// Every refusal yields no table and a message starting with the file's name and, for a problem in
// the text, the 1-based line where it was found.
TEST_P(TableCsvRefusalTest, GivesOneMessageAndNoTable) {
  // Called without a notice pointer, since a refused file has no notice to report.
  const Result<TableContent> result = readTableCsv(GetParam().bytes, "x.csv");
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(failureMessage(result), GetParam().message);
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  // Reserving once keeps building the multi-megabyte inputs to a single allocation.
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Large inputs check that a refusal comes at the first offending place: a long cell is quoted as
// its first 24 characters and an ellipsis, a repeated direction is caught at its second column, an
// open quote is named on the line it opens. Trailing empty cells do not count, so "0;1;2;3;4;5;;"
// is 5 cells against 4 directions. Lines count raw lines: a quoted line break and a blank line
// both advance them.
INSTANTIATE_TEST_SUITE_P(
    MalformedFiles, TableCsvRefusalTest,
    testing::Values(
        BadCase{"Empty", "", "Soubor „x.csv“ je prázdný."},
        BadCase{"OnlyMarkAndPadding", "\xEF\xBB\xBF\r\n;;;\r\n \r\n", "Soubor „x.csv“ je prázdný."},
        BadCase{"OnlySeparatorLine", "sep=;\r\n", "Soubor „x.csv“ je prázdný."},
        BadCase{"Workbook", "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0"s,
                "Soubor „x.csv“, řádek 1: binární data, nejde o tabulku v textu CSV."},
        BadCase{"Picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s,
                "Soubor „x.csv“, řádek 1: binární data, nejde o tabulku v textu CSV."},
        BadCase{"CornerOnly", "úhel\r\n0\r\n",
                "Soubor „x.csv“, řádek 1: chybí směry, nalezeno jen „úhel“."},
        BadCase{"DirectionOffEveryGrid", ";0;25;50\r\n",
                "Soubor „x.csv“, řádek 1: směr 25° není na mřížce po 30, 45, 60 ani 90° od 0 do "
                "330°."},
        BadCase{"FullCircleRepeated", ";0;90;180;270;360\r\n",
                "Soubor „x.csv“, řádek 1: směr 360° není na mřížce po 30, 45, 60 ani 90° od 0 do "
                "330°."},
        BadCase{"DirectionsOnNoCommonGrid", ";0;30;45\r\n",
                "Soubor „x.csv“, řádek 1: směry 30° a 45° nejsou na jedné mřížce po 30, 45, 60 ani "
                "90°."},
        BadCase{"DirectionTwice", ";0;90;90\r\n",
                "Soubor „x.csv“, řádek 1: směr 90° se opakuje (poprvé ve sloupci 3)."},
        BadCase{"DirectionsDescending", ";0;180;90\r\n",
                "Soubor „x.csv“, řádek 1: směr 90° následuje po 180°, směry musí stoupat."},
        BadCase{"GapInTheHeader", ";0;;180;270\r\n",
                "Soubor „x.csv“, řádek 1: chybí směr ve sloupci 3."},
        BadCase{"FractionalDirection", ";0;90,5;180;270\r\n",
                "Soubor „x.csv“, řádek 1: „90,5“ není směr ve stupních."},
        BadCase{"HeaderOnly", kHeaderOf90,
                "Soubor „x.csv“, řádek 1: pod směry chybí řádky s úhly 0 až 90°."},
        BadCase{"AngleOffEveryGrid", kHeaderOf90 + "0\r\n30\r\n60\r\n95\r\n",
                "Soubor „x.csv“, řádek 5: úhel 95° není na mřížce po 10, 15 ani 30° od 0 do 90."},
        BadCase{"RowBelowTheHorizon", kHeaderOf90 + "0\r\n30\r\n60\r\n90\r\n120\r\n",
                "Soubor „x.csv“, řádek 6: úhel 120° není na mřížce po 10, 15 ani 30° od 0 do 90."},
        BadCase{"DuplicateAngleLinesEndedByReturns", ";0;90;180;270\r0\r30\r30\r",
                "Soubor „x.csv“, řádek 4: úhel 30° se opakuje (poprvé na řádku 3)."},
        BadCase{"AnglesOutOfOrderLinesEndedByLf", ";0;90;180;270\n0\n30\n60\n30\n90\n",
                "Soubor „x.csv“, řádek 5: úhel 30° následuje po 60°, úhly musí stoupat."},
        BadCase{
            "AnglesOnNoCommonGrid", kHeaderOf90 + "0\r\n15\r\n\r\n30\r\n40\r\n",
            "Soubor „x.csv“, řádek 6: úhly 15° (řádek 3) a 40° nejsou na jedné mřížce po 10, 15 "
            "ani 30°."},
        BadCase{"MoreCellsThanDirections", kHeaderOf90 + "0;1;2;3;4;5;;\r\n",
                "Soubor „x.csv“, řádek 2: 5 buněk, tabulka má 4 směry."},
        BadCase{"MoreCellsThanTheDirectionsOfAPart", ";0;30\r\n0;1;2;3\r\n",
                "Soubor „x.csv“, řádek 2: 3 buňky, tabulka má 2 směry."},
        BadCase{"NoAngle", kHeaderOf90 + ";a;b\r\n",
                "Soubor „x.csv“, řádek 2: chybí úhel v prvním sloupci."},
        BadCase{"WordForAnAngle", kHeaderOf90 + "zenit;a\r\n",
                "Soubor „x.csv“, řádek 2: „zenit“ není úhel ve stupních."},
        BadCase{"UnclosedQuoteAfterAQuotedLineBreak",
                kHeaderOf90 + "0;\"a\r\nb\"\r\n30;\"open\r\n60\r\n90\r\n",
                "Soubor „x.csv“, řádek 4: uvozovky nejsou uzavřeny."},
        BadCase{"UnknownSeparator", "sep=|\r\n|0|90|180|270\r\n",
                "Soubor „x.csv“, řádek 1: neznámý oddělovač „|“; povolen je středník, čárka nebo "
                "tabulátor."},
        // A cell holds a number: a text beyond any number's length is refused where it is.
        BadCase{"CellOfSixtyFiveCharacters", ";0;90\r\n0;1;" + std::string(65, '7') + "\r\n",
                "Soubor „x.csv“, řádek 2: buňka ve sloupci 3 (směr 90°) má přes 64 znaků, číslo "
                "tak dlouhé není: „777777777777777777777777…“."},
        BadCase{"FifteenMegabyteCell", ";0\r\n0;1\r\n10;" + std::string(15'000'000, '5') + "\r\n",
                "Soubor „x.csv“, řádek 3: buňka ve sloupci 2 (směr 0°) má přes 64 znaků, číslo "
                "tak dlouhé není: „555555555555555555555555…“."},
        BadCase{"TenMegabytesOfDirections", repeated(";0", 5'000'000),
                "Soubor „x.csv“, řádek 1: směr 0° se opakuje (poprvé ve sloupci 2)."},
        BadCase{"TenMegabytesInsideAnOpenQuote",
                kHeaderOf90 + "0;\"" + repeated("a\r\n", 3'500'000),
                "Soubor „x.csv“, řádek 2: uvozovky nejsou uzavřeny."},
        BadCase{"TenMegabytesOfOneWord", std::string(10'000'000, 'x'),
                "Soubor „x.csv“, řádek 1: chybí směry, nalezeno jen „xxxxxxxxxxxxxxxxxxxxxxxx…“."}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- Round trips -----------------------------------------------------------------------------

TableContent readBack(const TableContent& table) {
  // Writes the table and reads it straight back; on a failed read the EXPECT records the message
  // and an empty table comes back, so the caller's comparison fails as well.
  const Result<TableContent> result = readTableCsv(writeTableCsv(table), "round trip.csv");
  EXPECT_EQ(failureMessage(result), "");
  return result ? *result : TableContent{};
}

// The limit counts characters, not bytes: 64 of them fit whatever their encoding takes.
TEST(TableCsvReadTest, ACellOfSixtyFourCharactersFits) {
  // 32 pairs of "čš" make 64 characters in 128 bytes; since the limit counts characters this fits,
  // while one more "č" makes 65 and is refused.
  std::string czech;
  for (int i = 0; i < 32; ++i) czech += "čš";
  for (const std::string& text : {std::string(64, '9'), czech}) {
    const Result<TableContent> read = readTableCsv(";0\r\n0;" + text + "\r\n", "x.csv");
    ASSERT_TRUE(read.has_value()) << failureMessage(read);
    EXPECT_EQ(read->texts[0][0], text);
  }
  EXPECT_FALSE(readTableCsv(";0\r\n0;" + czech + "č\r\n", "x.csv").has_value());
  // A name of two lines stays on one.
  EXPECT_EQ(failureMessage(readTableCsv("", "a\nb.csv")), "Soubor „a\\nb.csv“ je prázdný.");
}

TEST(TableCsvRoundTripTest, TrickyTextsComeBackExactly) {
  // Separators, quotes, lone CR and LF in either order, edge blanks, a sep= line, a UTF-8 mark and
  // a text shaped like a whole quoted row: each the writer must quote or leave as is so the reader
  // gives it back byte for byte.
  const std::string tricky[] = {";",       "\"",          "\"\"", "\"quoted\"", "a\r\nb",
                                "\r",      "\n",          "\n\r", " lead",      "trail ",
                                "\t",      ",",           "12,5", "sep=;",      "\xEF\xBB\xBF mark",
                                "Ωμέγα 😀", "\"a;b\"\r\n", " ",    "°",          "0",
                                "x\""};
  // A 30 by 10 table is the finest grid, so every entry filled below is a written cell.
  TableContent table = tableOf(30, 10, {});
  std::size_t next = 0;
  for (auto& column : table.texts) {
    // Cycles through the 21 texts, so each lands in several cells beside different neighbours.
    for (auto& text : column) text = tricky[next++ % std::size(tricky)];
  }
  // The s suffix keeps the NUL and the bytes after it inside the string.
  table.texts[4][5] = "nul\0inside"s;
  EXPECT_EQ(shown(readBack(table)), shown(table));
  // A quote and a line end right before the writer's own at the end of the file.
  table = tableOf(90, 30, {{270, 90, "\"\r\n"}});
  EXPECT_EQ(shown(readBack(table)), shown(table));
}

// The unit and the direction sense live in the corner cell, which files without them leave
// empty: such files read as before (no unit, clockwise), and what is written reads back.
TEST(TableCsvRoundTripTest, KeepsTheUnitAndTheSenseInTheCorner) {
  const struct {
    const char* unit;
    DirectionSense sense;
    // The header's first cell, taken from just after the 3-byte mark.
    std::string corner;  // as written
  } cases[] = {
      {"", DirectionSense::Clockwise, ""},
      {"cd/m²", DirectionSense::Clockwise, "cd/m²"},
      {"cd/klm", DirectionSense::CounterClockwise, "cd/klm ↺"},
      {"", DirectionSense::CounterClockwise, "↺"},
      {"W;m", DirectionSense::Clockwise, "\"W;m\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    TableContent table = tableOf(90, 30, {{0, 0, "5"}});
    table.unit = c.unit;
    table.sense = c.sense;
    const std::string bytes = writeTableCsv(table);
    // The corner runs from after the mark to the first ";0;", the separator before direction 0;
    // the quoted "W;m" holds no ";0;", so the search still stops at the right place.
    EXPECT_EQ(bytes.substr(3, bytes.find(";0;") - 3), c.corner);
    // Reading back must restore both unit and sense, an empty corner meaning no unit and
    // clockwise.
    const Result<TableContent> read = readTableCsv(bytes, "t.csv");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->unit, c.unit);
    EXPECT_EQ(read->sense, c.sense);
  }
  // Blanks around what a user typed in the corner by hand are not part of the unit.
  const Result<TableContent> typed = readTableCsv(
      " lx  ↺ ;0;90;180;270\r\n0;1;1;1;1\r\n"
      "30;1;1;1;1\r\n60;1;1;1;1\r\n90;1;1;1;1\r\n",
      "t.csv");
  ASSERT_TRUE(typed) << failureMessage(typed);
  EXPECT_EQ(typed->unit, "lx");
  EXPECT_EQ(typed->sense, DirectionSense::CounterClockwise);
}

TEST(TableCsvRoundTripTest, RandomTablesOverEveryStepPair) {
  const std::string pieces[] = {"a",  "Z",  "0", "7", ",", ".", ";",   "\"",   "\r",
                                "\n", "\t", " ", "č", "€", "😀", "\0"s, "sep=", "\xEF\xBB\xBF"};
  // A fixed seed draws the same tables on every run, so a failure can be reproduced from the
  // printed step pair and round.
  std::mt19937 random(20240611);
  for (const int h : kHorizontalSteps) {
    for (const int v : kVerticalSteps) {
      for (int round = 0; round < 20; ++round) {
        TableContent table = tableOf(h, v, {});
        // Fills only the grid of the step pair, d*h below 360 and a*v up to 90, e.g. 8 directions
        // by 7 angles for 45 and 15.
        for (int d = 0; d * h < 360; ++d) {
          for (int a = 0; a * v <= 90; ++a) {
            std::string& text =
                table.texts[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)];
            // Zero to six pieces per cell, so some cells stay empty; the pieces include NUL, a
            // UTF-8 mark and "sep=", which can then begin a cell.
            const int length = static_cast<int>(random() % 7);
            for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
          }
        }
        ASSERT_EQ(shown(readBack(table)), shown(table)) << h << "/" << v << " round " << round;
      }
    }
  }
}

// ---- Files on disk ---------------------------------------------------------------------------

class TableFileTest : public testing::Test {
 protected:
  // Paths inside a temporary directory that QTemporaryDir removes with its contents when the
  // fixture is destroyed.
  std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
  void write(const std::string& file, const std::string& bytes) const {
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before the caller reads; binary mode keeps CRLF as given.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  QTemporaryDir dir_;
};

TEST_F(TableFileTest, ReadsAFileItWrote) {
  // The last cell holds a separator and CRLF, so the file must carry a quoted line break and read
  // it back.
  const TableContent table = tableOf(60, 15, {{0, 0, "1,5"}, {300, 90, "a;b\r\n"}});
  const std::string file = path("tabulka.csv");
  write(file, writeTableCsv(table));
  const Result<TableContent> result = readTableFile(file);
  EXPECT_EQ(shown(result), shown(table));
}

TEST_F(TableFileTest, NamesTheFileAndTheReasonWhenItCannotRead) {
  // The cases create files in this directory, so it must exist.
  ASSERT_TRUE(dir_.isValid());
  const struct {
    const char* name;
    // Run in order inside the loop, each prepare makes what its case needs and returns the path to
    // read.
    std::function<std::string()> prepare;  // the path to read
    std::string reason;                    // what follows the file's name
  } cases[] = {
      {"missing", [&] { return path("missing.csv"); }, " nejde otevřít: soubor neexistuje."},
      {"folder", [&] { return dir_.path().toStdString(); }, " nejde přečíst: je to složka."},
      {"through a file as a folder",
       [&] {
         // A regular file named plain, which the returned path then treats as a folder.
         write(path("plain"), "x");
         return path("plain") + "/table.csv";
       },
       " nejde otevřít: část cesty není složka."},
      {"FIFO, which would block an ordinary read",
       [&] {
         const std::string fifo = path("pipe.csv");
         // A FIFO exists but is no regular file; opening one for reading blocks until a writer
         // appears, so the reader must refuse it before reading.
         EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
         return fifo;
       },
       " nejde přečíst: není to obyčejný soubor."},
      {"sparse file one byte over the limit",
       [&] {
         const std::string file = path("big.csv");
         // truncate grows the empty file to one byte over kMaxTableFileBytes without writing data,
         // so the size check runs without a 16 MiB write.
         write(file, "");
         EXPECT_EQ(truncate(file.c_str(), static_cast<off_t>(kMaxTableFileBytes + 1)), 0);
         return file;
       },
       " má přes 16 MiB, na tabulku je příliš velký."},
      // Root reads past any permission bits; a read that the kernel fails still reaches the
      // read error: this process's own memory at address 0 is never mapped.
      {"read failure", [] { return std::string("/proc/self/mem"); },
       " nejde přečíst: " + std::generic_category().message(EIO) + "."},
  };
  for (const auto& c : cases) {
    // prepare runs here, so files made by earlier cases already exist.
    const std::string file = c.prepare();
    const Result<TableContent> result = readTableFile(file);
    EXPECT_FALSE(result.has_value()) << c.name;
    // Each message is the file's name in Czech quotation marks followed directly by the reason.
    EXPECT_EQ(failureMessage(result), "Soubor „" + file + "“" + c.reason) << c.name;
  }
}

// A file of exactly kMaxTableFileBytes passes the size check; truncate fills it with zero bytes,
// so the reader then refuses it as binary data on its first line.
TEST_F(TableFileTest, ReadsAFileOfExactlyTheLimit) {
  const std::string file = path("limit.csv");
  write(file, "");
  ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(kMaxTableFileBytes)), 0);
  // Read, and refused for what it holds (zeros), not for its size.
  EXPECT_EQ(failureMessage(readTableFile(file)),
            "Soubor „" + file + "“, řádek 1: binární data, nejde o tabulku v textu CSV.");
}

}  // namespace
}  // namespace morvalin
