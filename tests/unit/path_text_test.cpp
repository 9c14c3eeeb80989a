// File names as text: any bytes a name holds come back the same, and what is shown marks the
// bytes that are no text.
#include "ground/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace morvalin {
namespace {

TEST(PathTextTest, EveryNameComesBackByteForByte) {
  const std::string names[] = {
      "plain.csv",
      "měření/žluť.csv",
      std::string("lat\xE9n.csv"),      // Latin-1
      std::string("\xFF\xFE\x80.csv"),  // no sequence at all
      std::string("a\xE2\x82.csv"),     // a sequence cut short
      std::string("\xED\xA0\x80.csv"),  // an encoded surrogate
      std::string("\xC0\xAF.csv"),      // an overlong slash
      "emoji \xF0\x9F\x98\x80.csv",
      std::string("nul\0inside", 10),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pathBytes(pathText(name)), name);
  }
}

TEST(PathTextTest, ShownNamesMarkBytesThatAreNoText) {
  EXPECT_EQ(shownPath(pathText(std::string("lat\xE9n.csv"))), QString::fromUtf8("lat\uFFFDn.csv"));
  EXPECT_EQ(shownPath(pathText("měření.csv")), QString::fromUtf8("měření.csv"));
  // A valid name reads as the toolkit would read it.
  EXPECT_EQ(pathText("měření.csv"), QString::fromUtf8("měření.csv"));
}

}  // namespace
}  // namespace morvalin
