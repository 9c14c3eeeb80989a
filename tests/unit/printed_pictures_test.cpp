// Pictures for paper: exported and report pictures have lines and text sized for a page, the 3D
// graph framed to its content, both halves of the cut named; the window's pictures and its plain
// saves stay exactly what they were.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cut/cut_diagram.h"
#include "export/picture_files.h"
#include "ground/canvas.h"
#include "io/measurement_file.h"
#include "unit/unit_support.h"
#include "view3d/scene.h"

namespace morvalin {
namespace {

const std::string kScreen = std::string(MORVALIN_TEST_DATA) + "/screen/";

MeasurementTable skyline() {
  return MeasurementTable(readMeasurementFile(kScreen + "skyline.csv").value().table);
}

PictureView cutView(int direction, bool scale) {
  PictureView view;
  view.cutDirection = direction;
  view.marks.cutScale = scale;
  return view;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool dark(Rgb c) {
  return c.r < 128 && c.g < 128 && c.b < 128;
}

// Runs of dark pixels along row y: where each starts and how long it is.
std::vector<std::pair<int, int>> darkRuns(const Bitmap& b, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < b.width(); ++x) {
    if (!dark(b.pixel(x, y))) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.emplace_back(x, 1);
    }
  }
  return runs;
}

// The pictures from before printed pictures existed (tests/data/screen, drawn from skyline.csv).
TEST(AsShownPicturesTest, AreTheWindowsPicturesOfBefore) {
  const MeasurementTable table = skyline();
  const struct {
    const char* file;
    int side, direction;
    bool scale;
  } cases[] = {{"skyline-rez-30.png", 300, 30, true}, {"skyline-rez-60.png", 301, 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QImage before =
        QImage(QString::fromStdString(kScreen + c.file)).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(before.width(), c.side);
    const Bitmap drawn = cutPicture(table, cutView(c.direction, c.scale), c.side, 96);
    int differing = 0;
    for (int y = 0; y < c.side; ++y)
      for (int x = 0; x < c.side; ++x) {
        const QRgb p = before.pixel(x, y);
        differing += drawn.pixel(x, y) != Rgb{static_cast<std::uint8_t>(qRed(p)),
                                              static_cast<std::uint8_t>(qGreen(p)),
                                              static_cast<std::uint8_t>(qBlue(p))};
      }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(cutSvg(table, cutView(30, true), 300, 96).value(),
            fileText(kScreen + "skyline-rez-30.svg"));
}

TEST(PrintedCutTest, LinesAndTextAreSizedForPaperAndBothHalvesNamed) {
  const MeasurementTable table = skyline();
  const PictureView view = cutView(120, false);
  for (int side : {600, 2000, 4096}) {
    SCOPED_TRACE(side);
    const PrintedStrokes strokes = printedStrokes(side);
    // Printed 16 cm wide: lines of a quarter millimetre at least, text of 7 points.
    EXPECT_GE(strokes.line, side * 0.25 / 160);
    EXPECT_GE(strokes.textPixels, side * (7 * 25.4 / 72) / 160);
    EXPECT_GT(strokes.curve, strokes.line);

    const Bitmap picture = cutPicture(table, view, side, 96, PictureStyle::Printed);
    // The zenith's axis alone crosses a row between its label and the curve's top.
    const std::vector<std::pair<int, int>> axis = darkRuns(picture, side / 5);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].second, strokes.line);
    // Halfway down the curve's two sides lie either side of the axis, each heavier than it.
    const std::vector<std::pair<int, int>> row = darkRuns(picture, side / 2);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_GE(row[0].second, strokes.curve);
    EXPECT_EQ(row[1].second, strokes.line);
    EXPECT_GE(row[2].second, strokes.curve);

    // Both halves named, in letters at least as tall as the paper needs.
    Bitmap noPixels;
    Canvas canvas(noPixels, 96);
    drawCut(canvas, side, side, printedCut(cutInput(table, view), side));
    std::vector<std::string> texts;
    int fontPoints = 0;
    for (const CanvasOp& op : canvas.ops()) {
      if (op.kind == CanvasOp::Kind::Font) fontPoints = op.fontSize;
      if (op.kind != CanvasOp::Kind::TextOut) continue;
      texts.push_back(op.text);
      EXPECT_GE(fontPoints * 96 / 72.0, strokes.textPixels) << op.text;
      // The letters' ink, measured in the picture.
      Bitmap probe(1, 1);
      Canvas measure(probe, 96);
      measure.setFont("Arial", fontPoints);
      int inkRows = 0;
      const int cellWidth = measure.textWidth(op.text), cellHeight = measure.textHeight(op.text);
      for (int y = op.y1; y < op.y1 + cellHeight; ++y) {
        bool ink = false;
        for (int x = op.x1; x < op.x1 + cellWidth && !ink; ++x) ink = dark(picture.pixel(x, y));
        inkRows += ink;
      }
      EXPECT_GE(inkRows, 0.7 * strokes.textPixels) << op.text;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"φ = 120°", "φ = 300°", "Zenit"}));

    // The SVG draws the same widths and sizes: in a large picture no line of one pixel is left
    // to vanish when the picture is shown smaller.
    const std::string svg = cutSvg(table, view, side, 96, PictureStyle::Printed).value();
    if (strokes.line > 1) {
      EXPECT_EQ(svg.find("stroke-width=\"1\""), std::string::npos);
    }
    const std::string line = "stroke-width=\"" + std::to_string(strokes.line) + "\"";
    const std::string curve = "stroke-width=\"" + std::to_string(strokes.curve) + "\"";
    EXPECT_NE(svg.find(line), std::string::npos);
    EXPECT_NE(svg.find(curve), std::string::npos);
    const std::regex fontSize("font-size=\"([0-9]+)\"");
    int sizes = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), fontSize);
         it != std::sregex_iterator(); ++it, ++sizes)
      EXPECT_GE(std::stoi((*it)[1].str()), strokes.textPixels);
    EXPECT_EQ(sizes, 3);
  }
  // The window's picture names no half unless its scale is on.
  Bitmap noPixels;
  Canvas canvas(noPixels, 96);
  drawCut(canvas, 600, 600, cutInput(table, view));
  for (const CanvasOp& op : canvas.ops())
    EXPECT_TRUE(op.kind != CanvasOp::Kind::TextOut || op.text == "Zenit") << op.text;
}

// Where the frame's surface lands in a picture of width × height, through its frustum.
struct Extent {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};
Extent surfaceExtent(const SceneInput& in, const GlFrame& frame, int width, int height) {
  double l = -kFrustumHalfWidth, r = kFrustumHalfWidth, b = -kFrustumHalfWidth,
         t = kFrustumHalfWidth;
  for (const GlCommand& c : frame)
    if (c.op == GlCommand::Op::Frustum) l = c.f[0], r = c.f[1], b = c.f[2], t = c.f[3];
  Extent e;
  for (const SurfaceMesh::Vertex& v : surfaceMesh(in).vertices) {
    const WindowPoint p = projectToWindow(in, width, height, v.at).value();
    const double nearX = (2 * p.x / width - 1) * kFrustumHalfWidth;
    const double nearY = (1 - 2 * p.y / height) * kFrustumHalfWidth;
    const double x = (nearX - l) / (r - l) * width, y = (t - nearY) / (t - b) * height;
    e.left = std::min(e.left, x), e.right = std::max(e.right, x);
    e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
  }
  return e;
}

TEST(PrintedGraphTest, IsFramedToItsSurfaceWithLinesAndLabelsForPaper) {
  const MeasurementTable table = skyline();
  PictureView view;
  view.marks.colourByValue = true;
  view.marks.graphDirections = true;
  const SceneInput screen = sceneInput(table, view);
  for (const auto& [width, height] : {std::pair{600, 450}, {2000, 1500}, {4096, 2048}}) {
    SCOPED_TRACE(width);
    const GlFrame frame = printedGraphFrame(table, view, width, height);
    const PrintedStrokes strokes = printedStrokes(width);
    std::optional<float> lineWidth, labelPoints, barLeft;
    bool overlay = false;
    for (const GlCommand& c : frame) {
      if (c.op == GlCommand::Op::LineWidth) lineWidth = c.f[0];
      if (c.op == GlCommand::Op::LabelPoints) labelPoints = c.f[0];
      if (c.op == GlCommand::Op::BeginOverlay) overlay = true;
      if (overlay && c.op == GlCommand::Op::Vertex && !barLeft) barLeft = c.f[0];
    }
    // A small picture keeps the screen's lines and labels.
    EXPECT_EQ(lineWidth.value_or(1.0f), static_cast<float>(strokes.line));
    const float points = labelPoints.value_or(kGraphLabelPoints);
    EXPECT_GE(points * 96 / 72, std::max(strokes.textPixels, 12));
    // The colour bar grows with its numbers.
    EXPECT_FLOAT_EQ(*barLeft, -24.0f * points / kGraphLabelPoints);

    // The surface spans most of the picture one way (what the direction labels and the colour
    // bar leave it), inside it, with a margin all round.
    const Extent shown = surfaceExtent(screen, frame, width, height);
    EXPECT_GT(std::max((shown.right - shown.left) / width, (shown.bottom - shown.top) / height),
              0.6);
    EXPECT_GT(shown.left, 0.04 * height);
    EXPECT_GT(shown.top, 0.04 * height);
    EXPECT_LT(shown.right, width - 0.04 * height);
    EXPECT_LT(shown.bottom, 0.96 * height);
    // On screen the same view shows it far smaller.
    const Extent plain = surfaceExtent(screen, graphFrame(table, view), width, height);
    EXPECT_LT(std::max((plain.right - plain.left) / width, (plain.bottom - plain.top) / height),
              0.45);
  }
  // The window's frame has none of it.
  for (const GlCommand& c : graphFrame(table, view))
    EXPECT_TRUE(c.op != GlCommand::Op::LineWidth && c.op != GlCommand::Op::LabelPoints &&
                c.op != GlCommand::Op::Frustum);
}

}  // namespace
}  // namespace morvalin
