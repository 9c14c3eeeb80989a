// Any bytes as an IES file: a whole distribution or a message naming the file and a line, then
// the table made from it or a message naming the file (photometric_checks.h). Crashes, hangs and
// memory out of proportion to the input are libFuzzer's to catch.
#include <cstdint>
#include <string>
#include <string_view>

#include "photometric_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fileName = "vzorek.ies";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const morvalin::Result<morvalin::PhotometricData> read = morvalin::readIes(bytes, fileName);
  photometric_checks::checkRead(read, fileName, "cd", "IES");
  if (read) {
    photometric_checks::checkTable(morvalin::tableFromPhotometric(*read, fileName), fileName,
                                   "IES");
  }
  return 0;
}
