// Any bytes as a recovery entry's hidden texts (a crash may leave the file cut short, a disk may
// damage it). The reader must:
// - give no more texts than the bytes have lines, and no text holding a line feed;
// - give the same texts back after writing them and reading the written bytes, but for a text
//   holding a carriage return, which the writer leaves out as no cell's text holds one;
// and never crash or hang (libFuzzer's timeout sees to the last).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/recovery_store.h"

namespace {

[[noreturn]] void fail(const char* what, const std::vector<morvalin::KeptText>& texts) {
  std::fprintf(stderr, "%s\n", what);
  for (const morvalin::KeptText& kept : texts) {
    std::fprintf(stderr, "  %d;%d; %zu bytes:", kept.direction, kept.angle, kept.text.size());
    for (const char c : kept.text) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<morvalin::KeptText> read = morvalin::readHiddenLines(bytes);
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (read.size() > lines) fail("more texts than lines", read);
  for (const morvalin::KeptText& kept : read)
    if (kept.text.find('\n') != std::string::npos) fail("a text with a line feed", read);

  std::vector<morvalin::KeptText> writable;
  for (const morvalin::KeptText& kept : read)
    if (kept.text.find('\r') == std::string::npos) writable.push_back(kept);
  const std::vector<morvalin::KeptText> again =
      morvalin::readHiddenLines(morvalin::writeHiddenLines(read));
  if (again != writable) {
    fail("the texts changed on writing and reading again; read:", read);
  }
  return 0;
}
