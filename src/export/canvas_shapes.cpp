#include "export/canvas_shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace morvalin {
namespace {

// The canvas writes every text in black.
const Rgb kTextColour{0, 0, 0};

ShapePoint pixelCentre(int x, int y) {
  return {static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5};
}

// Where the canvas centres a dot of a pen `width` pixels wide drawn at pixel (x, y).
ShapePoint dotCentre(int x, int y, int width) {
  return width % 2 == 1 ? pixelCentre(x, y)
                        : ShapePoint{static_cast<double>(x), static_cast<double>(y)};
}

// Follows the canvas's state through the operations as the canvas itself keeps it.
class ShapeRecorder {
 public:
  explicit ShapeRecorder(int pixelsPerInch) : canvas_(noPixels_, pixelsPerInch) {}

  void apply(const CanvasOp& op) {
    switch (op.kind) {
      case CanvasOp::Kind::PenColor:
        // The line drawn so far keeps its colour; the next one starts where it ended.
        endPath();
        canvas_.setPenColor(op.color);
        break;
      case CanvasOp::Kind::PenWidth:
        endPath();
        canvas_.setPenWidth(op.x1);
        break;
      case CanvasOp::Kind::BrushColor:
        canvas_.setBrushColor(op.color);
        break;
      case CanvasOp::Kind::Font:
        canvas_.setFont(op.text, op.fontSize);
        break;
      case CanvasOp::Kind::Rectangle:
        endPath();
        rectangle(op);
        break;
      case CanvasOp::Kind::MoveTo:
        endPath();
        currentX_ = op.x1;
        currentY_ = op.y1;
        break;
      case CanvasOp::Kind::LineTo:
        lineTo(op.x1, op.y1);
        break;
      case CanvasOp::Kind::TextOut:
        endPath();
        text(op);
        break;
    }
  }

  std::vector<CanvasShape> take() {
    endPath();
    return std::move(shapes_);
  }

 private:
  void rectangle(const CanvasOp& op) {
    const long long left = std::min(op.x1, op.x2), right = std::max(op.x1, op.x2);
    const long long top = std::min(op.y1, op.y2), bottom = std::max(op.y1, op.y2);
    if (left == right || top == bottom) return;
    CanvasShape shape;
    shape.box = {left, top, right - left, bottom - top};
    // Up to two pixels across, every pixel is part of the outline.
    const bool allOutline = shape.box.width <= 2 || shape.box.height <= 2;
    const Rgb pen = canvas_.penColor(), brush = canvas_.brushColor();
    if (pen == brush || allOutline) {
      shape.kind = CanvasShape::Kind::Area;
      shape.fill = allOutline ? pen : brush;
    } else {
      shape.kind = CanvasShape::Kind::Frame;
      shape.fill = brush;
      shape.stroke = pen;
    }
    shapes_.push_back(std::move(shape));
  }

  void lineTo(int x, int y) {
    // A line to the current point lights no pixel.
    if (x != currentX_ || y != currentY_) {
      if (!pathOpen_) {
        CanvasShape shape;
        shape.kind = CanvasShape::Kind::Path;
        shape.stroke = canvas_.penColor();
        shape.width = canvas_.penWidth();
        shape.points.push_back(dotCentre(currentX_, currentY_, shape.width));
        shapes_.push_back(std::move(shape));
        pathOpen_ = true;
      }
      shapes_.back().points.push_back(dotCentre(x, y, shapes_.back().width));
    }
    currentX_ = x;
    currentY_ = y;
  }

  void endPath() {
    if (!pathOpen_) return;
    pathOpen_ = false;
    // Round ends of a wide line cover its end dots.
    if (shapes_.back().width > 1) return;
    std::vector<ShapePoint>& points = shapes_.back().points;
    // The ends move half a pixel along their segments: the start back, the end in.
    const auto moved = [](ShapePoint from, ShapePoint towards, double by) {
      const double dx = towards.x - from.x, dy = towards.y - from.y;
      const double length = std::hypot(dx, dy);
      return ShapePoint{from.x + dx / length * by, from.y + dy / length * by};
    };
    const std::size_t last = points.size() - 1;
    points[last] = moved(points[last], points[last - 1], 0.5);
    points[0] = moved(points[0], points[1], -0.5);
  }

  void text(const CanvasOp& op) {
    const int width = canvas_.textWidth(op.text);
    if (op.text.empty() || width <= 0) return;
    CanvasShape shape;
    shape.kind = CanvasShape::Kind::Text;
    shape.box = {op.x1, op.y1, width, canvas_.textHeight(op.text)};
    shape.fill = canvas_.brushColor();
    shape.stroke = kTextColour;
    shape.text = op.text;
    shape.fontName = canvas_.fontName();
    shape.fontFaceFamily = canvas_.fontFaceFamily();
    shape.fontPixels = canvas_.fontPixels();
    shape.baseline = static_cast<long long>(op.y1) + canvas_.textAscent();
    shapes_.push_back(std::move(shape));
  }

  // Keeps the colours and the font and measures text; over a picture without pixels it draws
  // nothing.
  Bitmap noPixels_;
  Canvas canvas_;
  // The canvas starts its lines at the origin too.
  int currentX_ = 0, currentY_ = 0;
  bool pathOpen_ = false;
  std::vector<CanvasShape> shapes_;
};

}  // namespace

std::vector<CanvasShape> canvasShapes(const std::vector<CanvasOp>& ops, int pixelsPerInch) {
  ShapeRecorder recorder(pixelsPerInch);
  for (const CanvasOp& op : ops) recorder.apply(op);
  return recorder.take();
}

}  // namespace morvalin
