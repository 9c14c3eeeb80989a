#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "export/picture_formats.h"
#include "ground/bitmap.h"
#include "ground/picture_constants.h"
#include "ground/result.h"
#include "view3d/graph_renderer.h"

namespace morvalin {

// Turns a picture into the bytes of a file.
using PictureEncoder = std::function<Result<std::vector<std::uint8_t>>(const Bitmap&)>;

// The bitmap as a JPEG (as encodeJpeg, quality 90) or a PNG file with the resolution in dots per
// inch (1 to 65535) written into it. Fails for SVG (no raster format), a resolution out of range,
// a PNG of a bitmap without pixels and an encoder failure; a PDF report is no picture to encode
// and is refused as a programming error (std::invalid_argument).
Result<std::vector<std::uint8_t>> encodePicture(const Bitmap& bitmap, PictureFormat format,
                                                int dotsPerInch);

// How a picture is drawn: as the window shows it (the plain saves), or for paper (exports and
// the report): lines and text sized for a print kPrintedPictureWidthMm wide, the 3D graph framed
// to its content, both halves of the cut named.
enum class PictureStyle { AsShown, Printed };

// Samples a pixel of a 3D graph made at a chosen size.
constexpr int kPictureSamples = 4;

// The 3D graph as a view of width × height shows it on a screen with the given pixel ratio:
// drawn at the view's size in device pixels, so a scaled screen's every pixel is used, then
// brought to the view's own size. Fails when the renderer cannot draw it.
Result<Bitmap> graphPicture(const MeasurementTable& table, const PictureView& view, int width,
                            int height, double pixelRatio, GraphRenderer& renderer);

// The 3D graph seen as the view says, printed (printedGraphFrame, for a print
// `printedWidthMm` wide), drawn at width × height pixels (1 to kLargestPictureSide each) with
// kPictureSamples samples a pixel: drawn at that size, not a scaled copy of the view's picture.
// Fails for a size out of range or not drawable.
Result<Bitmap> graphPictureAtSize(const MeasurementTable& table, const PictureView& view, int width,
                                  int height, GraphRenderer& renderer,
                                  double printedWidthMm = kPrintedPictureWidthMm);

// The cut on a square of `side` pixels, its label's font sized for `pixelsPerInch`.
Bitmap cutPicture(const MeasurementTable& table, const PictureView& view, int side,
                  int pixelsPerInch, PictureStyle style = PictureStyle::AsShown);
// The same drawing as an SVG picture of `side` × `side` pixels (see svgFromCanvasOps). Fails for a
// side out of range (1 to kLargestPictureSide).
Result<std::string> cutSvg(const MeasurementTable& table, const PictureView& view, int side,
                           int pixelsPerInch, PictureStyle style = PictureStyle::AsShown);

// Save the pictures above: encoded first, so an encoder failure leaves any old file as it was,
// then written so that the file is replaced only whole. The first failure is returned.
Result<void> saveGraphPicture(const MeasurementTable& table, const PictureView& view, int width,
                              int height, double pixelRatio, GraphRenderer& renderer,
                              const PictureEncoder& encode, const std::string& path);
Result<void> saveCutPicture(const MeasurementTable& table, const PictureView& view, int side,
                            int pixelsPerInch, const PictureEncoder& encode,
                            const std::string& path);

// A picture file as the export asks for it. The format of a path whose extension names one wins
// over `format` (see formatForPath). `dotsPerInch` goes into JPEG and PNG files; SVG sizes are
// in pixels.
struct PictureOptions {
  PictureFormat format = PictureFormat::Jpeg;
  int width = 0, height = 0;
  int dotsPerInch = kDefaultDotsPerInch;
};

// The 3D graph at options.width × options.height (graphPictureAtSize) as JPEG or PNG; SVG is
// refused. Made whole before the file is replaced, as the saves above.
Result<void> saveGraphPicture(const MeasurementTable& table, const PictureView& view,
                              const PictureOptions& options, GraphRenderer& renderer,
                              const std::string& path);
// The cut, printed, on a square of options.width pixels (the height is not used), its label's
// font sized for `pixelsPerInch`, as JPEG, PNG or SVG.
Result<void> saveCutPicture(const MeasurementTable& table, const PictureView& view,
                            const PictureOptions& options, int pixelsPerInch,
                            const std::string& path);

}  // namespace morvalin
