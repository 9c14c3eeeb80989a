// What any photometric reader promises, checked the same way for every format: a distribution
// whose shape is what photometric.h says, or a message in valid UTF-8 that names the file and its
// line; and the table made from the distribution, each cell text short enough for a table file,
// or a message in valid UTF-8 that names the file.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/number_syntax.h"
#include "ground/utf8.h"
#include "io/measurement_file.h"
#include "io/photometric.h"

namespace photometric_checks {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

inline bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

inline void checkAscending(const std::vector<double>& angles, double limit, bool limitIncluded,
                           const char* what) {
  if (angles.empty()) fail(std::string("no ") + what);
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double a = angles[i];
    if (!std::isfinite(a) || a < 0 || a > limit || (a == limit && !limitIncluded))
      fail(std::string(what) + " out of range");
    if (i > 0 && !(a > angles[i - 1])) fail(std::string(what) + " not ascending");
  }
}

// The reader's result: exactly one of a whole distribution in `unit` whose description starts
// with `descriptionStart`, and a message starting "Soubor „<fileName>“, řádek ".
inline void checkRead(const morvalin::Result<morvalin::PhotometricData>& read,
                      const std::string& fileName, const std::string& unit,
                      const std::string& descriptionStart) {
  if (!read) {
    if (!morvalin::isValidUtf8(read.error().message))
      fail("a message that is not valid UTF-8: " + read.error().message);
    if (!startsWith(read.error().message, "Soubor „" + fileName + "“, řádek "))
      fail("message without the file's name and line: " + read.error().message);
    return;
  }
  const morvalin::PhotometricData& data = *read;
  checkAscending(data.planes, 360, false, "planes");
  checkAscending(data.gammas, 180, true, "gammas");
  if (data.intensities.size() != data.planes.size()) fail("a row of intensities per plane");
  // Symmetry at most quadruples what a file may hold.
  if (data.planes.size() * data.gammas.size() > 4 * morvalin::kMaxPhotometricValues)
    fail("more values than the limit");
  for (const std::vector<double>& row : data.intensities) {
    if (row.size() != data.gammas.size()) fail("an intensity per gamma");
    for (const double value : row) {
      if (!std::isfinite(value) || value < 0 || std::signbit(value))
        fail("an intensity not finite or negative");
    }
  }
  if (data.unit != unit) fail("unit " + data.unit);
  if (!startsWith(data.description, descriptionStart)) fail("description " + data.description);
}

// The table made from a distribution: every cell the steps show holds a text the cell syntax
// reads as a value >= 0, the others none; the interpolated cells lie on the grid, each once; the
// message starts with `messageStart`.
inline void checkTable(const morvalin::Result<morvalin::ImportedTable>& result,
                       const std::string& fileName, const std::string& messageStart) {
  if (!result) {
    if (!morvalin::isValidUtf8(result.error().message))
      fail("a table message that is not valid UTF-8: " + result.error().message);
    if (!startsWith(result.error().message, "Soubor „" + fileName + "“"))
      fail("table message without the file's name: " + result.error().message);
    return;
  }
  const morvalin::ImportedTable& imported = *result;
  const int h = imported.table.horizontalStep, v = imported.table.verticalStep;
  if ((h != 30 && h != 45 && h != 60 && h != 90) || (v != 10 && v != 15 && v != 30))
    fail("steps not offered");
  for (int d = 0; d < morvalin::kMaxDirections; ++d) {
    for (int a = 0; a < morvalin::kMaxAngles; ++a) {
      const std::string& text =
          imported.table.texts[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)];
      const bool shown = d * h < 360 && a * v <= 90;
      if (!shown) {
        if (!text.empty()) fail("text in a cell the steps do not show: " + text);
        continue;
      }
      if (!morvalin::parseCellNumber(text) || !(morvalin::cellValue(text).value_or(-1.0) >= 0))
        fail("a cell text the cell syntax does not read: " + text);
      if (morvalin::utf8Characters(text) > morvalin::kMaxCellCharacters)
        fail("a cell text longer than a table file may hold: " + text);
    }
  }
  std::set<std::pair<int, int>> seen;
  for (const morvalin::CellIndex& cell : imported.interpolated) {
    if (cell.direction < 0 || cell.direction * h >= 360 || cell.angle < 0 || cell.angle * v > 90)
      fail("an interpolated cell off the grid");
    if (!seen.insert({cell.direction, cell.angle}).second) fail("an interpolated cell twice");
  }
  if (!startsWith(imported.message, messageStart)) fail("message " + imported.message);
  if (!morvalin::isValidUtf8(imported.message)) fail("a notice that is not valid UTF-8");
}

}  // namespace photometric_checks
