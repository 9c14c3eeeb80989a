#include "io/measurement_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/number_syntax.h"
#include "ground/number_text.h"
#include "ground/translated_text.h"
#include "ground/utf8.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

// Angles closer than this are the same angle: files write them with a few decimals at most.
constexpr double kAngleTolerance = 1e-6;

bool sameAngle(double a, double b) {
  return std::fabs(a - b) <= kAngleTolerance;
}

// The shortest text that reads back as exactly the file's value. Ordinary magnitudes are
// written without an exponent (the shortest form of all would write 100000 as "1e+05").
std::string exactText(double value) {
  const bool ordinary = value == 0 || (value >= 1e-5 && value < 1e16);
  return numberText(value, ordinary ? std::chars_format::fixed : std::chars_format::general,
                    DecimalMark::Comma);
}

// A value to `digits` significant digits (1 … kReliableDigits), no trailing zeros, without an
// exponent unless the magnitude is extraordinary. Built from the digits of the scientific form,
// so that no second rounding creeps in.
std::string roundedText(double value, int digits) {
  if (value == 0) return "0";
  const std::string scientificText =
      numberText(value, std::chars_format::scientific, std::clamp(digits, 1, kReliableDigits) - 1);
  const std::string_view scientific = scientificText;
  const std::size_t e = scientific.find('e');
  std::string shown(1, scientific[0]);
  if (e > 2) shown.append(scientific.substr(2, e - 2));
  shown.erase(shown.find_last_not_of('0') + 1);
  std::string_view exponentText = scientific.substr(e + 1);
  const bool negativeExponent = exponentText.front() == '-';
  exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  if (negativeExponent) exponent = -exponent;

  if (exponent < -5 || exponent > 15) {
    std::string out(1, shown[0]);
    if (shown.size() > 1) out.append(",").append(shown, 1);
    return out.append("e").append(integerText(exponent));
  }
  if (exponent < 0) return "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + shown;
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (shown.size() <= integerDigits) return shown + std::string(integerDigits - shown.size(), '0');
  return shown.substr(0, integerDigits) + "," + shown.substr(integerDigits);
}

// A value of the file (maybe multiplied) with the digits it carries. More than a double holds
// faithfully only a value the file wrote with that many can carry, and its shortest text is the
// one closest to what the file wrote.
std::string valueText(double value, int digits) {
  return digits > kReliableDigits ? exactText(value) : roundedText(value, digits);
}

// An interpolated value carries two digits more than the values it lies between: a weight
// between them needs them, the file's values give no ground for more.
constexpr int kInterpolationDigits = 2;

// The count takes its noun's and participle's plural form from the catalogs (Czech has three:
// 1 buňka dopočtena, 2–4 buňky dopočteny, 5 buněk dopočteno).
std::string interpolatedCells(std::size_t n) {
  // Passed as a plain variable: the translation tools miss a call whose count is a cast.
  const int count = static_cast<int>(n);
  return QCoreApplication::translate("MeasurementFile", "%n buněk dopočteno interpolací", nullptr,
                                     count)
      .toStdString();
}

// The quotes belong to the message's language, so they are in the texts and not here.
std::string shownFileName(const std::string& fileName) {
  return shownName(fileName);
}

// Where an angle falls among ascending angles: the two that surround it and how far along from
// the first to the second it lies (0 when it is one of them).
struct Bracket {
  std::size_t lower = 0, upper = 0;
  double weight = 0;
  bool exact = true;
};

// Directions go round: beyond the last plane comes the first one again, 360° further.
Bracket planeBracket(const std::vector<double>& planes, double direction) {
  if (planes.size() == 1) return {};
  const auto it = std::lower_bound(planes.begin(), planes.end(), direction - kAngleTolerance);
  const std::size_t last = planes.size() - 1;
  if (it != planes.end() && sameAngle(*it, direction)) {
    const auto at = static_cast<std::size_t>(it - planes.begin());
    return {at, at, 0, true};
  }
  if (sameAngle(planes[last], direction + 360)) return {last, last, 0, true};
  const bool wrapsUp = it == planes.end(), wrapsDown = it == planes.begin();
  Bracket b;
  b.upper = wrapsUp ? 0 : static_cast<std::size_t>(it - planes.begin());
  b.lower = wrapsDown ? last : static_cast<std::size_t>(it - planes.begin()) - 1;
  const double upperAngle = wrapsUp ? planes[0] + 360 : planes[b.upper];
  const double lowerAngle = wrapsDown ? planes[last] - 360 : planes[b.lower];
  b.weight = std::clamp((direction - lowerAngle) / (upperAngle - lowerAngle), 0.0, 1.0);
  b.exact = false;
  return b;
}

// The gammas reach from at most 90° to 180° (checked before), so every γ of the upper
// hemisphere lies between two of them.
Bracket gammaBracket(const std::vector<double>& gammas, double gamma) {
  const auto it = std::lower_bound(gammas.begin(), gammas.end(), gamma - kAngleTolerance);
  if (it != gammas.end() && sameAngle(*it, gamma)) {
    const auto at = static_cast<std::size_t>(it - gammas.begin());
    return {at, at, 0, true};
  }
  if (it == gammas.begin() || it == gammas.end()) {  // not reached: the caller checked the range
    const std::size_t at = it == gammas.begin() ? 0 : gammas.size() - 1;
    return {at, at, 0, false};
  }
  Bracket b;
  b.upper = static_cast<std::size_t>(it - gammas.begin());
  b.lower = b.upper - 1;
  b.weight = std::clamp((gamma - gammas[b.lower]) / (gammas[b.upper] - gammas[b.lower]), 0.0, 1.0);
  b.exact = false;
  return b;
}

// Between a and b (both finite and >= 0), never outside them, whatever the rounding.
double between(double a, double b, double weight) {
  const double value = a + (b - a) * weight;
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

// The finest of the steps (they come finest first) whose grid angles 0, step, … up to `last`
// are all present; the finest of all when none is.
template <std::size_t N>
int finestStep(const int (&steps)[N], int last, const auto& present) {
  for (const int step : steps) {
    bool all = true;
    for (int angle = 0; all && angle <= last; angle += step) all = present(angle);
    if (all) return step;
  }
  return steps[0];
}

bool consistent(const PhotometricData& data) {
  const auto ascending = [](const std::vector<double>& angles, double limit, bool limitIncluded) {
    for (std::size_t i = 0; i < angles.size(); ++i) {
      const double a = angles[i];
      if (!(a >= 0) || a > limit || (a == limit && !limitIncluded)) return false;
      if (i > 0 && !(a > angles[i - 1])) return false;
    }
    return !angles.empty();
  };
  if (!ascending(data.planes, 360, false) || !ascending(data.gammas, 180, true)) return false;
  if (data.intensities.size() != data.planes.size()) return false;
  for (const std::vector<double>& plane : data.intensities) {
    if (plane.size() != data.gammas.size()) return false;
    for (const double value : plane) {
      if (!std::isfinite(value) || value < 0) return false;
    }
  }
  if (data.significantDigits.empty()) return true;
  if (data.significantDigits.size() != data.planes.size()) return false;
  for (const std::vector<int>& plane : data.significantDigits) {
    if (plane.size() != data.gammas.size()) return false;
    if (std::any_of(plane.begin(), plane.end(), [](int digits) { return digits < 1; }))
      return false;
  }
  return true;
}

// The significant digits of the file's value: as the reader counted them, or those of its
// shortest text when the value is the file's number unchanged.
int digitsAt(const PhotometricData& data, std::size_t plane, std::size_t gamma) {
  if (!data.significantDigits.empty()) return data.significantDigits[plane][gamma];
  return significantDigits(numberText(data.intensities[plane][gamma]));
}

}  // namespace

Result<ImportedTable> tableFromPhotometric(const PhotometricData& data,
                                           const std::string& fileName) {
  const std::string file = shownFileName(fileName);
  if (!consistent(data)) {
    return Failure{fillPieces(
        trText("MeasurementFile",
               "Soubor „%1“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka."),
        {file})};
  }
  if (data.gammas.front() > 90 + kAngleTolerance || data.gammas.back() < 180 - kAngleTolerance) {
    return Failure{
        fillPieces(trText("MeasurementFile",
                          "Soubor „%1“ nesahá do celé horní polokoule: úhly γ jsou od %2° "
                          "do %3°, potřeba je celý rozsah 90° až 180°."),
                   {file, exactText(data.gammas.front()), exactText(data.gammas.back())})};
  }

  const int horizontalStep = finestStep(kHorizontalSteps, 359, [&](int direction) {
    return planeBracket(data.planes, direction).exact;
  });
  const int verticalStep = finestStep(
      kVerticalSteps, 90, [&](int angle) { return gammaBracket(data.gammas, 180 - angle).exact; });

  ImportedTable imported;
  imported.table.horizontalStep = horizontalStep;
  imported.table.verticalStep = verticalStep;
  imported.table.unit = data.unit;
  // A luminaire's C-planes run counter-clockwise seen from above.
  imported.table.sense = DirectionSense::CounterClockwise;
  bool anyLight = false;
  for (int a = 0; a * verticalStep <= 90; ++a) {
    const Bracket g = gammaBracket(data.gammas, 180 - a * verticalStep);
    for (int d = 0; d * horizontalStep < 360; ++d) {
      const Bracket p = planeBracket(data.planes, d * horizontalStep);
      const auto at = [&](std::size_t plane) {
        return between(data.intensities[plane][g.lower], data.intensities[plane][g.upper],
                       g.weight);
      };
      const double value = between(at(p.lower), at(p.upper), p.weight);
      anyLight = anyLight || value > 0;
      std::string text;
      if (p.exact && g.exact) {
        text = data.significantDigits.empty()
                   ? exactText(value)
                   : valueText(value, data.significantDigits[p.lower][g.lower]);
      } else {
        imported.interpolated.push_back({d, a});
        int digits = 0;
        for (const std::size_t plane : {p.lower, p.upper}) {
          for (const std::size_t gamma : {g.lower, g.upper})
            digits = std::max(digits, digitsAt(data, plane, gamma));
        }
        text = roundedText(value, std::min(digits + kInterpolationDigits, kReliableDigits));
      }
      // Only a value at the very top of the double range can round up out of it.
      if (!cellValue(text)) text = exactText(value);
      imported.table.texts[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)] =
          std::move(text);
    }
  }
  if (!anyLight) {
    return Failure{fillPieces(trText("MeasurementFile",
                                     "Soubor „%1“ nemá v horní polokouli žádné světlo: všechny "
                                     "svítivosti pro γ 90° až 180° jsou nulové."),
                              {file})};
  }

  // "EULUMDAT, symetrie …" becomes "EULUMDAT „x.ldt“: symetrie …".
  const std::size_t comma = data.description.find(", ");
  const std::string format = data.description.substr(0, comma);
  std::string message = format.empty()
                            ? fillPieces(trText("MeasurementFile", "Soubor „%1“: "), {file})
                            : fillPieces(trText("MeasurementFile", "%1 „%2“: "), {format, file});
  if (comma != std::string::npos) message += data.description.substr(comma + 2) + ", ";
  message += fillPieces(trText("MeasurementFile", "hodnoty v %1"), {data.unit});
  if (!imported.interpolated.empty())
    message += "; " + interpolatedCells(imported.interpolated.size());
  imported.message = std::move(message);
  imported.stated = data.stated;
  return imported;
}

MeasurementFileKind measurementFileKind(const std::string& path) {
  const auto endsWith = [&](std::string_view extension) {
    if (path.size() < extension.size()) return false;
    return std::equal(
        extension.begin(), extension.end(), path.end() - extension.size(),
        [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  };
  if (endsWith(".ldt")) return MeasurementFileKind::Eulumdat;
  if (endsWith(".ies")) return MeasurementFileKind::Ies;
  return MeasurementFileKind::Table;
}

Result<ImportedTable> readMeasurementFile(const std::string& path) {
  const MeasurementFileKind kind = measurementFileKind(path);
  const Result<std::string> file = readFileBytes(path);
  if (!file) return file.error();
  if (kind == MeasurementFileKind::Table) {
    std::string notice;
    Result<TableContent> read = readTableCsv(*file, path, &notice);
    if (!read) return read.error();
    return ImportedTable{std::move(*read), {}, std::move(notice), std::nullopt};
  }
  const Result<PhotometricData> read =
      kind == MeasurementFileKind::Eulumdat ? readEulumdat(*file, path) : readIes(*file, path);
  if (!read) return read.error();
  // The status line names the file by its name alone (the whole path would crowd it); a refusal
  // names the file as given, as every other message about reading it does.
  Result<ImportedTable> imported =
      tableFromPhotometric(*read, std::filesystem::path(path).filename().string());
  if (!imported) return tableFromPhotometric(*read, path);
  return imported;
}

}  // namespace morvalin
