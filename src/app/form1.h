#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/table.h"

class QTabWidget;
class QLabel;
class QComboBox;
class QCheckBox;
class QPushButton;

namespace morvalin {

class StringGrid;
class ImageView;
class TDrawArea;
class Canvas;
class Bitmap;

// Settings of the save dialog shared by both save buttons.
struct SaveDialogSettings {
  QString filter = QStringLiteral("Obrázky JPEG (*.jpg)");
  QString defaultSuffix = QStringLiteral("jpg");
  QString fileName;  // set by each save handler before the dialog opens
};

// The main window: two pages, "Data" with the measurement grid and "Obrázky" with the 3D graph
// and the vertical cut.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Components, in the order the form declares them.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  StringGrid* StringGrid1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label3 = nullptr;
  ImageView* Image1 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  SaveDialogSettings SaveDialog1;

  // The window state. Open to the tests, which check it after driving the window.
  TDrawArea* FDrawArea = nullptr;
  int FHorzStep = 0;
  int FVertStep = 0;
  int FDragStartX = 0;
  int FDragX = 0;
  int FDragStartY = 0;
  int FDragY = 0;
  bool FDragging = false;
  bool FContextStale = false;
  double FRotX = 0;
  double FRotY = 0;
  int FCutDirection = 0;
  double FViewZ = 0;
  Table FData{};
  int FHorzLast = 0;
  int FVertLast = 0;

  // Event handlers.
  void FormCreate();
  void FormResize();
  void FormPaint();
  bool FormMouseWheel(int wheelDelta, QPoint mousePos);  // returns Handled
  void WMMove();
  void PageControl1Change();
  void ComboBox1Change();
  void StringGrid1KeyPress(char& key);
  void StringGrid1SetEditText(int aCol, int aRow, const std::string& value);
  void CheckBox1Click();
  void ComboBox3Change();
  void Button1Click();
  void Button2Click();
  void DrawAreaMouseDown(int x, int y);
  void DrawAreaMouseMove(int x, int y);
  void DrawAreaMouseUp();

  // Private operations.
  void SetupGrid();
  double tableMaximum() const;
  void ValidateTable();
  void BindContext();
  void Render3D();
  void RefreshCut();
  void drawCut(Canvas& canvas, int width, int height) const;

  // Answers the save dialog: the chosen file name, or nothing when cancelled. Tests replace it
  // so that no test waits on a modal window.
  std::function<std::optional<QString>(const SaveDialogSettings&)> ExecuteSaveDialog;

  // Encodes a saved picture; a seam through which tests make the encoder fail.
  std::function<std::vector<std::uint8_t>(const Bitmap&)> EncodePicture;

  // How often the pictures were drawn, for the redraw tests.
  int render3DCount = 0;
  int refreshCutCount = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ApplyFormMinimum();
  void FollowFrame();
  void SizePageControl();
  void RepaintNow();
  std::optional<QString> RunSaveDialog(const SaveDialogSettings& settings);

  int formMinWidth_ = 0, formMinHeight_ = 0;  // outer size
  QSize appliedFrame_;                        // the frame the minimum was converted with
  bool painting_ = false;
  bool created_ = false;
};

}  // namespace morvalin
