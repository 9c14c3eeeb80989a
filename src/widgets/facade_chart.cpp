/*
 * Paints a polar chart of one value per direction. setValues stores the directions, the values,
 * the sense and the label, then asks for a repaint. paintEvent always draws the background, four
 * grid rings and the spokes and labels at 0°, 90°, 180° and 270°. It draws the closed curve, its
 * dots and the label only when the two lists match and their largest value is positive.
 */
#include "widgets/facade_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace morvalin {

FacadeChart::FacadeChart(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FacadeChart::setValues(std::vector<double> directions, std::vector<double> values,
                            bool clockwise, const QString& outerLabel) {
  directions_ = std::move(directions);
  values_ = std::move(values);
  clockwise_ = clockwise;
  outerLabel_ = outerLabel;
  update();
}

void FacadeChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Base));
  const QFontMetrics metrics(font());
  const int margin = metrics.height() + 4;
  // The chart is half the smaller side less a margin of one text line plus 4, but never below 10:
  // a 220 × 220 widget with 16-pixel text gives margin 20 and radius 110 − 20 = 90.
  const double radius = std::max(10, std::min(width(), height()) / 2 - margin);
  const QPointF centre(width() / 2.0, height() / 2.0);
  // Screen y grows downwards: 0° at the top, clockwise as a compass.
  const auto at = [&](double degrees, double distance) {
    // Counter-clockwise negates the angle, so 90° lands left of the centre (sin −90° = −1) instead
    // of right.
    const double turn = (clockwise_ ? degrees : -degrees) * std::numbers::pi / 180;
    return centre + QPointF(distance * std::sin(turn), -distance * std::cos(turn));
  };

  QColor grid = colours.color(QPalette::Text);
  grid.setAlpha(70);
  painter.setPen(QPen(grid, 1));
  painter.setBrush(Qt::NoBrush);
  for (const double share : {0.25, 0.5, 0.75, 1.0})
    painter.drawEllipse(centre, radius * share, radius * share);
  painter.setPen(QPen(colours.color(QPalette::Text), 1));
  for (int degrees = 0; degrees < 360; degrees += 90) {
    painter.setPen(QPen(grid, 1));
    painter.drawLine(centre, at(degrees, radius));
    painter.setPen(colours.color(QPalette::Text));
    const QString text = QString::number(degrees) + QChar(0x00B0);
    // Degree labels sit half a margin beyond the outer ring, centred on that point in a box 4
    // pixels wider than the text.
    const QPointF place = at(degrees, radius + margin / 2.0);
    const QRectF box(place.x() - metrics.horizontalAdvance(text) / 2.0 - 2,
                     place.y() - metrics.height() / 2.0, metrics.horizontalAdvance(text) + 4,
                     metrics.height());
    painter.drawText(box, Qt::AlignCenter, text);
  }
  // Without directions, or with lists of different lengths, only the grid is drawn.
  if (directions_.empty() || values_.size() != directions_.size()) return;

  const double largest = *std::max_element(values_.begin(), values_.end());
  // A largest value of zero, a negative one or NaN fails this test, so nothing is divided by it.
  if (!(largest > 0)) return;
  QPainterPath curve;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // Each value is scaled by the largest, so the largest reaches the outer ring: with values 2
    // and 4, the point for 2 lies at radius / 2.
    const QPointF point = at(directions_[i], radius * values_[i] / largest);
    if (i == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  curve.closeSubpath();
  QColor fill = colours.color(QPalette::Highlight);
  fill.setAlpha(60);
  painter.setBrush(fill);
  painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
  painter.drawPath(curve);
  painter.setBrush(colours.color(QPalette::Highlight));
  for (std::size_t i = 0; i < values_.size(); ++i)
    painter.drawEllipse(at(directions_[i], radius * values_[i] / largest), 2.5, 2.5);
  if (!outerLabel_.isEmpty()) {
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(QRectF(0, 0, width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     outerLabel_);
  }
}

}  // namespace morvalin
