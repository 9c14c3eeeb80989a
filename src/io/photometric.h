#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/hemisphere_summary.h"
#include "data/table.h"
#include "data/table_content.h"
#include "ground/result.h"

namespace morvalin {

// A luminous intensity distribution as the lighting industry's exchange files hold it (type C
// photometry): intensities over C-planes (the horizontal direction, degrees 0 … <360) and γ
// (the angle from straight down, degrees 0 … 180), after the file's symmetry has been expanded to
// the whole circle of C-planes.
struct PhotometricData {
  // Ascending, distinct, each in [0, 360). A single plane means the distribution is the same in
  // every direction (rotational symmetry): any direction reads that plane.
  std::vector<double> planes;
  // Ascending, distinct, each in [0, 180].
  std::vector<double> gammas;
  // intensities[plane][gamma], every value finite and >= 0, multipliers already applied.
  std::vector<std::vector<double>> intensities;
  // significantDigits[plane][gamma]: how many significant digits each intensity carries, so that
  // its text shows what the file said and no binary noise of a product. A value as the file
  // writes it carries the digits written there; one multiplied by the file's factors carries at
  // most the digits of its factors together (the product of numbers of p and q significant
  // digits has p + q at most), and never more than kReliableDigits. Empty: every intensity is
  // the file's number unchanged, whose shortest text shows its digits.
  std::vector<std::vector<int>> significantDigits;
  // "cd/klm" (EULUMDAT) or "cd" (IES).
  std::string unit;
  // The light output ratio and downward flux fraction the file states (EULUMDAT), when it
  // states both as percentages.
  std::optional<StatedLightOutput> stated;
  // Words for the import message about what the file held and how it was read, in the
  // program's language, e.g.
  // "EULUMDAT, symetrie podle roviny C90–C270 (uložená polovina začíná v C270)" or "IES LM-63-2002,
  // TILT=lampa.tlt ignorováno". No trailing full stop.
  std::string description;
};

// The significant digits a double holds faithfully: a number of this many digits reads into a
// double and back unchanged, and rounding a product to them leaves no trace of its binary error.
constexpr int kReliableDigits = 15;

// The file formats read here. `fileName` is only used in messages; a refusal is one sentence naming
// the file, the line and what was wrong. Both readers are linear in the
// size of the bytes, never read past them, and refuse counts that would need more than
// kMaxPhotometricValues values before allocating anything.
constexpr std::size_t kMaxPhotometricValues = std::size_t{1} << 20;
// EULUMDAT: the intensities as the file tabulates them, in cd/klm (its conversion factor is not
// applied); the stored planes are mirrored by position to the whole circle, the half of a file
// symmetric to C90–C270 starting at C270. Blank lines before the first line are skipped; the
// line numbers in messages count them.
Result<PhotometricData> readEulumdat(std::string_view bytes, const std::string& fileName);
Result<PhotometricData> readIes(std::string_view bytes, const std::string& fileName);

}  // namespace morvalin
