#include "export/picture_files.h"

#include <gtest/gtest.h>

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
#include "platform/canvas.h"
#include "platform/error.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Rgb kLeft{200, 30, 10};
const Rgb kRight{10, 60, 220};

// Draws nothing: hands back a picture of the size asked, its left half in one colour and its
// right half in another, and notes what it was asked for.
class FakeRenderer : public GraphRenderer {
 public:
  Bitmap render(const GlFrame& frame, int width, int height) override {
    frames.push_back(frame);
    sizes.emplace_back(width, height);
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, 2 * x < width ? kLeft : kRight);
    return picture;
  }

  std::vector<GlFrame> frames;
  std::vector<std::pair<int, int>> sizes;
};

bool nearlyEqual(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

class ThrowingRenderer : public GraphRenderer {
 public:
  Bitmap render(const GlFrame&, int, int) override { throw Error("no framebuffer objects"); }
};

// Steps 90/30, every shown cell a different positive value, the cut across 90 degrees.
void makeDrawable(MeasurementDocument& document) {
  document.setSteps(90, 30);
  typeShownCells(document, [](CellIndex c) { return std::to_string(2 + c.direction + c.angle); });
  document.setCutDirection(90);
}

std::optional<Bytes> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeasurementDocument document;
    if (c.drawable) makeDrawable(document);
    Bitmap expected(c.side, c.side);
    Canvas canvas(expected, c.pixelsPerInch);
    drawCut(canvas, c.side, c.side, cutInput(document));

    const Bitmap picture = cutPicture(document, c.side, c.pixelsPerInch);
    EXPECT_EQ(picture.width(), c.side);
    EXPECT_EQ(picture.height(), c.side);
    EXPECT_EQ(picture.bytes(), expected.bytes());
  }
}

TEST(CutPictureTest, LabelFollowsThePixelsPerInch) {
  MeasurementDocument document;
  makeDrawable(document);
  EXPECT_NE(cutPicture(document, 300, 96).bytes(), cutPicture(document, 300, 192).bytes());
}

// --- The 3D graph --------------------------------------------------------------------------------

TEST(GraphPictureTest, DrawsInDevicePixelsAndComesBackAtTheViewsSize) {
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
  MeasurementDocument document;
  makeDrawable(document);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.pixelRatio);
    FakeRenderer renderer;
    const Bitmap picture = graphPicture(document, c.width, c.height, c.pixelRatio, renderer);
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
    if (c.pixelRatio == 1.0) {
      FakeRenderer same;
      EXPECT_EQ(picture.bytes(), same.render({}, c.width, c.height).bytes());
    }
  }
}

TEST(GraphPictureTest, UndrawableTableIsAskedForAsTheGreyFrame) {
  MeasurementDocument document;
  FakeRenderer renderer;
  graphPicture(document, 40, 30, 1.0, renderer);
  ASSERT_EQ(renderer.frames.size(), 1u);
  EXPECT_EQ(renderer.frames[0], noDataFrame());
}

// --- Saving --------------------------------------------------------------------------------------

class SavePictureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    makeDrawable(document_);
  }
  std::string path(const std::string& name) const {
    return folder_.path().toStdString() + "/" + name;
  }

  // Hands back fixed bytes and keeps the picture it was given.
  PictureEncoder recordingEncoder(const Bytes& bytes) {
    return [this, bytes](const Bitmap& picture) {
      encoded_.push_back(picture);
      return bytes;
    };
  }

  QTemporaryDir folder_;
  MeasurementDocument document_;
  std::vector<Bitmap> encoded_;
};

TEST_F(SavePictureTest, CutFileHoldsExactlyTheEncodersBytes) {
  const Bytes bytes = {0xFF, 0xD8, 0x00, 0x0A, 0x0D, 0xFF, 0xD9};
  const std::string target = path("Řez 90.jpg");
  writeFile(target, Bytes(5000, 0x55));  // a longer old file: a left-over tail would show

  saveCutPicture(document_, 211, 120, recordingEncoder(bytes), target);
  EXPECT_EQ(readFile(target), bytes);
  ASSERT_EQ(encoded_.size(), 1u);
  EXPECT_EQ(encoded_[0].bytes(), cutPicture(document_, 211, 120).bytes());
  EXPECT_EQ(listing(folder_.path().toStdString()), std::vector<std::string>{"Řez 90.jpg"});
}

TEST_F(SavePictureTest, GraphFileHoldsExactlyTheEncodersBytes) {
  const Bytes bytes = {1, 2, 3, 0, 255};
  const std::string target = path("graf.jpg");
  FakeRenderer renderer;

  saveGraphPicture(document_, 90, 70, 1.5, renderer, recordingEncoder(bytes), target);
  EXPECT_EQ(readFile(target), bytes);
  ASSERT_EQ(encoded_.size(), 1u);
  FakeRenderer again;
  EXPECT_EQ(encoded_[0].bytes(), graphPicture(document_, 90, 70, 1.5, again).bytes());
  EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{135, 105}}));
}

TEST_F(SavePictureTest, FailureBeforeWritingLeavesTheOldFileAlone) {
  const PictureEncoder failingEncoder = [](const Bitmap&) -> Bytes {
    throw Error("Cannot compress the picture");
  };
  const struct {
    const char* name;
    std::function<void(const std::string& target)> save;
    const char* message;
  } cases[] = {
      {"cut, encoder fails",
       [&](const std::string& target) {
         saveCutPicture(document_, 100, 96, failingEncoder, target);
       },
       "Cannot compress the picture"},
      {"graph, encoder fails",
       [&](const std::string& target) {
         FakeRenderer renderer;
         saveGraphPicture(document_, 100, 100, 1.0, renderer, failingEncoder, target);
       },
       "Cannot compress the picture"},
      {"graph, renderer fails",
       [&](const std::string& target) {
         ThrowingRenderer renderer;
         saveGraphPicture(document_, 100, 100, 1.0, renderer, recordingEncoder({1, 2, 3}), target);
       },
       "no framebuffer objects"},
  };
  const Bytes old(700, 0x42);
  const std::string target = path("old.jpg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(target, old);
    std::string message;
    try {
      c.save(target);
      ADD_FAILURE() << "the save succeeded";
    } catch (const Error& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(listing(folder_.path().toStdString()), std::vector<std::string>{"old.jpg"});
  }
  EXPECT_TRUE(encoded_.empty());
}

}  // namespace
}  // namespace morvalin
