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
#include "data/hemisphere_summary.h"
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
// The summary's type, its lines' least height, the space between its columns and above a line
// that starts a part of it.
constexpr double kSummaryPoints = 9, kSummaryLine = 14, kSummaryColumnGap = 8, kSummaryTop = 4;

double millimetres(double points) {
  return points * 25.4 / 72;
}

QFont reportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A heading in its place: in smaller type when a language's words are wider than the place,
// never cut at its edges.
void drawHeading(QPainter& p, const QRectF& place, Qt::Alignment align, const QString& text) {
  constexpr double kPoints = 11, kSmallest = 6;
  QFont font = reportFont(kPoints, true);
  // Measured as the painter sets it: the device's metrics alone come out narrower.
  for (double points = kPoints; points >= kSmallest; points -= 0.25) {
    font.setPointSizeF(points);
    p.setFont(font);
    if (p.boundingRect(place, align | Qt::AlignTop, text).width() <= place.width()) break;
  }
  p.drawText(place, align | Qt::AlignTop, text);
}

QImage imageOf(const Bitmap& bitmap) {
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888)
      .copy();
}

QString cornerText() {
  return QCoreApplication::translate("PdfReport", "úhel \\ směr");
}

// A table's texts: a header row of directions, then per row its label and its cells; the
// corner says which way they run and, when the table has one, the unit of the values.
struct TableTexts {
  QString corner;
  QStringList directions;
  QStringList angles;              // the rows' labels
  std::vector<QStringList> cells;  // by row, then direction
};

TableTexts valueTableTexts(const MeasurementTable& table) {
  TableTexts texts;
  const GridShape& shape = table.shape();
  const DecimalMark mark = interfaceDecimalMark();
  texts.corner = cornerText();
  if (!table.unit().empty())
    texts.corner += QStringLiteral(", ") + QString::fromStdString(table.unit());
  for (int h = 0; h <= shape.horzLast; ++h)
    texts.directions << QLocale::c().toString(h * shape.horzStep) + QStringLiteral("°");
  for (int v = 0; v <= shape.vertLast; ++v) {
    texts.angles << QLocale::c().toString(v * shape.vertStep) + QStringLiteral("°");
    QStringList row;
    for (int h = 0; h <= shape.horzLast; ++h)
      row << QString::fromStdString(shownCellText(table.text({h, v}), mark));
    texts.cells.push_back(row);
  }
  return texts;
}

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

double blockHeight(const TableLayout& layout) {
  return layout.rows * layout.rowHeight;
}

void drawTableBlock(QPainter& p, const TableTexts& texts, const TableLayout& layout,
                    const std::pair<int, int>& block, QPointF at) {
  p.setPen(QPen(Qt::black, 0.5));
  const QFont font = reportFont(layout.points);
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
}

void drawTable(QPainter& p, const TableTexts& texts, const TableLayout& layout, QPointF at) {
  for (const auto& block : layout.blocks) {
    drawTableBlock(p, texts, layout, block, at);
    at.ry() += blockHeight(layout) + kGap / 2;
  }
}

// A device to measure texts on as the page sets them.
class MeasuringPage {
 public:
  MeasuringPage() : buffer_(&unused_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.emplace(&buffer_);
    writer_->setResolution(kResolution);
  }
  QPaintDevice* device() { return &*writer_; }

 private:
  QByteArray unused_;
  QBuffer buffer_;
  std::optional<QPdfWriter> writer_;
};

// The height a text takes wrapped at word breaks within `width`, a little to spare so that
// rounding never clips its last line.
double wrappedHeight(const QFontMetricsF& metrics, const QString& text, double width) {
  const QRectF bounds =
      metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
  return std::ceil(bounds.height()) + 1;
}

// The figures the table adds up to over the hemisphere, in pieces that each stay whole on a
// page: the heading, the quantity, a line per figure, the vertical planes' label and each
// block of their table. A piece's height holds the space above it.
class SummaryBlock {
 public:
  SummaryBlock(const MeasurementTable& table, const std::optional<StatedLightOutput>& stated,
               QPaintDevice* page) {
    const QFontMetricsF metrics(reportFont(kSummaryPoints), page);
    const Result<HemisphereSummary> summary = summarizeHemisphere(table, stated);
    if (!summary) {
      about_ = QCoreApplication::translate("PdfReport", "Souhrn nelze spočítat: %1")
                   .arg(QString::fromStdString(summary.error().message));
      aboutHeight_ = kSummaryTop + wrappedHeight(metrics, about_, kContentWidth);
      return;
    }
    const DecimalMark mark = interfaceDecimalMark();
    about_ = QCoreApplication::translate("PdfReport", "Veličina: %1")
                 .arg(QString::fromStdString(quantityName(summary->quantity)));
    if (!summary->unit.empty())
      about_ += QStringLiteral(", ") + QString::fromStdString(summary->unit);
    aboutHeight_ = kSummaryTop + wrappedHeight(metrics, about_, kContentWidth);

    double widest = 0;
    for (const SummaryLine& line : summary->lines) {
      // The place follows an extreme's name: "Maximum ve směru 90°, úhel 30°".
      QString label = QString::fromStdString(line.label);
      if (line.where)
        label += QStringLiteral(" ") + QString::fromStdString(summaryPlace(*line.where, mark));
      Figure figure{label, QString::fromStdString(summaryNumber(line.value, mark)),
                    QString::fromStdString(line.unit), 0};
      widest = std::max(widest, metrics.horizontalAdvance(figure.label));
      valueWidth_ = std::max(valueWidth_, metrics.horizontalAdvance(figure.value));
      unitWidth_ = std::max(unitWidth_, metrics.horizontalAdvance(figure.unit));
      figures_.push_back(std::move(figure));
    }
    valueWidth_ = std::ceil(valueWidth_) + 1;
    unitWidth_ = std::ceil(unitWidth_) + 1;
    // The label takes what the figures leave, and wraps within it when that is too little.
    labelWidth_ =
        std::max(1.0, std::min(std::ceil(widest) + 1,
                               kContentWidth - valueWidth_ - unitWidth_ - 2 * kSummaryColumnGap));
    for (Figure& figure : figures_)
      figure.height = std::max(kSummaryLine, wrappedHeight(metrics, figure.label, labelWidth_) + 2);

    if (summary->vertical.empty()) return;
    verticalLabel_ = QString::fromStdString(summary->verticalLabel) + QStringLiteral(":");
    verticalLabelHeight_ = kSummaryTop + wrappedHeight(metrics, verticalLabel_, kContentWidth) + 2;
    vertical_.corner = QCoreApplication::translate("PdfReport", "směr");
    vertical_.angles << QString::fromStdString(summary->verticalUnit);
    QStringList values;
    for (std::size_t i = 0; i < summary->vertical.size(); ++i) {
      vertical_.directions << QString::fromStdString(
                                  numberText(summary->verticalDirections[i], mark)) +
                                  QStringLiteral("°");
      values << QString::fromStdString(summaryNumber(summary->vertical[i], mark));
    }
    vertical_.cells.push_back(values);
    verticalLayout_ = tableLayoutAt(vertical_, kLargestTablePoints, page);
  }

  int pieces() const {
    return 2 + static_cast<int>(figures_.size()) +
           (verticalLayout_ ? 1 + static_cast<int>(verticalLayout_->blocks.size()) : 0);
  }

  double pieceHeight(int piece) const {
    if (piece == 0) return kHeadingHeight;
    if (piece == 1) return aboutHeight_;
    const auto figure = static_cast<std::size_t>(piece - 2);
    if (figure < figures_.size()) return figures_[figure].height;
    const auto block = figure - figures_.size();
    if (block == 0) return verticalLabelHeight_;
    return (block > 1 ? kGap / 2 : 0) + blockHeight(*verticalLayout_);
  }

  double height() const {
    double height = 0;
    for (int piece = 0; piece < pieces(); ++piece) height += pieceHeight(piece);
    return height;
  }

  void drawPiece(QPainter& p, int piece, QPointF at) const {
    p.setPen(Qt::black);
    const double height = pieceHeight(piece);
    if (piece == 0) {
      drawHeading(p, QRectF(at.x(), at.y(), kContentWidth, 16), Qt::AlignLeft,
                  QCoreApplication::translate("PdfReport", "Souhrn přes horní polokouli"));
      return;
    }
    p.setFont(reportFont(kSummaryPoints));
    const auto wrapped = [&](double top, const QString& text) {
      p.drawText(QRectF(at.x(), at.y() + top, kContentWidth, height - top),
                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    };
    if (piece == 1) {
      wrapped(kSummaryTop, about_);
      return;
    }
    const auto index = static_cast<std::size_t>(piece - 2);
    if (index < figures_.size()) {
      const Figure& figure = figures_[index];
      double x = at.x();
      const auto cell = [&](double width, Qt::Alignment align, const QString& text) {
        p.drawText(QRectF(x, at.y(), width, height), Qt::TextWordWrap | Qt::AlignTop | align, text);
        x += width + kSummaryColumnGap;
      };
      cell(labelWidth_, Qt::AlignLeft, figure.label);
      cell(valueWidth_, Qt::AlignRight, figure.value);
      cell(unitWidth_, Qt::AlignLeft, figure.unit);
      return;
    }
    const auto block = index - figures_.size();
    if (block == 0) {
      wrapped(kSummaryTop, verticalLabel_);
      return;
    }
    drawTableBlock(p, vertical_, *verticalLayout_, verticalLayout_->blocks[block - 1],
                   at + QPointF(0, height - blockHeight(*verticalLayout_)));
  }

 private:
  struct Figure {
    QString label, value, unit;
    double height;
  };
  QString about_;  // the quantity, or why there is nothing to sum
  double aboutHeight_ = 0;
  std::vector<Figure> figures_;
  double labelWidth_ = 0, valueWidth_ = 0, unitWidth_ = 0;
  QString verticalLabel_;
  double verticalLabelHeight_ = 0;
  TableTexts vertical_;
  std::optional<TableLayout> verticalLayout_;
};

// Where the pictures go: side by side when the page has little room below them, else one above
// the other, each as wide as the page allows. The summary goes under the table when the page
// has room for it with the pictures side by side at their full width, else on pages of its own.
struct PageLayout {
  QRectF graphHeading, graph, cutHeading, cut;
  double tableTop = 0;
  TableLayout table;
  std::optional<double> summaryTop;  // on the first page
};

PageLayout pageLayout(const MeasurementTable& table, double summaryHeight, QPaintDevice* measure) {
  const TableTexts texts = valueTableTexts(table);
  const double top = kMargin + kTitleHeight;
  const double bottom = kPageHeight - kMargin;
  PageLayout page;
  // The table gets what the pictures side by side at their full width leave it, and when that
  // is too little for it, what the smallest pictures leave.
  const auto tableRoom = [&](double picture) {
    return bottom - top - kHeadingHeight - picture - kGap - kHeadingHeight;
  };
  const double fullWidth = (kContentWidth - kGap) / 2;
  const std::optional<TableLayout> beside =
      tableLayout(texts, tableRoom(fullWidth), false, measure);
  page.table = beside ? *beside : *tableLayout(texts, tableRoom(kSmallestPicture), true, measure);
  const bool summaryHere =
      beside && page.table.height() + kGap + summaryHeight <= tableRoom(fullWidth);
  const double summary = summaryHere ? kGap + summaryHeight : 0;
  const double room = bottom - top - kHeadingHeight - page.table.height() - kGap - summary;
  const double sideBySide = std::min(fullWidth, room - kHeadingHeight);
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
    const double width = fullWidth;
    page.graphHeading = QRectF(kMargin, top, width, kHeadingHeight);
    page.graph = QRectF(kMargin, top + kHeadingHeight, width, side);
    page.cutHeading = QRectF(kMargin + width + kGap, top, width, kHeadingHeight);
    page.cut =
        QRectF(kMargin + width + kGap + (width - side) / 2, top + kHeadingHeight, side, side);
  }
  page.tableTop = page.cut.bottom() + kGap;
  if (summaryHere) page.summaryTop = page.tableTop + kHeadingHeight + page.table.height() + kGap;
  return page;
}

PageLayout pageLayout(const MeasurementTable& table,
                      const std::optional<StatedLightOutput>& stated) {
  MeasuringPage measure;
  return pageLayout(table, SummaryBlock(table, stated, measure.device()).height(),
                    measure.device());
}

}  // namespace

ReportGraphSize reportGraphSize(const MeasurementTable& table,
                                const std::optional<StatedLightOutput>& stated) {
  const QRectF place = pageLayout(table, stated).graph;
  const auto pixels = [](double points) {
    return std::clamp(static_cast<int>(std::lround(points / 72 * kReportGraphDotsPerInch)), 1,
                      kLargestPictureSide);
  };
  return {pixels(place.width()), pixels(place.height()), millimetres(place.width())};
}

Result<Bitmap> reportGraph(const MeasurementTable& table,
                           const std::optional<StatedLightOutput>& stated, const PictureView& view,
                           GraphRenderer& renderer) {
  const ReportGraphSize size = reportGraphSize(table, stated);
  return graphPictureAtSize(table, view, size.width, size.height, renderer, size.printedWidthMm);
}

Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table,
                                            const std::optional<StatedLightOutput>& stated,
                                            const PictureView& view, const Bitmap& graph,
                                            const QString& name, const QDateTime& when) {
  MeasuringPage measure;
  const SummaryBlock summary(table, stated, measure.device());
  const PageLayout page = pageLayout(table, summary.height(), measure.device());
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

    drawHeading(p, page.graphHeading, Qt::AlignHCenter,
                QCoreApplication::translate("PdfReport", "3D graf"));
    const int direction = view.cutDirection;
    drawHeading(p, page.cutHeading, Qt::AlignHCenter,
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
    drawHeading(p, QRectF(kMargin, y, kContentWidth, 16), Qt::AlignLeft,
                QCoreApplication::translate("PdfReport", "Tabulka měření"));
    y += kHeadingHeight;
    drawTable(p, valueTableTexts(table), page.table, QPointF(kMargin, y));

    // Pieces that would reach into the bottom margin start the next page.
    y = page.summaryTop.value_or(kPageHeight);
    for (int piece = 0; piece < summary.pieces(); ++piece) {
      const double height = summary.pieceHeight(piece);
      if (y + height > kPageHeight - kMargin && y > kMargin) {
        if (!writer.newPage()) return Failure{trText("PdfReport", "Zprávu PDF nelze vykreslit")};
        y = kMargin;
      }
      summary.drawPiece(p, piece, QPointF(kMargin, y));
      y += height;
    }
    if (!p.end()) return Failure{trText("PdfReport", "Zprávu PDF nelze vykreslit")};
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Result<void> savePdfReport(const MeasurementTable& table,
                           const std::optional<StatedLightOutput>& stated, const PictureView& view,
                           const Bitmap& graph, const QString& name, const QDateTime& when,
                           const std::string& path) {
  const Result<std::vector<std::uint8_t>> bytes = pdfReport(table, stated, view, graph, name, when);
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

}  // namespace morvalin
