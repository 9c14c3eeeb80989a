#include "export/picture_files.h"

#include <QImage>

#include <cmath>
#include <cstring>

#include "cut/cut_diagram.h"
#include "export/file_writer.h"
#include "platform/canvas.h"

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

}  // namespace

Bitmap graphPicture(const MeasurementDocument& document, int width, int height, double pixelRatio,
                    GraphRenderer& renderer) {
  const Bitmap drawn = renderer.render(graphFrame(document), devicePixels(width, pixelRatio),
                                       devicePixels(height, pixelRatio));
  return scaledTo(drawn, width, height);
}

Bitmap cutPicture(const MeasurementDocument& document, int side, int pixelsPerInch) {
  Bitmap bitmap(side, side);
  Canvas canvas(bitmap, pixelsPerInch);
  drawCut(canvas, side, side, cutInput(document));
  return bitmap;
}

void saveGraphPicture(const MeasurementDocument& document, int width, int height, double pixelRatio,
                      GraphRenderer& renderer, const PictureEncoder& encode,
                      const std::string& path) {
  const std::vector<std::uint8_t> bytes =
      encode(graphPicture(document, width, height, pixelRatio, renderer));
  writeFileReplacing(path, bytes);
}

void saveCutPicture(const MeasurementDocument& document, int side, int pixelsPerInch,
                    const PictureEncoder& encode, const std::string& path) {
  writeFileReplacing(path, encode(cutPicture(document, side, pixelsPerInch)));
}

}  // namespace morvalin
