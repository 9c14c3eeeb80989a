#pragma once

#include <string>
#include <vector>

#include "ground/bitmap.h"
#include "ground/picture_constants.h"

namespace morvalin {

// One drawing call as the canvas received it; tests compare these against expected geometry.
struct CanvasOp {
  enum class Kind { PenColor, PenWidth, BrushColor, Font, Rectangle, MoveTo, LineTo, TextOut };
  Kind kind;
  // Rectangle: x1,y1,x2,y2; MoveTo/LineTo/TextOut: x1,y1; PenWidth: x1
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb color{};       // PenColor, BrushColor
  std::string text;  // TextOut: the text; Font: the face name
  int fontSize = 0;  // Font: size in points
  friend bool operator==(const CanvasOp&, const CanvasOp&) = default;
};

// A raster canvas over a Bitmap with the pixel rules the cut diagram is laid out for:
// Rectangle covers x1 <= x < x2, y1 <= y < y2 (outline in the pen, inside in the brush);
// LineTo draws a one-pixel line leaving out its end pixel, or with a wider pen a round dot of the
// pen's width centred on every pixel of that line, its end pixel included, so that the lines of
// a path meet without gaps (a dot of even width is centred on the corner above and left of the
// pixel); TextOut fills the text cell in the
// brush colour with (x, y) as the cell's top-left corner. Fonts are sized in points at the
// canvas's pixels per inch: a character height without internal leading of
// size * ppi / 72 pixels, rounded half up.
class Canvas {
 public:
  explicit Canvas(Bitmap& target, int pixelsPerInch = kStandardPixelsPerInch);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void setPenColor(Rgb c);
  void setBrushColor(Rgb c);
  // Lines only: a rectangle's outline stays one pixel. Widths below one are one.
  void setPenWidth(int pixels);
  void setFont(const std::string& name, int sizeInPoints);
  Rgb penColor() const { return pen_; }
  Rgb brushColor() const { return brush_; }
  int penWidth() const { return penWidth_; }
  int pixelsPerInch() const { return ppi_; }
  const std::string& fontName() const { return fontName_; }
  int fontSize() const { return fontSize_; }

  void rectangle(int x1, int y1, int x2, int y2);
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  void textOut(int x, int y, const std::string& utf8);
  int textWidth(const std::string& utf8);
  int textHeight(const std::string& utf8);  // height of the text cell
  // For drawing the same text elsewhere (a vector copy of the picture): how far below the text
  // cell's top the baseline lies, the em square the glyphs are rendered at, in pixels, and the
  // family of the face the font name resolved to ("" when there is none). Without a face the
  // ascent is 0, as textOut then draws nothing.
  int textAscent();
  int fontPixels();
  std::string fontFaceFamily();

  const std::vector<CanvasOp>& ops() const { return ops_; }
  // A canvas kept for many redraws drops its record now and then so that it does not grow.
  void clearOps() { ops_.clear(); }
  Bitmap& bitmap() { return target_; }

 private:
  struct FontFace;
  FontFace& face();

  Bitmap& target_;
  int ppi_;
  void dot(long long x, long long y);
  void thickLine(long long dx, long long dy);

  Rgb pen_{0, 0, 0};
  int penWidth_ = 1;
  Rgb brush_{255, 255, 255};
  Rgb fontColor_{0, 0, 0};
  std::string fontName_ = "MS Sans Serif";
  int fontSize_ = 8;
  int curX_ = 0, curY_ = 0;
  std::vector<CanvasOp> ops_;
  FontFace* face_ = nullptr;  // cached for fontName_/fontSize_, owned
};

}  // namespace morvalin
