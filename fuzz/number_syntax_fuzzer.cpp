// Compares the program's reading of a cell text with the oracle's. They must agree on:
// - validity: ParseCellNumber gives a number exactly when the oracle accepts the grammar;
// - the stored value: CellValue equals the oracle's value bit for bit (the decimal value
//   rounded once to the nearest double; -1.0 for an invalid text and for one whose value lies
//   beyond the range of a double; a zero is always stored with a plus sign);
// - the round trip: the shortest text of a stored value, written with a comma as the exported
//   table writes it, reads back as the same value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "data/number_syntax.h"
#include "ground/number_text.h"
#include "oracle.h"

namespace {

[[noreturn]] void disagree(std::string_view text, const char* what, double ours, double oracle) {
  std::fprintf(stderr,
               "disagreement on %s for text of %zu bytes '%.*s': ours %.17g, oracle %.17g\n", what,
               text.size(), static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data(),
               ours, oracle);
  std::abort();
}

bool sameDouble(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const morvalin::fuzz::OracleReading oracle = morvalin::fuzz::readCellOracle(text);

  const std::optional<double> parsed = morvalin::parseCellNumber(text);
  if (parsed.has_value() != oracle.valid)
    disagree(text, "validity", parsed.has_value() ? 1 : 0, oracle.valid ? 1 : 0);

  // The oracle writes -1 for a text that is no number, as the table of values holds it.
  const double stored = morvalin::cellValue(text).value_or(-1.0);
  if (!sameDouble(stored, oracle.stored)) disagree(text, "stored value", stored, oracle.stored);
  if (parsed && std::isfinite(stored)) {
    const std::string written = morvalin::numberText(stored, morvalin::DecimalMark::Comma);
    const double again = morvalin::cellValue(written).value_or(-1.0);
    if (!sameDouble(again, stored)) disagree(written, "round trip", again, stored);
  }
  return 0;
}
