/*
 * Draws the 3D view and the vertical cut from the table and the view state, and turns mouse input
 * into rotation, zoom and a change of cut direction. Render3D and RefreshCut are the two drawing
 * paths; the handlers update FRotX, FRotY, FViewZ or FCutDirection and then call them. painting_
 * tells both paths whether they run inside a paint event.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

#include "app/form1.h"
#include "cut/cut_diagram.h"
#include "platform/image_view.h"
#include "view3d/draw_area.h"
#include "view3d/scene.h"

namespace morvalin {
namespace {

// Reads a list entry as a whole number: leading blanks, an optional sign, digits. Anything
// else counts as 0.
int directionOf(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  if (i >= text.size()) return 0;
  long long value = 0;
  for (; i < text.size(); ++i) {
    // isDigit also accepts non-ASCII digits; the second test limits the digits to 0 to 9.
    if (!text[i].isDigit() || text[i].unicode() > '9') return 0;
    value = value * 10 + (text[i].unicode() - '0');
    // Any value beyond the int range gives 0, including "-2147483648".
    if (value > 2147483647LL) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

void setCursorShape(Qt::CursorShape shape) {
  // One application-wide cursor, as a single setting rather than a stack.
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  if (shape != Qt::ArrowCursor) QGuiApplication::setOverrideCursor(QCursor(shape));
}

}  // namespace

void TForm1::BindContext() {
  if (FDrawArea != nullptr) FDrawArea->Bind();
}

void TForm1::Render3D() {
  // The count grows before the early returns, so calls that draw nothing are counted too.
  ++render3DCount;
  if (PageControl1->currentIndex() != 1) return;
  if (FDrawArea == nullptr) return;
  if (FDrawArea->isHidden()) return;

  const double max = tableMaximum();
  // The negated test also catches NaN: with no positive value a placeholder frame is shown and
  // saving is disabled.
  if (!(max > 0)) {
    FDrawArea->Present(NoDataFrame(), !painting_);
    Button1->setEnabled(false);
    return;
  }
  Button1->setEnabled(true);
  // The drag offset is folded into the rotation only when a frame is drawn.
  if (FDragging) applyDragUpdate(FRotX, FRotY, FDragStartX, FDragStartY, FDragX, FDragY);

  SceneInput in;
  in.data = &FData;
  in.horzStep = FHorzStep;
  in.vertStep = FVertStep;
  in.horzLast = FHorzLast;
  in.vertLast = FVertLast;
  in.maximum = max;
  in.viewZ = FViewZ;
  in.rotX = FRotX;
  in.rotY = FRotY;
  in.cutDirection = FCutDirection;
  in.showCutPlane = CheckBox1->isChecked();
  FDrawArea->Present(buildScene(in), !painting_);
}

void TForm1::drawCut(Canvas& canvas, int width, int height) const {
  CutInput in;
  in.data = &FData;
  in.horzStep = FHorzStep;
  in.vertStep = FVertStep;
  in.horzLast = FHorzLast;
  in.vertLast = FVertLast;
  in.cutDirection = FCutDirection;
  morvalin::drawCut(canvas, width, height, in);
}

void TForm1::RefreshCut() {
  ++refreshCutCount;
  Image1->canvas().clearOps();  // the image's canvas lives on; keep no history of its drawings
  drawCut(Image1->canvas(), Image1->width(), Image1->height());
  // Inside a paint event no further update is queued.
  if (!painting_) Image1->update();
  Button2->setEnabled(PageControl1->currentIndex() == 1 && tableMaximum() > 0);
}

void TForm1::CheckBox1Click() {
  Render3D();
}

void TForm1::ComboBox3Change() {
  const int direction = ComboBox3->currentIndex() < 0 ? 0 : directionOf(ComboBox3->currentText());
  // Choosing the same direction again redraws nothing.
  if (direction == FCutDirection) return;
  FCutDirection = direction;
  Render3D();
  RefreshCut();
}

void TForm1::DrawAreaMouseDown(int x, int y) {
  // A drag can start only when the table has a positive value.
  if (!(tableMaximum() > 0)) return;
  FDragStartX = x;
  FDragStartY = y;
  // Without this the first picture of a drag would jump by the previous drag's last offset.
  FDragX = x;
  FDragY = y;
  FDragging = true;
  setCursorShape(Qt::PointingHandCursor);
}

void TForm1::DrawAreaMouseMove(int x, int y) {
  if (!FDragging) return;
  FDragX = x;
  FDragY = y;
  Render3D();
}

void TForm1::DrawAreaMouseUp() {
  FDragging = false;
  setCursorShape(Qt::ArrowCursor);
}

bool TForm1::FormMouseWheel(int wheelDelta, QPoint mousePos) {
  // Returning false leaves the wheel event unaccepted.
  if (FDrawArea == nullptr || FDrawArea->isHidden() || PageControl1->currentIndex() != 1 ||
      !(tableMaximum() > 0))
    return false;

  // Inclusive on all four sides: the column right of the surface and the row below it count.
  auto over = [&mousePos](const QWidget* w) {
    const QPoint o = w->mapToGlobal(QPoint(0, 0));
    return o.x() <= mousePos.x() && mousePos.x() <= o.x() + w->width() && o.y() <= mousePos.y() &&
           mousePos.y() <= o.y() + w->height();
  };
  if (over(FDrawArea)) {
    // A notch of 120 adds 0.4, so -12 becomes -11.6; a value outside the open range -16 to -5
    // leaves FViewZ unchanged, but the view is still drawn.
    const double z = wheelDelta / 300.0 + FViewZ;
    if (-16 < z && z < -5) FViewZ = z;
    Render3D();
    return true;
  }
  if (!over(Image1)) return false;
  const int index = ComboBox3->currentIndex();
  // Turning down moves to the next entry and turning up to the previous one, stopping at either
  // end. Selecting from code raises no signal, so ComboBox3Change is called directly, and it
  // returns early if the direction did not change.
  if (wheelDelta < 0) {
    if (index < ComboBox3->count() - 1) ComboBox3->setCurrentIndex(index + 1);
  } else {
    if (index > 0) ComboBox3->setCurrentIndex(index - 1);
  }
  ComboBox3Change();
  return true;
}

}  // namespace morvalin
