// Any bytes as an EULUMDAT file: a whole distribution or a message naming the file and a line,
// then the table made from it or a message naming the file (photometric_checks.h). Crashes,
// hangs and memory out of proportion to the input are libFuzzer's to catch.
#include <cstdint>
#include <string>
#include <string_view>

#include "photometric_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fileName = "fuzz.ldt";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const morvalin::Result<morvalin::PhotometricData> read = morvalin::readEulumdat(bytes, fileName);
  photometric_checks::checkRead(read, fileName, "cd/klm", "EULUMDAT, ");
  if (read) {
    photometric_checks::checkTable(morvalin::tableFromPhotometric(*read, fileName), fileName,
                                   "EULUMDAT „" + fileName + "“: ");
  }
  return 0;
}
