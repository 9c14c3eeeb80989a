/*
 * Paints canvas operations with Qt. canvasShapes first replays the operations into areas, framed
 * rectangles, polylines and text boxes, and each is then drawn with matching fills and pens. Text
 * is stretched horizontally to the width the canvas measured. The whole loop runs inside
 * save/restore, so the pens, brushes and fonts set here do not outlive the call.
 */
#include "export/canvas_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>

#include "export/canvas_shapes.h"

namespace morvalin {
namespace {

QColor qColour(Rgb colour) {
  return QColor(colour.r, colour.g, colour.b);
}

QRectF rectOf(const CanvasShape::Box& box) {
  return QRectF(static_cast<qreal>(box.x), static_cast<qreal>(box.y), static_cast<qreal>(box.width),
                static_cast<qreal>(box.height));
}

// In the painter's units, so that a scaled page scales the lines with the rest; a wide line has
// the round ends of the canvas's dots.
QPen strokePen(Rgb colour, Qt::PenJoinStyle join, int width = 1) {
  QPen pen(qColour(colour));
  pen.setWidthF(width);
  pen.setCosmetic(false);
  // For one-pixel lines the shape recorder has already shifted both ends by half a pixel, so flat
  // caps end the stroke there. Wider lines keep their dot centres and rely on round caps.
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(join);
  return pen;
}

void paintText(QPainter& painter, const CanvasShape& shape) {
  // The brush colour fills the text's box before the letters are drawn over it.
  painter.fillRect(rectOf(shape.box), qColour(shape.fill));
  QFont font;
  QStringList families{QString::fromStdString(shape.fontName)};
  // setFamilies uses the first family available, so the face family serves as a fallback.
  if (!shape.fontFaceFamily.empty()) families << QString::fromStdString(shape.fontFaceFamily);
  font.setFamilies(families);
  // A size of 0 or less becomes 1, because a pixel size must be positive.
  font.setPixelSize(shape.fontPixels > 0 ? shape.fontPixels : 1);
  const QString text =
      QString::fromUtf8(shape.text.data(), static_cast<qsizetype>(shape.text.size()));
  painter.setFont(font);
  painter.setPen(qColour(shape.stroke));
  // Stretched to the raster's width, as the SVG's textLength does: the letters end where the
  // cell ends, and a centred label stays centred.
  const qreal natural = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  painter.save();
  // After the translation, drawText at (0, 0) puts the baseline at shape.baseline.
  painter.translate(static_cast<qreal>(shape.box.x), static_cast<qreal>(shape.baseline));
  // For example, a 40-pixel box and a 32-pixel natural advance give a factor of 1.25. Empty or
  // zero-width text is drawn unscaled.
  if (natural > 0) painter.scale(static_cast<qreal>(shape.box.width) / natural, 1.0);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

}  // namespace

void paintCanvasOps(QPainter& painter, const std::vector<CanvasOp>& ops, int pixelsPerInch) {
  painter.save();
  for (const CanvasShape& shape : canvasShapes(ops, pixelsPerInch)) {
    switch (shape.kind) {
      case CanvasShape::Kind::Area:
        painter.fillRect(rectOf(shape.box), qColour(shape.fill));
        break;
      case CanvasShape::Kind::Frame:
        painter.fillRect(rectOf(shape.box), qColour(shape.fill));
        painter.setPen(strokePen(shape.stroke, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a unit so a one-unit pen covers the box's outermost pixels. A box from x =
        // 0, 10 wide, is stroked at 0.5 and 9.5, covering 0–1 and 9–10.
        painter.drawRect(rectOf(shape.box).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
      case CanvasShape::Kind::Path: {
        // The recorder opens a path with its start point and adds the end point in the same step,
        // so every path has at least two points.
        QPainterPath path(QPointF(shape.points.front().x, shape.points.front().y));
        for (std::size_t i = 1; i < shape.points.size(); ++i)
          path.lineTo(shape.points[i].x, shape.points[i].y);
        painter.setPen(strokePen(shape.stroke, Qt::RoundJoin, shape.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
      }
      case CanvasShape::Kind::Text:
        paintText(painter, shape);
        break;
    }
  }
  painter.restore();
}

}  // namespace morvalin
