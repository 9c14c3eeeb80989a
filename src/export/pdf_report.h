#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "ground/bitmap.h"
#include "ground/result.h"
#include "view3d/graph_renderer.h"

namespace morvalin {

// The report's 3D graph for this table, printed for the place the page gives it: its size in
// pixels and how wide it is printed.
struct ReportGraphSize {
  int width = 0, height = 0;
  double printedWidthMm = 0;
};
ReportGraphSize reportGraphSize(const MeasurementTable& table);

// That picture, drawn (graphPictureAtSize) as the view says.
Result<Bitmap> reportGraph(const MeasurementTable& table, const PictureView& view,
                           GraphRenderer& renderer);

// One A4 page for a report: the name and the date, the 3D graph (the picture given, a raster,
// fitted to its place) and the cut drawn as vectors with its direction, as large as the page
// leaves them, and the table itself with its angles: every text whole, in smaller type or in
// blocks of columns when the page is too narrow for them.
Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table, const PictureView& view,
                                            const Bitmap& graph, const QString& name,
                                            const QDateTime& when);

// The report written so that an existing file is replaced only whole.
Result<void> savePdfReport(const MeasurementTable& table, const PictureView& view,
                           const Bitmap& graph, const QString& name, const QDateTime& when,
                           const std::string& path);

}  // namespace morvalin
