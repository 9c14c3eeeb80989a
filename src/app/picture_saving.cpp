// Saving the two pictures: the save dialog and the two buttons.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

#include "app/main_window.h"
#include "export/jpeg_encoder.h"
#include "export/picture_files.h"
#include "platform/image_view.h"
#include "view3d/graph_view.h"

namespace morvalin {
namespace {

// The cut is saved at least this large, whatever the size of its view.
constexpr int kSmallestSavedCut = 600;
constexpr int kDefaultPixelsPerInch = 96;

// The save dialog refuses a folder that does not exist and a target that cannot be written
// (a read-only file, or a file in a write-protected folder) before it asks about replacing. Its
// own words are in the program's language; the toolkit's follow the system's.
class SaveDialog : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const SaveDialogSettings& s) : QFileDialog(parent) {
    setObjectName(QStringLiteral("saveDialog"));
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

std::optional<QString> runSaveDialog(QWidget* parent, const SaveDialogSettings& settings) {
  SaveDialog dialog(parent, settings);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

SavingServices SavingServices::standard() {
  return {runSaveDialog, encodeJpeg};
}

void MainWindow::saveGraph() {
  SaveDialogSettings settings;
  settings.fileName = QStringLiteral("3D-graf.jpg");
  const std::optional<QString> fileName = saving_.askFileName(this, settings);
  if (fileName) {
    saveGraphPicture(document_, graphView_->width(), graphView_->height(),
                     graphView_->devicePixelRatioF(), *graphView_, saving_.encode,
                     fileName->toStdString());
  }
  repaintNow();
}

void MainWindow::saveCut() {
  SaveDialogSettings settings;
  settings.fileName = QString::fromUtf8("Řez-%1.jpg").arg(document_.cutDirection());
  const std::optional<QString> fileName = saving_.askFileName(this, settings);
  if (fileName) {
    const int side = std::max(cutView_->width(), kSmallestSavedCut);
    const int ppi = logicalDpiY() > 0 ? logicalDpiY() : kDefaultPixelsPerInch;
    saveCutPicture(document_, side, ppi, saving_.encode, fileName->toStdString());
  }
  repaintNow();
}

}  // namespace morvalin
