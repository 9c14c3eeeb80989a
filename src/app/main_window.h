#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/export_dialog.h"
#include "data/measurement_document.h"
#include "export/picture_files.h"
#include "io/recovery_store.h"

class QTabWidget;
class QLabel;
class QComboBox;
class QCheckBox;
class QPushButton;
class QToolButton;
class QMenu;
class QAction;
class QTimer;

namespace morvalin {

class MeasurementGrid;
class ImageView;
class GraphView;

// What a file dialog is opened with: what it lists, the suffix a typed name gets, the name it
// proposes (with its folder, or alone), and whether it saves or opens.
struct SaveDialogSettings {
  QString filter = QStringLiteral("Obrázky JPEG (*.jpg)");
  QString defaultSuffix = QStringLiteral("jpg");
  QString fileName;
  QString folder;  // where the dialog starts; empty: where the toolkit chooses
  bool opening = false;
};

// What to do with changes that were not saved.
enum class UnsavedChoice { Save, Discard, Cancel };

// How the window asks the user and encodes a picture. The defaults are the real dialogs and
// the JPEG encoder; a test puts in its own answers.
struct SavingServices {
  // The chosen file name, or nothing when the dialog was cancelled.
  std::function<std::optional<QString>(QWidget* parent, const SaveDialogSettings&)> askFileName;
  PictureEncoder encode;
  // Uložit / Zahodit / Zrušit for the table named.
  std::function<UnsavedChoice(QWidget* parent, const QString& tableName)> askUnsaved;
  // Whether to bring back a table a run that did not end normally left (named by its file).
  std::function<bool(QWidget* parent, const QString& tableName)> askRecover;
  // What to export, starting from the proposed choice; nothing when cancelled.
  std::function<std::optional<ExportChoice>(QWidget* parent, const ExportChoice& proposed)>
      askExport;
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

  // Opens a table file, or imports a photometric one (EULUMDAT, IES) as a new unsaved table,
  // asking first about unsaved changes; a file that cannot be read is reported and changes
  // nothing. Returns whether the file was opened.
  bool openTable(const QString& path);
  // At start: offers a table that a run which did not end normally left behind.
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
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  // Every text of the window and its menus in the language spoken now, controls sized to them.
  void retranslate();

  // data_page.cpp
  void applyGridShape();
  void onStepChanged();
  void onEnterPressed();
  void updateStatus();
  void placeStatus();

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

  PictureEncoder encoderFor(PictureFormat format) const;

  // picture_export.cpp
  SaveDialogSettings pictureDialog(const QString& baseName,
                                   const QList<PictureFormat>& formats) const;
  std::optional<QString> askPictureFile(const SaveDialogSettings& settings);
  void createPictureMenu(QMenu* menu);
  void retranslatePictureMenu();
  void applyMarks();
  void updatePictureActions();
  int graphHeightFor(int width) const;
  void exportPictures();
  void writeReport();
  void resetGraphView();
  QString pointText(const MeasuredPoint& point) const;
  void showPointValue(const std::optional<MeasuredPoint>& point, QWidget* over, QPoint local);
  void pointAtCut(QPoint local);
  void pointAtGraph(QPoint local);

  // table_files.cpp: the menu, the table's file, recovery and settings.
  void createMenu();
  void createLanguageMenu();
  void retranslateMenu();
  void newTable();
  void chooseAndOpenTable();
  bool saveTable();
  bool saveTableAs();
  bool writeTable(const QString& path);
  bool loadTable(const QString& path);
  bool settleUnsavedChanges();
  void updateTitle();
  QString tableName() const;
  // The file name the table goes by: its own file's, else the imported file's; empty for none.
  QString shownFileName() const;
  void rememberRecentFile(const QString& path);
  void fillRecentMenu();
  void scheduleRecovery();
  void writeRecovery();
  void keepOnScreen();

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
  QToolButton* menuButton_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* newTableAction_ = nullptr;
  QAction* openTableAction_ = nullptr;
  QAction* saveTableAction_ = nullptr;
  QAction* saveTableAsAction_ = nullptr;
  QAction* quitAction_ = nullptr;
  QMenu* marksMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QAction* czechAction_ = nullptr;
  QAction* englishAction_ = nullptr;
  QAction* guideAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* exportAction_ = nullptr;
  QAction* reportAction_ = nullptr;
  QAction* cutScaleAction_ = nullptr;
  QAction* graphDirectionsAction_ = nullptr;
  QAction* colourByAngleAction_ = nullptr;
  QAction* colourByValueAction_ = nullptr;
  QLabel* pointerLabel_ = nullptr;
  std::optional<ExportChoice> lastExport_;

  // The cut is saved at least this large, whatever the size of its view.
  static constexpr int kSmallestSavedCut = 600;

  // The photometric file the table was imported from, until it is saved as a table of its own
  // or another table replaces it; never written to.
  QString importedFrom_;
  RecoveryStore recovery_;
  QTimer* recoveryTimer_ = nullptr;
  bool keptOnScreen_ = false;

  QPoint dragAnchor_;
  bool dragging_ = false;
  int outerMinWidth_ = 0, outerMinHeight_ = 0;
  QSize appliedFrame_;  // the frame the outer minimum was converted with
  bool painting_ = false;
  bool created_ = false;
};

}  // namespace morvalin
