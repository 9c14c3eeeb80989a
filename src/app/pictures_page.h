#pragma once

#include <QWidget>

#include <optional>
#include <utility>

#include "cut/cut_diagram.h"
#include "data/table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace morvalin {

class GraphView;
class ImageView;
class MeasurementDocument;
class PictureViewState;

// The "Obrázky" page: the 3D graph with its drag, zoom and pointer readout, the vertical cut with
// its direction, the cut plane check box and the two save buttons. Both pictures are functions of
// the table and the view; the page draws them again whenever either signals a change while the
// page is shown, and when it is shown again.
class PicturesPage : public QWidget {
  Q_OBJECT

 public:
  PicturesPage(MeasurementDocument& document, PictureViewState& view, QWidget* parent = nullptr);

  GraphView* graphView() const { return graphView_; }
  ImageView* cutView() const { return cutView_; }
  // Places the pictures and controls for a window of the given outer size, whose page control
  // is never smaller than its minimum.
  void arrange(QSize pageControlMinimum, QSize window);
  void retranslate();
  // A wheel turned with the pointer at `globalPosition`: zooms over the graph, steps the cut's
  // direction over the cut. Whether it did either.
  bool turnWheel(int wheelDelta, QPoint globalPosition);
  void redraw();
  // The tab control chose this page, or another one. The cut's save button is on only while the
  // page is the chosen one: off while the page is away, it does not take the keyboard focus back
  // when the page returns, and the tab strip keeps it.
  void setChosen(bool chosen);

 signals:
  void saveGraphRequested();
  void saveCutRequested();
  // A picture was drawn (not merely asked for while it could not be shown).
  void graphRedrawn();
  void cutRedrawn();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redrawGraph();
  void showWhyNoPicture();
  void redrawCut();
  // The cut as the screen shows it, at the screen's pixels.
  CutInput screenCut() const;
  void onViewChanged();
  void fillDirections();
  void onDirectionChosen();
  void beginDrag(QPoint position);
  void continueDrag(QPoint position);
  void endDrag();
  void showPointValue(const std::optional<MeasuredPoint>& point, QWidget* over, QPoint local);
  void pointAtCut(QPoint local);
  void pointAtGraph(QPoint local);

  MeasurementDocument& document_;
  PictureViewState& view_;
  QLabel* graphTitle_ = nullptr;
  GraphView* graphView_ = nullptr;
  QPushButton* saveGraphButton_ = nullptr;
  QLabel* cutTitle_ = nullptr;
  QComboBox* cutDirectionList_ = nullptr;
  ImageView* cutView_ = nullptr;
  QCheckBox* showCutPlaneBox_ = nullptr;
  QPushButton* saveCutButton_ = nullptr;
  QLabel* pointerLabel_ = nullptr;
  // Over the grey cut while there is nothing to draw: what the table lacks.
  QLabel* noPictureLabel_ = nullptr;
  // What the cut on screen was last drawn with, besides the table.
  std::optional<std::pair<int, bool>> cutDrawnFor_;
  bool chosen_ = false;
  QPoint dragAnchor_;
  bool dragging_ = false;
};

}  // namespace morvalin
