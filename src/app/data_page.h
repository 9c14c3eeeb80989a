#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;

namespace morvalin {

class MeasurementDocument;
class MeasurementGrid;

// The "Data" page: the grid the table is typed in, the two step lists and the status line. It
// shows the document and follows it: steps, texts and status arrive through its signals.
class DataPage : public QWidget {
  Q_OBJECT

 public:
  DataPage(MeasurementDocument& document, QWidget* parent = nullptr);

  MeasurementGrid* grid() const { return grid_; }
  // The grid's context menu offers these, then the grid's own block actions.
  void setTableActions(const QList<QAction*>& fileActions, const QList<QAction*>& historyActions);
  // Every caption in the language spoken now, sized to it; the status is judged again in it.
  void retranslate();
  // Said under the status until cleared: the unsaved table is not being kept against a crash,
  // and why. Empty: it is kept.
  void setRecoveryWarning(const QString& warning);

 signals:
  // The grid grew or shrank with its columns' texts: the window's minimum follows.
  void gridResized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyGridShape();
  void onStepChosen();
  void onEnterPressed();
  void updateStatus();
  void placeStatus();
  void showGridMenu(QPoint at);

  MeasurementDocument& document_;
  MeasurementGrid* grid_ = nullptr;
  QLabel* horizontalStepLabel_ = nullptr;
  QComboBox* horizontalStepList_ = nullptr;
  QLabel* verticalStepLabel_ = nullptr;
  QComboBox* verticalStepList_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QString recoveryWarning_;
  int statusFullPixels_ = 0;
  QList<QAction*> fileActions_, historyActions_;
};

}  // namespace morvalin
