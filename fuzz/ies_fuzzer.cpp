// Any bytes as an IES file. The reader must either give a distribution whose shape is what
// photometric.h promises (planes ascending, distinct, in [0, 360); γ ascending, distinct, in
// [0, 180]; one row of finite, non-negative values per plane, one value per γ; unit "cd"; a
// description) or refuse with a message that names the file. libFuzzer's timeout and memory
// limit see to hangs and memory out of proportion to the input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/photometric.h"

namespace {

[[noreturn]] void fail(const char* what, const morvalin::PhotometricReadResult& result) {
  std::fprintf(stderr, "%s\nerror: %s\n", what, result.error.c_str());
  if (result.data) {
    const morvalin::PhotometricData& data = *result.data;
    std::fprintf(stderr, "description: %s\nplanes:", data.description.c_str());
    for (const double p : data.planes) std::fprintf(stderr, " %.17g", p);
    std::fprintf(stderr, "\ngammas:");
    for (const double g : data.gammas) std::fprintf(stderr, " %.17g", g);
    std::fprintf(stderr, "\n");
  }
  std::abort();
}

bool ascendingWithin(const std::vector<double>& angles, double low, double high,
                     bool highIncluded) {
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double a = angles[i];
    if (!std::isfinite(a) || a < low || a > high || (!highIncluded && a == high)) return false;
    if (i > 0 && !(angles[i - 1] < a)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string fileName = "vzorek.ies";
  const morvalin::PhotometricReadResult result = morvalin::readIes(bytes, fileName);

  if (!result.data) {
    if (result.error.empty()) fail("refused without a message", result);
    if (result.error.find("„" + fileName + "“") == std::string::npos)
      fail("the message does not name the file", result);
    if (result.error.find("řádek ") == std::string::npos)
      fail("the message does not name the line", result);
    return 0;
  }
  if (!result.error.empty()) fail("data and a message at once", result);

  const morvalin::PhotometricData& d = *result.data;
  if (d.planes.empty() || d.gammas.empty()) fail("no planes or no γ", result);
  if (!ascendingWithin(d.planes, 0, 360, false)) fail("planes not ascending in [0, 360)", result);
  if (!ascendingWithin(d.gammas, 0, 180, true)) fail("γ not ascending in [0, 180]", result);
  if (d.intensities.size() != d.planes.size()) fail("not one row per plane", result);
  std::size_t values = 0;
  for (const std::vector<double>& row : d.intensities) {
    if (row.size() != d.gammas.size()) fail("a row not one value per γ", result);
    for (const double v : row)
      if (!std::isfinite(v) || v < 0 || std::signbit(v))
        fail("a value not finite and >= 0", result);
    values += row.size();
  }
  // Symmetry at most quadruples what the file gives.
  if (values > 4 * morvalin::kMaxPhotometricValues)
    fail("more values than the limit allows", result);
  if (d.unit != "cd") fail("unit not cd", result);
  if (d.description.empty()) fail("no description", result);
  return 0;
}
