#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/measurement_document.h"
#include "export/picture_files.h"

class QTabWidget;
class QLabel;
class QComboBox;
class QCheckBox;
class QPushButton;

namespace morvalin {

class MeasurementGrid;
class ImageView;
class GraphView;

// What the save dialog is opened with; both save buttons share the filter and the suffix.
struct SaveDialogSettings {
  QString filter = QStringLiteral("Obrázky JPEG (*.jpg)");
  QString defaultSuffix = QStringLiteral("jpg");
  QString fileName;
};

// How the window asks for a file name and encodes a picture. The defaults are the real save
// dialog and the JPEG encoder; a test puts in its own answers.
struct SavingServices {
  // The chosen file name, or nothing when the dialog was cancelled.
  std::function<std::optional<QString>(QWidget* parent, const SaveDialogSettings&)> askFileName;
  PictureEncoder encode;
  static SavingServices standard();
};

// The main window: two pages, "Data" with the measurement grid and "Obrázky" with the 3D graph
// and the vertical cut. It shows one measurement document and turns what the user does into
// changes of it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  explicit MainWindow(SavingServices saving, QWidget* parent = nullptr);
  ~MainWindow() override;

  const MeasurementDocument& document() const { return document_; }

 signals:
  // A picture was drawn (not merely asked for while it could not be shown).
  void graphRedrawn();
  void cutRedrawn();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // main_window.cpp: building and laying out the window.
  void createControls();
  void resetToDefaults();
  void layoutPages();
  void sizePages();
  void applyOuterMinimum();
  void followFrame();
  void redrawPictures();
  void repaintNow();

  // data_page.cpp
  void applyGridShape();
  void onStepChanged();
  void onEnterPressed();
  void updateStatus();

  // pictures_page.cpp
  void onPageChanged();
  void onCutDirectionChosen();
  void onShowCutPlaneToggled();
  void redrawGraph();
  void redrawCut();
  void beginDrag(QPoint position);
  void continueDrag(QPoint position);
  void endDrag();
  bool handleWheel(int wheelDelta, QPoint globalPosition);
  bool picturesShown() const;

  // picture_saving.cpp
  void saveGraph();
  void saveCut();

  MeasurementDocument document_;
  SavingServices saving_;

  QTabWidget* pages_ = nullptr;
  QWidget* dataPage_ = nullptr;
  QWidget* picturesPage_ = nullptr;
  MeasurementGrid* grid_ = nullptr;
  QLabel* horizontalStepLabel_ = nullptr;
  QComboBox* horizontalStepList_ = nullptr;
  QLabel* verticalStepLabel_ = nullptr;
  QComboBox* verticalStepList_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* graphTitle_ = nullptr;
  GraphView* graphView_ = nullptr;
  QPushButton* saveGraphButton_ = nullptr;
  QLabel* cutTitle_ = nullptr;
  QComboBox* cutDirectionList_ = nullptr;
  ImageView* cutView_ = nullptr;
  QCheckBox* showCutPlaneBox_ = nullptr;
  QPushButton* saveCutButton_ = nullptr;

  QPoint dragAnchor_;
  bool dragging_ = false;
  int outerMinWidth_ = 0, outerMinHeight_ = 0;
  QSize appliedFrame_;  // the frame the outer minimum was converted with
  bool painting_ = false;
  bool created_ = false;
};

}  // namespace morvalin
