#pragma once

#include <string>
#include <vector>

#include "ground/bitmap.h"
#include "ground/canvas.h"

namespace morvalin {

// A point in picture coordinates, where pixel (x, y) is the unit square from (x, y) to
// (x + 1, y + 1); its centre is (x + 0.5, y + 0.5).
struct ShapePoint {
  double x = 0, y = 0;
  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};

// One piece of a canvas's drawing as a vector shape that covers the pixels the raster covers,
// so that a copy drawn by another renderer (SVG, a PDF page) lies exactly over the picture.
struct CanvasShape {
  enum class Kind {
    Area,   // the pixels of `box`, all in `fill`
    Frame,  // the pixels of `box`: a one-pixel outline inside its edge in `stroke`, the rest in
            // `fill`; at least 3 x 3 pixels, so that it has an inside
    Path,   // a line one pixel wide in `stroke` along `points`: pixel centres, except that the
            // first point lies half a pixel before its pixel's centre and the last half a pixel
            // short of its own, so that the line covers its first pixel whole and leaves out
            // its end pixel as the canvas does, whichever way it runs (a renderer that meets a
            // pixel centre on the edge of a shape decides it by its own rule). A wider line
            // (`width` pixels) runs through the centres of the canvas's dots, its ends and
            // corners round, as the dots make them
    Text,   // the text cell `box` in `fill`, then `text` in `stroke` from (box.x, baseline)
  };
  struct Box {
    long long x = 0, y = 0, width = 0, height = 0;
  };

  Kind kind = Kind::Area;
  Box box;
  Rgb fill{}, stroke{};
  std::vector<ShapePoint> points;
  int width = 1;  // Path only
  // Text only.
  std::string text;
  std::string fontName;        // as the drawing asked for it
  std::string fontFaceFamily;  // the face the canvas found for it, "" when none
  int fontPixels = 0;          // the em square
  long long baseline = 0;
};

// The operations a canvas recorded from its start, in order, as the shapes they paint (each
// shape over the earlier ones); text is measured as a canvas of `pixelsPerInch` measures it.
// Operations that paint nothing (empty rectangles, lines to the current point, empty text) give
// no shape.
std::vector<CanvasShape> canvasShapes(const std::vector<CanvasOp>& ops, int pixelsPerInch);

}  // namespace morvalin
