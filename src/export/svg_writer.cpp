#include "export/svg_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "export/canvas_shapes.h"
#include "ground/number_text.h"
#include "ground/translated_text.h"
#include "ground/utf8.h"

namespace morvalin {
namespace {

void appendNumber(std::string& out, long long value) {
  out += integerText(value);
}

// A thousandth of a pixel is far below what any viewer shows; whole and half pixels, which most
// coordinates are, come out exact and short ("12", "12.5").
void appendNumber(std::string& out, double value) {
  const std::string digits = numberText(value, std::chars_format::fixed, 3);
  std::string_view written = digits;
  while (written.ends_with('0')) written.remove_suffix(1);
  if (written.ends_with('.')) written.remove_suffix(1);
  if (written == "-0") written = "0";
  out.append(written);
}

void appendColour(std::string& out, Rgb colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '#';
  for (std::uint8_t channel : {colour.r, colour.g, colour.b}) {
    out += kHex[channel >> 4];
    out += kHex[channel & 15];
  }
}

// XML 1.0 allows neither most control characters nor U+FFFE and U+FFFF in a document.
bool allowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text as XML character data or an attribute value in double quotes. A byte that starts no
// valid UTF-8 sequence and a character XML cannot hold become U+FFFD, as the canvas shows a
// malformed byte; a parser would refuse the whole file otherwise.
void appendEscaped(std::string& out, const std::string& utf8) {
  for (const char32_t c : decodeUtf8(utf8)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Kept as written: a parser would turn a raw one in an attribute into a space.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        appendUtf8(out, allowedInXml(c) ? c : 0xFFFD);
        break;
    }
  }
}

// A CSS string in single quotes, for a font-family list.
std::string cssString(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '\'';
  return quoted;
}

// The family the drawing asked for first; then the face the canvas drew with, so that a viewer
// without the first one picks the same letters.
std::string fontFamilies(const CanvasShape& text) {
  std::string families = cssString(text.fontName);
  if (!text.fontFaceFamily.empty() && text.fontFaceFamily != text.fontName) {
    families += ", ";
    families += cssString(text.fontFaceFamily);
  }
  families += ", sans-serif";
  return families;
}

void appendAttribute(std::string& out, const char* name, long long value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendNumber(out, value);
  out += '"';
}

void appendAttribute(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendNumber(out, value);
  out += '"';
}

void appendAttribute(std::string& out, const char* name, Rgb colour) {
  out += ' ';
  out += name;
  out += "=\"";
  appendColour(out, colour);
  out += '"';
}

void appendBox(std::string& out, const CanvasShape::Box& box, Rgb fill) {
  out += "<rect";
  appendAttribute(out, "x", box.x);
  appendAttribute(out, "y", box.y);
  appendAttribute(out, "width", box.width);
  appendAttribute(out, "height", box.height);
  appendAttribute(out, "fill", fill);
  out += "/>\n";
}

void appendShape(std::string& out, const CanvasShape& shape) {
  switch (shape.kind) {
    case CanvasShape::Kind::Area:
      appendBox(out, shape.box, shape.fill);
      break;
    case CanvasShape::Kind::Frame:
      // The stroke along the outermost pixels' centres covers exactly those pixels.
      out += "<rect";
      appendAttribute(out, "x", static_cast<double>(shape.box.x) + 0.5);
      appendAttribute(out, "y", static_cast<double>(shape.box.y) + 0.5);
      appendAttribute(out, "width", shape.box.width - 1);
      appendAttribute(out, "height", shape.box.height - 1);
      appendAttribute(out, "fill", shape.fill);
      appendAttribute(out, "stroke", shape.stroke);
      out += " stroke-width=\"1\"/>\n";
      break;
    case CanvasShape::Kind::Path: {
      out += "<path d=\"";
      for (std::size_t i = 0; i < shape.points.size(); ++i) {
        out += i == 0 ? "M" : " L";
        appendNumber(out, shape.points[i].x);
        out += ' ';
        appendNumber(out, shape.points[i].y);
      }
      out += "\" fill=\"none\"";
      appendAttribute(out, "stroke", shape.stroke);
      if (shape.width > 1) {
        // Smooth rather than crisp: a picture viewed smaller keeps its wide lines whole.
        appendAttribute(out, "stroke-width", static_cast<long long>(shape.width));
        out += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        out += " shape-rendering=\"geometricPrecision\"/>\n";
        break;
      }
      // Butt ends stop at the last pixel's centre, which the canvas leaves out too; round joins
      // fill the corner pixels without spikes at sharp turns.
      out += " stroke-width=\"1\" stroke-linejoin=\"round\"/>\n";
      break;
    }
    case CanvasShape::Kind::Text:
      appendBox(out, shape.box, shape.fill);
      out += "<text";
      appendAttribute(out, "x", shape.box.x);
      appendAttribute(out, "y", shape.baseline);
      out += " font-family=\"";
      appendEscaped(out, fontFamilies(shape));
      out += '"';
      appendAttribute(out, "font-size", static_cast<long long>(shape.fontPixels));
      appendAttribute(out, "textLength", shape.box.width);
      appendAttribute(out, "fill", shape.stroke);
      out += " xml:space=\"preserve\">";
      appendEscaped(out, shape.text);
      out += "</text>\n";
      break;
  }
}

}  // namespace

Result<std::string> svgFromCanvasOps(const std::vector<CanvasOp>& ops, int width, int height,
                                     int pixelsPerInch) {
  if (width < 1 || height < 1) {
    return Failure{fillPieces(trText("SvgWriter", "Obrázek SVG %1 x %2 pixelů nelze vytvořit"),
                              {std::to_string(width), std::to_string(height)})};
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  appendAttribute(out, "width", static_cast<long long>(width));
  appendAttribute(out, "height", static_cast<long long>(height));
  out += " viewBox=\"0 0 ";
  appendNumber(out, static_cast<long long>(width));
  out += ' ';
  appendNumber(out, static_cast<long long>(height));
  // Text is not a shape: its letters stay smooth.
  out += "\" shape-rendering=\"crispEdges\">\n";
  for (const CanvasShape& shape : canvasShapes(ops, pixelsPerInch)) appendShape(out, shape);
  out += "</svg>\n";
  return out;
}

}  // namespace morvalin
