#include "io/clipboard_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/number_syntax.h"
#include "data/table_content.h"
#include "ground/trimmed.h"
#include "ground/utf8.h"
#include "io/csv_cells.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

// Blanks that spreadsheets and word processors put around or inside numbers, besides ASCII ones:
// no-break space, narrow no-break space, figure space. A byte-order mark is trimmed too: one
// that a cell starts with would otherwise be taken for the text's own mark once written again.
constexpr std::array<std::string_view, 4> kWideTrimmed = {"\xC2\xA0", "\xE2\x80\xAF",
                                                          "\xE2\x80\x87", "\xEF\xBB\xBF"};
// ASCII's control characters, the space and DEL.
constexpr std::string_view kAsciiBlanks{
    "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20\x7F",
    34};
constexpr Blanks kCellBlanks{kAsciiBlanks, kWideTrimmed};
// What separates thousands besides '.' and ',': the blanks above and both apostrophes.
constexpr std::array<std::string_view, 6> kThousandsMarks = {
    " ", "'", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x87", "\xE2\x80\x99"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// ---- Numbers ---------------------------------------------------------------------------------

std::size_t markLengthAt(std::string_view s, std::size_t i) {
  if (s[i] == '.' || s[i] == ',') return 1;
  for (const std::string_view mark : kThousandsMarks) {
    if (s.substr(i).starts_with(mark)) return mark.size();
  }
  return 0;
}

// An optional sign ('+', '-' or U+2212) at `i`, appended to `out` as the program writes it.
void takeSign(std::string_view s, std::size_t& i, std::string& out) {
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    out += s[i++];
  } else if (s.substr(i).starts_with(kMinusSign)) {
    out += '-';
    i += kMinusSign.size();
  }
}

// The number `text` (already trimmed) in the program's own syntax, or nothing when the text is
// not a number in any of the ways spreadsheets write one.
std::optional<std::string> ownNumberSyntax(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  takeSign(text, i, out);

  // The mantissa: digit groups with one mark between each two.
  std::vector<std::string_view> groups;
  std::vector<std::string_view> marks;
  for (;;) {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    groups.push_back(text.substr(start, i - start));
    if (i == text.size()) break;
    const std::size_t length = markLengthAt(text, i);
    if (length == 0) break;
    marks.push_back(text.substr(i, length));
    i += length;
  }

  // The last of '.' and ',' is the decimal mark when both occur; one of them alone is the
  // decimal mark when it occurs once and separates thousands when it occurs more often.
  std::optional<std::size_t> decimal;
  std::size_t dots = 0, commas = 0;
  for (std::size_t m = 0; m < marks.size(); ++m) {
    if (marks[m] == "." || marks[m] == ",") {
      ++(marks[m] == "." ? dots : commas);
      decimal = m;
    }
  }
  if ((dots == 0 || commas == 0) && dots + commas > 1) decimal.reset();
  const std::size_t thousands = decimal ? *decimal : marks.size();
  if (decimal && *decimal != marks.size() - 1) return std::nullopt;

  for (std::size_t m = 0; m < thousands; ++m) {
    if (marks[m] != marks[0] || groups[m + 1].size() != 3) return std::nullopt;
  }
  if (thousands > 0 && (groups[0].empty() || groups[0].size() > 3)) return std::nullopt;
  std::size_t digits = 0;
  for (const std::string_view group : groups) {
    out += group;
    digits += group.size();
  }
  if (digits == 0) return std::nullopt;
  if (decimal) out.insert(out.size() - groups.back().size(), 1, ',');

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    out += text[i++];
    takeSign(text, i, out);
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start) return std::nullopt;
    out += text.substr(start, i - start);
  }
  if (i != text.size() || !parseCellNumber(out)) return std::nullopt;
  return out;
}

// ---- Splitting into cells --------------------------------------------------------------------

// Calls cell(raw, quoted) for every cell of the text and rowEnd() after every row. Pasted
// quotes are trusted only where they close at a cell's end: a spreadsheet quotes whole cells.
template <typename Cell, typename RowEnd>
void splitCells(std::string_view text, std::optional<char> separator, Cell cell, RowEnd rowEnd) {
  CsvCells cells(text, separator, CsvCells::Quotes::WhenClosedAtCellEnd);
  CsvCells::Cell read;
  while (cells.next(read) == CsvCells::Status::Cell) {
    cell(read.raw, read.quoted);
    if (read.endsRow) rowEnd();
  }
}

// What decides the separator, and whether the block holds anything at all.
struct SplitTraits {
  std::size_t widestRow = 0;
  bool anyQuoted = false;
  bool dotBesideSeparator = false;  // a row of several cells holds a '.'
  bool anyContent = false;          // a cell not empty once trimmed
};

SplitTraits traitsOf(std::string_view text, std::optional<char> separator) {
  SplitTraits traits;
  std::size_t cells = 0;
  bool dot = false;
  splitCells(
      text, separator,
      [&](std::string_view raw, bool quoted) {
        ++cells;
        traits.anyQuoted = traits.anyQuoted || quoted;
        dot = dot || raw.find('.') != std::string_view::npos;
        traits.anyContent = traits.anyContent || !trimmed(raw, kCellBlanks).empty();
      },
      [&] {
        traits.widestRow = std::max(traits.widestRow, cells);
        traits.dotBesideSeparator = traits.dotBesideSeparator || (cells > 1 && dot);
        cells = 0;
        dot = false;
      });
  return traits;
}

// ---- Placing ---------------------------------------------------------------------------------

// The length of a blank between an angle's number and its unit that ends at `end`, or 0.
std::size_t headerBlankBefore(std::string_view s, std::size_t end) {
  if (s[end - 1] == ' ' || s[end - 1] == '\t') return 1;
  for (const std::string_view wide : {"\xC2\xA0", "\xE2\x80\xAF"}) {
    if (s.substr(0, end).ends_with(wide)) return wide.size();
  }
  return 0;
}

// The whole degrees an angle text names ("90", "90°", "90 deg", "90,0"), or nothing.
std::optional<int> degreesOf(std::string_view text) {
  const auto isUnit = [&](std::string_view unit) {
    if (text.size() < unit.size()) return false;
    const std::string_view end = text.substr(text.size() - unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
      const char c =
          end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] + ('a' - 'A')) : end[i];
      if (c != unit[i]) return false;
    }
    return true;
  };
  if (isUnit("deg")) {
    text.remove_suffix(3);
  } else if (isUnit("\xC2\xB0")) {
    text.remove_suffix(2);
  }
  while (!text.empty()) {
    const std::size_t blank = headerBlankBefore(text, text.size());
    if (blank == 0) break;
    text.remove_suffix(blank);
  }
  if (std::none_of(text.begin(), text.end(), isDigit)) return std::nullopt;
  const std::optional<double> value = parseCellNumber(text);
  if (!value || !(*value >= 0 && *value <= 360) || *value != std::floor(*value))
    return std::nullopt;
  return static_cast<int>(*value);
}

// The degrees of a header: two or more angle texts, multiples of `multiple` up to `largest`,
// strictly rising.
std::optional<std::vector<int>> headerDegrees(const std::vector<const std::string*>& texts,
                                              int multiple, int largest) {
  if (texts.size() < 2) return std::nullopt;
  std::vector<int> degrees;
  for (const std::string* text : texts) {
    const std::optional<int> value = degreesOf(*text);
    if (!value || *value % multiple != 0 || *value > largest) return std::nullopt;
    if (!degrees.empty() && *value <= degrees.back()) return std::nullopt;
    degrees.push_back(*value);
  }
  return degrees;
}

std::optional<std::vector<int>> directionHeader(const ClipboardBlock& block, std::size_t fromCol) {
  if (block.rows.empty() || block.rows[0].size() <= fromCol) return std::nullopt;
  std::vector<const std::string*> texts;
  for (std::size_t c = fromCol; c < block.rows[0].size(); ++c) texts.push_back(&block.rows[0][c]);
  return headerDegrees(texts, 15, 345);
}

std::optional<std::vector<int>> angleHeader(const ClipboardBlock& block, std::size_t fromRow) {
  std::vector<const std::string*> texts;
  for (std::size_t r = fromRow; r < block.rows.size(); ++r) {
    if (block.rows[r].empty()) return std::nullopt;
    texts.push_back(&block.rows[r][0]);
  }
  return headerDegrees(texts, 5, 90);
}

// Whether some row from `fromRow` holds a cell from `fromCol`.
bool hasDataFrom(const ClipboardBlock& block, std::size_t fromRow, std::size_t fromCol) {
  for (std::size_t r = fromRow; r < block.rows.size(); ++r) {
    if (block.rows[r].size() > fromCol) return true;
  }
  return false;
}

// The grid index of the `position`-th data column or row: by its header's degrees when there is
// a header, else counted from the origin; nothing when the grid does not show it.
std::optional<int> gridIndex(std::size_t position, const std::optional<std::vector<int>>& header,
                             int step, int originIndex, int last) {
  long long index = 0;
  if (header) {
    if (position >= header->size() || step <= 0) return std::nullopt;
    const int degrees = (*header)[position];
    if (degrees % step != 0) return std::nullopt;
    index = degrees / step;
  } else {
    index = static_cast<long long>(originIndex) + static_cast<long long>(position);
  }
  if (index < 0 || index > last) return std::nullopt;
  return static_cast<int>(index);
}

// ---- Building a block ------------------------------------------------------------------------

// A trimmed cell text longer than this is too long for a cell whatever normalising it does:
// a character takes at most 4 bytes, and a number's thousands marks (at most 3 bytes for 3
// digits) at most halve it.
constexpr std::size_t kSurelyTooLongBytes = 8 * kMaxCellCharacters;

// The rows of a block as its cells come, held to the rows, columns and cell lengths it keeps.
class BlockBuilder {
 public:
  void cell(std::string_view raw, bool quoted) {
    if (block_.rows.size() >= kMaxBlockRows || row_.size() >= kMaxBlockColumns) {
      ++block_.cellsBeyond;
      return;
    }
    // Doubled quotes at most halve a quoted text; trimming first spares copying a huge cell.
    const std::size_t bytes = trimmed(raw, kCellBlanks).size();
    if (bytes > (quoted ? 2 : 1) * kSurelyTooLongBytes) {
      markTooLong();
      return;
    }
    std::string text = normalisePastedCell(quoted ? CsvCells::unquoted(raw) : std::string(raw));
    if (utf8Characters(text) > kMaxCellCharacters) {
      markTooLong();
      return;
    }
    row_.push_back(std::move(text));
  }

  void endRow() {
    if (block_.rows.size() >= kMaxBlockRows) return;
    block_.rows.push_back(std::exchange(row_, {}));
  }

  ClipboardBlock take() { return std::move(block_); }

 private:
  void markTooLong() {
    block_.tooLong.emplace_back(block_.rows.size(), row_.size());
    row_.emplace_back();
  }

  ClipboardBlock block_;
  std::vector<std::string> row_;
};

// The text a paste reads: no more than a table file may hold, ending at a line break within
// that when there is one, so that no row is cut in two.
std::string_view readablePart(std::string_view text) {
  if (text.size() <= kMaxTableFileBytes) return text;
  const std::string_view part = text.substr(0, kMaxTableFileBytes);
  const std::size_t lineEnd = part.find_last_of("\r\n");
  if (lineEnd != std::string_view::npos) return part.substr(0, lineEnd + 1);
  std::size_t end = part.size();
  while (end > 0 && !startsUtf8Character(text[end])) --end;
  return part.substr(0, end);
}

// ---- Columns set apart by blanks --------------------------------------------------------------

// Calls line(text) for each line of a text, without its CR, LF or CRLF, while it returns true.
template <typename Line>
void forEachLine(std::string_view text, Line line) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    if (!line(text.substr(0, end)) || end == std::string_view::npos) return;
    const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
}

// The fields of a line between runs of spaces and tabs.
std::vector<std::string_view> blankSeparated(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (true) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) return fields;
    const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
    fields.push_back(line.substr(i, end - i));
    i = end;
  }
}

bool isNumberOrAngle(std::string_view field) {
  return parseCellNumber(normalisePastedCell(field)).has_value() || degreesOf(field).has_value();
}

// A terminal's or a script's columns ("100  98.5 97"): two fields or more on every line, each a
// number or an angle (the first line's first field, a corner, may be anything), and some line
// that is not one number with its thousands set apart by blanks ("1 234,5" stays one value).
std::optional<ClipboardBlock> blankSeparatedColumns(std::string_view text) {
  BlockBuilder builder;
  bool columns = false, refused = false, first = true;
  forEachLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> fields = blankSeparated(line);
    if (fields.empty()) return true;
    if (fields.size() < 2) return !(refused = true);
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const bool corner = first && f == 0;
      if (!corner && !isNumberOrAngle(fields[f])) return !(refused = true);
    }
    first = false;
    if (line.find("  ") != std::string_view::npos || !ownNumberSyntax(trimmed(line, kCellBlanks)))
      columns = true;
    for (const std::string_view field : fields) builder.cell(field, false);
    builder.endRow();
    return true;
  });
  if (refused || !columns) return std::nullopt;
  return builder.take();
}

// The step, among `steps`, that shows every one of `degrees`: the one in use when it does, else
// the finest that does; nothing when none does.
template <std::size_t N>
std::optional<int> stepShowing(const std::optional<std::vector<int>>& degrees,
                               const int (&steps)[N], int inUse) {
  const auto showsAll = [&degrees](int step) {
    return !degrees ||
           std::all_of(degrees->begin(), degrees->end(), [step](int d) { return d % step == 0; });
  };
  if (showsAll(inUse)) return inUse;
  for (const int step : steps)
    if (showsAll(step)) return step;
  return std::nullopt;
}

std::optional<std::pair<int, int>> stepsShowing(const std::optional<std::vector<int>>& directions,
                                                const std::optional<std::vector<int>>& angles,
                                                const GridShape& shape) {
  const std::optional<int> horizontal = stepShowing(directions, kHorizontalSteps, shape.horzStep);
  const std::optional<int> vertical = stepShowing(angles, kVerticalSteps, shape.vertStep);
  if (!horizontal || !vertical) return std::nullopt;
  if (*horizontal == shape.horzStep && *vertical == shape.vertStep) return std::nullopt;
  return std::pair{*horizontal, *vertical};
}

}  // namespace

std::string normalisePastedCell(std::string_view text) {
  const std::string_view cell = trimmed(text, kCellBlanks);
  if (std::optional<std::string> number = ownNumberSyntax(cell)) return std::move(*number);
  return std::string(cell);
}

ClipboardBlock readClipboardBlock(std::string_view utf8) {
  if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());
  utf8 = readablePart(utf8);

  std::optional<char> separator = '\t';
  SplitTraits traits = traitsOf(utf8, separator);
  if (traits.widestRow < 2) {
    separator = ';';
    traits = traitsOf(utf8, separator);
  }
  if (traits.widestRow < 2) {
    separator = ',';
    traits = traitsOf(utf8, separator);
    if (traits.widestRow < 3 && !traits.dotBesideSeparator && !traits.anyQuoted) {
      separator = std::nullopt;
      traits = traitsOf(utf8, separator);
    }
  }
  // Copying empty cells pastes nothing, as copying cells of blanks does.
  ClipboardBlock block;
  if (!traits.anyContent) return block;
  if (!separator) {
    if (std::optional<ClipboardBlock> columns = blankSeparatedColumns(utf8))
      return std::move(*columns);
  }

  BlockBuilder builder;
  splitCells(
      utf8, separator, [&](std::string_view raw, bool quoted) { builder.cell(raw, quoted); },
      [&] { builder.endRow(); });
  return builder.take();
}

std::string writeClipboardBlock(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += '\t';
      const std::string& text = row[c];
      if (text.find_first_of("\t\r\n\"") == std::string::npos) {
        out += text;
        continue;
      }
      out += '"';
      for (const char ch : text) {
        out += ch;
        if (ch == '"') out += '"';
      }
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

Placement placeBlock(const ClipboardBlock& block, const GridShape& shape, CellIndex origin) {
  Placement placement;
  std::optional<std::vector<int>> directions, angles;
  if (hasDataFrom(block, 1, 1)) {
    directions = directionHeader(block, 1);
    angles = angleHeader(block, 1);
    if (!directions || !angles) directions = angles = std::nullopt;
  }
  if (!directions && !angles) {
    if (hasDataFrom(block, 1, 0)) directions = directionHeader(block, 0);
    if (!directions && hasDataFrom(block, 0, 1)) angles = angleHeader(block, 0);
  }
  placement.byDirections = directions.has_value();
  placement.byAngles = angles.has_value();
  placement.stepsShowingAll = stepsShowing(directions, angles, shape);

  const int horzLast = std::min(shape.horzLast, kMaxDirections - 1);
  const int vertLast = std::min(shape.vertLast, kMaxAngles - 1);
  const std::size_t firstRow = directions ? 1 : 0;
  const std::size_t firstCol = angles ? 1 : 0;
  for (std::size_t r = firstRow; r < block.rows.size(); ++r) {
    const std::vector<std::string>& row = block.rows[r];
    const std::optional<int> angle =
        gridIndex(r - firstRow, angles, shape.vertStep, origin.angle, vertLast);
    for (std::size_t c = firstCol; c < row.size(); ++c) {
      const std::optional<int> direction =
          gridIndex(c - firstCol, directions, shape.horzStep, origin.direction, horzLast);
      const bool tooLong = std::find(block.tooLong.begin(), block.tooLong.end(), std::pair{r, c}) !=
                           block.tooLong.end();
      if (angle && direction && !tooLong) {
        placement.cells.push_back({{*direction, *angle}, row[c]});
      } else {
        ++placement.leftOut;
      }
    }
  }
  // At most the cells of a table file's bytes: far below what an int counts.
  placement.leftOut +=
      static_cast<int>(std::min<std::size_t>(block.cellsBeyond, kMaxTableFileBytes));
  return placement;
}

}  // namespace morvalin
