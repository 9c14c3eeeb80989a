#include "view3d/readback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvalin {
namespace {

TEST(BitmapFromGlRgba, TurnsRowsUprightChannelsToBlueGreenRedAndDropsAlpha) {
  // Two pixels wide, three rows; OpenGL lists the bottom row first. Every byte is distinct, so
  // a swapped channel, a mirrored row or a wrong row stride shows.
  const std::vector<std::uint8_t> gl = {
      1,  2,  3,  90, 4,  5,  6,  91,  // bottom row
      11, 12, 13, 92, 14, 15, 16, 93,  // middle row
      21, 22, 23, 94, 24, 25, 26, 95,  // top row
  };
  const Bitmap bitmap = bitmapFromGlRgba(gl.data(), 2, 3);
  ASSERT_EQ(bitmap.width(), 2);
  ASSERT_EQ(bitmap.height(), 3);
  const std::vector<std::uint8_t> expected = {
      23, 22, 21, 26, 25, 24,  // top row, blue green red
      13, 12, 11, 16, 15, 14,  // middle row
      3,  2,  1,  6,  5,  4,   // bottom row
  };
  EXPECT_EQ(bitmap.bytes(), expected);
  EXPECT_EQ(bitmap.pixel(0, 0), (Rgb{21, 22, 23}));
}

TEST(BitmapFromGlRgba, NothingToReadGivesAnEmptyBitmap) {
  const std::uint8_t one[4] = {1, 2, 3, 4};
  EXPECT_TRUE(bitmapFromGlRgba(one, 0, 1).empty());
  EXPECT_TRUE(bitmapFromGlRgba(one, 1, -1).empty());
  EXPECT_TRUE(bitmapFromGlRgba(nullptr, 1, 1).empty());
}

}  // namespace
}  // namespace morvalin
