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
#include <cmath>
#include <optional>
#include <utility>

#include "cut/cut_diagram.h"
#include "data/number_syntax.h"
#include "export/canvas_painter.h"
#include "export/picture_files.h"
#include "ground/canvas.h"
#include "ground/file_writer.h"
#include "ground/picture_constants.h"
#include "ground/translated_text.h"

namespace morvalin {
namespace {

// The page is laid out in points (1/72 inch): A4 is 595 × 842.
constexpr int kResolution = 72;
constexpr double kPageWidth = 595, kPageHeight = 842;
constexpr double kMargin = 42;  // about 15 mm
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kTitleHeight = 52;    // the name and the date under it
constexpr double kHeadingHeight = 20;  // a heading over a picture or the table
constexpr double kGap = 16;
// The cut is drawn at this size and scaled to its place: its label keeps the proportions of a
// saved picture.
constexpr int kCutSide = 600;
// The table's type: the largest that fits, down to the smallest before its columns are split
// into blocks; texts wider than a page's block take smaller type still.
constexpr double kLargestTablePoints = 8, kSmallestTablePoints = 6;
constexpr double kCellPadding = 2;
// Below this the pictures would be too small to read; the table's type gives way first.
constexpr double kSmallestPicture = 180;

double millimetres(double points) {
  return points * 25.4 / 72;
}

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

QString cornerText() {
  return QCoreApplication::translate("PdfReport", "úhel \\ směr");
}

// The table's texts: a header row of directions, then per angle its degrees and its cells; the
// corner says which way they run and, when the table has one, the unit of the values.
struct TableTexts {
  QString corner;
  QStringList directions;
  QStringList angles;
  std::vector<QStringList> cells;  // by angle, then direction

  explicit TableTexts(const MeasurementTable& table) {
    const GridShape& shape = table.shape();
    const DecimalMark mark = interfaceDecimalMark();
    corner = cornerText();
    if (!table.unit().empty())
      corner += QStringLiteral(", ") + QString::fromStdString(table.unit());
    for (int h = 0; h <= shape.horzLast; ++h)
      directions << QLocale::c().toString(h * shape.horzStep) + QStringLiteral("°");
    for (int v = 0; v <= shape.vertLast; ++v) {
      angles << QLocale::c().toString(v * shape.vertStep) + QStringLiteral("°");
      QStringList row;
      for (int h = 0; h <= shape.horzLast; ++h)
        row << QString::fromStdString(shownCellText(table.text({h, v}), mark));
      cells.push_back(row);
    }
  }
};

// How the table is set: its type, its rows' height, its columns' widths (the angles' first) and
// the blocks of direction columns, each drawn under the one before with the angles again.
struct TableLayout {
  double points = kLargestTablePoints;
  double rowHeight = 16;
  std::vector<double> widths;
  std::vector<std::pair<int, int>> blocks;  // first and one past the last direction column
  int rows = 0;                             // with the header

  double blockWidth(const std::pair<int, int>& block) const {
    double width = widths[0];
    for (int c = block.first; c < block.second; ++c) width += widths[1 + c];
    return width;
  }
  double height() const {
    const double blocks_ = static_cast<double>(blocks.size());
    return blocks_ * rows * rowHeight + (blocks_ - 1) * kGap / 2;
  }
};

TableLayout tableLayoutAt(const TableTexts& texts, double points, QPaintDevice* page) {
  TableLayout layout;
  layout.points = points;
  layout.rowHeight = std::round(points * 2.0 * 4) / 4;
  layout.rows = static_cast<int>(texts.angles.size()) + 1;
  const QFontMetricsF metrics(reportFont(points), page);
  const QFontMetricsF cornerMetrics(reportFont(points - 1), page);
  const auto width = [&](const QString& text) {
    return metrics.horizontalAdvance(text) + 2 * kCellPadding;
  };
  double angles = cornerMetrics.horizontalAdvance(texts.corner) + 2 * kCellPadding;
  for (const QString& text : texts.angles) angles = std::max(angles, width(text));
  layout.widths.push_back(angles);
  for (qsizetype c = 0; c < texts.directions.size(); ++c) {
    double column = width(texts.directions[c]);
    for (const QStringList& row : texts.cells) column = std::max(column, width(row[c]));
    layout.widths.push_back(column);
  }
  // As many columns to a block as fit across the page.
  const int columns = static_cast<int>(texts.directions.size());
  int first = 0;
  while (first < columns) {
    int end = first + 1;
    double used = layout.widths[0] + layout.widths[1 + first];
    while (end < columns && used + layout.widths[1 + end] <= kContentWidth) {
      used += layout.widths[1 + end];
      ++end;
    }
    layout.blocks.emplace_back(first, end);
    first = end;
  }
  return layout;
}

bool fitsPage(const TableLayout& layout, double tallest) {
  if (layout.height() > tallest) return false;
  for (const auto& block : layout.blocks)
    if (layout.blockWidth(block) > kContentWidth) return false;
  return true;
}

// The largest type that sets the table in one block within `tallest`; else the largest in
// blocks; else, when even the smallest ordinary type is too large (a column with the angles wider
// than the page, blocks taller than `tallest`), smaller type still. Nothing when the table needs
// smaller type than the ordinary within `tallest` but `shrink` is not asked for.
std::optional<TableLayout> tableLayout(const TableTexts& texts, double tallest, bool shrink,
                                       QPaintDevice* page) {
  for (const bool oneBlock : {true, false}) {
    for (double points = kLargestTablePoints; points >= kSmallestTablePoints; points -= 0.5) {
      TableLayout layout = tableLayoutAt(texts, points, page);
      if ((!oneBlock || layout.blocks.size() == 1) && fitsPage(layout, tallest)) return layout;
    }
  }
  if (!shrink) return std::nullopt;
  double points = kSmallestTablePoints;
  TableLayout layout = tableLayoutAt(texts, points, page);
  while (!fitsPage(layout, tallest) && points > 1) {
    points = std::max(1.0, points * 0.9);
    layout = tableLayoutAt(texts, points, page);
  }
  return layout;
}

void drawTable(QPainter& p, const TableTexts& texts, const TableLayout& layout, QPointF at) {
  p.setPen(QPen(Qt::black, 0.5));
  const QFont font = reportFont(layout.points);
  for (const auto& block : layout.blocks) {
    // The space a block has to spare goes to its direction columns alike.
    const int columns = block.second - block.first;
    const double extra = std::max(0.0, (kContentWidth - layout.blockWidth(block)) / columns);
    for (int row = 0; row < layout.rows; ++row) {
      double x = at.x();
      const double y = at.y() + row * layout.rowHeight;
      for (int col = -1; col < columns; ++col) {
        const double width =
            col < 0 ? layout.widths[0] : layout.widths[1 + block.first + col] + extra;
        const QRectF r(x, y, width, layout.rowHeight);
        x += width;
        if (row == 0 || col < 0) p.fillRect(r, QColor(235, 235, 235));
        p.drawRect(r);
        QString text;
        if (row == 0 && col >= 0) text = texts.directions[block.first + col];
        if (row > 0 && col < 0) text = texts.angles[row - 1];
        if (row > 0 && col >= 0)
          text = texts.cells[static_cast<std::size_t>(row - 1)][block.first + col];
        if (row == 0 && col < 0) {
          p.setFont(reportFont(layout.points - 1));
          p.drawText(r.adjusted(kCellPadding, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     texts.corner);
          continue;
        }
        p.setFont(font);
        p.drawText(r.adjusted(kCellPadding, 0, -kCellPadding, 0), Qt::AlignVCenter | Qt::AlignRight,
                   text);
      }
    }
    at.ry() += layout.rows * layout.rowHeight + kGap / 2;
  }
}

// Where the pictures go: side by side when the page has little room below them, else one above
// the other, each as wide as the page allows.
struct PageLayout {
  QRectF graphHeading, graph, cutHeading, cut;
  double tableTop = 0;
  TableLayout table;
};

PageLayout pageLayout(const MeasurementTable& table) {
  const TableTexts texts(table);
  // Texts are measured as the page sets them.
  QByteArray unused;
  QBuffer buffer(&unused);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter measure(&buffer);
  measure.setResolution(kResolution);
  const double top = kMargin + kTitleHeight;
  const double bottom = kPageHeight - kMargin;
  PageLayout page;
  // The table gets what the pictures side by side at their full width leave it, and when that
  // is too little for it, what the smallest pictures leave.
  const auto tableRoom = [&](double picture) {
    return bottom - top - kHeadingHeight - picture - kGap - kHeadingHeight;
  };
  const std::optional<TableLayout> beside =
      tableLayout(texts, tableRoom((kContentWidth - kGap) / 2), false, &measure);
  page.table = beside ? *beside : *tableLayout(texts, tableRoom(kSmallestPicture), true, &measure);
  const double room = bottom - top - kHeadingHeight - page.table.height() - kGap;
  const double sideBySide = std::min((kContentWidth - kGap) / 2, room - kHeadingHeight);
  const double stacked = std::floor((room - 2 * kHeadingHeight - kGap) / 2);
  // One above the other gives the graph the page's width; worth it while the cut stays about as
  // large as it would be beside the graph.
  if (stacked >= 0.8 * sideBySide) {
    const double side = std::min(stacked, kContentWidth);
    page.graphHeading = QRectF(kMargin, top, kContentWidth, kHeadingHeight);
    page.graph = QRectF(kMargin, top + kHeadingHeight, kContentWidth, side);
    const double cutTop = page.graph.bottom() + kGap;
    page.cutHeading = QRectF(kMargin, cutTop, kContentWidth, kHeadingHeight);
    page.cut = QRectF(kMargin + (kContentWidth - side) / 2, cutTop + kHeadingHeight, side, side);
  } else {
    const double side = std::max(sideBySide, 1.0);
    const double width = (kContentWidth - kGap) / 2;
    page.graphHeading = QRectF(kMargin, top, width, kHeadingHeight);
    page.graph = QRectF(kMargin, top + kHeadingHeight, width, side);
    page.cutHeading = QRectF(kMargin + width + kGap, top, width, kHeadingHeight);
    page.cut =
        QRectF(kMargin + width + kGap + (width - side) / 2, top + kHeadingHeight, side, side);
  }
  page.tableTop = page.cut.bottom() + kGap;
  return page;
}

}  // namespace

ReportGraphSize reportGraphSize(const MeasurementTable& table) {
  const QRectF place = pageLayout(table).graph;
  const auto pixels = [](double points) {
    return std::clamp(static_cast<int>(std::lround(points / 72 * kReportGraphDotsPerInch)), 1,
                      kLargestPictureSide);
  };
  return {pixels(place.width()), pixels(place.height()), millimetres(place.width())};
}

Result<Bitmap> reportGraph(const MeasurementTable& table, const PictureView& view,
                           GraphRenderer& renderer) {
  const ReportGraphSize size = reportGraphSize(table);
  return graphPictureAtSize(table, view, size.width, size.height, renderer, size.printedWidthMm);
}

Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table, const PictureView& view,
                                            const Bitmap& graph, const QString& name,
                                            const QDateTime& when) {
  const PageLayout page = pageLayout(table);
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
    double y = kMargin;

    p.setFont(reportFont(16, true));
    p.drawText(QRectF(kMargin, y, kContentWidth, 24), Qt::AlignLeft | Qt::AlignTop, name);
    y += 26;
    p.setFont(reportFont(9));
    // A numeric date reads the same in any language and sorts in files.
    p.drawText(QRectF(kMargin, y, kContentWidth, 14), Qt::AlignLeft | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Datum: ") +
                   when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    p.setFont(reportFont(11, true));
    p.drawText(page.graphHeading, Qt::AlignHCenter | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "3D graf"));
    const int direction = view.cutDirection;
    p.drawText(page.cutHeading, Qt::AlignHCenter | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Svislý řez ve směru %1° / %2°")
                   .arg(QLocale::c().toString(direction), QLocale::c().toString(direction + 180)));

    if (graph.width() > 0 && graph.height() > 0) {
      const QImage image = imageOf(graph);
      const QSizeF fitted = QSizeF(image.size()).scaled(page.graph.size(), Qt::KeepAspectRatio);
      p.drawImage(
          QRectF(page.graph.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted),
          image);
    }

    // The cut as vectors: the same drawing operations as its picture, scaled to its place.
    Bitmap scratch(kCutSide, kCutSide);
    Canvas canvas(scratch, kSavedCutPixelsPerInch);
    drawCut(canvas, kCutSide, kCutSide,
            printedCut(cutInput(table, view), kCutSide, millimetres(page.cut.width())));
    p.save();
    p.translate(page.cut.topLeft());
    p.scale(page.cut.width() / kCutSide, page.cut.height() / kCutSide);
    p.setClipRect(QRectF(0, 0, kCutSide, kCutSide));
    paintCanvasOps(p, canvas.ops());
    p.restore();

    y = page.tableTop;
    p.setFont(reportFont(11, true));
    p.drawText(QRectF(kMargin, y, kContentWidth, 16), Qt::AlignLeft | Qt::AlignTop,
               QCoreApplication::translate("PdfReport", "Tabulka měření"));
    y += kHeadingHeight;
    drawTable(p, TableTexts(table), page.table, QPointF(kMargin, y));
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
