#pragma once

#include <QWidget>

#include "app/dialogs.h"
#include "data/measurement_document.h"
#include "data/picture_view.h"

class QTabWidget;

namespace morvalin {

class DataPage;
class PictureExport;
class PicturesPage;
class ResultsPage;
class TableFiles;
class WindowMenu;

// The main window: a shell that composes the two pages ("Data" and "Obrázky"), the table's file
// actions and the picture export over one table and one picture view, and keeps the window's
// size, menu and language.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  explicit MainWindow(SavingServices dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  const MeasurementDocument& document() const { return document_; }
  const PictureViewState& pictureView() const { return view_; }

  // See TableFiles.
  bool openTable(const QString& path);
  void offerRecovery();
  // The size and place of the last run, kept on the screen; false on the first run.
  bool restoreGeometryOfLastRun();

 signals:
  // A picture was drawn (not merely asked for while it could not be shown).
  void graphRedrawn();
  void cutRedrawn();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void applyMinimumSize();
  void applyOuterMinimum();
  void followFrame();
  void sizePages();
  void layoutPages();

  MeasurementDocument document_;
  PictureViewState view_;
  SavingServices dialogs_;

  QTabWidget* pages_ = nullptr;
  DataPage* dataPage_ = nullptr;
  PicturesPage* picturesPage_ = nullptr;
  ResultsPage* resultsPage_ = nullptr;
  TableFiles* tableFiles_ = nullptr;
  PictureExport* pictureExport_ = nullptr;

  WindowMenu* menu_ = nullptr;

  int outerMinWidth_ = 0, outerMinHeight_ = 0;
  QSize appliedFrame_;  // the frame the outer minimum was converted with
  bool keptOnScreen_ = false;
  bool created_ = false;
};

}  // namespace morvalin
