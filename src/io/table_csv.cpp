#include "io/table_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "ground/file_descriptor.h"
#include "ground/number_text.h"
#include "ground/system_reason.h"
#include "ground/translated_text.h"
#include "ground/trimmed.h"
#include "ground/utf8.h"
#include "io/csv_cells.h"

namespace morvalin {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// ---- Encodings -------------------------------------------------------------------------------

// Windows-1250 from 0x80 up; the five unassigned bytes read as U+FFFD.
constexpr char16_t kWindows1250High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

std::string fromWindows1250(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out += c;
    else
      appendUtf8(out, kWindows1250High[byte - 0x80]);
  }
  return out;
}

// Spreadsheets' "Unicode text" is UTF-16 with a byte-order mark. Unpaired surrogates and an odd
// last byte read as U+FFFD.
std::string fromUtf16(std::string_view s, bool littleEndian) {
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(s[i]);
    const auto second = static_cast<unsigned char>(s[i + 1]);
    return littleEndian ? static_cast<char32_t>(first | (second << 8))
                        : static_cast<char32_t>((first << 8) | second);
  };
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i + 1 < s.size()) {
    const char32_t unit = unitAt(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.size()) {
      const char32_t next = unitAt(i);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
  }
  if (i < s.size()) appendUtf8(out, kReplacementCharacter);
  return out;
}

// The file's text as UTF-8: a view of the bytes when they need no conversion.
struct DecodedText {
  std::string converted;
  std::string_view text;
};

void decode(std::string_view bytes, DecodedText& out) {
  const auto use = [&](std::string converted) {
    out.converted = std::move(converted);
    out.text = out.converted;
  };
  if (bytes.substr(0, 3) == kUtf8Bom) {
    const std::string_view rest = bytes.substr(3);
    if (isValidUtf8(rest))
      out.text = rest;
    else
      use(repairedUtf8(rest));
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    use(fromUtf16(bytes.substr(2), true));
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    use(fromUtf16(bytes.substr(2), false));
  } else if (isValidUtf8(bytes)) {
    out.text = bytes;
  } else {
    // Without a mark, text that is not UTF-8 is taken for the Central European code page that
    // Czech spreadsheets save in.
    use(fromWindows1250(bytes));
  }
}

// ---- Cells and records -----------------------------------------------------------------------

// Cells kept of one record: the corner or the angle, every direction, and one more to show in
// a message; beyond those only their count and emptiness matter, so that one enormous line costs
// no more memory than its bytes.
constexpr std::size_t kKeptCells = kMaxDirections + 2;

struct Record {
  int line = 0;  // where the record starts, counted from 1
  std::vector<std::string> cells;
  std::size_t usedCount = 0;  // cells up to the last non-empty one
  bool blank = true;          // every cell empty or blanks only
};

// The records of a table file: the cells of each row, kept as `Record` wants them.
class CsvCursor {
 public:
  enum class Status { Read, End, UnclosedQuote };

  CsvCursor(std::string_view text, std::size_t pos, int line, char separator)
      : cells_(text, separator, CsvCells::Quotes::Always, pos, line) {}

  Status next(Record& record) {
    record.line = cells_.line();
    record.cells.clear();
    record.usedCount = 0;
    record.blank = true;
    std::size_t index = 0;
    CsvCells::Cell read;
    for (;;) {
      const CsvCells::Status status = cells_.next(read);
      if (status == CsvCells::Status::End) return Status::End;
      if (status == CsvCells::Status::UnclosedQuote) return Status::UnclosedQuote;
      // What follows a closing quote is kept as it stands.
      std::string cell = read.quoted ? CsvCells::unquoted(read.raw) : std::string(read.raw);
      cell.append(read.after);

      ++index;
      if (!cell.empty()) record.usedCount = index;
      if (cell.find_first_not_of(kBlanks) != std::string::npos) record.blank = false;
      if (index <= kKeptCells) record.cells.push_back(std::move(cell));
      if (read.endsRow) return Status::Read;
    }
  }

 private:
  CsvCells cells_;
};

// A first line "sep=X": the separator it names (maybe an unsupported one) and where the next
// line begins. Spreadsheets that read such a line as data pad it with more separators.
struct SeparatorLine {
  char separator;
  std::size_t next;
};

std::optional<SeparatorLine> separatorLine(std::string_view text) {
  if (text.size() < 5) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != "sep="[i]) return std::nullopt;
  }
  const char separator = text[4];
  if (separator == '\r' || separator == '\n') return std::nullopt;
  std::size_t i = 5;
  while (i < text.size() && text[i] == separator) ++i;
  if (i == text.size()) return SeparatorLine{separator, i};
  if (text[i] == '\r')
    return SeparatorLine{separator, i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1};
  if (text[i] == '\n') return SeparatorLine{separator, i + 1};
  return std::nullopt;
}

// The separator that the header line uses most often outside quotes (the corner cell is usually
// empty, the directions hold no separator unless quoted). Lines of nothing but blanks and
// separators before it are padding.
char detectSeparator(std::string_view text, std::size_t pos) {
  constexpr std::string_view kPadding = " \t;,";
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view lineText = text.substr(pos, end - pos);
    if (lineText.find_first_not_of(kPadding) != std::string_view::npos) break;
    pos = end < text.size() ? end + 1 : end;
  }
  std::size_t semicolons = 0, tabs = 0, commas = 0;
  bool quoted = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '\r' || c == '\n') break;
      semicolons += c == ';';
      tabs += c == '\t';
      commas += c == ',';
    }
  }
  if (commas > semicolons && commas > tabs) return ',';
  if (tabs > semicolons) return '\t';
  return ';';
}

// ---- Numbers and messages --------------------------------------------------------------------

// Whole degrees as people and spreadsheets write them: "30", " 30 ", "30,0", "30.00", "30°".
std::optional<int> parseDegrees(std::string_view cell) {
  constexpr std::string_view kDegree = "°";
  std::string_view s = trimmed(cell, kBlanks);
  if (s.size() >= kDegree.size() && s.substr(s.size() - kDegree.size()) == kDegree)
    s = trimmed(s.substr(0, s.size() - kDegree.size()), kBlanks);
  if (s.empty()) return std::nullopt;
  int value = 0;
  const char* const end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc()) return std::nullopt;
  if (p != end && (*p == '.' || *p == ',')) {
    const char* const zeros = ++p;
    while (p != end && *p == '0') ++p;
    if (p == zeros) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  return value;
}

std::string degrees(int value) {
  return integerText(value) + "°";
}

// A text as a message shows it, in the message's own quote marks: control characters and line
// ends as '?'. Texts from the file are cut after a few words (a whole line of junk would bury
// the message).
constexpr std::size_t kShownCharacters = 24;

std::string excerpt(std::string_view text, std::size_t shownCharacters = kShownCharacters) {
  std::string out;
  std::size_t characters = 0;
  for (const char c : text) {
    const bool startsCharacter = startsUtf8Character(c);
    if (startsCharacter && characters++ == shownCharacters) {
      out += "…";
      break;
    }
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
    out += control ? '?' : c;
  }
  return out;
}

class Messages {
 public:
  explicit Messages(const std::string& fileName) : file_(shownName(fileName)) {}
  std::string file(const std::string& what) const {
    return fillPieces(trText("TableFile", "Soubor „%1“ %2"), {file_, what});
  }
  std::string line(int line, const std::string& what) const {
    return fillPieces(trText("TableFile", "Soubor „%1“, řádek %2: %3"),
                      {file_, integerText(line), what});
  }

 private:
  std::string file_;
};

Failure failure(std::string message) {
  return {std::move(message)};
}

// ---- The grid --------------------------------------------------------------------------------

template <std::size_t N>
bool isOneOf(const int (&steps)[N], int step) {
  return std::find(std::begin(steps), std::end(steps), step) != std::end(steps);
}

// The steps (as bits, by their place in `steps`) whose grid from 0 passes through `angle`.
template <std::size_t N>
unsigned gridsThrough(const int (&steps)[N], int angle) {
  unsigned grids = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (angle % steps[i] == 0) grids |= 1u << i;
  return grids;
}

// The angles of one axis as the file gives them, checked one by one as they come: each on some
// grid of `steps`, each above the one before, all of them on one grid together. Which angles
// of that grid the file leaves out is no fault: a part of a table is a table.
template <std::size_t N>
class AxisAngles {
 public:
  AxisAngles(const int (&steps)[N], int limit) : steps_(steps), limit_(limit) {}

  enum class Fault { None, OffEveryGrid, Repeated, Descending, NoCommonGrid };
  struct Check {
    Fault fault = Fault::None;
    int earlier = 0;  // the angle it repeats, follows or shares no grid with
    int where = 0;    // where that angle was (a line or a column)
  };

  Check check(int angle) const {
    const unsigned grids = angle >= 0 && angle <= limit_ ? gridsThrough(steps_, angle) : 0;
    if (grids == 0) return {Fault::OffEveryGrid};
    if (!angles_.empty()) {
      if (angle == angles_.back()) return {Fault::Repeated, angle, places_.back()};
      if (angle < angles_.back()) return {Fault::Descending, angles_.back(), places_.back()};
    }
    if ((grids & common_) == 0) {
      // The offered steps are such that two angles always suffice to show the conflict.
      std::size_t i = 0;
      while (i + 1 < angles_.size() && (gridsThrough(steps_, angles_[i]) & grids) != 0) ++i;
      return {Fault::NoCommonGrid, angles_[i], places_[i]};
    }
    return {};
  }

  void add(int angle, int where) {
    angles_.push_back(angle);
    places_.push_back(where);
    common_ &= gridsThrough(steps_, angle);
  }

  const std::vector<int>& angles() const { return angles_; }

  // The grid the angles lie on: the one they fill exactly, when they do (every whole table
  // reads as it always has); else the finest one through all of them.
  int step() const {
    for (const int step : steps_) {
      bool whole = static_cast<int>(angles_.size()) == count(step);
      for (std::size_t i = 0; whole && i < angles_.size(); ++i)
        whole = angles_[i] == static_cast<int>(i) * step;
      if (whole) return step;
    }
    for (std::size_t i = 0; i < N; ++i)
      if (common_ & (1u << i)) return steps_[i];
    return steps_[0];  // not reached: add() takes only angles that passed check()
  }

  // How many angles the grid of `step` has.
  int count(int step) const { return limit_ / step + 1; }

 private:
  const int (&steps_)[N];
  int limit_;  // the last angle any grid may have
  std::vector<int> angles_;
  std::vector<int> places_;
  unsigned common_ = ~0u;
};

using Directions = AxisAngles<std::size(kHorizontalSteps)>;
using Angles = AxisAngles<std::size(kVerticalSteps)>;

// The directions the header line gives, or the message saying why it gives none.
Result<Directions> headerDirections(const Record& header, const Messages& m) {
  const auto refuse = [&](const std::string& what) { return failure(m.line(header.line, what)); };
  const std::size_t count = header.usedCount > 0 ? header.usedCount - 1 : 0;
  if (count == 0) {
    return refuse(fillPieces(trText("TableFile", "chybí směry, nalezeno jen „%1“."),
                             {excerpt(header.cells.front())}));
  }
  Directions directions(kHorizontalSteps, 359);
  // More directions than a grid has cannot all pass the checks, so the cells kept suffice.
  for (std::size_t i = 1; i <= count && i < header.cells.size(); ++i) {
    const std::string& cell = header.cells[i];
    const std::string column = integerText(static_cast<std::int64_t>(i) + 1);
    if (trimmed(cell, kBlanks).empty())
      return refuse(fillPieces(trText("TableFile", "chybí směr ve sloupci %1."), {column}));
    const std::optional<int> direction = parseDegrees(cell);
    if (!direction)
      return refuse(
          fillPieces(trText("TableFile", "„%1“ není směr ve stupních."), {excerpt(cell)}));
    const std::string found = degrees(*direction);
    const Directions::Check check = directions.check(*direction);
    const std::string earlier = degrees(check.earlier);
    switch (check.fault) {
      case Directions::Fault::None:
        break;
      case Directions::Fault::OffEveryGrid:
        return refuse(fillPieces(
            trText("TableFile", "směr %1 není na mřížce po 30, 45, 60 ani 90° od 0 do 330°."),
            {found}));
      case Directions::Fault::Repeated:
        return refuse(fillPieces(trText("TableFile", "směr %1 se opakuje (poprvé ve sloupci %2)."),
                                 {found, integerText(check.where)}));
      case Directions::Fault::Descending:
        return refuse(fillPieces(
            trText("TableFile", "směr %1 následuje po %2, směry musí stoupat."), {found, earlier}));
      case Directions::Fault::NoCommonGrid:
        return refuse(fillPieces(
            trText("TableFile", "směry %1 a %2 nejsou na jedné mřížce po 30, 45, 60 ani 90°."),
            {earlier, found}));
    }
    directions.add(*direction, static_cast<int>(i) + 1);
  }
  return directions;
}

// Why an angle cannot come next, or nothing when it can.
std::optional<std::string> angleRefusal(const Angles& angles, int angle) {
  const std::string found = degrees(angle);
  const Angles::Check check = angles.check(angle);
  switch (check.fault) {
    case Angles::Fault::None:
      return std::nullopt;
    case Angles::Fault::OffEveryGrid:
      return fillPieces(trText("TableFile", "úhel %1 není na mřížce po 10, 15 ani 30° od 0 do 90."),
                        {found});
    case Angles::Fault::Repeated:
      return fillPieces(trText("TableFile", "úhel %1 se opakuje (poprvé na řádku %2)."),
                        {found, integerText(check.where)});
    case Angles::Fault::Descending:
      return fillPieces(trText("TableFile", "úhel %1 následuje po %2, úhly musí stoupat."),
                        {found, degrees(check.earlier)});
    case Angles::Fault::NoCommonGrid:
      return fillPieces(
          trText("TableFile", "úhly %1 (řádek %2) a %3 nejsou na jedné mřížce po 10, 15 ani 30°."),
          {degrees(check.earlier), integerText(check.where), found});
  }
  return std::nullopt;
}

// Czech says "ze" rather than "z" before a number whose word "z" would run into: ze dvou, tří,
// čtyř, šesti, sedmi, dvanácti; z jednoho, pěti, osmi, devíti, deseti, jedenácti. A grid has
// 12 directions or 10 angles at most.
bool czechSaysZe(int n) {
  return n == 2 || n == 3 || n == 4 || n == 6 || n == 7 || n == 12;
}

// "3 ze 12 směrů": the noun's form follows the grid's count, the preposition is the Czech text's
// own matter (both forms carry one translation). The counts are plain variables: the
// translation tools miss a call whose count is a cast.
std::string partOf(int held, int total, bool directions) {
  QString part;
  if (directions && czechSaysZe(total))
    part = QCoreApplication::translate("TableFile", "%1 ze %n směrů", nullptr, total);
  else if (directions)
    part = QCoreApplication::translate("TableFile", "%1 z %n směrů", nullptr, total);
  else if (czechSaysZe(total))
    part = QCoreApplication::translate("TableFile", "%1 ze %n úhlů", nullptr, total);
  else
    part = QCoreApplication::translate("TableFile", "%1 z %n úhlů", nullptr, total);
  return fillPieces(part.toStdString(), {integerText(held)});
}

}  // namespace

namespace {

// The corner cell: the unit, and the mark of directions that run counter-clockwise. Empty for a
// typed table without a unit, as every table file was before these were kept.
constexpr std::string_view kCounterClockwiseMark = "\xE2\x86\xBA";  // U+21BA ↺

std::string cornerText(const TableContent& table) {
  std::string corner = table.unit;
  if (table.sense == DirectionSense::CounterClockwise) {
    if (!corner.empty()) corner += ' ';
    corner.append(kCounterClockwiseMark);
  }
  return corner;
}

void readCorner(std::string_view corner, TableContent& table) {
  corner = trimmed(corner, kBlanks);
  if (corner.ends_with(kCounterClockwiseMark)) {
    table.sense = DirectionSense::CounterClockwise;
    corner.remove_suffix(kCounterClockwiseMark.size());
  }
  table.unit = std::string(trimmed(corner, kBlanks));
}

// A cell as the file holds it: quoted when it holds ';', ',', '"', CR or LF. A comma is quoted
// too: a spreadsheet that splits at commas as well keeps "12,5" whole.
void appendCell(std::string& out, const std::string& text) {
  appendCsvCell(out, text, ";,\"\r\n");
}

}  // namespace

std::string writeTableCsv(const TableContent& table) {
  const int h = table.horizontalStep, v = table.verticalStep;
  if (!isOneOf(kHorizontalSteps, h) || !isOneOf(kVerticalSteps, v))
    throw std::invalid_argument("table steps " + integerText(h) + "/" + integerText(v));

  std::string out(kUtf8Bom);
  const std::string corner = cornerText(table);
  appendCell(out, isValidUtf8(corner) ? corner : repairedUtf8(corner));
  for (int d = 0; d * h < 360; ++d) {
    out += ';';
    out += integerText(d * h);
  }
  out += "\r\n";
  for (std::size_t a = 0; static_cast<int>(a) * v <= 90; ++a) {
    out += integerText(static_cast<int>(a) * v);
    for (std::size_t d = 0; static_cast<int>(d) * h < 360; ++d) {
      const std::string& typed = table.texts[d][a];
      const std::string text = isValidUtf8(typed) ? typed : repairedUtf8(typed);
      out += ';';
      appendCell(out, text);
    }
    out += "\r\n";
  }
  return out;
}

Result<TableContent> readTableCsv(std::string_view bytes, const std::string& fileName,
                                  std::string* notice) {
  if (notice) notice->clear();
  const Messages m(fileName);
  DecodedText decoded;
  decode(bytes, decoded);
  const std::string_view text = decoded.text;

  std::size_t start = 0;
  int line = 1;
  char separator = ';';
  if (const std::optional<SeparatorLine> given = separatorLine(text)) {
    separator = given->separator;
    if (separator != ';' && separator != ',' && separator != '\t') {
      return failure(
          m.line(1, fillPieces(trText("TableFile",
                                      "neznámý oddělovač „%1“; povolen je středník, čárka nebo "
                                      "tabulátor."),
                               {excerpt(std::string_view(&separator, 1))})));
    }
    start = given->next;
    line = 2;
  } else {
    separator = detectSeparator(text, 0);
  }

  CsvCursor cursor(text, start, line, separator);
  Record record;
  const auto refuse = [&](const std::string& what) { return failure(m.line(record.line, what)); };
  const std::string unclosed = trText("TableFile", "uvozovky nejsou uzavřeny.");

  CsvCursor::Status status;
  while ((status = cursor.next(record)) == CsvCursor::Status::Read && record.blank) {
  }
  if (status == CsvCursor::Status::End) return failure(m.file(trText("TableFile", "je prázdný.")));
  if (status == CsvCursor::Status::UnclosedQuote) return refuse(unclosed);

  const Result<Directions> header = headerDirections(record, m);
  if (!header) {
    // No text holds a zero byte, a workbook or a picture soon does: saying so tells more than
    // what the header lacks.
    if (text.find('\0') != std::string_view::npos)
      return refuse(trText("TableFile", "binární data, nejde o tabulku v textu CSV."));
    return header.error();
  }
  const Directions& directions = *header;
  const std::vector<int>& columns = directions.angles();
  const int headerLine = record.line;

  const std::string corner = record.cells.front();
  // The rows are placed once the last one has shown which grid the angles lie on.
  struct Row {
    int angle;
    std::vector<std::string> cells;  // the texts under the directions, as many as given
  };
  std::vector<Row> rows;
  Angles angles(kVerticalSteps, 90);
  while ((status = cursor.next(record)) != CsvCursor::Status::End) {
    if (status == CsvCursor::Status::UnclosedQuote) return refuse(unclosed);
    if (record.blank) continue;

    const std::string& angleCell = record.cells.front();
    if (trimmed(angleCell, kBlanks).empty())
      return refuse(trText("TableFile", "chybí úhel v prvním sloupci."));
    const std::optional<int> angle = parseDegrees(angleCell);
    if (!angle)
      return refuse(
          fillPieces(trText("TableFile", "„%1“ není úhel ve stupních."), {excerpt(angleCell)}));
    if (const std::optional<std::string> why = angleRefusal(angles, *angle)) return refuse(*why);

    const std::size_t texts = record.usedCount - 1;
    if (texts > columns.size()) {
      // A line of a table file holds far fewer cells than an int counts. The counts are plain
      // variables: the translation tools miss a call whose count is a cast.
      const int cellCount = static_cast<int>(texts);
      const int directionCount = static_cast<int>(columns.size());
      const std::string cells =
          QCoreApplication::translate("TableFile", "%n buněk", nullptr, cellCount).toStdString();
      const std::string given =
          QCoreApplication::translate("TableFile", "%n směrů", nullptr, directionCount)
              .toStdString();
      return refuse(fillPieces(trText("TableFile", "%1, tabulka má %2."), {cells, given}));
    }
    record.cells.erase(record.cells.begin());
    record.cells.resize(texts);
    for (std::size_t c = 0; c < texts; ++c) {
      if (utf8Characters(record.cells[c]) <= kMaxCellCharacters) continue;
      return refuse(
          fillPieces(trText("TableFile",
                            "buňka ve sloupci %1 (směr %2) má přes %3 znaků, číslo tak dlouhé "
                            "není: „%4“."),
                     {integerText(c + 2), degrees(columns[c]), integerText(kMaxCellCharacters),
                      excerpt(record.cells[c])}));
    }
    rows.push_back({*angle, std::move(record.cells)});
    angles.add(*angle, record.line);
  }
  if (rows.empty())
    return failure(
        m.line(headerLine, trText("TableFile", "pod směry chybí řádky s úhly 0 až 90°.")));

  // Every member given: clang 14 crashes on the default member initializer of the texts.
  TableContent table{directions.step(), angles.step(), CellTexts(), std::string(),
                     DirectionSense::Clockwise};
  readCorner(corner, table);
  for (const Row& row : rows) {
    const auto a = static_cast<std::size_t>(row.angle / table.verticalStep);
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const auto d = static_cast<std::size_t>(columns[c] / table.horizontalStep);
      table.texts[d][a] = row.cells[c];
    }
  }
  const int directionsHeld = static_cast<int>(columns.size());
  const int directionsInGrid = directions.count(table.horizontalStep);
  const int anglesHeld = static_cast<int>(rows.size());
  const int anglesInGrid = angles.count(table.verticalStep);
  if (notice && (directionsHeld < directionsInGrid || anglesHeld < anglesInGrid)) {
    *notice = fillPieces(
        trText("TableFile", "Soubor obsahuje %1 a %2"),
        {partOf(directionsHeld, directionsInGrid, true), partOf(anglesHeld, anglesInGrid, false)});
  }
  return table;
}

Result<std::string> readFileBytes(const std::string& path) {
  const Messages m(path);
  const auto cannotRead = [&](const std::string& reason, int error) {
    return Failure{m.file(fillPieces(trText("TableFile", "nejde přečíst: %1."), {reason})), error};
  };
  const auto cannotReadForSystem = [&](int error) {
    return cannotRead(systemReasonText(error, FileAccess::Reading), error);
  };
  const auto tooLarge = [&] {
    return Failure{
        m.file(fillPieces(trText("TableFile", "má přes %1 MiB, na tabulku je příliš velký."),
                          {integerText(kMaxTableFileBytes >> 20)}))};
  };
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
    const int error = errno;
    return Failure{m.file(fillPieces(trText("TableFile", "nejde otevřít: %1."),
                                     {systemReasonText(error, FileAccess::Reading)})),
                   error};
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return cannotReadForSystem(errno);
  if (S_ISDIR(status.st_mode)) return cannotReadForSystem(EISDIR);
  if (!S_ISREG(status.st_mode))
    return cannotRead(trText("TableFile", "není to obyčejný soubor"), 0);
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxTableFileBytes) return tooLarge();
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

  // Read to the end rather than to the size fstat gave: the file may grow meanwhile, and some
  // file systems report no size at all.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return cannotReadForSystem(errno);
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxTableFileBytes) return tooLarge();
  }
  return bytes;
}

Result<TableContent> readTableFile(const std::string& path) {
  const Result<std::string> file = readFileBytes(path);
  if (!file) return file.error();
  return readTableCsv(*file, path);
}

}  // namespace morvalin
