#pragma once

#include <QDialog>

#include "export/picture_files.h"
#include "ground/picture_constants.h"

class QComboBox;
class QSpinBox;

namespace morvalin {

// Which pictures an export writes.
enum class ExportedPictures { Graph, Cut, Both };

// What the export dialog asks: the pictures, their format, the size of each in pixels (the 3D
// graph keeps the shape of its view) and the resolution written into PNG and JPEG files.
struct ExportChoice {
  ExportedPictures pictures = ExportedPictures::Both;
  PictureFormat format = PictureFormat::Jpeg;
  int graphWidth = 250;
  int cutSide = 600;
  int dotsPerInch = kDefaultDotsPerInch;
  friend bool operator==(const ExportChoice&, const ExportChoice&) = default;
};

// A small dialog that edits an ExportChoice. SVG is offered for the cut alone: the 3D graph is a
// raster picture.
class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(const ExportChoice& proposed, QWidget* parent = nullptr);
  ExportChoice choice() const;

 private:
  void followPictures();

  QComboBox* picturesList_ = nullptr;
  QComboBox* formatList_ = nullptr;
  QSpinBox* graphWidthBox_ = nullptr;
  QSpinBox* cutSideBox_ = nullptr;
  QSpinBox* dotsPerInchBox_ = nullptr;
};

}  // namespace morvalin
