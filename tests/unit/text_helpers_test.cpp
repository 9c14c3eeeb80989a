// The text helpers every layer shares: UTF-8 checked strictly, trimming, numbers in the C
// locale's digits with either decimal mark, and the cells of a spreadsheet's text.
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ground/number_text.h"
#include "ground/system_reason.h"
#include "ground/trimmed.h"
#include "ground/utf8.h"
#include "io/csv_cells.h"

namespace morvalin {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

std::string replacements(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += kReplacement;
  return out;
}

// Each case: the bytes, whether they are valid, the text with each maximal invalid sequence
// replaced, and the code points drawn (one U+FFFD per byte that starts no valid sequence).
struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
  std::string repaired;
  std::vector<char32_t> drawn;
};

TEST(Utf8, ValidAndMalformedSequences) {
  const Utf8Case cases[] = {
      {"empty", "", true, "", {}},
      {"ascii and controls",
       std::string("a\0\x7F", 3),
       true,
       std::string("a\0\x7F", 3),
       {'a', 0, 0x7F}},
      {"two three and four bytes",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       true,
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {0xE9, 0x20AC, 0x1F600}},
      {"edges of the ranges",
       "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
       true,
       "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
       {0x80, 0x7FF, 0xFFFF, 0x10FFFF}},
      {"lone continuation byte", "a\x80z", false, "a" + kReplacement + "z", {'a', 0xFFFD, 'z'}},
      {"overlong two bytes", "\xC0\xAF", false, replacements(2), {0xFFFD, 0xFFFD}},
      {"overlong three bytes", "\xE0\x80\xAF", false, replacements(3), {0xFFFD, 0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", false, replacements(3), {0xFFFD, 0xFFFD, 0xFFFD}},
      {"above U+10FFFF",
       "\xF4\x90\x80\x80",
       false,
       replacements(4),
       {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"lead byte never used", "\xF8z", false, kReplacement + "z", {0xFFFD, 'z'}},
      {"truncated at the end", "a\xE2\x82", false, "a" + kReplacement, {'a', 0xFFFD, 0xFFFD}},
      {"truncated before ascii",
       "\xF0\x9F\x98z",
       false,
       kReplacement + "z",
       {0xFFFD, 0xFFFD, 0xFFFD, 'z'}},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.name;
    EXPECT_EQ(repairedUtf8(c.bytes), c.repaired) << c.name;
    EXPECT_EQ(decodeUtf8(c.bytes), c.drawn) << c.name;
    EXPECT_TRUE(isValidUtf8(repairedUtf8(c.bytes))) << c.name;
  }
}

TEST(Utf8, EncodingEveryCodePointDecodesBackToIt) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    appendUtf8(bytes, c);
    const Utf8Sequence sequence = utf8SequenceAt(bytes, 0);
    ASSERT_TRUE(sequence.valid) << static_cast<std::uint32_t>(c);
    ASSERT_EQ(sequence.codePoint, c) << static_cast<std::uint32_t>(c);
    ASSERT_EQ(sequence.length, bytes.size()) << static_cast<std::uint32_t>(c);
  }
}

// A name on one line of valid UTF-8, each odd byte still told apart from the others.
TEST(Utf8, ShownNameEscapesControlsAndInvalidBytes) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"tabulka.csv", "tabulka.csv"},
      {"měření °.csv", "měření °.csv"},
      {"a\nb.csv", "a\\nb.csv"},
      {"a\r\n\tb", "a\\r\\n\\tb"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1B[31m\x7F", "\\x1B[31m\\x7F"},
      {"\xC2\x85next", "\\u0085next"},           // C1 next line
      {"lat\xE9n.csv", "lat\\xE9n.csv"},         // Latin-1
      {"\xED\xA3\xA3", "\\xED\\xA3\\xA3"},       // a surrogate
      {"\xE0\x92\x90", "\\xE0\\x92\\x90"},       // overlong
      {"\xF0\x9F\x98", "\\xF0\\x9F\\x98"},       // cut short
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a whole emoji stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownName(c.name), c.shown);
    EXPECT_TRUE(isValidUtf8(shownName(c.name)));
    EXPECT_EQ(shownName(c.name).find_first_of("\n\r"), std::string::npos);
  }
  EXPECT_EQ(utf8Characters("měření"), 6u);
}

TEST(Trimmed, TakesOffOnlyTheGivenBlanks) {
  constexpr std::string_view wide[] = {"\xC2\xA0"};
  const Blanks spaceAndNoBreak{" ", wide};
  EXPECT_EQ(trimmed(" \t a b \t ", " \t"), "a b");
  EXPECT_EQ(trimmed("\f x\v", " \t"), "\f x\v");
  EXPECT_EQ(trimmed(" \t ", " \t"), "");
  EXPECT_EQ(trimmed("", " \t"), "");
  EXPECT_EQ(trimmed("\xC2\xA0 1\xC2\xA0 2 \xC2\xA0", spaceAndNoBreak), "1\xC2\xA0 2");
  // A lone byte of a wide blank is no blank.
  EXPECT_EQ(trimmed("\xA0"
                    "1\xC2",
                    spaceAndNoBreak),
            "\xA0"
            "1\xC2");
}

struct NumberCase {
  std::string text;
  std::string expected;
};

TEST(NumberText, WritesTheCLocalesDigitsWithTheCallersMark) {
  const NumberCase cases[] = {
      {integerText(0), "0"},
      {integerText(-42), "-42"},
      {integerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {integerText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {integerText(0x3009u, 16), "3009"},
      {numberText(0.1), "0.1"},
      {numberText(-2.5, DecimalMark::Comma), "-2,5"},
      {numberText(1e21), "1e+21"},
      {numberText(100000.0, std::chars_format::fixed, DecimalMark::Comma), "100000"},
      {numberText(0.000123, std::chars_format::fixed, DecimalMark::Comma), "0,000123"},
      {numberText(1e22, std::chars_format::fixed), "1" + std::string(22, '0')},
      {numberText(1234.5678, std::chars_format::general, 6, DecimalMark::Comma), "1234,57"},
      {numberText(0.5, std::chars_format::fixed, 3), "0.500"},
      {numberText(-1e-9, std::chars_format::fixed, 3), "-0.000"},
      {numberText(123456.0, std::chars_format::scientific, 5), "1.23456e+05"},
      {numberText(std::numeric_limits<double>::max(), std::chars_format::fixed, 3).substr(0, 4),
       "1797"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(NumberText, ShortestFormReadsBackExactly) {
  for (const double value : {0.1, 1.0 / 3, 2.5e-308, 123456789.125, -7.0}) {
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
      std::string text = numberText(value, mark);
      for (char& c : text) c = c == ',' ? '.' : c;
      double back = 0;
      std::from_chars(text.data(), text.data() + text.size(), back);
      EXPECT_EQ(back, value) << text;
    }
  }
}

// Zeros before the first other digit only place the mark; zeros after it are measured digits,
// also in a whole number and before an exponent.
TEST(NumberText, CountsTheSignificantDigitsAsWritten) {
  const struct {
    const char* text;
    int digits;
  } cases[] = {
      {"47.7", 3},  {"0.4597", 4},  {"47.70", 4},   {"0,0450", 3},
      {".5", 1},    {"5.", 1},      {"100", 3},     {"-0.012", 2},
      {"+12", 2},   {"1.2E+03", 2}, {"1.20e-7", 3}, {"0", 1},
      {"0.000", 1}, {"007", 1},     {"1.0", 2},     {"123456789012345678", 18},
  };
  for (const auto& c : cases) EXPECT_EQ(significantDigits(c.text), c.digits) << c.text;
}
// The reasons are the core's texts (Czech without the English catalog); reading and writing
// word some alike and some apart, and the rest is the system's own text.
TEST(SystemReason, ReadingAndWritingWordTheirOwnReasons) {
  EXPECT_EQ(systemReasonText(ENOENT, FileAccess::Reading), "soubor neexistuje");
  EXPECT_EQ(systemReasonText(ENOENT, FileAccess::Writing), "soubor nebo složka neexistuje");
  EXPECT_EQ(systemReasonText(EPERM, FileAccess::Reading), "chybí oprávnění ke čtení");
  EXPECT_EQ(systemReasonText(EPERM, FileAccess::Writing), "operace není povolena");
  EXPECT_EQ(systemReasonText(EISDIR, FileAccess::Reading), "je to složka");
  EXPECT_EQ(systemReasonText(ENOSPC, FileAccess::Writing), "na disku není místo");
  EXPECT_EQ(systemReasonText(ENOSPC, FileAccess::Reading), std::generic_category().message(ENOSPC));
}

std::string cellsOf(std::string_view text, std::optional<char> separator, CsvCells::Quotes quotes) {
  CsvCells cells(text, separator, quotes);
  CsvCells::Cell cell;
  std::string out;
  for (;;) {
    const CsvCells::Status status = cells.next(cell);
    if (status == CsvCells::Status::End) return out + "$";
    if (status == CsvCells::Status::UnclosedQuote) return out + "!";
    // {quoted}after, [unquoted], and after a row's last cell the line the next row starts on.
    out += cell.quoted ? '{' : '[';
    out += cell.raw;
    out += cell.quoted ? '}' : ']';
    out += cell.after;
    if (cell.endsRow) {
      out += '/';
      out += std::to_string(cells.line());
      out += ' ';
    }
  }
}

struct CellsCase {
  std::string text;
  std::string always;      // as a table file reads it
  std::string whenClosed;  // as pasted text is read
};

TEST(CsvCells, RowsCellsAndQuotes) {
  const CellsCase cases[] = {
      {"", "$", "$"},
      {"a;b\r\nc", "[a][b]/2 [c]/2 $", "[a][b]/2 [c]/2 $"},
      {"a;\n", "[a][]/2 $", "[a][]/2 $"},
      {"a\r\rb\n\n", "[a]/2 []/3 [b]/4 []/5 $", "[a]/2 []/3 [b]/4 []/5 $"},
      {"\"x;\"\"y\"\r\nz", "{x;\"\"y}/2 [z]/2 $", "{x;\"\"y}/2 [z]/2 $"},
      {"\"two\nlines\";1\n2", "{two\nlines}[1]/3 [2]/3 $", "{two\nlines}[1]/3 [2]/3 $"},
      {"\"a\"b;c", "{a}b[c]/1 $", "[\"a\"b][c]/1 $"},
      {"\"open;x", "!", "[\"open][x]/1 $"},
  };
  for (const CellsCase& c : cases) {
    EXPECT_EQ(cellsOf(c.text, ';', CsvCells::Quotes::Always), c.always) << c.text;
    EXPECT_EQ(cellsOf(c.text, ';', CsvCells::Quotes::WhenClosedAtCellEnd), c.whenClosed) << c.text;
  }
  EXPECT_EQ(cellsOf("a;b\tc\n", std::nullopt, CsvCells::Quotes::WhenClosedAtCellEnd),
            "[a;b\tc]/2 $");
  EXPECT_EQ(CsvCells::unquoted("say \"\"hi\"\""), "say \"hi\"");
}

}  // namespace
}  // namespace morvalin
