#include "export/pdf_report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "cut/cut_diagram.h"
#include "export/canvas_painter.h"
#include "ground/canvas.h"
#include "ground/file_writer.h"
#include "ground/picture_constants.h"
#include "ground/translated_text.h"

namespace morvalin {
namespace {

// The page is laid out in points (1/72 inch): A4 is 595 × 842.
constexpr int kResolution = 72;
constexpr double kMargin = 42;  // about 15 mm
// The cut is drawn at this size and scaled to its place: its label keeps the proportions of a
// saved picture.
constexpr int kCutSide = 600;

QFont reportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QImage imageOf(const Bitmap& bitmap) {
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888)
      .copy();
}

void drawTable(QPainter& p, const MeasurementTable& table, const QRectF& area) {
  const GridShape& shape = table.shape();
  const int columns = shape.horzLast + 2, rows = shape.vertLast + 2;
  const double cellWidth = area.width() / columns;
  const double cellHeight = std::min(16.0, area.height() / rows);
  p.setFont(reportFont(7));
  const auto cell = [&](int col, int row) {
    return QRectF(area.left() + col * cellWidth, area.top() + row * cellHeight, cellWidth,
                  cellHeight);
  };
  p.setPen(QPen(Qt::black, 0.5));
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const QRectF r = cell(col, row);
      if (row == 0 || col == 0) p.fillRect(r, QColor(235, 235, 235));
      p.drawRect(r);
      QString text;
      if (row == 0 && col > 0) text = QString::number((col - 1) * shape.horzStep) + "°";
      if (col == 0 && row > 0) text = QString::number((row - 1) * shape.vertStep) + "°";
      if (row > 0 && col > 0) text = QString::fromStdString(table.text({col - 1, row - 1}));
      p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, text);
    }
  }
  p.setFont(reportFont(6));
  p.drawText(cell(0, 0).adjusted(1, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QCoreApplication::translate("PdfReport", "úhel \\ směr"));
}

}  // namespace

Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table, const PictureView& view,
                                            const Bitmap& graph, const QString& name,
                                            const QDateTime& when) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kResolution);
    writer.setTitle(name);
    writer.setCreator(QStringLiteral("Morvalin"));
    QPainter p;
    if (!p.begin(&writer)) return Failure{trText("PdfReport", "Zprávu PDF nelze vykreslit")};
    p.setRenderHint(QPainter::Antialiasing);
    const double pageWidth = writer.width();
    const double contentWidth = pageWidth - 2 * kMargin;
    double y = kMargin;

    p.setFont(reportFont(16, true));
    p.drawText(QRectF(kMargin, y, contentWidth, 24), Qt::AlignLeft | Qt::AlignTop, name);
    y += 26;
    p.setFont(reportFont(9));
    // A numeric date reads the same in any language and sorts in files.
    p.drawText(QRectF(kMargin, y, contentWidth, 14), Qt::AlignLeft | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Datum: ") +
                   when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    y += 26;

    const double gap = 16;
    const double pictureSide = (contentWidth - gap) / 2;
    p.setFont(reportFont(11, true));
    p.drawText(QRectF(kMargin, y, pictureSide, 16), Qt::AlignHCenter | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "3D graf"));
    const int direction = view.cutDirection;
    p.drawText(QRectF(kMargin + pictureSide + gap, y, pictureSide, 16),
               Qt::AlignHCenter | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Svislý řez ve směru %1° / %2°")
                   .arg(QLocale::c().toString(direction), QLocale::c().toString(direction + 180)));
    y += 20;

    const QRectF graphArea(kMargin, y, pictureSide, pictureSide);
    if (graph.width() > 0 && graph.height() > 0) {
      const QImage image = imageOf(graph);
      const QSizeF fitted = QSizeF(image.size()).scaled(graphArea.size(), Qt::KeepAspectRatio);
      p.drawImage(QRectF(graphArea.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted),
                  image);
    }

    // The cut as vectors: the same drawing operations as its picture, scaled to its place.
    Bitmap scratch(kCutSide, kCutSide);
    Canvas canvas(scratch, kSavedCutPixelsPerInch);
    drawCut(canvas, kCutSide, kCutSide, cutInput(table, view));
    p.save();
    p.translate(kMargin + pictureSide + gap, y);
    p.scale(pictureSide / kCutSide, pictureSide / kCutSide);
    p.setClipRect(QRectF(0, 0, kCutSide, kCutSide));
    paintCanvasOps(p, canvas.ops());
    p.restore();
    y += pictureSide + 24;

    p.setFont(reportFont(11, true));
    p.drawText(QRectF(kMargin, y, contentWidth, 16), Qt::AlignLeft | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Tabulka měření"));
    y += 20;
    drawTable(p, table, QRectF(kMargin, y, contentWidth, writer.height() - kMargin - y));
    if (!p.end()) return Failure{trText("PdfReport", "Zprávu PDF nelze vykreslit")};
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Result<void> savePdfReport(const MeasurementTable& table, const PictureView& view,
                           const Bitmap& graph, const QString& name, const QDateTime& when,
                           const std::string& path) {
  const Result<std::vector<std::uint8_t>> bytes = pdfReport(table, view, graph, name, when);
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

}  // namespace morvalin
