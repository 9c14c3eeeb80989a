// Pictures for reports: the export dialog, the PDF report, the optional marks and the values
// under the pointer.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolTip>

#include <algorithm>
#include <optional>

#include "app/export_dialog.h"
#include "app/main_window.h"
#include "cut/cut_diagram.h"
#include "ground/file_writer.h"
#include "export/pdf_report.h"
#include "export/picture_files.h"
#include "widgets/application.h"
#include "widgets/image_view.h"
#include "view3d/graph_pick.h"
#include "widgets/graph_view.h"
#include "view3d/scene.h"

namespace morvalin {
namespace {

const QString kPictureFolderKey = QStringLiteral("folders/pictures");
const QString kCutScaleKey = QStringLiteral("marks/cutScale");
const QString kGraphDirectionsKey = QStringLiteral("marks/graphDirections");
const QString kColourByValueKey = QStringLiteral("marks/colourByValue");
// The report's 3D graph is drawn this wide: sharp on paper at the size it is printed.
constexpr int kReportGraphWidth = 1200;
// How near a measured point the pointer must rest for its value to show.
constexpr int kPointerReach = 8;

QString filterFor(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return QCoreApplication::translate("morvalin::MainWindow", "Obrázky PNG (*.png)");
    case PictureFormat::Svg:
      return QCoreApplication::translate("morvalin::MainWindow", "Obrázky SVG (*.svg)");
    case PictureFormat::Jpeg:
      break;
  }
  return QCoreApplication::translate("morvalin::MainWindow", "Obrázky JPEG (*.jpg)");
}

QString suffixFor(PictureFormat format) {
  return QString::fromStdString(pictureSuffix(format));
}

}  // namespace

SaveDialogSettings MainWindow::pictureDialog(const QString& baseName,
                                             const QList<PictureFormat>& formats) const {
  SaveDialogSettings settings;
  QStringList filters;
  for (PictureFormat format : formats) filters << filterFor(format);
  settings.filter = filters.join(QStringLiteral(";;"));
  settings.defaultSuffix = suffixFor(formats.first());
  settings.fileName = baseName + "." + settings.defaultSuffix;
  settings.folder = QSettings().value(kPictureFolderKey).toString();
  return settings;
}

std::optional<QString> MainWindow::askPictureFile(const SaveDialogSettings& settings) {
  const std::optional<QString> fileName = saving_.askFileName(this, settings);
  if (fileName) QSettings().setValue(kPictureFolderKey, QFileInfo(*fileName).absolutePath());
  return fileName;
}

void MainWindow::createPictureMenu(QMenu* menu) {
  exportAction_ = new QAction(this);
  exportAction_->setObjectName(QStringLiteral("exportAction"));
  exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  exportAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(exportAction_);
  connect(exportAction_, &QAction::triggered, this,
          [this] { guarded([this] { exportPictures(); }); });
  reportAction_ = new QAction(this);
  reportAction_->setObjectName(QStringLiteral("reportAction"));
  connect(reportAction_, &QAction::triggered, this, [this] { guarded([this] { writeReport(); }); });
  menu->addAction(exportAction_);
  menu->addAction(reportAction_);

  marksMenu_ = new QMenu(menu);
  marksMenu_->setObjectName(QStringLiteral("marksMenu"));
  const auto addMark = [this](const char* name) {
    auto* action = marksMenu_->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, [this] { guarded([this] { applyMarks(); }); });
    return action;
  };
  cutScaleAction_ = addMark("cutScaleAction");
  graphDirectionsAction_ = addMark("graphDirectionsAction");
  marksMenu_->addSeparator();
  auto* colouring = new QActionGroup(this);
  colourByAngleAction_ = addMark("colourByAngleAction");
  colourByValueAction_ = addMark("colourByValueAction");
  colouring->addAction(colourByAngleAction_);
  colouring->addAction(colourByValueAction_);
  menu->addMenu(marksMenu_);

  // The marks of the last run, before anything is drawn with them.
  const QSettings settings;
  const QSignalBlocker blockScale(cutScaleAction_), blockDirections(graphDirectionsAction_),
      blockAngle(colourByAngleAction_), blockValue(colourByValueAction_);
  cutScaleAction_->setChecked(settings.value(kCutScaleKey, false).toBool());
  graphDirectionsAction_->setChecked(settings.value(kGraphDirectionsKey, false).toBool());
  const bool byValue = settings.value(kColourByValueKey, false).toBool();
  colourByValueAction_->setChecked(byValue);
  colourByAngleAction_->setChecked(!byValue);
  PictureMarks marks;
  marks.cutScale = cutScaleAction_->isChecked();
  marks.graphDirections = graphDirectionsAction_->isChecked();
  marks.colourByValue = byValue;
  document_.setMarks(marks);
}

void MainWindow::retranslatePictureMenu() {
  exportAction_->setText(tr("Exportovat obrázky…"));
  reportAction_->setText(tr("Zpráva PDF…"));
  marksMenu_->setTitle(tr("Na obrázcích"));
  cutScaleAction_->setText(tr("Stupnice"));
  cutScaleAction_->setToolTip(tr("Kružnice s hodnotami, paprsky s úhly a směry obou polovin řezu"));
  graphDirectionsAction_->setText(tr("Směry"));
  graphDirectionsAction_->setToolTip(tr("Směry 0°, 90°, 180° a 270° na okraji 3D grafu"));
  colourByAngleAction_->setText(tr("Barvy podle úhlu od zenitu"));
  colourByValueAction_->setText(tr("Barvy podle hodnot"));
}

void MainWindow::applyMarks() {
  PictureMarks marks;
  marks.cutScale = cutScaleAction_->isChecked();
  marks.graphDirections = graphDirectionsAction_->isChecked();
  marks.colourByValue = colourByValueAction_->isChecked();
  if (marks == document_.marks()) return;
  QSettings settings;
  settings.setValue(kCutScaleKey, marks.cutScale);
  settings.setValue(kGraphDirectionsKey, marks.graphDirections);
  settings.setValue(kColourByValueKey, marks.colourByValue);
  document_.setMarks(marks);
  redrawGraph();
  redrawCut();
}

void MainWindow::updatePictureActions() {
  const bool drawable = document_.drawableMaximum() > 0;
  exportAction_->setEnabled(drawable);
  reportAction_->setEnabled(drawable);
}

int MainWindow::graphHeightFor(int width) const {
  // The exported graph keeps the shape of its view.
  const int viewWidth = std::max(1, graphView_->width());
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(width) *
                                                  graphView_->height() / viewWidth)));
}

void MainWindow::exportPictures() {
  if (!(document_.drawableMaximum() > 0)) return;
  ExportChoice proposed = lastExport_.value_or(ExportChoice{});
  if (!lastExport_) {
    proposed.graphWidth = graphView_->width();
    proposed.cutSide = std::max(cutView_->width(), kSmallestSavedCut);
  }
  const std::optional<ExportChoice> choice = saving_.askExport(this, proposed);
  if (!choice) return;
  lastExport_ = *choice;

  if (choice->pictures != ExportedPictures::Cut) {
    const PictureFormat format =
        choice->format == PictureFormat::Svg ? PictureFormat::Png : choice->format;
    const std::optional<QString> path = askPictureFile(pictureDialog(tr("3D-graf"), {format}));
    if (path) {
      PictureOptions options;
      options.format = formatForPath(path->toStdString(), format);
      options.width = choice->graphWidth;
      options.height = graphHeightFor(choice->graphWidth);
      options.dotsPerInch = choice->dotsPerInch;
      const Result<void> saved =
          saveGraphPicture(document_, options, *graphView_, path->toStdString());
      if (!saved) {
        showErrorBox(saved.error().message);
        return;
      }
    }
  }
  if (choice->pictures != ExportedPictures::Graph) {
    const std::optional<QString> path =
        askPictureFile(pictureDialog(tr("Řez-%1").arg(document_.cutDirection()), {choice->format}));
    if (path) {
      PictureOptions options;
      options.format = formatForPath(path->toStdString(), choice->format);
      options.width = options.height = choice->cutSide;
      options.dotsPerInch = choice->dotsPerInch;
      const Result<void> saved =
          saveCutPicture(document_, options, kCutPixelsPerInch, path->toStdString());
      if (!saved) {
        showErrorBox(saved.error().message);
        return;
      }
    }
  }
  repaintNow();
}

void MainWindow::writeReport() {
  if (!(document_.drawableMaximum() > 0)) return;
  SaveDialogSettings settings;
  settings.filter = tr("Dokumenty PDF (*.pdf)");
  settings.defaultSuffix = QStringLiteral("pdf");
  const QString name = document_.filePath().isEmpty()
                           ? tr("Bez názvu")
                           : QFileInfo(document_.filePath()).completeBaseName();
  settings.fileName = name + ".pdf";
  settings.folder = QSettings().value(kPictureFolderKey).toString();
  const std::optional<QString> path = askPictureFile(settings);
  if (path) {
    const Result<Bitmap> graph = graphPictureAtSize(document_, kReportGraphWidth,
                                                    graphHeightFor(kReportGraphWidth), *graphView_);
    if (!graph) {
      showErrorBox(graph.error().message);
      return;
    }
    const QString title =
        document_.filePath().isEmpty() ? name : QFileInfo(document_.filePath()).fileName();
    const Result<void> saved =
        savePdfReport(document_, *graph, title, QDateTime::currentDateTime(), path->toStdString());
    if (!saved) {
      showErrorBox(saved.error().message);
      return;
    }
  }
  repaintNow();
}

void MainWindow::resetGraphView() {
  document_.resetView();
  redrawGraph();
}

QString MainWindow::pointText(const MeasuredPoint& point) const {
  // The value as it was typed: the reader sees the table's own text.
  const CellIndex cell{point.direction / document_.horizontalStep(),
                       point.angle / document_.verticalStep()};
  return tr("Směr %1°, úhel %2°: %3")
      .arg(point.direction)
      .arg(point.angle)
      .arg(QString::fromStdString(document_.text(cell)));
}

void MainWindow::showPointValue(const std::optional<MeasuredPoint>& point, QWidget* over,
                                QPoint local) {
  if (!point) {
    QToolTip::hideText();
    pointerLabel_->clear();
    return;
  }
  const QString text = pointText(*point);
  QToolTip::showText(over->mapToGlobal(local), text, over);
  pointerLabel_->setText(text);
  pointerLabel_->adjustSize();
}

void MainWindow::pointAtCut(QPoint local) {
  if (!(document_.drawableMaximum() > 0)) return;
  showPointValue(cutPointNear(cutInput(document_), cutView_->width(), cutView_->height(), local.x(),
                              local.y(), kPointerReach),
                 cutView_, local);
}

void MainWindow::pointAtGraph(QPoint local) {
  if (!(document_.drawableMaximum() > 0) || dragging_) return;
  showPointValue(graphPointNear(sceneInput(document_), graphView_->width(), graphView_->height(),
                                local.x(), local.y(), kPointerReach),
                 graphView_, local);
}

}  // namespace morvalin
