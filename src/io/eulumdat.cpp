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

// EULUMDAT (.ldt) files: a fixed sequence of lines, one field each. The reader walks the lines
// once and parses only the numbers it uses (the symmetry, the counts and everything from the
// angles on); the text lines, in whatever code page the maker wrote them, are only counted. The
// lamp data, direct ratios and the conversion factor are not used: the intensities are kept in
// cd/klm as the file tabulates them.

namespace morvalin {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Lines before the lamp sets: company, type, symmetry, Mc, Dc, Ng, Dg, five text lines, nine
// dimensions, the downward flux fraction, the light output ratio, the conversion factor, the tilt.
constexpr int kSymmetryLine = 3;
constexpr int kPlaneCountLine = 4;
constexpr int kGammaCountLine = 6;
constexpr int kDownwardFluxLine = 22;  // then the light output ratio
constexpr int kLampSetCountLine = 26;
constexpr int kLinesPerLampSet = 6;
constexpr int kDirectRatioLines = 10;
// The format allows 20 lamp sets; far more means the lines are not where they should be.
constexpr std::size_t kMaxLampSets = 1000;

// An angle as the messages show it: the shortest form, decimal comma.
std::string degrees(double value) {
  return numberText(value, DecimalMark::Comma) + "°";
}

// A line as a message shows it, in the message's own quote marks: cut after a few characters,
// control characters as '?', and, when the line is not UTF-8 (an old code page), every byte
// above ASCII as '?' too.
std::string excerpt(std::string_view text) {
  constexpr std::size_t kShownCharacters = 24;
  const bool utf8 = isValidUtf8(text);
  std::string out;
  std::size_t characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool startsCharacter = !utf8 || startsUtf8Character(c);
    if (startsCharacter && characters++ == kShownCharacters) {
      out += "…";
      break;
    }
    const bool shownAsIs = byte >= 0x20 && byte != 0x7F && (utf8 || byte < 0x80);
    out += shownAsIs ? c : '?';
  }
  return out;
}

// A number as makers write them: blanks around, a decimal point or one decimal comma, an
// optional sign and exponent. Nothing else on the line.
std::optional<double> parseNumber(std::string_view line) {
  std::string_view s = trimmed(line, kBlanks);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  std::string text(s);
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    if (text.find_first_of(".,", comma + 1) != std::string::npos ||
        text.find('.') != std::string::npos)
      return std::nullopt;
    text[comma] = '.';
  }
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
  return value + 0.0;  // a written minus zero is plain zero
}

class EulumdatReader {
 public:
  EulumdatReader(std::string_view bytes, const std::string& fileName)
      : text_(bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? bytes.substr(kUtf8Bom.size()) : bytes),
        file_(fileName),
        // Made once: these label every single value.
        numberedLabel_(trText("Eulumdat", "%1 č. %2")),
        intensityLabel_(trText("Eulumdat", "svítivost pro C %1, γ %2")) {}

  Result<PhotometricData> read() {
    if (trimmed(text_, "\r\n \t").empty())
      return Failure{lineMessage(1, trText("Eulumdat", "soubor je prázdný."))};

    skipTo(kSymmetryLine);
    const std::string_view symmetryText = next(trText("Eulumdat", "symetrie"));
    const std::optional<double> symmetryValue = parseNumber(symmetryText);
    if (!symmetryValue || *symmetryValue != std::floor(*symmetryValue) || *symmetryValue < 0 ||
        *symmetryValue > 4) {
      refuse(fillPieces(trText("Eulumdat", "symetrie má být 0, 1, 2, 3 nebo 4, nalezeno „%1“."),
                        {excerpt(trimmed(symmetryText, kBlanks))}));
    }
    if (failure_) return Failure{*failure_};
    const int symmetry = static_cast<int>(*symmetryValue);

    skipTo(kPlaneCountLine);
    const std::size_t planeCount =
        count(trText("Eulumdat", "počet rovin C"), kMaxPhotometricValues);
    const std::size_t divisor = symmetry == 2 ? 2 : symmetry >= 3 ? 4 : 1;
    if (planeCount % divisor != 0) {
      refuse(fillPieces(
          trText("Eulumdat", "při symetrii %1 má být počet rovin C dělitelný %2, nalezeno %3."),
          {integerText(symmetry), integerText(static_cast<std::int64_t>(divisor)),
           integerText(static_cast<std::int64_t>(planeCount))}));
    }
    skipTo(kGammaCountLine);
    const std::size_t gammaCount = count(trText("Eulumdat", "počet úhlů γ"), kMaxPhotometricValues);
    // Every plane the data keeps holds every γ, the stored ones and the mirrored ones alike.
    const std::size_t keptPlanes = symmetry == 1 ? 1 : planeCount;
    if (static_cast<std::uint64_t>(keptPlanes) * gammaCount > kMaxPhotometricValues) {
      refuse(fillPieces(
          trText("Eulumdat",
                 "%1 rovin C × %2 úhlů γ je přes %3 svítivostí, tolik jich program nepřečte."),
          {integerText(static_cast<std::int64_t>(keptPlanes)),
           integerText(static_cast<std::int64_t>(gammaCount)),
           integerText(static_cast<std::int64_t>(kMaxPhotometricValues))}));
    }
    if (failure_) return Failure{*failure_};

    // What the file states of its flux, shown beside what its intensities add up to; a file
    // that leaves them out or garbles them is still read, only without them.
    skipTo(kDownwardFluxLine);
    const std::optional<double> downward =
        parseNumber(next(trText("Eulumdat", "podíl toku do dolního poloprostoru")));
    const std::optional<double> outputRatio =
        parseNumber(next(trText("Eulumdat", "světelný výkon svítidla")));
    std::optional<StatedLightOutput> stated;
    if (downward && outputRatio && *downward >= 0 && *downward <= 100 && *outputRatio >= 0 &&
        *outputRatio <= 100)
      stated = StatedLightOutput{*outputRatio, *downward};

    skipTo(kLampSetCountLine);
    const std::size_t lampSets =
        count(trText("Eulumdat", "počet sad světelných zdrojů"), kMaxLampSets);
    for (std::size_t set = 1; set <= lampSets && !failure_; ++set) {
      for (int field = 0; field < kLinesPerLampSet; ++field)
        next(fillPieces(trText("Eulumdat", "údaj sady světelných zdrojů č. %1"),
                        {integerText(static_cast<std::int64_t>(set))}));
    }
    for (int ratio = 1; ratio <= kDirectRatioLines; ++ratio)
      next(fillPieces(trText("Eulumdat", "poměr přímého světelného toku č. %1"),
                      {integerText(ratio)}));

    const std::vector<double> planeAngles =
        ascendingAngles(planeCount, trText("Eulumdat", "úhel roviny C"), 360, false);
    PhotometricData data;
    data.gammas = ascendingAngles(gammaCount, trText("Eulumdat", "úhel γ"), 180, true);
    if (failure_) return Failure{*failure_};
    data.unit = "cd/klm";
    data.stated = stated;
    data.description = std::string("EULUMDAT, ") + symmetryName(symmetry);
    // Nothing is reserved from the counts: the vectors grow only as lines are really there, so
    // that a short file claiming a million planes costs no more than its bytes.
    std::vector<std::vector<double>> storedIntensities;
    for (std::size_t k = 0; k < storedCount(symmetry, planeCount); ++k) {
      const std::size_t plane = storedPlane(symmetry, planeCount, k);
      storedIntensities.push_back(intensities(planeAngles[plane], data.gammas));
      if (failure_) return Failure{*failure_};
    }

    if (symmetry == 1) {
      data.planes = {planeAngles.front()};
      data.intensities = std::move(storedIntensities);
      return data;
    }
    data.planes = planeAngles;
    data.intensities.reserve(planeCount);
    for (std::size_t plane = 0; plane < planeCount; ++plane)
      data.intensities.push_back(storedIntensities[storedIndex(symmetry, planeCount, plane)]);
    return data;
  }

 private:
  static std::string symmetryName(int symmetry) {
    switch (symmetry) {
      case 0:
        return trText("Eulumdat", "bez symetrie");
      case 1:
        return trText("Eulumdat", "rotační symetrie");
      case 2:
        return trText("Eulumdat", "symetrie podle roviny C0–C180");
      case 3:
        return trText("Eulumdat",
                      "symetrie podle roviny C90–C270 (uložená polovina začíná v C270)");
      default:
        return trText("Eulumdat", "symetrie podle rovin C0–C180 a C90–C270");
    }
  }

  // How many planes the file holds intensities for.
  static std::size_t storedCount(int symmetry, std::size_t planeCount) {
    switch (symmetry) {
      case 0:
        return planeCount;
      case 1:
        return 1;
      case 2:
      case 3:
        return planeCount / 2 + 1;
      default:
        return planeCount / 4 + 1;
    }
  }

  // The k-th plane the file holds intensities for, by its index among all Mc planes. A file
  // symmetric to the C90–C270 plane holds the half from C270 on, through C0, to C90; the others
  // start at C0.
  static std::size_t storedPlane(int symmetry, std::size_t planeCount, std::size_t k) {
    return symmetry == 3 ? (planeCount * 3 / 4 + k) % planeCount : k;
  }

  // Which stored plane (by its place in the file) gives the values of plane `plane`: the plane
  // itself when the file holds it, else its mirror image. The planes are mirrored by position,
  // as the format's equal spacing of the planes implies.
  static std::size_t storedIndex(int symmetry, std::size_t planeCount, std::size_t plane) {
    const std::size_t half = planeCount / 2, quarter = planeCount / 4;
    switch (symmetry) {
      case 2:  // C and 360 − C
        return plane <= half ? plane : planeCount - plane;
      case 3: {  // C and 180 − C; the file starts at C270
        const bool held = plane >= 3 * quarter || plane <= quarter;
        const std::size_t source = held ? plane : half - plane;
        return (source + planeCount - 3 * quarter) % planeCount;
      }
      case 4:  // C, 180 − C, C − 180 and 360 − C
        if (plane <= quarter) return plane;
        if (plane <= half) return half - plane;
        if (plane <= 3 * quarter) return plane - half;
        return planeCount - plane;
      default:
        return plane;
    }
  }

  // After a refusal it reads no further and gives back what it has.
  std::vector<double> ascendingAngles(std::size_t count, const std::string& what, double limit,
                                      bool limitIncluded) {
    std::vector<double> angles;
    for (std::size_t i = 1; i <= count && !failure_; ++i) {
      const std::string label =
          fillPieces(numberedLabel_, {what, integerText(static_cast<std::int64_t>(i))});
      const std::optional<double> angle = numberOn(next(label), label);
      if (!angle) break;
      if (*angle < 0 || *angle > limit || (*angle == limit && !limitIncluded)) {
        refuse(limitIncluded
                   ? fillPieces(trText("Eulumdat", "%1 %2 je mimo rozsah 0° až %3."),
                                {what, degrees(*angle), degrees(limit)})
                   : fillPieces(trText("Eulumdat", "%1 %2 je mimo rozsah 0° až %3 (bez %3)."),
                                {what, degrees(*angle), degrees(limit)}));
      } else if (!angles.empty() && *angle <= angles.back()) {
        refuse(fillPieces(trText("Eulumdat", "%1 %2 následuje po %3, úhly musí stoupat."),
                          {what, degrees(*angle), degrees(angles.back())}));
      } else {
        angles.push_back(*angle);
      }
    }
    return angles;
  }

  std::vector<double> intensities(double plane, const std::vector<double>& gammas) {
    std::vector<double> values;
    values.reserve(gammas.size());
    for (const double gamma : gammas) {
      const std::string label = fillPieces(intensityLabel_, {degrees(plane), degrees(gamma)});
      const std::string_view line = next(label);
      const std::optional<double> value = numberOn(line, label);
      if (!value) break;
      if (*value < 0) {
        refuse(fillPieces(trText("Eulumdat", "%1 nesmí být záporná, nalezeno „%2“."),
                          {label, excerpt(trimmed(line, kBlanks))}));
        break;
      }
      values.push_back(*value);
    }
    return values;
  }

  // The count on the next line: a whole number from 1 to `max`; none after a refusal.
  std::size_t count(const std::string& what, std::size_t max) {
    const std::string_view line = next(what);
    if (failure_) return 0;
    const std::optional<double> value = parseNumber(line);
    if (!value || *value != std::floor(*value) || *value < 1 || *value > static_cast<double>(max)) {
      refuse(fillPieces(
          trText("Eulumdat", "%1 má být celé číslo od 1 do %2, nalezeno „%3“."),
          {what, integerText(static_cast<std::int64_t>(max)), excerpt(trimmed(line, kBlanks))}));
      return 0;
    }
    return static_cast<std::size_t>(*value);
  }

  std::optional<double> numberOn(std::string_view line, const std::string& what) {
    if (failure_) return std::nullopt;
    const std::optional<double> value = parseNumber(line);
    if (value) return value;
    if (trimmed(line, kBlanks).empty())
      refuse(fillPieces(trText("Eulumdat", "očekáváno číslo, řádek je prázdný (%1)."), {what}));
    else
      refuse(fillPieces(trText("Eulumdat", "očekáváno číslo, nalezeno „%1“ (%2)."),
                        {excerpt(trimmed(line, kBlanks)), what}));
    return std::nullopt;
  }

  // Reads lines until the next one is line `line` of the file.
  void skipTo(std::int64_t line) {
    while (!failure_ && lineNumber_ + 1 < line) next(trText("Eulumdat", "zbytek hlavičky"));
  }

  // The next line, empty or not: every line of the file is a field. Past the end it is a
  // refusal and an empty line.
  std::string_view next(const std::string& what) {
    if (failure_) return {};
    if (pos_ >= text_.size()) {
      failure_ = lineMessage(lineNumber_ + 1,
                             fillPieces(trText("Eulumdat", "soubor končí už řádkem %1, chybí %2."),
                                        {integerText(lineNumber_), what}));
      return {};
    }
    const std::size_t end = lineEnd();
    const std::string_view line = text_.substr(pos_, end - pos_);
    advancePast(end);
    return line;
  }

  std::size_t lineEnd() const {
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    return end == std::string_view::npos ? text_.size() : end;
  }

  // Past the line ending at `end` and its CRLF, LF or CR.
  void advancePast(std::size_t end) {
    pos_ = end;
    if (pos_ < text_.size()) {
      if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    ++lineNumber_;
  }

  std::string lineMessage(std::int64_t line, const std::string& what) const {
    return fillPieces(trText("Eulumdat", "Soubor „%1“, řádek %2: %3"),
                      {shownName(file_), integerText(line), what});
  }

  // About the line read last. The first refusal is the one reported; reading stops there.
  void refuse(const std::string& what) {
    if (!failure_) failure_ = lineMessage(lineNumber_, what);
  }

  std::string_view text_;
  const std::string& file_;
  const std::string numberedLabel_;
  const std::string intensityLabel_;
  std::size_t pos_ = 0;
  std::int64_t lineNumber_ = 0;  // lines read so far
  std::optional<std::string> failure_;
};

}  // namespace

Result<PhotometricData> readEulumdat(std::string_view bytes, const std::string& fileName) {
  return EulumdatReader(bytes, fileName).read();
}

}  // namespace morvalin
