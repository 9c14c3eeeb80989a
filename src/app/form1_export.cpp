#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>

#include <algorithm>
#include <cstring>

#include "app/form1.h"
#include "export/file_writer.h"
#include "export/jpeg_encoder.h"
#include "export/readback.h"
#include "platform/canvas.h"
#include "platform/image_view.h"
#include "view3d/draw_area.h"

namespace morvalin {
namespace {

// The save dialog refuses a folder that does not exist and a target that cannot be written
// (a read-only file, or a file in a write-protected folder) before it asks about replacing. Its
// own words are in the program's language; the toolkit's follow the system's.
class SaveDialog : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const SaveDialogSettings& s) : QFileDialog(parent) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontUseNativeDialog);
    setNameFilter(s.filter);
    setOption(QFileDialog::HideNameFilterDetails);  // the list shows "Obrázky JPEG" alone
    setDefaultSuffix(s.defaultSuffix);
    selectFile(s.fileName);
    setSizeGripEnabled(true);
  }

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
      const QFileInfo target(files.first());
      const QFileInfo folder(target.absolutePath());
      if (!folder.exists() || !folder.isDir()) {
        refuse(QString::fromUtf8("Složka %1 neexistuje.")
                   .arg(QDir::toNativeSeparators(folder.filePath())));
        return;
      }
      if (!target.isDir() && ((target.exists() && !target.isWritable()) || !folder.isWritable())) {
        refuse(
            QString::fromUtf8("Soubor %1 nelze zapsat: soubor nebo jeho složka je jen pro čtení.")
                .arg(QDir::toNativeSeparators(target.filePath())));
        return;
      }
    }
    QFileDialog::accept();  // asks before replacing an existing file
  }

 private:
  void refuse(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }
};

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

}  // namespace

std::optional<QString> TForm1::RunSaveDialog(const SaveDialogSettings& settings) {
  SaveDialog dialog(this, settings);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void TForm1::Button1Click() {
  SaveDialog1.fileName = QStringLiteral("3D-graf.jpg");
  const std::optional<QString> fileName = ExecuteSaveDialog(SaveDialog1);
  if (fileName) {
    const int width = FDrawArea->width();
    const int height = FDrawArea->height();
    // On a scaled screen the surface holds more pixels than its size: all of them are read, so
    // the file shows the whole view, at the view's size.
    const qreal ratio = FDrawArea->devicePixelRatioF();
    const int deviceWidth = qRound(width * ratio), deviceHeight = qRound(height * ratio);
    Render3D();
    const std::vector<std::uint8_t> pixels = FDrawArea->ReadPixels(deviceWidth, deviceHeight);
    const Bitmap bitmap =
        scaledTo(bitmapFromGlRgb(pixels.data(), deviceWidth, deviceHeight), width, height);
    // Encode before touching the file, so an encoder failure leaves any old file as it was.
    const std::vector<std::uint8_t> jpeg = EncodePicture(bitmap);
    writeFileReplacing(fileName->toStdString(), jpeg);
  }
  RepaintNow();
}

void TForm1::Button2Click() {
  SaveDialog1.fileName = QString::fromUtf8("Řez-%1.jpg").arg(FCutDirection);
  const std::optional<QString> fileName = ExecuteSaveDialog(SaveDialog1);
  if (fileName) {
    const int side = std::max(Image1->width(), 600);
    Bitmap bitmap(side, side);
    Canvas canvas(bitmap, logicalDpiY() > 0 ? logicalDpiY() : 96);
    drawCut(canvas, side, side);
    const std::vector<std::uint8_t> jpeg = EncodePicture(bitmap);
    writeFileReplacing(fileName->toStdString(), jpeg);
  }
  RepaintNow();
}

}  // namespace morvalin
