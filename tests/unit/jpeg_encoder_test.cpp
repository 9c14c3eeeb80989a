#include "export/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "failure_message.h"

namespace morvalin {
namespace {

// What a decoder sees in an encoded stream.
struct Decoded {
  int width = 0;
  int height = 0;
  int components = 0;
  bool progressive = true;
  bool jfif = false;
  int densityUnit = -1;  // 0: an aspect ratio only, 1: dots per inch
  int xDensity = 0, yDensity = 0;
  J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
  int lumaSampling[2] = {0, 0};
  // Quantisation tables in natural order; absent tables stay null.
  std::unique_ptr<unsigned[]> quant[NUM_QUANT_TBLS];
  std::vector<std::uint8_t> rgb;  // rows from the top, red green blue

  Rgb at(int x, int y) const {
    const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

// A broken stream must fail the test, not end the process through libjpeg's default exit().
struct DecodeJob {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errorManager;
  std::jmp_buf escape;
  const std::vector<std::uint8_t>* stream;
  Decoded* out;
};

void decodeFailed(j_common_ptr cinfo) {
  std::longjmp(static_cast<DecodeJob*>(cinfo->client_data)->escape, 1);
}

bool runDecode(DecodeJob* job) {
  job->cinfo.err = jpeg_std_error(&job->errorManager);
  job->errorManager.error_exit = decodeFailed;
  job->cinfo.client_data = job;
  if (setjmp(job->escape)) return false;
  jpeg_create_decompress(&job->cinfo);
  jpeg_mem_src(&job->cinfo, job->stream->data(), static_cast<unsigned long>(job->stream->size()));
  jpeg_read_header(&job->cinfo, TRUE);
  Decoded* out = job->out;
  out->progressive = job->cinfo.progressive_mode;
  out->jfif = job->cinfo.saw_JFIF_marker;
  out->densityUnit = job->cinfo.density_unit;
  out->xDensity = job->cinfo.X_density;
  out->yDensity = job->cinfo.Y_density;
  out->colorSpace = job->cinfo.jpeg_color_space;
  out->components = job->cinfo.num_components;
  out->lumaSampling[0] = job->cinfo.comp_info[0].h_samp_factor;
  out->lumaSampling[1] = job->cinfo.comp_info[0].v_samp_factor;
  for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
    if (job->cinfo.quant_tbl_ptrs[t] == nullptr) continue;
    out->quant[t] = std::make_unique<unsigned[]>(DCTSIZE2);
    for (int k = 0; k < DCTSIZE2; ++k) out->quant[t][k] = job->cinfo.quant_tbl_ptrs[t]->quantval[k];
  }
  job->cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&job->cinfo);
  out->width = static_cast<int>(job->cinfo.output_width);
  out->height = static_cast<int>(job->cinfo.output_height);
  out->rgb.resize(static_cast<std::size_t>(out->width) * out->height * 3);
  while (job->cinfo.output_scanline < job->cinfo.output_height) {
    JSAMPROW row =
        out->rgb.data() + static_cast<std::size_t>(job->cinfo.output_scanline) * out->width * 3;
    jpeg_read_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&job->cinfo);
  return true;
}

std::unique_ptr<Decoded> decode(const std::vector<std::uint8_t>& stream) {
  auto decoded = std::make_unique<Decoded>();
  auto job = std::make_unique<DecodeJob>();
  job->stream = &stream;
  job->out = decoded.get();
  const bool ok = runDecode(job.get());
  jpeg_destroy_decompress(&job->cinfo);
  if (!ok) return nullptr;
  return decoded;
}

// The marker codes of the segments from the start of the image up to the start of the scan.
std::vector<int> headerMarkers(const std::vector<std::uint8_t>& s) {
  std::vector<int> markers;
  if (s.size() < 2 || s[0] != 0xFF || s[1] != 0xD8) return markers;
  markers.push_back(0xD8);
  std::size_t pos = 2;
  while (pos + 4 <= s.size() && s[pos] == 0xFF) {
    markers.push_back(s[pos + 1]);
    if (s[pos + 1] == 0xDA) break;
    pos += 2 + (static_cast<std::size_t>(s[pos + 2]) << 8 | s[pos + 3]);
  }
  return markers;
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c) {
  std::ostringstream out;
  out << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
  return out.str();
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST(EncodeJpeg, RoundTripKeepsColoursAndOrientation) {
  // Four quadrants of distinct colours: swapping red and blue, turning the picture upside down
  // or mirroring it each moves a colour to the wrong corner.
  Bitmap bitmap(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      bitmap.setPixel(x, y, y < 24 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite));
    }
  }
  const auto decoded = decode(encodeJpeg(bitmap).value());
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(decoded->width, 64);
  ASSERT_EQ(decoded->height, 48);
  const struct {
    int x, y;
    Rgb colour;
  } probes[] = {{16, 12, kRed}, {48, 12, kGreen}, {16, 36, kBlue}, {48, 36, kWhite}};
  for (const auto& p : probes) {
    EXPECT_TRUE(near(decoded->at(p.x, p.y), p.colour, 8))
        << "at (" << p.x << ", " << p.y << "): " << show(decoded->at(p.x, p.y)) << ", expected "
        << show(p.colour);
  }
}

TEST(EncodeJpeg, KeepsAnySizeAndAFlatColour) {
  // Sizes that are not multiples of the 16-pixel block, and single rows and columns.
  const struct { int width, height; } sizes[] = {{1, 1}, {37, 23}, {600, 1}, {1, 300}};
  const Rgb colour{200, 40, 90};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    Bitmap bitmap(size.width, size.height);
    bitmap.fill(colour);
    const auto decoded = decode(encodeJpeg(bitmap).value());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width, size.width);
    EXPECT_EQ(decoded->height, size.height);
    const Rgb corners[] = {decoded->at(0, 0), decoded->at(size.width - 1, size.height - 1)};
    for (Rgb c : corners) EXPECT_TRUE(near(c, colour, 6)) << show(c);
  }
}

TEST(EncodeJpeg, WritesABaselineJfifStreamAtQuality90) {
  Bitmap bitmap(40, 30);
  bitmap.fill({10, 120, 230});
  const std::vector<std::uint8_t> stream = encodeJpeg(bitmap).value();

  const std::vector<int> markers = headerMarkers(stream);
  ASSERT_GE(markers.size(), 3u);
  EXPECT_EQ(markers.front(), 0xD8);  // start of image
  EXPECT_EQ(markers[1], 0xE0);       // APP0 comes first: the JFIF header
  EXPECT_EQ(markers.back(), 0xDA);   // the scan follows the headers
  int baselineFrames = 0;
  for (int m : markers) {
    if (m == 0xC0) ++baselineFrames;
    // Every other start-of-frame marker (extended, progressive, lossless, arithmetic).
    const bool otherFrame = m >= 0xC1 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    EXPECT_FALSE(otherFrame) << "frame marker 0x" << std::hex << m;
  }
  EXPECT_EQ(baselineFrames, 1);
  // Exactly one stream: it ends with the end-of-image marker and nothing follows it.
  ASSERT_GE(stream.size(), 2u);
  EXPECT_EQ(stream[stream.size() - 2], 0xFF);
  EXPECT_EQ(stream.back(), 0xD9);

  const auto decoded = decode(stream);
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(decoded->jfif);
  EXPECT_FALSE(decoded->progressive);
  EXPECT_EQ(decoded->components, 3);
  EXPECT_EQ(decoded->colorSpace, JCS_YCbCr);
  EXPECT_EQ(decoded->lumaSampling[0], 2);
  EXPECT_EQ(decoded->lumaSampling[1], 2);

  // The tables libjpeg itself chooses for quality 90 with baseline forced.
  jpeg_compress_struct reference;
  jpeg_error_mgr errorManager;
  reference.err = jpeg_std_error(&errorManager);
  jpeg_create_compress(&reference);
  reference.in_color_space = JCS_RGB;
  reference.input_components = 3;
  jpeg_set_defaults(&reference);
  jpeg_set_quality(&reference, 90, TRUE);
  for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    const JQUANT_TBL* expected = reference.quant_tbl_ptrs[t];
    ASSERT_EQ(decoded->quant[t] != nullptr, expected != nullptr);
    if (expected == nullptr) continue;
    for (int k = 0; k < DCTSIZE2; ++k) EXPECT_EQ(decoded->quant[t][k], expected->quantval[k]);
  }
  jpeg_destroy_compress(&reference);
}

// libjpeg as its manual shows it, with nothing but the quality and the pixel order set.
std::vector<std::uint8_t> plainLibjpeg(const Bitmap& bitmap) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errorManager;
  cinfo.err = jpeg_std_error(&errorManager);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(bitmap.width());
  cinfo.image_height = static_cast<JDIMENSION>(bitmap.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(bitmap.scanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> stream(buffer, buffer + size);
  std::free(buffer);
  return stream;
}

Bitmap gradient(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.setPixel(x, y,
                      {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 9),
                       static_cast<std::uint8_t>(x + y)});
  return bitmap;
}

TEST(EncodeJpeg, WithoutAResolutionTheStreamIsLibjpegsOwn) {
  const Bitmap bitmap = gradient(50, 27);
  const std::vector<std::uint8_t> stream = encodeJpeg(bitmap).value();
  EXPECT_EQ(stream, plainLibjpeg(bitmap));
  const auto decoded = decode(stream);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->densityUnit, 0);
  EXPECT_EQ(decoded->xDensity, 1);
  EXPECT_EQ(decoded->yDensity, 1);
}

TEST(EncodeJpeg, ResolutionChangesOnlyTheDensityOfTheJfifHeader) {
  // After the start of image, the APP0 marker, its length, "JFIF\0" and the version come the
  // unit (byte 13) and the two densities (bytes 14 to 17).
  constexpr std::size_t kUnit = 13, kDensityEnd = 18;
  const Bitmap bitmap = gradient(50, 27);
  const std::vector<std::uint8_t> plain = encodeJpeg(bitmap).value();
  for (int dotsPerInch : {1, 72, 96, 300, 65535}) {
    SCOPED_TRACE(dotsPerInch);
    const std::vector<std::uint8_t> stream = encodeJpegAtResolution(bitmap, dotsPerInch).value();
    const auto decoded = decode(stream);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->densityUnit, 1);
    EXPECT_EQ(decoded->xDensity, dotsPerInch);
    EXPECT_EQ(decoded->yDensity, dotsPerInch);
    ASSERT_EQ(stream.size(), plain.size());
    for (std::size_t i = 0; i < stream.size(); ++i) {
      if (i >= kUnit && i < kDensityEnd) continue;
      ASSERT_EQ(stream[i], plain[i]) << "byte " << i;
    }
  }
}

TEST(EncodeJpeg, ResolutionTheHeaderCannotHoldIsAnError) {
  // The count's form follows its size: "-1 bod", "0 bodů".
  const std::pair<int, const char*> cases[] = {
      {0, "0 bodů"}, {-1, "-1 bod"}, {65536, "65536 bodů"}};
  for (const auto& [dotsPerInch, dots] : cases) {
    EXPECT_EQ(
        failureMessage(encodeJpegAtResolution(Bitmap(4, 4), dotsPerInch)),
        std::string("Rozlišení ") + dots + " na palec se do souboru JPEG nevejde (jen 1 až 65535)");
  }
}

TEST(EncodeJpeg, BitmapWithoutPixelsGivesAnEmptyStream) {
  EXPECT_TRUE(encodeJpeg(Bitmap()).value().empty());
  EXPECT_TRUE(encodeJpeg(Bitmap(0, 5)).value().empty());
  EXPECT_TRUE(encodeJpeg(Bitmap(5, 0)).value().empty());
}

TEST(EncodeJpeg, LibraryFailureBecomesAnErrorWithItsCode) {
  // JPEG cannot hold more than 65500 pixels in either direction; the library refuses to start.
  const std::string expected =
      "Obrázek nelze zakódovat jako JPEG: chyba č. " + std::to_string(JERR_IMAGE_TOO_BIG);
  const struct { int width, height; } sizes[] = {{65501, 1}, {1, 65501}};
  for (const auto& size : sizes) {
    const Bitmap bitmap(size.width, size.height);
    // Repeated, so that state left over by a failure would show in the next attempt.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(failureMessage(encodeJpeg(bitmap)), expected) << size.width << " x " << size.height;
    }
  }
  // A failure leaves nothing behind that spoils the next encoding.
  Bitmap small(8, 8);
  small.fill(kRed);
  const auto decoded = decode(encodeJpeg(small).value());
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(near(decoded->at(4, 4), kRed, 8));
}

}  // namespace
}  // namespace morvalin
