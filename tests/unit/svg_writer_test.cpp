/*
 * Checks the SVG writer by reading its output back with QXmlStreamReader into a flat list of rect,
 * path and text elements, then comparing that list with what a Canvas drew into a bitmap. For the
 * generic writer, a small rasteriser repaints the parsed rectangles and axis-aligned paths, and
 * each pixel must match the canvas's own raster. Text cases check escaping and the replacement of
 * bad bytes. For the cut picture, the label's position, font and covering cell are compared with
 * the recorded canvas ops and the raster, and every dark raster pixel must lie within half a pixel
 * of some path. Refused sizes are checked through their failure messages.
 */
#include "export/svg_writer.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cut/cut_diagram.h"
#include "export/picture_files.h"
#include "failure_message.h"
#include "ground/canvas.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

// --- Reading the SVG back ------------------------------------------------------------------------

struct SvgPoint {
  double x = 0, y = 0;
};

// One drawing element of the file, in document order.
struct SvgElement {
  enum class Kind { Rect, Path, Text } kind = Kind::Rect;
  double x = 0, y = 0, width = 0, height = 0;  // Rect; Text: x, y
  QString fill, stroke;
  double strokeWidth = 0;
  std::vector<SvgPoint> points;  // Path
  QString text, fontFamily;      // Text
  double fontSize = 0, textLength = 0;
};

struct ParsedSvg {
  QString error;  // empty when the file is well-formed
  double width = 0, height = 0;
  QString viewBox;
  std::vector<SvgElement> elements;
};

// Parses with the C locale, so a decimal point is always '.'. A missing attribute arrives as an
// empty string, which fails the expectation and yields 0.
double number(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  EXPECT_TRUE(ok) << text.toStdString();
  return value;
}

// Only absolute M and L commands are understood. Example: "M1 2L3 4" is spaced to " M 1 2  L 3 4
// ", splits into M,1,2,L,3,4 and gives the points (1,2) and (3,4).
std::vector<SvgPoint> pathPoints(const QString& d) {
  QString spaced = d;
  spaced.replace(QLatin1Char('M'), QLatin1String(" M ")).replace(QLatin1Char('L'), " L ");
  const QStringList tokens = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  std::vector<SvgPoint> points;
  // Tokens are read in threes, a command and its two coordinates; a trailing group of fewer than
  // three is dropped here but caught by the size check below.
  for (qsizetype i = 0; i + 2 < tokens.size(); i += 3) {
    // M is accepted only as the very first command, so each path is one connected polyline.
    EXPECT_TRUE(tokens[i] == "M" ? points.empty() : tokens[i] == "L") << d.toStdString();
    points.push_back({number(tokens[i + 1]), number(tokens[i + 2])});
  }
  EXPECT_EQ(tokens.size() % 3, 0) << d.toStdString();
  return points;
}

ParsedSvg parseSvg(const std::string& svg) {
  ParsedSvg parsed;
  QXmlStreamReader reader(QByteArray::fromStdString(svg));
  while (!reader.atEnd()) {
    // Only opening tags matter; text, comments and end tags are stepped over.
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = reader.attributes();
    const auto attribute = [&a](const char* name) {
      return a.value(QLatin1String(name)).toString();
    };
    const QStringView name = reader.name();
    if (name == u"svg") {
      // The root must be in the SVG namespace, otherwise renderers would not treat the file as
      // SVG.
      EXPECT_EQ(reader.namespaceUri(), u"http://www.w3.org/2000/svg");
      parsed.width = number(attribute("width"));
      parsed.height = number(attribute("height"));
      parsed.viewBox = attribute("viewBox");
      continue;
    }
    SvgElement element;
    element.fill = attribute("fill");
    element.stroke = attribute("stroke");
    // stroke-width stays 0 when absent, because number() would otherwise flag the empty string.
    if (a.hasAttribute(QLatin1String("stroke-width")))
      element.strokeWidth = number(attribute("stroke-width"));
    if (name == u"rect") {
      element.kind = SvgElement::Kind::Rect;
      element.x = number(attribute("x"));
      element.y = number(attribute("y"));
      element.width = number(attribute("width"));
      element.height = number(attribute("height"));
    } else if (name == u"path") {
      element.kind = SvgElement::Kind::Path;
      element.points = pathPoints(attribute("d"));
    } else if (name == u"text") {
      element.kind = SvgElement::Kind::Text;
      element.x = number(attribute("x"));
      element.y = number(attribute("y"));
      element.fontFamily = attribute("font-family");
      element.fontSize = number(attribute("font-size"));
      element.textLength = number(attribute("textLength"));
      // Reads up to the matching end tag, so the element's text content arrives already unescaped.
      element.text = reader.readElementText();
    } else {
      // Unknown elements fail the test and are not recorded, so the element list holds only the
      // three kinds.
      ADD_FAILURE() << "unexpected element " << name.toString().toStdString();
      continue;
    }
    parsed.elements.push_back(element);
  }
  // A parse error stops the loop early, so whatever was collected before it is partial; callers
  // check error first.
  if (reader.hasError()) parsed.error = reader.errorString();
  return parsed;
}

// Keeps document order, so the last element of a kind is the last one drawn.
std::vector<SvgElement> elementsOf(const ParsedSvg& svg, SvgElement::Kind kind) {
  std::vector<SvgElement> found;
  for (const SvgElement& e : svg.elements)
    if (e.kind == kind) found.push_back(e);
  return found;
}

QString hex(Rgb c) {
  // Lower-case hex digits, the same form the writer's fill and stroke attributes are compared in.
  return QString::asprintf("#%02x%02x%02x", c.r, c.g, c.b);
}

// --- What the SVG paints, by its own rules
// ---------------------------------------------------------

// The colour each pixel gets from the file's rectangles and straight lines along the axes, as
// SVG defines them: a pixel takes the colour of the last shape whose area holds its centre, a
// stroke lying along its path with half its width to either side, butt ends, round joins. No
// pixel centre of the files tested here lies on an edge, so no renderer's tie rule matters.
// Unpainted pixels stay black, as a new bitmap is.
Bitmap paintedBySvg(const ParsedSvg& svg, int width, int height) {
  Bitmap painted(width, height);
  const auto colour = [](const QString& text) {
    // Drops the leading '#' and reads six hex digits. For example "#ff8000" gives 0xff8000, split
    // by the shifts and byte casts into 255, 128, 0.
    const unsigned value = text.mid(1).toUInt(nullptr, 16);
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
  };
  const auto inside = [](double v, double low, double high) { return v > low && v < high; };
  // Elements are painted one after another over the whole bitmap, so a later shape overwrites an
  // earlier one, as SVG paints.
  for (const SvgElement& e : svg.elements) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        if (e.kind == SvgElement::Kind::Rect) {
          // Without a stroke, half is 0 and the inner area equals the outer one, so the whole
          // rectangle takes the fill.
          const double half = e.stroke.isEmpty() ? 0 : e.strokeWidth / 2;
          if (!inside(cx, e.x - half, e.x + e.width + half) ||
              !inside(cy, e.y - half, e.y + e.height + half))
            continue;
          // Example: x=2, width=7, stroke width 1 gives the outer range 1.5..9.5 and the inner
          // range 2.5..8.5; the centre 2.5 of column 2 is not strictly inside the inner range, so
          // that column takes the stroke colour.
          const bool inner = inside(cx, e.x + half, e.x + e.width - half) &&
                             inside(cy, e.y + half, e.y + e.height - half);
          painted.setPixel(x, y, colour(inner ? e.fill : e.stroke));
        } else if (e.kind == SvgElement::Kind::Path) {
          bool hit = false;
          for (std::size_t i = 0; i + 1 < e.points.size(); ++i) {
            const SvgPoint a = e.points[i], b = e.points[i + 1];
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << "not along an axis";
            const double half = e.strokeWidth / 2;
            // Butt ends: along the segment only the open span between its endpoints counts, across
            // it half the stroke width to each side.
            hit = hit || (a.y == b.y ? inside(cx, std::min(a.x, b.x), std::max(a.x, b.x)) &&
                                           inside(cy, a.y - half, a.y + half)
                                     : inside(cy, std::min(a.y, b.y), std::max(a.y, b.y)) &&
                                           inside(cx, a.x - half, a.x + half));
            // The round join: a disc of the stroke's half width around an inner point.
            if (i > 0) hit = hit || std::hypot(cx - a.x, cy - a.y) < half;
          }
          if (hit) painted.setPixel(x, y, colour(e.stroke));
        }
      }
    }
  }
  return painted;
}

// Distinct colours, so each shape's pixels can be told from the others' and from the black
// background.
const Rgb kPen{200, 20, 20};
const Rgb kBrush{20, 160, 40};
const Rgb kOtherPen{10, 20, 230};

TEST(SvgFromCanvasOpsTest, CoversTheRastersPixels) {
  const struct {
    const char* name;
    std::function<void(Canvas&)> draw;
  } cases[] = {
      {"frame", [](Canvas& c) { c.rectangle(2, 3, 9, 8); }},
      {"frame, corners given the other way", [](Canvas& c) { c.rectangle(9, 8, 2, 3); }},
      {"three pixels across", [](Canvas& c) { c.rectangle(4, 1, 7, 4); }},
      {"two pixels wide", [](Canvas& c) { c.rectangle(4, 1, 6, 7); }},
      {"one pixel high", [](Canvas& c) { c.rectangle(1, 4, 11, 5); }},
      {"empty", [](Canvas& c) { c.rectangle(3, 3, 3, 9); }},
      {"pen as brush",
       [](Canvas& c) {
         c.setPenColor(kBrush);
         c.rectangle(1, 1, 9, 8);
       }},
      {"beyond the picture", [](Canvas& c) { c.rectangle(-5, -5, 100, 100); }},
      // Right, down, left, up: each leaves out its end pixel, which the next one starts at.
      {"lines every way",
       [](Canvas& c) {
         c.moveTo(1, 1);
         c.lineTo(9, 1);
         c.lineTo(9, 8);
         c.lineTo(2, 8);
         c.lineTo(2, 3);
       }},
      {"lone lines left and up",
       [](Canvas& c) {
         c.moveTo(10, 2);
         c.lineTo(3, 2);
         c.moveTo(6, 9);
         c.lineTo(6, 4);
       }},
      {"pen changed along a line",
       [](Canvas& c) {
         c.moveTo(1, 5);
         c.lineTo(6, 5);
         c.setPenColor(kOtherPen);
         c.lineTo(6, 9);
         c.lineTo(1, 9);
       }},
      {"line to the current point",
       [](Canvas& c) {
         c.moveTo(3, 3);
         c.lineTo(3, 3);
         c.lineTo(8, 3);
         c.lineTo(8, 3);
       }},
      {"line out of the picture",
       [](Canvas& c) {
         c.moveTo(5, 5);
         c.lineTo(50, 5);
         c.moveTo(-20, 7);
         c.lineTo(4, 7);
       }},
      {"lines over a frame over lines",
       [](Canvas& c) {
         c.moveTo(0, 4);
         c.lineTo(12, 4);
         c.rectangle(3, 2, 8, 9);
         c.setPenColor(kOtherPen);
         c.moveTo(5, 0);
         c.lineTo(5, 10);
       }},
  };
  constexpr int kWidth = 12, kHeight = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bitmap is black, the same colour paintedBySvg leaves unpainted.
    Bitmap raster(kWidth, kHeight);
    Canvas canvas(raster);
    // Pen and brush are set before every case's drawing, so each case starts from the same
    // colours.
    canvas.setPenColor(kPen);
    canvas.setBrushColor(kBrush);
    c.draw(canvas);

    // The SVG is built from the canvas's recorded operations, not from the raster, so comparing it
    // with the raster tests the writer's geometry.
    const ParsedSvg svg = parseSvg(svgFromCanvasOps(canvas.ops(), kWidth, kHeight, 96).value());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    const Bitmap painted = paintedBySvg(svg, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(painted.pixel(x, y), raster.pixel(x, y))
            << "at " << x << "," << y << ": " << hex(painted.pixel(x, y)).toStdString()
            << " instead of " << hex(raster.pixel(x, y)).toStdString();
      }
    }
  }
}

TEST(SvgFromCanvasOpsTest, TextAndNamesAreEscapedAndMalformedBytesReplaced) {
  const struct {
    const char* name;
    std::string fontName, text;
    QString expectedText;
  } cases[] = {
      {"markup", "Ari\"al <&>", "a<b & \"c\" > 'd'", QString::fromUtf8("a<b & \"c\" > 'd'")},
      {"spaces kept", "Arial", "  two  spaces ", QStringLiteral("  two  spaces ")},
      {"accents", "Arial", "Řez 90°", QString::fromUtf8("Řez 90°")},
      {"malformed byte", "Arial",
       "a\xFF"
       "b\xC3",
       QString::fromUtf8("a\xEF\xBF\xBD"
                         "b\xEF\xBF\xBD")},
      {"control character", "Arial", std::string("x\x01y", 3), QString::fromUtf8("x\xEF\xBF\xBDy")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap raster(200, 50);
    Canvas canvas(raster);
    canvas.setFont(c.fontName, 12);
    canvas.textOut(3, 4, c.text);
    const ParsedSvg svg = parseSvg(svgFromCanvasOps(canvas.ops(), 200, 50, 96).value());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    const std::vector<SvgElement> texts = elementsOf(svg, SvgElement::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.expectedText);
    // The font name must come first and in single quotes, with its markup characters surviving the
    // round trip.
    EXPECT_TRUE(texts[0].fontFamily.startsWith(QString::fromStdString("'" + c.fontName + "'")))
        << texts[0].fontFamily.toStdString();
  }
}

TEST(SvgFromCanvasOpsTest, SizeBelowOnePixelIsRefused) {
  // One zero width and one negative height; both must be refused with a message naming the size
  // given.
  for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}}) {
    EXPECT_EQ(failureMessage(svgFromCanvasOps({}, width, height, 96)),
              "Obrázek SVG " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixelů nelze vytvořit");
  }
}

// --- The cut
// ---------------------------------------------------------------------------------------

void makeDrawable(ViewedDocument& document) {
  // Fills the shown cells with numbers that vary by angle and direction. Example: angle 2,
  // direction 3 gives 20 + 6 + (21 % 5) = 27.
  document.setSteps(30, 10);
  typeShownCells(document, [](CellIndex c) {
    return std::to_string(20 + 3 * c.angle + ((c.direction * 7) % 5));
  });
  document.setCutDirection(60);
}

// Distance from p to the segment a-b.
double distanceToSegment(SvgPoint p, SvgPoint a, SvgPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // Projects p onto the line through a and b; a zero-length segment takes t = 0 and so measures
  // the distance to a.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping to the segment's ends. Example: p=(2,2), a=(0,0), b=(4,0) gives t=0.5 and the
  // distance 2.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool isDark(Rgb c) {
  // Every channel below 100 counts as ink; the anti-aliased or coloured pixels above that do not.
  return c.r < 100 && c.g < 100 && c.b < 100;
}

TEST(CutSvgTest, LinesAndLabelLieWhereTheRastersAre) {
  // Two sides at one resolution and an odd side at a higher one, so size and font scaling both
  // vary.
  const struct { int side, pixelsPerInch; } cases[] = {{300, 96}, {600, 96}, {601, 144}};
  ViewedDocument document;
  makeDrawable(document);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " at " << c.pixelsPerInch);
    Bitmap raster(c.side, c.side);
    Canvas canvas(raster, c.pixelsPerInch);
    drawCut(canvas, c.side, c.side, cutInput(document));
    // Ties the test's canvas drawing to cutPicture, so the recorded ops describe the same raster
    // the exported picture has.
    ASSERT_EQ(raster.bytes(),
              cutPicture(document.table(), document.viewValue(), c.side, c.pixelsPerInch).bytes());

    const ParsedSvg svg =
        parseSvg(cutSvg(document.table(), document.viewValue(), c.side, c.pixelsPerInch).value());
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.width, c.side);
    EXPECT_EQ(svg.height, c.side);
    EXPECT_EQ(svg.viewBox, QString("0 0 %1 %1").arg(c.side));

    // The label: where the canvas wrote it, in its font at the size the canvas rule gives,
    // on the baseline the raster's letters stand on.
    const CanvasOp* label = nullptr;
    const CanvasOp* font = nullptr;
    // Both keep the last matching op seen.
    for (const CanvasOp& op : canvas.ops()) {
      if (op.kind == CanvasOp::Kind::Font) font = &op;
      if (op.kind == CanvasOp::Kind::TextOut && op.text == "Zenit") label = &op;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(font, nullptr);
    const std::vector<SvgElement> texts = elementsOf(svg, SvgElement::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const SvgElement& text = texts[0];
    EXPECT_EQ(text.text, "Zenit");
    EXPECT_TRUE(text.fontFamily.startsWith("'Arial'")) << text.fontFamily.toStdString();
    // (2 * size * ppi + 72) / 144 equals size * ppi / 72 with one half added before the division,
    // the canvas's rule from point size to pixels.
    EXPECT_EQ(text.fontSize, (2 * font->fontSize * c.pixelsPerInch + 72) / 144);
    EXPECT_EQ(text.x, label->x1);
    EXPECT_EQ(text.textLength, canvas.textWidth("Zenit"));
    const int cellBottom = label->y1 + canvas.textHeight("Zenit");
    // The Z stands on the baseline; the round e may reach below it.
    int lowestInk = -1;
    // Only the Z's columns are scanned, so the e below the baseline does not lower the result; the
    // baseline is the row under the Z's lowest ink.
    for (int y = label->y1; y < cellBottom; ++y)
      for (int x = label->x1; x < label->x1 + canvas.textWidth("Z"); ++x)
        if (isDark(raster.pixel(x, y))) lowestInk = y;
    EXPECT_EQ(text.y, lowestInk + 1);
    // Its cell, opaque white, covers what lies beneath it.
    const auto rects = elementsOf(svg, SvgElement::Kind::Rect);
    ASSERT_FALSE(rects.empty());
    // The cell must be the last rectangle, drawn after the lines, so that it hides them.
    const SvgElement& cell = rects.back();
    EXPECT_EQ(cell.fill, "#ffffff");
    EXPECT_EQ(cell.x, label->x1);
    EXPECT_EQ(cell.y, label->y1);
    EXPECT_EQ(cell.height, canvas.textHeight("Zenit"));
    const auto insideCell = [&](double x, double y) {
      // Tested at the integer pixel corner with a half-open range, matching the pixels the white
      // cell covers.
      return x >= cell.x && x < cell.x + cell.width && y >= cell.y && y < cell.y + cell.height;
    };

    // The lines: every black pixel of the raster lies on one (within half a pixel of its
    // centre), and they run nowhere else.
    const std::vector<SvgElement> paths = elementsOf(svg, SvgElement::Kind::Path);
    ASSERT_FALSE(paths.empty());
    int inked = 0;
    for (int y = 0; y < c.side; ++y) {
      for (int x = 0; x < c.side; ++x) {
        // Pixels under the label cell are skipped, since the label's letters are dark but lie on
        // no path.
        if (!isDark(raster.pixel(x, y)) || insideCell(x, y)) continue;
        ++inked;
        const SvgPoint centre{x + 0.5, y + 0.5};
        double nearest = 1e9;
        for (const SvgElement& path : paths)
          for (std::size_t i = 0; i + 1 < path.points.size(); ++i)
            nearest =
                std::min(nearest, distanceToSegment(centre, path.points[i], path.points[i + 1]));
        // The small margin absorbs floating-point error for a centre exactly half a pixel from a
        // segment.
        EXPECT_LE(nearest, 0.5 + 1e-6) << "pixel " << x << "," << y;
      }
    }
    // More inked pixels than one side ensures the check above did not pass on an almost empty
    // picture.
    EXPECT_GT(inked, c.side);
    for (const SvgElement& path : paths) {
      EXPECT_EQ(path.stroke, "#000000");
      EXPECT_EQ(path.strokeWidth, 1);
      for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
        const SvgPoint a = path.points[i], b = path.points[i + 1];
        // About four samples per pixel of length. Example: a segment 10 long gives 40 steps, so 41
        // points with k from 0 to 40.
        const int steps = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 4));
        for (int k = 0; k <= steps; ++k) {
          const SvgPoint p{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
          // Samples within a pixel of the border or inside the label cell are skipped.
          if (p.x < 1 || p.y < 1 || p.x > c.side - 1 || p.y > c.side - 1 || insideCell(p.x, p.y))
            continue;
          // A stepped line keeps within a pixel of the straight one.
          bool nearInk = false;
          for (int y = static_cast<int>(p.y) - 1; y <= static_cast<int>(p.y) + 1; ++y)
            for (int x = static_cast<int>(p.x) - 1; x <= static_cast<int>(p.x) + 1; ++x)
              nearInk = nearInk || isDark(raster.pixel(x, y));
          EXPECT_TRUE(nearInk) << "at " << p.x << "," << p.y;
        }
      }
    }
  }
}

TEST(CutSvgTest, UndrawableTableIsTheGreyArea) {
  ViewedDocument document;
  // A document never made drawable yields a picture holding one grey rectangle and nothing else.
  const ParsedSvg svg = parseSvg(cutSvg(document.table(), document.viewValue(), 250, 96).value());
  ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
  ASSERT_EQ(svg.elements.size(), 1u);
  const SvgElement& area = svg.elements[0];
  EXPECT_EQ(area.kind, SvgElement::Kind::Rect);
  EXPECT_EQ(area.fill, "#808080");
  EXPECT_EQ(area.x, 0);
  EXPECT_EQ(area.y, 0);
  EXPECT_EQ(area.width, 250);
  EXPECT_EQ(area.height, 250);
}

TEST(CutSvgTest, SideOutOfRangeIsRefused) {
  ViewedDocument document;
  makeDrawable(document);
  // Zero, a negative side and one past kLargestPictureSide must all be refused with the same
  // message form.
  for (int side : {0, -3, kLargestPictureSide + 1}) {
    EXPECT_EQ(failureMessage(cutSvg(document.table(), document.viewValue(), side, 96)),
              "Obrázek " + std::to_string(side) + " x " + std::to_string(side) +
                  " pixelů nelze vytvořit: každá strana musí mít 1 až 8192 pixelů")
        << side;
  }
}

}  // namespace
}  // namespace morvalin
