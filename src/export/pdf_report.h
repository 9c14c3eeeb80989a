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

namespace morvalin {

// One A4 page for a report: the table's name and the date, the 3D graph (the picture given, a
// raster), the cut drawn as vectors with its direction, and the table itself with its angles.
Result<std::vector<std::uint8_t>> pdfReport(const MeasurementTable& table, const PictureView& view,
                                            const Bitmap& graph, const QString& name,
                                            const QDateTime& when);

// The report written so that an existing file is replaced only whole.
Result<void> savePdfReport(const MeasurementTable& table, const PictureView& view,
                           const Bitmap& graph, const QString& name, const QDateTime& when,
                           const std::string& path);

}  // namespace morvalin
