#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "ground/number_text.h"
#include "ground/translated_text.h"
#include "ground/trimmed.h"
#include "ground/utf8.h"
#include "io/photometric.h"

// IES LM-63 photometric files, every edition from 1986 to 2019. The reader walks the bytes once
// for the text lines before TILT= and at most twice for the numbers after it (once with commas as
// separators, once with commas as decimal marks, when the numbers hold any comma), keeping no more
// than the values it has read.

namespace morvalin {
namespace {

// The editions differ, for this reader, only in what the second number after the ten counts
// means: the 1986 and 1991 files give the ballast-lamp photometric factor there, which multiplies
// every intensity; 1995 and 2002 keep the field for future use (always 1), and 2019 writes how the
// file was made (a code such as 1.10100, never a factor).
enum class Edition { Lm1986, Lm1991, Lm1995, Lm2002, Lm2019 };

const char* editionName(Edition edition) {
  switch (edition) {
    case Edition::Lm1986:
      return "IES LM-63-1986";
    case Edition::Lm1991:
      return "IES LM-63-1991";
    case Edition::Lm1995:
      return "IES LM-63-1995";
    case Edition::Lm2002:
      return "IES LM-63-2002";
    case Edition::Lm2019:
      return "IES LM-63-2019";
  }
  return "IES";
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (upper(text[i]) != prefix[i]) return false;
  return true;
}

bool equalsNoCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() && startsWithNoCase(text, word);
}

constexpr std::string_view kLineBlanks = " \t\f\v\x1A";

// The first line names the edition: "IESNA91", "IESNA:LM-63-1995", "IESNA:LM-63-2002",
// "IES:LM-63-2019", and in the wild also "IESNA95" or "IESNA:LM-63-1991". A file without such a
// line is of 1986, whose first line already belongs to the free text.
std::optional<Edition> editionOfFirstLine(std::string_view line) {
  line = trimmed(line, kLineBlanks);
  if (!startsWithNoCase(line, "IES")) return std::nullopt;
  std::size_t digits = 0;
  while (digits < line.size() && line[line.size() - 1 - digits] >= '0' &&
         line[line.size() - 1 - digits] <= '9')
    ++digits;
  if (digits != 2 && digits != 4) return std::nullopt;
  int year = 0;
  std::from_chars(line.data() + line.size() - digits, line.data() + line.size(), year);
  if (digits == 2) year += 1900;
  if (year < 1986) return std::nullopt;
  if (year >= 2019) return Edition::Lm2019;
  if (year >= 2002) return Edition::Lm2002;
  if (year >= 1995) return Edition::Lm1995;
  if (year >= 1991) return Edition::Lm1991;
  return Edition::Lm1986;
}

// ---- Texts for messages ----------------------------------------------------------------------

std::string degreesText(double value) {
  std::string out = numberText(value);
  out += "°";
  return out;
}

// Text from the file as a message shows it: valid UTF-8 kept, anything else and control
// characters as '?', cut after a few characters so that a line of junk cannot bury the message.
std::string shownText(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (characters == maxCharacters) {
      out += "…";
      break;
    }
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    const bool control = sequence.codePoint < 0x20 || sequence.codePoint == 0x7F;
    if (sequence.valid && !control) {
      out.append(text.substr(i, sequence.length));
      i += sequence.length;
    } else {
      out += '?';
      ++i;
    }
    ++characters;
  }
  return out;
}

constexpr std::size_t kShownCharacters = 24;

// The quote marks are the message's own: each language sets its text in its own marks.
std::string excerpt(std::string_view text) {
  return shownText(text, kShownCharacters);
}

// The name of a value the messages cite: marked for translation where it is given, translated
// only when a message is made, so that reading values costs no translation.
std::string nameOf(const char* what) {
  return QCoreApplication::translate("Ies", what).toStdString();
}

class Messages {
 public:
  explicit Messages(const std::string& fileName) : file_(shownName(fileName)) {}
  std::string line(std::size_t line, const std::string& what) const {
    return fillPieces(trText("Ies", "Soubor „%1“, řádek %2: %3"), {file_, integerText(line), what});
  }

 private:
  std::string file_;
};

// ---- The lines before TILT= ------------------------------------------------------------------

struct Line {
  std::string_view text;
  std::size_t next = 0;  // offset just past the line's break
  bool broken = false;   // ended by a line break, not by the end of the bytes
};

// A line ends at LF, CR LF or a lone CR.
Line lineAt(std::string_view bytes, std::size_t from) {
  std::size_t end = from;
  while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
  Line line{bytes.substr(from, end - from), end, end < bytes.size()};
  if (end < bytes.size()) {
    line.next = end + 1;
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++line.next;
  }
  return line;
}

// "TILT=NONE", also "tilt = none": the value after '=', or nothing when the line is not that one.
std::optional<std::string_view> tiltValue(std::string_view line) {
  line = trimmed(line, kLineBlanks);
  if (!startsWithNoCase(line, "TILT")) return std::nullopt;
  const std::string_view rest = trimmed(line.substr(4), kLineBlanks);
  if (rest.empty() || rest[0] != '=') return std::nullopt;
  return trimmed(rest.substr(1), kLineBlanks);
}

// ---- The numbers after TILT= -----------------------------------------------------------------

struct Token {
  std::string_view text;
  std::size_t line = 0;
  std::size_t offset = 0;  // in the numbers' text, to tell how far a reading came
};

// The numbers, one token at a time, separated by blanks, line breaks and (unless commas are
// decimal marks) commas.
class Tokens {
 public:
  Tokens(std::string_view text, std::size_t firstLine, bool commaIsDecimal)
      : text_(text), line_(firstLine), commaIsDecimal_(commaIsDecimal) {}

  std::optional<Token> next() {
    while (at_ < text_.size() && isSeparator(text_[at_])) {
      const char c = text_[at_++];
      if (c == '\n' || (c == '\r' && (at_ == text_.size() || text_[at_] != '\n'))) ++line_;
    }
    if (at_ == text_.size()) return std::nullopt;
    const std::size_t start = at_;
    while (at_ < text_.size() && !isSeparator(text_[at_])) ++at_;
    return Token{text_.substr(start, at_ - start), line_, start};
  }

  std::size_t size() const { return text_.size(); }

 private:
  bool isSeparator(char c) const {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
           c == '\x1A' || (c == ',' && !commaIsDecimal_);
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_;
  bool commaIsDecimal_;
};

enum class NumberReading { Ok, NotANumber, OutOfRange };

// Plain decimal numbers only ("12", "-1", "+0.5", ".5", "5.", "1.2E+03"): no "inf", no "nan",
// no hexadecimal, none of the other forms the C library would take.
NumberReading readNumber(std::string_view token, bool commaIsDecimal, double& value) {
  constexpr std::size_t kLongestNumber = 64;
  if (token.empty() || token.size() > kLongestNumber) return NumberReading::NotANumber;
  char buffer[kLongestNumber];
  std::size_t length = 0;
  for (const char c : token) {
    const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' ||
                         c == 'E' || (c == ',' && commaIsDecimal);
    if (!allowed) return NumberReading::NotANumber;
    buffer[length++] = c == ',' ? '.' : c;
  }
  const char* first = buffer;
  const char* const end = buffer + length;
  // from_chars takes no leading plus.
  if (*first == '+' && end - first > 1 && first[1] != '+' && first[1] != '-') ++first;
  const auto [ptr, ec] = std::from_chars(first, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range && ptr == end) return NumberReading::OutOfRange;
  if (ec != std::errc() || ptr != end) return NumberReading::NotANumber;
  if (!std::isfinite(value)) return NumberReading::OutOfRange;
  return NumberReading::Ok;
}

// How the horizontal angles cover the circle of C-planes.
enum class Symmetry {
  Rotational,    // one plane
  Quadrant,      // 0 … 90
  AboutC0C180,   // 0 … 180
  AboutC90C270,  // 90 … 270
  None,          // 0 … 360 (the 360 plane repeats 0)
  NonePartial,   // 0 … less than 360: the planes as given
};

struct Body {
  std::vector<double> gammas;
  std::vector<double> horizontals;
  std::vector<double> values;  // [horizontal][gamma], multipliers applied
  std::vector<int> digits;     // the significant digits each value carries, as values
  Symmetry symmetry = Symmetry::Rotational;
};

class BodyReader {
 public:
  BodyReader(std::string_view text, std::size_t firstLine, std::size_t lastLine,
             bool commaIsDecimal, const Messages& messages)
      : tokens_(text, firstLine, commaIsDecimal),
        textBytes_(text.size()),
        lastLine_(lastLine),
        commaIsDecimal_(commaIsDecimal),
        messages_(messages) {}

  Result<Body> read(bool tiltIncluded, Edition edition) {
    Body body;
    if (tiltIncluded) {
      if (const Result<void> skipped = skipTilt(); !skipped) return skipped.error();
    }

    const Result<double> lamps = number(QT_TRANSLATE_NOOP("Ies", "počet lamp"));
    if (!lamps) return lamps.error();
    const Result<double> lampFlux = number(QT_TRANSLATE_NOOP("Ies", "světelný tok lampy"));
    if (!lampFlux) return lampFlux.error();
    const Result<double> multiplier = factor(QT_TRANSLATE_NOOP("Ies", "násobitel svítivosti"));
    if (!multiplier) return multiplier.error();
    // The digits the factors add to every intensity; a factor of exactly 1 changes nothing.
    int factorDigits = *multiplier == 1 ? 0 : significantDigits(last_.text);
    const Result<std::size_t> gammaCount =
        count(QT_TRANSLATE_NOOP("Ies", "počet svislých úhlů"), 1);
    if (!gammaCount) return gammaCount.error();
    const Result<std::size_t> horizontalCount =
        count(QT_TRANSLATE_NOOP("Ies", "počet vodorovných úhlů"), 1);
    if (!horizontalCount) return horizontalCount.error();
    const Result<double> type = number(QT_TRANSLATE_NOOP("Ies", "typ fotometrie"), &typeToken_);
    if (!type) return type.error();
    if (*type != 1) {
      if (*type == 2 || *type == 3)
        return failAt(typeToken_,
                      *type == 2 ? trText("Ies",
                                          "soubor má fotometrii typu B (typ 2); čte se jen typ C "
                                          "(typ 1)")
                                 : trText("Ies",
                                          "soubor má fotometrii typu A (typ 3); čte se jen typ C "
                                          "(typ 1)"));
      return failAt(
          typeToken_,
          fillPieces(trText("Ies", "neznámý typ fotometrie „%1“ (čte se jen typ C, typ 1)"),
                     {excerpt(typeToken_.text)}));
    }
    const std::size_t values = *gammaCount * *horizontalCount;
    if (values > kMaxPhotometricValues) {
      return failAt(
          lastCountToken_,
          fillPieces(trText("Ies",
                            "soubor hlásí %1 × %2 hodnot svítivosti, víc, než program přečte "
                            "(nejvýš %3)"),
                     {integerText(*gammaCount), integerText(*horizontalCount),
                      integerText(kMaxPhotometricValues)}));
    }

    for (const char* what : {QT_TRANSLATE_NOOP("Ies", "typ jednotek"),
                             QT_TRANSLATE_NOOP("Ies", "šířka svítící plochy"),
                             QT_TRANSLATE_NOOP("Ies", "délka svítící plochy"),
                             QT_TRANSLATE_NOOP("Ies", "výška svítící plochy")}) {
      if (const Result<double> ignored = number(what); !ignored) return ignored.error();
    }
    const Result<double> ballastFactor = factor(QT_TRANSLATE_NOOP("Ies", "činitel předřadníku"));
    if (!ballastFactor) return ballastFactor.error();
    if (*ballastFactor != 1) factorDigits += significantDigits(last_.text);
    double secondFactor = 1;
    if (edition == Edition::Lm1986 || edition == Edition::Lm1991) {
      const Result<double> second =
          factor(QT_TRANSLATE_NOOP("Ies", "fotometrický činitel předřadníku a lampy"));
      if (!second) return second.error();
      secondFactor = *second;
      if (secondFactor != 1) factorDigits += significantDigits(last_.text);
    } else {
      const char* what = edition == Edition::Lm2019
                             ? QT_TRANSLATE_NOOP("Ies", "typ vzniku souboru")
                             : QT_TRANSLATE_NOOP("Ies", "rezervované číslo (vždy 1)");
      if (const Result<double> ignored = number(what); !ignored) return ignored.error();
    }
    if (const Result<double> ignored = number(QT_TRANSLATE_NOOP("Ies", "příkon")); !ignored)
      return ignored.error();
    const double scale = *multiplier * *ballastFactor * secondFactor;
    if (!std::isfinite(scale))
      return failAt(last_,
                    trText("Ies", "násobitele svítivosti dávají dohromady příliš velké číslo"));

    Result<std::vector<double>> gammas =
        angles(QT_TRANSLATE_NOOP("Ies", "svislý úhel γ"), *gammaCount, 180.0);
    if (!gammas) return gammas.error();
    body.gammas = std::move(*gammas);
    Token firstHorizontal;
    Result<std::vector<double>> horizontals = angles(QT_TRANSLATE_NOOP("Ies", "vodorovný úhel C"),
                                                     *horizontalCount, 360.0, &firstHorizontal);
    if (!horizontals) return horizontals.error();
    body.horizontals = std::move(*horizontals);
    const Result<Symmetry> symmetry = symmetryOf(body.horizontals, firstHorizontal);
    if (!symmetry) return symmetry.error();
    body.symmetry = *symmetry;

    // Growing the arrays value by value would copy a large file's values again and again; a
    // value takes two bytes at least, so a short file claiming many costs no more than its bytes.
    const std::size_t room = std::min(values, textBytes_ / 2);
    body.values.reserve(room);
    body.digits.reserve(room);
    for (std::size_t i = 0; i < values; ++i) {
      const Result<double> value = number(QT_TRANSLATE_NOOP("Ies", "svítivost"));
      if (!value) {
        if (atEnd_) {
          return fail(
              lastLine_, tokens_.size(),
              fillPieces(trText("Ies", "soubor končí, chybí ještě %1 z %2 hodnot svítivosti"),
                         {integerText(values - i), integerText(values)}));
        }
        return value.error();
      }
      if (*value < 0) {
        return failAt(last_,
                      fillPieces(trText("Ies", "záporná svítivost „%1“"), {excerpt(last_.text)}));
      }
      const double intensity = *value * scale + 0.0;  // + 0.0: no negative zero
      if (!std::isfinite(intensity)) {
        return failAt(last_,
                      fillPieces(trText("Ies", "svítivost „%1“ je po vynásobení příliš velká"),
                                 {excerpt(last_.text)}));
      }
      body.values.push_back(intensity);
      // Counted from the text: the double no longer knows that "47.70" had four digits.
      const int written = significantDigits(last_.text);
      body.digits.push_back(scale == 1 ? written
                                       : std::min(written + factorDigits, kReliableDigits));
    }
    if (const std::optional<Token> extra = tokens_.next()) {
      return failAt(*extra,
                    fillPieces(trText("Ies",
                                      "za posledními hodnotami svítivosti je ještě „%1“ (počty na "
                                      "začátku dat slibují %2 × %3 hodnot)"),
                               {excerpt(extra->text), integerText(*gammaCount),
                                integerText(*horizontalCount)}));
    }
    return body;
  }

  // Where the last failure was found, to choose between two readings that both failed.
  std::size_t errorOffset() const { return errorOffset_; }

 private:
  // The tilt section: geometry, count, the angles and as many multipliers. Its values describe
  // the lamp tilted away from its measured position, which the table never shows, so they are
  // only read past.
  Result<void> skipTilt() {
    const Result<double> geometry =
        number(QT_TRANSLATE_NOOP("Ies", "geometrie lampy vůči svítidlu (TILT=INCLUDE)"));
    if (!geometry) return geometry.error();
    const Result<std::size_t> tiltCount =
        count(QT_TRANSLATE_NOOP("Ies", "počet úhlů náklonu (TILT=INCLUDE)"), 0);
    if (!tiltCount) return tiltCount.error();
    for (std::size_t i = 0; i < 2 * *tiltCount; ++i) {
      const Result<double> ignored =
          number(i < *tiltCount ? QT_TRANSLATE_NOOP("Ies", "úhel náklonu")
                                : QT_TRANSLATE_NOOP("Ies", "násobitel náklonu"));
      if (!ignored) return ignored.error();
    }
    return {};
  }

  Result<double> number(const char* what, Token* token = nullptr) {
    const std::optional<Token> next = tokens_.next();
    if (!next) {
      atEnd_ = true;
      return fail(lastLine_, tokens_.size(),
                  fillPieces(trText("Ies", "soubor končí, chybí %1"), {nameOf(what)}));
    }
    last_ = *next;
    if (token) *token = *next;
    double value = 0;
    switch (readNumber(next->text, commaIsDecimal_, value)) {
      case NumberReading::Ok:
        return value;
      case NumberReading::NotANumber:
        return failAt(*next, fillPieces(trText("Ies", "očekáváno číslo (%1), nalezeno „%2“"),
                                        {nameOf(what), excerpt(next->text)}));
      case NumberReading::OutOfRange:
        return failAt(*next, fillPieces(trText("Ies", "číslo „%1“ (%2) je mimo rozsah"),
                                        {excerpt(next->text), nameOf(what)}));
    }
    return failAt(*next, fillPieces(trText("Ies", "očekáváno číslo (%1), nalezeno „%2“"),
                                    {nameOf(what), excerpt(next->text)}));
  }

  // A multiplier: a number, not negative.
  Result<double> factor(const char* what) {
    const Result<double> value = number(what);
    if (value && *value < 0) {
      return failAt(last_, fillPieces(trText("Ies", "%1 nemůže být záporný: „%2“"),
                                      {nameOf(what), excerpt(last_.text)}));
    }
    return value;
  }

  // A count: a whole number (the 1986 files may write "3.0"), at least `least`, at most
  // kMaxPhotometricValues.
  Result<std::size_t> count(const char* what, std::size_t least) {
    const Result<double> number = this->number(what);
    if (!number) return number.error();
    lastCountToken_ = last_;
    const std::string name = nameOf(what);
    const std::string found = excerpt(last_.text);
    if (*number < 0)
      return failAt(last_, fillPieces(trText("Ies", "%1 nemůže být záporný: „%2“"), {name, found}));
    if (*number != std::floor(*number)) {
      return failAt(
          last_, fillPieces(trText("Ies", "%1 musí být celé číslo, nalezeno „%2“"), {name, found}));
    }
    if (*number < static_cast<double>(least)) {
      return failAt(last_, fillPieces(trText("Ies", "%1 musí být aspoň %2, nalezeno „%3“"),
                                      {name, integerText(least), found}));
    }
    if (*number > static_cast<double>(kMaxPhotometricValues)) {
      return failAt(last_,
                    fillPieces(trText("Ies", "%1 je víc, než program přečte (nejvýš %2): „%3“"),
                               {name, integerText(kMaxPhotometricValues), found}));
    }
    return static_cast<std::size_t>(*number);
  }

  Result<std::vector<double>> angles(const char* what, std::size_t count, double largest,
                                     Token* first = nullptr) {
    std::vector<double> out;
    for (std::size_t i = 0; i < count; ++i) {
      const Result<double> angle = number(what);
      if (!angle) return angle.error();
      if (i == 0 && first) *first = last_;
      if (*angle < 0 || *angle > largest) {
        return failAt(last_, fillPieces(trText("Ies", "%1 = %2 je mimo rozsah 0°–%3"),
                                        {nameOf(what), degreesText(*angle), degreesText(largest)}));
      }
      if (!out.empty() && *angle <= out.back()) {
        return failAt(last_,
                      fillPieces(trText("Ies", "úhly musí jít vzestupně, %1 = %2 po %3"),
                                 {nameOf(what), degreesText(*angle), degreesText(out.back())}));
      }
      out.push_back(*angle + 0.0);
    }
    return out;
  }

  Result<Symmetry> symmetryOf(const std::vector<double>& horizontals, const Token& first) {
    const double low = horizontals.front();
    const double high = horizontals.back();
    if (horizontals.size() == 1) return Symmetry::Rotational;
    if (low == 0) {
      if (high == 90) return Symmetry::Quadrant;
      if (high == 180) return Symmetry::AboutC0C180;
      if (high == 360) return Symmetry::None;
      if (high > 180) return Symmetry::NonePartial;
      return failAt(last_,
                    fillPieces(trText("Ies",
                                      "vodorovné úhly od 0° musí končit 90°, 180° nebo víc než "
                                      "180°, končí %1"),
                               {degreesText(high)}));
    }
    if (low == 90) {
      if (high == 270) return Symmetry::AboutC90C270;
      return failAt(last_,
                    fillPieces(trText("Ies", "vodorovné úhly od 90° musí končit 270°, končí %1"),
                               {degreesText(high)}));
    }
    return failAt(first,
                  fillPieces(trText("Ies", "vodorovné úhly musí začínat 0° nebo 90°, začínají %1"),
                             {degreesText(low)}));
  }

  Failure fail(std::size_t line, std::size_t offset, const std::string& what) {
    errorOffset_ = offset;
    return {messages_.line(line, what)};
  }

  Failure failAt(const Token& token, const std::string& what) {
    return fail(token.line, token.offset, what);
  }

  Tokens tokens_;
  std::size_t textBytes_;
  std::size_t lastLine_;
  bool commaIsDecimal_;
  const Messages& messages_;
  Token last_;
  Token typeToken_;
  Token lastCountToken_;
  std::size_t errorOffset_ = 0;
  bool atEnd_ = false;  // the last error was the end of the bytes
};

// ---- Symmetry expanded to the whole circle ---------------------------------------------------

struct PlaneSource {
  double plane;
  std::size_t source;  // index of the stored horizontal angle that gives its values
};

// Each stored plane with its mirror images, each image in [0, 360). Sorting and dropping images
// that fall on a plane already there leaves the planes ascending and distinct.
std::vector<PlaneSource> expandedPlanes(const std::vector<double>& horizontals, Symmetry symmetry) {
  std::vector<PlaneSource> planes;
  auto add = [&planes](double plane, std::size_t source) {
    if (plane >= 0 && plane < 360) planes.push_back({plane + 0.0, source});
  };
  for (std::size_t i = 0; i < horizontals.size(); ++i) {
    const double h = horizontals[i];
    switch (symmetry) {
      case Symmetry::Rotational:
        add(0, i);
        break;
      case Symmetry::Quadrant:
        add(h, i);
        add(180 - h, i);
        add(180 + h, i);
        add(360 - h, i);
        break;
      case Symmetry::AboutC0C180:
        add(h, i);
        add(360 - h, i);
        break;
      case Symmetry::AboutC90C270:
        // The mirror about the C90–C270 plane takes C to 180 − C (modulo 360): C180 ↔ C0,
        // C135 ↔ C45, C240 ↔ C300.
        add(h, i);
        add(h <= 180 ? 180 - h : 540 - h, i);
        break;
      case Symmetry::None:
      case Symmetry::NonePartial:
        add(h, i);  // 360 falls out: it repeats C0
        break;
    }
  }
  std::stable_sort(planes.begin(), planes.end(),
                   [](const PlaneSource& a, const PlaneSource& b) { return a.plane < b.plane; });
  // Images of planes a file gives twice over (C90 of a quadrant, C180 of 90–270) meet their own
  // plane again; float rounding of 180 − h may leave them a hair apart, which is no new plane.
  constexpr double kSamePlane = 1e-9;
  std::vector<PlaneSource> distinct;
  for (const PlaneSource& p : planes)
    if (distinct.empty() || p.plane - distinct.back().plane > kSamePlane) distinct.push_back(p);
  return distinct;
}

std::string symmetryText(Symmetry symmetry, double lastHorizontal) {
  switch (symmetry) {
    case Symmetry::Rotational:
      return trText("Ies", "rotační symetrie");
    case Symmetry::Quadrant:
      return trText("Ies", "symetrie podle kvadrantů (uloženo C0–C90)");
    case Symmetry::AboutC0C180:
      return trText("Ies", "symetrie podle roviny C0–C180 (uložená polovina C0–C180)");
    case Symmetry::AboutC90C270:
      return trText("Ies", "symetrie podle roviny C90–C270 (uložená polovina C90–C270)");
    case Symmetry::None:
      return trText("Ies", "bez symetrie");
    case Symmetry::NonePartial:
      return fillPieces(trText("Ies", "bez symetrie, jen roviny C0–C%1"),
                        {numberText(lastHorizontal)});
  }
  return {};
}

Failure failed(std::string message) {
  return {std::move(message)};
}

}  // namespace

Result<PhotometricData> readIes(std::string_view bytes, const std::string& fileName) {
  const Messages messages(fileName);
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  if (bytes.find_first_not_of(" \t\r\n\f\v\x1A") == std::string_view::npos)
    return failed(messages.line(1, trText("Ies", "soubor je prázdný")));

  // The free text and keyword lines up to TILT=, all skipped.
  Edition edition = Edition::Lm1986;
  std::size_t at = 0;
  std::size_t lineNumber = 0;
  std::optional<std::string_view> tilt;
  while (at < bytes.size()) {
    const Line line = lineAt(bytes, at);
    ++lineNumber;
    at = line.next;
    if (lineNumber == 1) {
      if (const std::optional<Edition> named = editionOfFirstLine(line.text)) {
        edition = *named;
        continue;
      }
    }
    tilt = tiltValue(line.text);
    if (tilt) break;
    if (!line.broken) break;
  }
  if (!tilt)
    return failed(
        messages.line(lineNumber, trText("Ies", "soubor končí a řádek TILT= v něm není")));
  if (tilt->empty())
    return failed(messages.line(lineNumber, trText("Ies", "řádek TILT= nic neříká")));

  const std::string_view numbers = bytes.substr(at);
  const std::size_t firstLine = lineNumber + 1;
  // The file's last line, for "the file ends" messages.
  std::size_t lastLine = lineNumber;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const char c = numbers[i];
    if (c == '\n' || (c == '\r' && (i + 1 == numbers.size() || numbers[i + 1] != '\n'))) ++lastLine;
  }
  if (!numbers.empty() && numbers.back() != '\n' && numbers.back() != '\r') ++lastLine;

  const bool tiltIncluded = equalsNoCase(*tilt, "INCLUDE");
  const bool tiltNone = equalsNoCase(*tilt, "NONE");

  // A comma separates numbers in most files and is the decimal mark in some; the counts decide:
  // the reading that consumes exactly the values they announce wins, separators when both do.
  BodyReader separated(numbers, firstLine, lastLine, false, messages);
  Result<Body> reading = separated.read(tiltIncluded, edition);
  bool decimalCommas = false;
  if (!reading && numbers.find(',') != std::string_view::npos) {
    BodyReader decimal(numbers, firstLine, lastLine, true, messages);
    Result<Body> asDecimal = decimal.read(tiltIncluded, edition);
    if (asDecimal || decimal.errorOffset() > separated.errorOffset()) {
      decimalCommas = asDecimal.has_value();
      reading = std::move(asDecimal);
    }
  }
  if (!reading) return reading.error();
  const Body& body = *reading;

  PhotometricData data;
  data.unit = "cd";
  data.gammas = body.gammas;
  const std::size_t gammaCount = body.gammas.size();
  for (const PlaneSource& p : expandedPlanes(body.horizontals, body.symmetry)) {
    data.planes.push_back(p.plane);
    const auto from = static_cast<std::ptrdiff_t>(p.source * gammaCount);
    const auto to = from + static_cast<std::ptrdiff_t>(gammaCount);
    data.intensities.emplace_back(body.values.begin() + from, body.values.begin() + to);
    data.significantDigits.emplace_back(body.digits.begin() + from, body.digits.begin() + to);
  }

  data.description = editionName(edition);
  data.description += ", ";
  data.description += symmetryText(body.symmetry, body.horizontals.back());
  if (!tiltNone) {
    data.description += fillPieces(trText("Ies", ", TILT=%1 ignorováno"),
                                   {tiltIncluded ? std::string("INCLUDE") : shownText(*tilt, 60)});
  }
  if (decimalCommas) data.description += trText("Ies", ", čárky čteny jako desetinné");
  return data;
}

}  // namespace morvalin
