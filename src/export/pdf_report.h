#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/hemisphere_summary.h"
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
// A summary set under the table takes from the pictures' room, so what a luminaire's file states
// about its light, lines of the summary, counts too.
ReportGraphSize reportGraphSize(const MeasurementTable& table,
                                const std::optional<StatedLightOutput>& stated);

// That picture, drawn (graphPictureAtSize) as the view says.
Result<Bitmap> reportGraph(const MeasurementTable& table,
                           const std::optional<StatedLightOutput>& stated, const PictureView& view,
                           GraphRenderer& renderer);

// A report on A4 pages, the first with the name and the date, the 3D graph (the picture given, a
// raster, fitted to its place) and the cut drawn as vectors with its direction, as large as the
// page leaves them, and the table itself with its angles: every text whole, in smaller type or in
// blocks of columns when the page is too narrow for them. Then what the table adds up to over
// the hemisphere (summarizeHemisphere, with what a luminaire's file states), under the table
// when the page has room for it, else on the next page; or why it cannot be summed.
Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table,
                                            const std::optional<StatedLightOutput>& stated,
                                            const PictureView& view, const Bitmap& graph,
                                            const QString& name, const QDateTime& when);

// The report written so that an existing file is replaced only whole.
Result<void> savePdfReport(const MeasurementTable& table,
                           const std::optional<StatedLightOutput>& stated, const PictureView& view,
                           const Bitmap& graph, const QString& name, const QDateTime& when,
                           const std::string& path);

}  // namespace morvalin
