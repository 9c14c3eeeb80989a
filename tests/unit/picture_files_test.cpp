/*
 * Checks how the cut and the 3D graph become pictures and files. Cut pictures are compared byte
 * for byte with the same cut drawn straight onto a `Canvas`. Graph pictures go through a
 * `GraphRenderer`: here a fake one that paints two coloured halves and records every frame, size
 * and sample count it is asked for, so the tests can check device-pixel sizes, scaling back and
 * multisampling. The saving tests use a recording encoder or the real encoders. They check that
 * the file holds exactly the expected bytes, that the extension decides the format over the chosen
 * one, and that any refusal or failure leaves an older file and the folder as they were.
 */
#include "export/picture_files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cut/cut_diagram.h"
#include "export/jpeg_encoder.h"
#include "failure_message.h"
#include "ground/canvas.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Each channel differs a lot between the two colours, so a mirrored picture or swapped channels
// fail the colour checks below.
const Rgb kLeft{200, 30, 10};
const Rgb kRight{10, 60, 220};

// Draws nothing: hands back a picture of the size asked, its left half in one colour and its
// right half in another, and notes what it was asked for.
class FakeRenderer : public GraphRenderer {
 public:
  // The frame and size are recorded before painting, so the tests see each request. A pixel is
  // left-coloured when 2·x < width: for width 5, x 0, 1 and 2 are kLeft and x 3 and 4 are kRight.
  Result<Bitmap> render(const GlFrame& frame, int width, int height) override {
    frames.push_back(frame);
    sizes.emplace_back(width, height);
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, 2 * x < width ? kLeft : kRight);
    return picture;
  }
  // The sample count is noted, then the call goes on to render, so `sizes` and `frames` also hold
  // multisampled requests. `sampleCounts` stays empty when only render is called.
  Result<Bitmap> renderSampled(const GlFrame& frame, int width, int height, int samples) override {
    sampleCounts.push_back(samples);
    return render(frame, width, height);
  }

  std::vector<GlFrame> frames;
  std::vector<std::pair<int, int>> sizes;
  std::vector<int> sampleCounts;  // of the multisampled pictures asked for
};

// A tolerance of one per channel allows for the rounding of smooth scaling.
bool nearlyEqual(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// Only render is overridden. Its failure text must come back unchanged as the save's message, as
// the saving tests check.
class FailingRenderer : public GraphRenderer {
 public:
  Result<Bitmap> render(const GlFrame&, int, int) override {
    return Failure{"no framebuffer objects"};
  }
};

// Steps 90/30, every shown cell a different positive value, the cut across 90 degrees.
void makeDrawable(ViewedDocument& document) {
  document.setSteps(90, 30);
  typeShownCells(document, [](CellIndex c) { return std::to_string(2 + c.direction + c.angle); });
  document.setCutDirection(90);
}

// An unopenable file gives nullopt, so a comparison with the expected bytes fails instead of
// matching an empty vector.
std::optional<Bytes> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
  // Truncating ensures that a longer earlier file leaves no tail. A failed ASSERT here ends only
  // this helper, not the calling test.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// This is used to show that a save leaves nothing but the target in the folder. Comparisons are
// only made against one name, so the iteration order does not matter.
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// --- The cut -------------------------------------------------------------------------------------

TEST(CutPictureTest, IsTheCutDrawnOnASquareOfTheSide) {
  const struct {
    const char* name;
    bool drawable;
    int side, pixelsPerInch;
  } cases[] = {
      {"drawable", true, 300, 96},       {"drawable, odd side", true, 301, 96},
      {"denser screen", true, 300, 144}, {"grey", false, 120, 96},
      {"one pixel", true, 1, 96},
  };
  // The expected bitmap is drawn with `drawCut` at the same pixels per inch. For the grey case, an
  // undrawable document must still give a square of the asked side.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    if (c.drawable) makeDrawable(document);
    Bitmap expected(c.side, c.side);
    Canvas canvas(expected, c.pixelsPerInch);
    drawCut(canvas, c.side, c.side, cutInput(document));

    const Bitmap picture =
        cutPicture(document.table(), document.viewValue(), c.side, c.pixelsPerInch);
    EXPECT_EQ(picture.width(), c.side);
    EXPECT_EQ(picture.height(), c.side);
    EXPECT_EQ(picture.bytes(), expected.bytes());
  }
}

TEST(CutPictureTest, LabelFollowsThePixelsPerInch) {
  ViewedDocument document;
  makeDrawable(document);
  // Only the pixels per inch differ between the two calls, and a different label size must change
  // the bytes.
  EXPECT_NE(cutPicture(document.table(), document.viewValue(), 300, 96).bytes(),
            cutPicture(document.table(), document.viewValue(), 300, 192).bytes());
}

// --- The 3D graph --------------------------------------------------------------------------------

TEST(GraphPictureTest, DrawsInDevicePixelsAndComesBackAtTheViewsSize) {
  // The device size is the view size times the ratio, rounded. For example, 101 × 1.25 = 126.25
  // gives 126, 57 × 1.25 = 71.25 gives 71, and 160 × 0.75 = 120.
  const struct {
    int width, height;
    double pixelRatio;
    int deviceWidth, deviceHeight;
  } cases[] = {
      {101, 57, 1.0, 101, 57},
      {101, 57, 2.0, 202, 114},
      {101, 57, 1.25, 126, 71},
      // Halves away from zero, as the toolkit rounds: 85.5 gives 86, 4.5 gives 5.
      {101, 57, 1.5, 152, 86},
      {3, 3, 1.5, 5, 5},
      {160, 120, 0.75, 120, 90},
  };
  ViewedDocument document;
  makeDrawable(document);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.pixelRatio);
    FakeRenderer renderer;
    const Bitmap picture = graphPicture(document.table(), document.viewValue(), c.width, c.height,
                                        c.pixelRatio, renderer)
                               .value();
    // Exactly one render per picture: no second draw at the view's size.
    ASSERT_EQ(renderer.sizes.size(), 1u);
    EXPECT_EQ(renderer.sizes[0], std::make_pair(c.deviceWidth, c.deviceHeight));
    EXPECT_EQ(renderer.frames[0], graphFrame(document));
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    // Away from the seam the halves keep their colours: nothing mirrored, no channels swapped.
    // Smooth scaling may be one off at the picture's edge.
    for (int y : {0, c.height / 2, c.height - 1}) {
      EXPECT_PRED2(nearlyEqual, picture.pixel(0, y), kLeft) << y;
      EXPECT_PRED2(nearlyEqual, picture.pixel(c.width - 1, y), kRight) << y;
    }
    // At ratio 1 the device picture already has the view's size, so it must equal the fake's own
    // output byte for byte, with no resampling pass.
    if (c.pixelRatio == 1.0) {
      FakeRenderer same;
      EXPECT_EQ(picture.bytes(), same.render({}, c.width, c.height).value().bytes());
    }
  }
}

TEST(GraphPictureAtSizeTest, IsDrawnAtTheSizeWithFourSamples) {
  const struct {
    int width, height;
  } cases[] = {{2048, 1536}, {1, 1}, {kLargestPictureSide, 3}, {5, kLargestPictureSide}};
  ViewedDocument document;
  makeDrawable(document);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    FakeRenderer renderer;
    const Bitmap picture =
        graphPictureAtSize(document.table(), document.viewValue(), c.width, c.height, renderer)
            .value();
    EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{c.width, c.height}}));
    // A picture at a fixed size is asked for through renderSampled with four samples, never
    // through plain render alone.
    EXPECT_EQ(renderer.sampleCounts, std::vector<int>{4});
    ASSERT_EQ(renderer.frames.size(), 1u);
    EXPECT_EQ(renderer.frames[0],
              printedGraphFrame(document.table(), document.viewValue(), c.width, c.height));
    // Handed on as drawn: not scaled.
    FakeRenderer same;
    EXPECT_EQ(picture.bytes(), same.render({}, c.width, c.height).value().bytes());
  }
}

TEST(GraphPictureAtSizeTest, SizeOutOfRangeIsRefusedBeforeDrawing) {
  ViewedDocument document;
  makeDrawable(document);
  const struct {
    int width, height;
  } cases[] = {{0, 100}, {100, 0}, {-4, 10}, {kLargestPictureSide + 1, 10}, {10, 100000}};
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    SCOPED_TRACE(size);
    FakeRenderer renderer;
    EXPECT_EQ(failureMessage(graphPictureAtSize(document.table(), document.viewValue(), c.width,
                                                c.height, renderer)),
              "Obrázek " + size + " pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů");
    // Nothing recorded means the check runs before the renderer is called.
    EXPECT_TRUE(renderer.sizes.empty());
  }
}

TEST(GraphPictureTest, UndrawableTableIsAskedForAsTheGreyFrame) {
  ViewedDocument document;
  FakeRenderer renderer;
  // A new document has nothing to draw, yet the call succeeds and asks for the no-data frame
  // rather than failing.
  EXPECT_TRUE(graphPicture(document.table(), document.viewValue(), 40, 30, 1.0, renderer));
  ASSERT_EQ(renderer.frames.size(), 1u);
  EXPECT_EQ(renderer.frames[0], noDataFrame());
}

// --- Saving --------------------------------------------------------------------------------------

class SavePictureTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp skips the test body, so no test writes outside a valid temporary
    // folder.
    ASSERT_TRUE(folder_.isValid());
    makeDrawable(document_);
  }
  std::string path(const std::string& name) const {
    return folder_.path().toStdString() + "/" + name;
  }

  // Hands back fixed bytes and keeps the picture it was given.
  PictureEncoder recordingEncoder(const Bytes& bytes) {
    // The encoder keeps `this`, so it must not be called after the fixture is gone. Each call
    // appends the picture, so `encoded_` counts the encodings.
    return [this, bytes](const Bitmap& picture) {
      encoded_.push_back(picture);
      return bytes;
    };
  }

  QTemporaryDir folder_;
  ViewedDocument document_;
  std::vector<Bitmap> encoded_;
};

TEST_F(SavePictureTest, CutFileHoldsExactlyTheEncodersBytes) {
  // The bytes include 0x0A and 0x0D, which would be changed by a text-mode write.
  const Bytes bytes = {0xFF, 0xD8, 0x00, 0x0A, 0x0D, 0xFF, 0xD9};
  const std::string target = path("Řez 90.jpg");
  writeFile(target, Bytes(5000, 0x55));  // a longer old file: a left-over tail would show

  ASSERT_EQ(failureMessage(saveCutPicture(document_.table(), document_.viewValue(), 211, 120,
                                          recordingEncoder(bytes), target)),
            "");
  EXPECT_EQ(readFile(target), bytes);
  ASSERT_EQ(encoded_.size(), 1u);
  EXPECT_EQ(encoded_[0].bytes(),
            cutPicture(document_.table(), document_.viewValue(), 211, 120).bytes());
  // The folder holding only the target shows that no temporary or second file is left behind.
  EXPECT_EQ(listing(folder_.path().toStdString()), std::vector<std::string>{"Řez 90.jpg"});
}

TEST_F(SavePictureTest, GraphFileHoldsExactlyTheEncodersBytes) {
  const Bytes bytes = {1, 2, 3, 0, 255};
  const std::string target = path("graf.jpg");
  FakeRenderer renderer;

  ASSERT_EQ(failureMessage(saveGraphPicture(document_.table(), document_.viewValue(), 90, 70, 1.5,
                                            renderer, recordingEncoder(bytes), target)),
            "");
  EXPECT_EQ(readFile(target), bytes);
  ASSERT_EQ(encoded_.size(), 1u);
  FakeRenderer again;
  EXPECT_EQ(
      encoded_[0].bytes(),
      graphPicture(document_.table(), document_.viewValue(), 90, 70, 1.5, again).value().bytes());
  // The view is 90 × 70 at ratio 1.5, which gives 135 × 105 device pixels.
  EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{135, 105}}));
}

TEST_F(SavePictureTest, FailureBeforeWritingLeavesTheOldFileAlone) {
  // This encoder does not record, so any picture in `encoded_` after the loop could only come from
  // the recording encoder in the renderer case.
  const PictureEncoder failingEncoder = [](const Bitmap&) -> Result<Bytes> {
    return Failure{"Cannot compress the picture"};
  };
  const struct {
    const char* name;
    std::function<Result<void>(const std::string& target)> save;
    const char* message;
  } cases[] = {
      {"cut, encoder fails",
       [&](const std::string& target) {
         return saveCutPicture(document_.table(), document_.viewValue(), 100, 96, failingEncoder,
                               target);
       },
       "Cannot compress the picture"},
      {"graph, encoder fails",
       [&](const std::string& target) {
         FakeRenderer renderer;
         return saveGraphPicture(document_.table(), document_.viewValue(), 100, 100, 1.0, renderer,
                                 failingEncoder, target);
       },
       "Cannot compress the picture"},
      {"graph, renderer fails",
       [&](const std::string& target) {
         FailingRenderer renderer;
         return saveGraphPicture(document_.table(), document_.viewValue(), 100, 100, 1.0, renderer,
                                 recordingEncoder({1, 2, 3}), target);
       },
       "no framebuffer objects"},
  };
  const Bytes old(700, 0x42);
  const std::string target = path("old.jpg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old file is rewritten before each case, so every case starts from the same 700 bytes.
    writeFile(target, old);
    EXPECT_EQ(failureMessage(c.save(target)), c.message);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(listing(folder_.path().toStdString()), std::vector<std::string>{"old.jpg"});
  }
  // In the renderer case, the failure stops the save before the recording encoder is ever called.
  EXPECT_TRUE(encoded_.empty());
}

// --- Saving with options ---------------------------------------------------------------------

QImage decodedFile(const std::string& path) {
  // The conversion to RGB888 lets pixels be compared channel by channel. An unreadable file gives
  // a null image of size 0, so samePixels then fails.
  QImage image(QString::fromStdString(path));
  return image.convertToFormat(QImage::Format_RGB888);
}

bool samePixels(const QImage& image, const Bitmap& bitmap) {
  if (image.width() != bitmap.width() || image.height() != bitmap.height()) return false;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const Rgb expected = bitmap.pixel(x, y);
      if (qRed(p) != expected.r || qGreen(p) != expected.g || qBlue(p) != expected.b) return false;
    }
  }
  return true;
}

// This checks the first four bytes of the PNG signature. The size test keeps the indexing inside
// the vector.
bool isPng(const std::optional<Bytes>& bytes) {
  return bytes && bytes->size() > 8 && (*bytes)[0] == 0x89 && (*bytes)[1] == 'P' &&
         (*bytes)[2] == 'N' && (*bytes)[3] == 'G';
}

int dotsPerInchOf(const QImage& image) {
  // QImage keeps resolution per metre, so it is turned back into inches and rounded: 5906 × 0.0254
  // = 150.01 gives 150.
  return static_cast<int>(std::lround(image.dotsPerMeterX() * 0.0254));
}

PictureOptions options(PictureFormat format, int width, int height, int dotsPerInch) {
  PictureOptions o;
  o.format = format;
  o.width = width;
  o.height = height;
  o.dotsPerInch = dotsPerInch;
  return o;
}

TEST_F(SavePictureTest, CutFileIsInTheFormatItsNameSays) {
  const Bitmap cut =
      cutPicture(document_.table(), document_.viewValue(), 301, 120, PictureStyle::Printed);

  // Chosen JPEG, named PNG: PNG bytes, every pixel of the cut.
  const std::string png = path("Řez.png");
  // The options ask for height 999, yet the file matches the 301-pixel square cut, so only the
  // width sets the cut's side. The 120 is the label's pixels per inch.
  ASSERT_EQ(failureMessage(saveCutPicture(document_.table(), document_.viewValue(),
                                          options(PictureFormat::Jpeg, 301, 999, 150), 120, png)),
            "");
  EXPECT_TRUE(isPng(readFile(png)));
  const QImage image = decodedFile(png);
  EXPECT_TRUE(samePixels(image, cut));
  EXPECT_EQ(dotsPerInchOf(image), 150);

  // Chosen PNG, named JPEG.
  const std::string jpeg = path("Řez.JPG");
  ASSERT_EQ(failureMessage(saveCutPicture(document_.table(), document_.viewValue(),
                                          options(PictureFormat::Png, 301, 301, 300), 120, jpeg)),
            "");
  // The chosen PNG is ignored: the name says JPEG, so the file is the printed cut encoded as JPEG
  // at the options' 300 dpi.
  EXPECT_EQ(readFile(jpeg), encodeJpegAtResolution(cut, 300).value());

  // Named SVG: the cut's drawing as text.
  const std::string svg = path("Řez.svg");
  ASSERT_EQ(failureMessage(saveCutPicture(document_.table(), document_.viewValue(),
                                          options(PictureFormat::Png, 301, 301, 96), 120, svg)),
            "");
  const std::string expected =
      cutSvg(document_.table(), document_.viewValue(), 301, 120, PictureStyle::Printed).value();
  EXPECT_EQ(readFile(svg), Bytes(expected.begin(), expected.end()));

  // No extension: the format chosen.
  const std::string plain = path("Řez");
  ASSERT_EQ(failureMessage(saveCutPicture(document_.table(), document_.viewValue(),
                                          options(PictureFormat::Png, 301, 301, 96), 120, plain)),
            "");
  EXPECT_TRUE(isPng(readFile(plain)));
}

TEST_F(SavePictureTest, CutJpegIsThePrintedCutWithTheResolutionAdded) {
  const std::string before = path("before.jpg"), after = path("after.jpg");
  // The reference is the same printed cut encoded without a resolution, for comparison with the
  // saved file.
  writeFile(before, encodeJpeg(cutPicture(document_.table(), document_.viewValue(), 211, 96,
                                          PictureStyle::Printed))
                        .value());
  ASSERT_EQ(
      failureMessage(saveCutPicture(document_.table(), document_.viewValue(),
                                    PictureOptions{PictureFormat::Jpeg, 211, 211, 96}, 96, after)),
      "");
  const std::optional<Bytes> old = readFile(before), now = readFile(after);
  ASSERT_TRUE(old && now);
  // Equal sizes show that adding the resolution inserts nothing; only header bytes change in
  // place.
  ASSERT_EQ(old->size(), now->size());
  // Only the JFIF header's density unit and values (bytes 13 to 17) differ.
  for (std::size_t i = 0; i < old->size(); ++i) {
    if (i >= 13 && i < 18) continue;
    ASSERT_EQ((*old)[i], (*now)[i]) << "byte " << i;
  }
  EXPECT_EQ(dotsPerInchOf(decodedFile(after)), 96);
}

TEST_F(SavePictureTest, GraphFileIsTheGraphAtTheChosenSize) {
  const struct {
    const char* name;
    PictureFormat chosen;
    bool png;
  } cases[] = {
      {"graf.png", PictureFormat::Jpeg, true},
      {"graf.jpeg", PictureFormat::Png, false},
      {"graf", PictureFormat::Png, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = path(c.name);
    FakeRenderer renderer;
    // The chosen format is used only for the name without an extension. The options' 640 × 480 is
    // drawn as given, with four samples.
    ASSERT_EQ(failureMessage(saveGraphPicture(document_.table(), document_.viewValue(),
                                              options(c.chosen, 640, 480, 200), renderer, target)),
              "");
    EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{640, 480}}));
    EXPECT_EQ(renderer.sampleCounts, std::vector<int>{4});
    FakeRenderer same;
    const Bitmap expected = same.render({}, 640, 480).value();
    if (c.png) {
      EXPECT_TRUE(isPng(readFile(target)));
      EXPECT_TRUE(samePixels(decodedFile(target), expected));
    } else {
      EXPECT_EQ(readFile(target), encodeJpegAtResolution(expected, 200).value());
    }
    // PNG and JPEG files alike carry the options' 200 dpi.
    EXPECT_EQ(dotsPerInchOf(decodedFile(target)), 200);
  }
}

// Each case is refused before anything is drawn or written. The graph is refused as SVG whether
// SVG is chosen or only named. `PictureOptions{}` gives a size of 0 × 0. Resolutions must be 1 to
// 65535, which fits the JPEG header's 16-bit density.
TEST_F(SavePictureTest, RefusedOptionsLeaveTheOldFileAndDrawNothing) {
  const struct {
    const char* name;
    bool graph;
    const char* file;
    PictureOptions options;
    const char* message;
  } cases[] = {
      {"graph as SVG", true, "old", options(PictureFormat::Svg, 100, 100, 96),
       "3D graf nelze uložit jako SVG, jen jako JPEG nebo PNG"},
      {"graph named SVG", true, "old.svg", options(PictureFormat::Png, 100, 100, 96),
       "3D graf nelze uložit jako SVG, jen jako JPEG nebo PNG"},
      {"graph without a size", true, "old.png", PictureOptions{},
       "Obrázek 0 x 0 pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů"},
      {"graph too large", true, "old.jpg", options(PictureFormat::Jpeg, 9000, 100, 96),
       "Obrázek 9000 x 100 pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů"},
      {"graph without a resolution", true, "old.png", options(PictureFormat::Png, 100, 100, 0),
       "Rozlišení 0 bodů na palec nelze zapsat: musí být 1 až 65535"},
      {"cut too large", false, "old.png", options(PictureFormat::Png, 8193, 8193, 96),
       "Obrázek 8193 x 8193 pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů"},
      {"cut without a size, as SVG", false, "old.svg", options(PictureFormat::Svg, 0, 0, 96),
       "Obrázek 0 x 0 pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů"},
      {"cut with a resolution beyond JPEG", false, "old.jpg",
       options(PictureFormat::Jpeg, 100, 100, 70000),
       "Rozlišení 70000 bodů na palec nelze zapsat: musí být 1 až 65535"},
  };
  const Bytes old(700, 0x42);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = path(c.file);
    writeFile(target, old);
    FakeRenderer renderer;
    const Result<void> saved =
        c.graph ? saveGraphPicture(document_.table(), document_.viewValue(), c.options, renderer,
                                   target)
                : saveCutPicture(document_.table(), document_.viewValue(), c.options, 96, target);
    EXPECT_EQ(failureMessage(saved), c.message);
    EXPECT_EQ(readFile(target), old);
    // The renderer recording nothing shows that the checks run before drawing.
    EXPECT_TRUE(renderer.sizes.empty());
    EXPECT_EQ(listing(folder_.path().toStdString()), std::vector<std::string>{c.file});
    // The file is removed so that the next case's listing holds only its own file.
    fs::remove(target);
  }
}

}  // namespace
}  // namespace morvalin
