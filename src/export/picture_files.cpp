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
#include "ground/error.h"
#include "ground/file_writer.h"
#include "ground/translated_text.h"

namespace morvalin {
namespace {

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
  return static_cast<int>(std::lround(size * pixelRatio));
}

std::string sizeText(int width, int height) {
  std::string text = std::to_string(width);
  text += " x ";
  text += std::to_string(height);
  return text;
}

void checkPictureSize(int width, int height) {
  const auto fits = [](int side) { return side >= 1 && side <= kLargestPictureSide; };
  if (fits(width) && fits(height)) return;
  throw Error(
      fillPieces(trText("PictureFiles",
                        "Obrázek %1 pixelů nelze vytvořit: každá strana musí mít 1 až %2 pixelů"),
                 {sizeText(width, height), std::to_string(kLargestPictureSide)}));
}

void checkResolution(int dotsPerInch) {
  if (dotsPerInch >= kSmallestDotsPerInch && dotsPerInch <= kLargestDotsPerInch) return;
  throw Error(fillPieces(
      trText("PictureFiles", "Rozlišení %1 bodů na palec nelze zapsat: musí být 1 až 65535"),
      {std::to_string(dotsPerInch)}));
}

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, int dotsPerInch) {
  if (bitmap.empty())
    throw Error(trText("PictureFiles", "Obrázek bez pixelů nelze uložit jako PNG"));
  // Wraps the bitmap's rows without copying them.
  QImage image(bitmap.bytes().data(), bitmap.width(), bitmap.height(),
               static_cast<qsizetype>(bitmap.rowBytes()), QImage::Format_BGR888);
  // The file's pHYs chunk holds whole dots per metre.
  const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) {
    throw Error(fillPieces(trText("PictureFiles", "Obrázek nelze uložit jako PNG: %1"),
                           {writer.errorString().toStdString()}));
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> encodePicture(const Bitmap& bitmap, PictureFormat format,
                                        int dotsPerInch) {
  checkResolution(dotsPerInch);
  switch (format) {
    case PictureFormat::Png:
      return encodePng(bitmap, dotsPerInch);
    case PictureFormat::Svg:
      throw Error(trText("PictureFiles", "Soubor SVG nelze vytvořit z rastrového obrázku"));
    case PictureFormat::Pdf:
      throw std::invalid_argument("a PDF report is not an encoded picture");
    case PictureFormat::Jpeg:
      break;
  }
  return encodeJpegAtResolution(bitmap, dotsPerInch);
}

Bitmap graphPicture(const MeasurementTable& table, const PictureView& view, int width, int height,
                    double pixelRatio, GraphRenderer& renderer) {
  const Bitmap drawn = renderer.render(graphFrame(table, view), devicePixels(width, pixelRatio),
                                       devicePixels(height, pixelRatio));
  return scaledTo(drawn, width, height);
}

Bitmap graphPictureAtSize(const MeasurementTable& table, const PictureView& view, int width,
                          int height, GraphRenderer& renderer) {
  checkPictureSize(width, height);
  return renderer.renderSampled(graphFrame(table, view), width, height, kPictureSamples);
}

Bitmap cutPicture(const MeasurementTable& table, const PictureView& view, int side,
                  int pixelsPerInch) {
  Bitmap bitmap(side, side);
  Canvas canvas(bitmap, pixelsPerInch);
  drawCut(canvas, side, side, cutInput(table, view));
  return bitmap;
}

std::string cutSvg(const MeasurementTable& table, const PictureView& view, int side,
                   int pixelsPerInch) {
  checkPictureSize(side, side);
  // Only the operations are needed: over a picture without pixels the canvas records them all
  // and rasterizes nothing.
  Bitmap noPixels;
  Canvas canvas(noPixels, pixelsPerInch);
  drawCut(canvas, side, side, cutInput(table, view));
  return svgFromCanvasOps(canvas.ops(), side, side, pixelsPerInch);
}

void saveGraphPicture(const MeasurementTable& table, const PictureView& view, int width, int height,
                      double pixelRatio, GraphRenderer& renderer, const PictureEncoder& encode,
                      const std::string& path) {
  const std::vector<std::uint8_t> bytes =
      encode(graphPicture(table, view, width, height, pixelRatio, renderer));
  writeFileReplacing(path, bytes);
}

void saveCutPicture(const MeasurementTable& table, const PictureView& view, int side,
                    int pixelsPerInch, const PictureEncoder& encode, const std::string& path) {
  writeFileReplacing(path, encode(cutPicture(table, view, side, pixelsPerInch)));
}

void saveGraphPicture(const MeasurementTable& table, const PictureView& view,
                      const PictureOptions& options, GraphRenderer& renderer,
                      const std::string& path) {
  const PictureFormat format = formatForPath(path, options.format);
  if (format == PictureFormat::Svg) {
    throw Error(trText("PictureFiles", "3D graf nelze uložit jako SVG, jen jako JPEG nebo PNG"));
  }
  // Checked before the drawing, which takes long at the largest sizes.
  checkResolution(options.dotsPerInch);
  const Bitmap picture = graphPictureAtSize(table, view, options.width, options.height, renderer);
  writeFileReplacing(path, encodePicture(picture, format, options.dotsPerInch));
}

void saveCutPicture(const MeasurementTable& table, const PictureView& view,
                    const PictureOptions& options, int pixelsPerInch, const std::string& path) {
  const int side = options.width;
  const PictureFormat format = formatForPath(path, options.format);
  if (format == PictureFormat::Svg) {
    writeFileReplacing(path, bytesOf(cutSvg(table, view, side, pixelsPerInch)));
    return;
  }
  checkPictureSize(side, side);
  checkResolution(options.dotsPerInch);
  writeFileReplacing(path, encodePicture(cutPicture(table, view, side, pixelsPerInch), format,
                                         options.dotsPerInch));
}

}  // namespace morvalin
