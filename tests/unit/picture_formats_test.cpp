// Picture formats: which one a file name asks for, and PNG and JPEG files with their resolution.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "export/picture_files.h"
#include "failure_message.h"

namespace morvalin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns a format into a printable name so EXPECT_STREQ can compare formats and a failure prints
// readable text; a value outside the four enumerators gives "?".
const char* nameOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return "JPEG";
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Svg:
      return "SVG";
    case PictureFormat::Pdf:
      return "PDF";
  }
  return "?";
}

// Each case is a path, the format chosen in the dialog and the one expected. A known extension
// wins in any letter case, and only the last extension counts: "archive.svg.png" gives PNG, while
// "graf.png.txt" or an extension on a folder keeps the chosen format.
TEST(FormatForPathTest, ExtensionWinsOverTheChosenFormat) {
  const struct {
    const char* path;
    PictureFormat chosen, expected;
  } cases[] = {
      {"x.png", PictureFormat::Jpeg, PictureFormat::Png},
      {"/tmp/Řez 90.PNG", PictureFormat::Svg, PictureFormat::Png},
      {"a.jpg", PictureFormat::Png, PictureFormat::Jpeg},
      {"a.JPEG", PictureFormat::Svg, PictureFormat::Jpeg},
      {"a.Jpe", PictureFormat::Png, PictureFormat::Jpeg},
      {"graf.svg", PictureFormat::Jpeg, PictureFormat::Svg},
      {"graf.sVg", PictureFormat::Png, PictureFormat::Svg},
      {"archive.svg.png", PictureFormat::Jpeg, PictureFormat::Png},
      // No extension the program knows: the format chosen in the dialog.
      {"graf", PictureFormat::Png, PictureFormat::Png},
      {"graf.", PictureFormat::Svg, PictureFormat::Svg},
      {"graf.png.txt", PictureFormat::Jpeg, PictureFormat::Jpeg},
      {"graf.pngx", PictureFormat::Svg, PictureFormat::Svg},
      {"folder.png/graf", PictureFormat::Jpeg, PictureFormat::Jpeg},
      {"", PictureFormat::Png, PictureFormat::Png},
  };
  for (const auto& c : cases) {
    // The path is streamed into the failure message so a broken case names itself.
    EXPECT_STREQ(nameOf(formatForPath(c.path, c.chosen)), nameOf(c.expected))
        << "\"" << c.path << "\", chosen " << nameOf(c.chosen);
  }
}

TEST(FormatForPathTest, EveryFormatsOwnSuffixNamesIt) {
  for (PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Svg}) {
    for (PictureFormat other : {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Svg}) {
      EXPECT_STREQ(nameOf(formatForPath("picture." + pictureSuffix(format), other)),
                   nameOf(format));
    }
  }
}

// The command line names a format by its files' suffix alone, the dialogs filter by it, and a
// report is never what a picture's file name asks for.
TEST(PictureFormatTable, SuffixesNamesAndFiltersAgree) {
  // For all four formats the suffix maps back to its format, the display name matches nameOf, and
  // the dialog filter ends in " (*.suffix)".
  for (PictureFormat format :
       {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
    const std::string suffix = pictureSuffix(format);
    EXPECT_EQ(formatWithSuffix(suffix), format) << suffix;
    EXPECT_EQ(pictureFormatName(format), nameOf(format));
    EXPECT_TRUE(pictureFilter(format).endsWith(QString::fromStdString(" (*." + suffix + ")")))
        << pictureFilter(format).toStdString();
  }
  // formatWithSuffix accepts only the exact suffix pictureSuffix gives: another spelling, upper
  // case or an empty string yields std::nullopt.
  EXPECT_EQ(formatWithSuffix("jpeg"), std::nullopt);
  EXPECT_EQ(formatWithSuffix("JPG"), std::nullopt);
  EXPECT_EQ(formatWithSuffix(""), std::nullopt);
  EXPECT_STREQ(nameOf(formatForPath("zprava.pdf", PictureFormat::Png)), "PNG");
}

// --- Encoding ------------------------------------------------------------------------------------

// Every pixel different from its neighbours, in every channel: a lossy or shifted copy shows.
Bitmap pattern(int width, int height) {
  // Channels are r = 7x + y, g = 13y + 5 and b = 3(x XOR y), each wrapped to 0..255 by the cast;
  // at (2, 3) that is r = 17, g = 44, b = 3.
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.setPixel(x, y,
                      {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 13 + 5),
                       static_cast<std::uint8_t>((x ^ y) * 3)});
  return bitmap;
}

// A format name tells Qt which decoder to use; bytes it cannot decode give a null QImage, which
// the size checks then catch.
QImage decoded(const Bytes& bytes, const char* format) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()), format);
}

// Each char is compared through uint8_t so that signature bytes above 0x7F, negative as a signed
// char, still match the file's bytes.
bool startsWith(const Bytes& bytes, const std::string& signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
const std::string kJpegStart("\xFF\xD8\xFF\xE0", 4);

// Reads four bytes from `at` as a big-endian unsigned value, the byte order of PNG chunk lengths;
// bytes 00 00 00 09 give 9. The caller must leave four bytes after `at`.
std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The pHYs chunk's pixels per unit and unit, read from the file itself.
struct PhysicalSize {
  bool found = false;
  std::uint32_t x = 0, y = 0;
  // -1 stands for no unit read, so a missing chunk can never pass as the metre.
  int unit = -1;
};

// Walks the chunks after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, its
// data and a 4-byte CRC, hence the step of 12 + length: an IHDR of length 13 at 8 moves the walk
// to 33.
PhysicalSize physicalSize(const Bytes& png) {
  PhysicalSize size;
  std::size_t at = 8;
  while (at + 8 <= png.size()) {
    const std::uint32_t length = bigEndian32(png, at);
    const std::string type(png.begin() + static_cast<long>(at + 4),
                           png.begin() + static_cast<long>(at + 8));
    // A pHYs chunk holds 9 bytes: pixels per unit in x, then y, then the unit byte; the bound
    // check keeps all 9 inside the file.
    if (type == "pHYs" && length == 9 && at + 17 <= png.size()) {
      size = {true, bigEndian32(png, at + 8), bigEndian32(png, at + 12), png[at + 16]};
      return size;
    }
    if (type == "IDAT") break;  // pHYs must come before the pixels
    at += 12 + length;
  }
  return size;
}

int dotsPerInchOf(int dotsPerMeter) {
  // 0.0254 metres make an inch, so 3780 dots per metre give 96.012, rounded to 96.
  return static_cast<int>(std::lround(dotsPerMeter * 0.0254));
}

TEST(EncodePictureTest, PngKeepsEveryPixelAndTheResolution) {
  const struct {
    int width, height, dotsPerInch;
  } cases[] = {{1, 1, 96}, {37, 23, 72}, {600, 1, 300}, {1, 300, 150}, {64, 48, 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dotsPerInch);
    const Bitmap bitmap = pattern(c.width, c.height);
    const Bytes png = encodePicture(bitmap, PictureFormat::Png, c.dotsPerInch).value();
    ASSERT_TRUE(startsWith(png, kPngSignature));

    const PhysicalSize physical = physicalSize(png);
    EXPECT_TRUE(physical.found);
    EXPECT_EQ(physical.unit, 1);  // the metre
    EXPECT_EQ(physical.x, physical.y);
    EXPECT_EQ(dotsPerInchOf(static_cast<int>(physical.x)), c.dotsPerInch);

    // Converting to RGB888 lets the loop compare channels whatever pixel format the decoder
    // returns.
    const QImage image = decoded(png, "PNG").convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    EXPECT_EQ(dotsPerInchOf(image.dotsPerMeterX()), c.dotsPerInch);
    EXPECT_EQ(dotsPerInchOf(image.dotsPerMeterY()), c.dotsPerInch);
    // Counting wrong pixels instead of asserting each one reports a single total rather than
    // thousands of failures.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const QRgb p = image.pixel(x, y);
        const Rgb expected = bitmap.pixel(x, y);
        if (qRed(p) != expected.r || qGreen(p) != expected.g || qBlue(p) != expected.b) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(EncodePictureTest, JpegHasTheResolutionAndThePicture) {
  for (int dotsPerInch : {72, 96, 600}) {
    SCOPED_TRACE(dotsPerInch);
    Bitmap bitmap(40, 30);
    // A flat colour is used because JPEG is lossy: only the centre pixel is checked, within 6
    // levels per channel.
    bitmap.fill({200, 40, 90});
    const Bytes jpeg = encodePicture(bitmap, PictureFormat::Jpeg, dotsPerInch).value();
    ASSERT_TRUE(startsWith(jpeg, kJpegStart));
    const QImage image = decoded(jpeg, "JPEG");
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(dotsPerInchOf(image.dotsPerMeterX()), dotsPerInch);
    EXPECT_EQ(dotsPerInchOf(image.dotsPerMeterY()), dotsPerInch);
    const QRgb centre = image.pixel(20, 15);
    EXPECT_NEAR(qRed(centre), 200, 6);
    EXPECT_NEAR(qGreen(centre), 40, 6);
    EXPECT_NEAR(qBlue(centre), 90, 6);
  }
}

// Each case must be refused with exactly this message, checked through failureMessage; the
// resolution bound from 1 to 65535 is the same for PNG and JPEG, and a default Bitmap has no
// pixels.
TEST(EncodePictureTest, WhatCannotBeWrittenIsRefusedWithItsReason) {
  const Bitmap bitmap = pattern(8, 8);
  const struct {
    const char* name;
    Bitmap picture;
    PictureFormat format;
    int dotsPerInch;
    std::string message;
  } cases[] = {
      {"SVG", bitmap, PictureFormat::Svg, 96, "Soubor SVG nelze vytvořit z rastrového obrázku"},
      {"no resolution", bitmap, PictureFormat::Png, 0,
       "Rozlišení 0 bodů na palec nelze zapsat: musí být 1 až 65535"},
      {"negative resolution", bitmap, PictureFormat::Jpeg, -96,
       "Rozlišení -96 bodů na palec nelze zapsat: musí být 1 až 65535"},
      {"resolution beyond JPEG", bitmap, PictureFormat::Jpeg, 65536,
       "Rozlišení 65536 bodů na palec nelze zapsat: musí být 1 až 65535"},
      {"PNG without pixels", Bitmap(), PictureFormat::Png, 96,
       "Obrázek bez pixelů nelze uložit jako PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureMessage(encodePicture(c.picture, c.format, c.dotsPerInch)), c.message);
  }
}

}  // namespace
}  // namespace morvalin
