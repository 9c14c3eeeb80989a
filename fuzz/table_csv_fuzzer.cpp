// Any bytes as a table file. The reader must:
// - give exactly one of a table and a message, the message naming the file and valid UTF-8;
// - for a table it reads, give the same table back after writing it and reading the written bytes
//   (the writer's texts, quoting and separators survive the reader's tolerance, and the reader
//   only ever yields valid UTF-8, which the writer keeps as it is);
// and never crash, hang or hold memory out of proportion to the input (libFuzzer's timeout and
// memory limit see to those two).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ground/utf8.h"
#include "io/table_csv.h"

namespace {

const std::string kFileName = "fuzz.csv";

void printTable(const char* label, const morvalin::TableContent& table) {
  std::fprintf(stderr, "%s: steps %d/%d\n", label, table.horizontalStep, table.verticalStep);
  for (std::size_t d = 0; d < table.texts.size(); ++d) {
    for (std::size_t a = 0; a < table.texts[d].size(); ++a) {
      const std::string& text = table.texts[d][a];
      if (text.empty()) continue;
      std::fprintf(stderr, "  [%zu][%zu] %zu bytes:", d, a, text.size());
      for (const char c : text) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
      std::fprintf(stderr, "\n");
    }
  }
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const morvalin::Result<morvalin::TableContent> first = morvalin::readTableCsv(bytes, kFileName);
  if (!first) {
    if (!morvalin::isValidUtf8(first.error().message))
      fail(("a message that is not valid UTF-8: " + first.error().message).c_str());
    if (first.error().message.rfind("Soubor \xE2\x80\x9E" + kFileName + "\xE2\x80\x9C", 0) != 0)
      fail(("message without the file's name: " + first.error().message).c_str());
    return 0;
  }

  const std::string written = morvalin::writeTableCsv(*first);
  const morvalin::Result<morvalin::TableContent> second =
      morvalin::readTableCsv(written, kFileName);
  if (!second) {
    printTable("read", *first);
    fail(("its written bytes are refused: " + second.error().message).c_str());
  }
  if (!(*second == *first)) {
    printTable("read", *first);
    printTable("read again", *second);
    fail("the table changed on writing and reading again");
  }
  return 0;
}
