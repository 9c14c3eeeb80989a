/*
 * Turns a measurement table and a view into picture bytes and files. The 3D graph comes from a
 * GraphRenderer in one of two ways: drawn at the screen's device pixels and scaled back to the
 * view's size, or sampled directly at a chosen print size. The cut is drawn on a Canvas, either
 * into pixels or as recorded operations that become SVG. Bytes come from encodePicture or from a
 * caller's encoder. Every save ends with writeFileReplacing, so all checks, drawing and encoding
 * finish before the file is touched.
 */
#include "export/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "cut/cut_diagram.h"
#include "export/jpeg_encoder.h"
#include "export/svg_writer.h"
#include "ground/canvas.h"
#include "ground/file_writer.h"
#include "ground/translated_text.h"

namespace morvalin {
namespace {

// Takes the picture by value, so one that already fits is handed back without a copy. Otherwise it
// wraps the rows in a QImage, scales with smoothing while ignoring the aspect ratio, and converts
// the result back to BGR888. The copy is row by row because the QImage's row stride can differ
// from the bitmap's.
Bitmap scaledTo(Bitmap picture, int width, int height) {
  if (picture.width() == width && picture.height() == height) return picture;
  const QImage source(picture.bytes().data(), picture.width(), picture.height(),
                      static_cast<qsizetype>(picture.rowBytes()), QImage::Format_BGR888);
  const QImage scaled =
      source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_BGR888);
  Bitmap result(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(result.scanLine(y), scaled.constScanLine(y), result.rowBytes());
  return result;
}

// Rounds half away from zero, as the toolkit rounds a size times a pixel ratio.
int devicePixels(int size, double pixelRatio) {
  // For example, 3 × 1.5 = 4.5 gives 5, and 801 × 1.25 = 1001.25 gives 1001.
  return static_cast<int>(std::lround(size * pixelRatio));
}

std::string sizeText(int width, int height) {
  std::string text = std::to_string(width);
  text += " x ";
  text += std::to_string(height);
  return text;
}

// Zero, a negative side or one above kLargestPictureSide fails, and the message names both sides,
// as in "0 x 480".
Result<void> checkPictureSize(int width, int height) {
  const auto fits = [](int side) { return side >= 1 && side <= kLargestPictureSide; };
  if (fits(width) && fits(height)) return {};
  return Failure{
      fillPieces(trText("PictureFiles",
                        "Obrázek %1 pixelů nelze vytvořit: každá strana musí mít 1 až %2 pixelů"),
                 {sizeText(width, height), std::to_string(kLargestPictureSide)})};
}

// JPEG keeps the density in 16 bits; PNG could hold more, but no printer needs it.
Result<void> checkResolution(int dotsPerInch) {
  if (dotsPerInch >= kSmallestDotsPerInch && dotsPerInch <= kLargestDotsPerInch) return {};
  // The count picks the words' form; the number goes in as given, sign and all.
  return Failure{fillPieces(
      QCoreApplication::translate("PictureFiles",
                                  "Rozlišení %1 bodů na palec nelze zapsat: musí být 1 až 65535",
                                  nullptr, formCount(dotsPerInch))
          .toStdString(),
      {std::to_string(dotsPerInch)})};
}

Result<std::vector<std::uint8_t>> encodePng(const Bitmap& bitmap, int dotsPerInch) {
  // An empty bitmap would give a null QImage, so it is refused with a message of its own.
  if (bitmap.empty())
    return Failure{trText("PictureFiles", "Obrázek bez pixelů nelze uložit jako PNG")};
  // Wraps the bitmap's rows without copying them.
  QImage image(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
               static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888);
  // The file's pHYs chunk holds whole dots per metre.
  const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  // For example, 300 dpi / 0.0254 = 11811.02, which is stored as 11811 on both axes.
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // The PNG is written to memory through a QBuffer, so it exists whole before any file is written.
  // The QImage only borrows the bitmap's rows, which stay alive because the bitmap is held by
  // reference for the whole call.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // The writer's own error text is passed on inside the translated message.
  if (!writer.write(image)) {
    return Failure{fillPieces(trText("PictureFiles", "Obrázek nelze uložit jako PNG: %1"),
                              {writer.errorString().toStdString()})};
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Printed style refits the view's cut input to the picture's side with printedCut; AsShown uses
// the input unchanged.
CutInput cutInputFor(const MeasurementTable& table, const PictureView& view, int side,
                     PictureStyle style) {
  const CutInput in = cutInput(table, view);
  return style == PictureStyle::Printed ? printedCut(in, side) : in;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePicture(const Bitmap& bitmap, PictureFormat format,
                                                int dotsPerInch) {
  // The resolution is checked before the format is looked at, so an out-of-range value fails the
  // same way for every format, before SVG's refusal or PDF's exception.
  if (const Result<void> resolution = checkResolution(dotsPerInch); !resolution)
    return resolution.error();
  switch (format) {
    case PictureFormat::Png:
      return encodePng(bitmap, dotsPerInch);
    case PictureFormat::Svg:
      return Failure{trText("PictureFiles", "Soubor SVG nelze vytvořit z rastrového obrázku")};
    case PictureFormat::Pdf:
      throw std::invalid_argument("a PDF report is not an encoded picture");
    // JPEG leaves the switch and is encoded below at the checked resolution.
    case PictureFormat::Jpeg:
      break;
  }
  return encodeJpegAtResolution(bitmap, dotsPerInch);
}

// For example, an 800 × 600 view at pixel ratio 1.5 is rendered at 1200 × 900 and then scaled back
// to 800 × 600. A renderer failure is returned unchanged. No size check is made here.
Result<Bitmap> graphPicture(const MeasurementTable& table, const PictureView& view, int width,
                            int height, double pixelRatio, GraphRenderer& renderer) {
  Result<Bitmap> drawn = renderer.render(graphFrame(table, view), devicePixels(width, pixelRatio),
                                         devicePixels(height, pixelRatio));
  if (!drawn) return drawn;
  return scaledTo(std::move(*drawn), width, height);
}

Result<Bitmap> graphPictureAtSize(const MeasurementTable& table, const PictureView& view, int width,
                                  int height, GraphRenderer& renderer, double printedWidthMm) {
  // The size is checked before rendering, because renderSampled draws kPictureSamples samples for
  // every pixel.
  if (const Result<void> size = checkPictureSize(width, height); !size) return size.error();
  return renderer.renderSampled(printedGraphFrame(table, view, width, height, printedWidthMm),
                                width, height, kPictureSamples);
}

// The side is not checked here; the Canvas draws straight into the new bitmap.
Bitmap cutPicture(const MeasurementTable& table, const PictureView& view, int side,
                  int pixelsPerInch, PictureStyle style) {
  Bitmap bitmap(side, side);
  Canvas canvas(bitmap, pixelsPerInch);
  drawCut(canvas, side, side, cutInputFor(table, view, side, style));
  return bitmap;
}

Result<std::string> cutSvg(const MeasurementTable& table, const PictureView& view, int side,
                           int pixelsPerInch, PictureStyle style) {
  // The size is checked here because no bitmap is allocated that would bound it.
  if (const Result<void> size = checkPictureSize(side, side); !size) return size.error();
  // Only the operations are needed: over a picture without pixels the canvas records them all
  // and rasterizes nothing.
  Bitmap noPixels;
  Canvas canvas(noPixels, pixelsPerInch);
  drawCut(canvas, side, side, cutInputFor(table, view, side, style));
  return svgFromCanvasOps(canvas.ops(), side, side, pixelsPerInch);
}

// The steps run as draw, then encode, then write. Each returns its failure before the next step,
// so a failed drawing or encoding never reaches the file.
Result<void> saveGraphPicture(const MeasurementTable& table, const PictureView& view, int width,
                              int height, double pixelRatio, GraphRenderer& renderer,
                              const PictureEncoder& encode, const std::string& path) {
  const Result<Bitmap> picture = graphPicture(table, view, width, height, pixelRatio, renderer);
  if (!picture) return picture.error();
  const Result<std::vector<std::uint8_t>> bytes = encode(*picture);
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

Result<void> saveCutPicture(const MeasurementTable& table, const PictureView& view, int side,
                            int pixelsPerInch, const PictureEncoder& encode,
                            const std::string& path) {
  const Result<std::vector<std::uint8_t>> bytes =
      encode(cutPicture(table, view, side, pixelsPerInch));
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

Result<void> saveGraphPicture(const MeasurementTable& table, const PictureView& view,
                              const PictureOptions& options, GraphRenderer& renderer,
                              const std::string& path) {
  // A recognised extension in the path wins over options.format; for example, "graf.PNG" is saved
  // as PNG even when JPEG was chosen.
  const PictureFormat format = formatForPath(path, options.format);
  if (format == PictureFormat::Svg) {
    // The 3D graph exists only as a raster, so no vector file can be made from it.
    return Failure{trText("PictureFiles", "3D graf nelze uložit jako SVG, jen jako JPEG nebo PNG")};
  }
  // Checked before the drawing, which takes long at the largest sizes.
  if (const Result<void> resolution = checkResolution(options.dotsPerInch); !resolution)
    return resolution;
  const Result<Bitmap> picture =
      graphPictureAtSize(table, view, options.width, options.height, renderer);
  if (!picture) return picture.error();
  const Result<std::vector<std::uint8_t>> bytes =
      encodePicture(*picture, format, options.dotsPerInch);
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

Result<void> saveCutPicture(const MeasurementTable& table, const PictureView& view,
                            const PictureOptions& options, int pixelsPerInch,
                            const std::string& path) {
  // The cut is square, so only the width is used.
  const int side = options.width;
  const PictureFormat format = formatForPath(path, options.format);
  // The SVG branch needs no resolution check, since its sizes are in pixels. cutSvg checks the
  // side itself.
  if (format == PictureFormat::Svg) {
    const Result<std::string> svg = cutSvg(table, view, side, pixelsPerInch, PictureStyle::Printed);
    if (!svg) return svg.error();
    return writeFileReplacing(path, bytesOf(*svg));
  }
  // The raster cut is checked before cutPicture allocates a bitmap of side × side, which
  // cutPicture itself does not check.
  if (const Result<void> size = checkPictureSize(side, side); !size) return size;
  if (const Result<void> resolution = checkResolution(options.dotsPerInch); !resolution)
    return resolution;
  const Result<std::vector<std::uint8_t>> bytes =
      encodePicture(cutPicture(table, view, side, pixelsPerInch, PictureStyle::Printed), format,
                    options.dotsPerInch);
  if (!bytes) return bytes.error();
  return writeFileReplacing(path, *bytes);
}

}  // namespace morvalin
