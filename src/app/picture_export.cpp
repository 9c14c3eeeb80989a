/*
 * Turns the table and the picture view into files: the pictures page's two save buttons call
 * saveGraph and saveCut, and addToMenu builds the export and report actions and the marks submenu,
 * restoring the marks saved by the last run. Each save asks for a file name through the dialogs,
 * remembers the folder, lets a typed suffix choose the format, draws from the document's table and
 * the view's value, and shows an error box when writing fails. retranslate and updateActions use
 * the actions that addToMenu creates, so addToMenu must run first. Export and report are enabled
 * only while the table has a positive drawable maximum.
 */
#include "app/picture_export.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "app/pictures_page.h"
#include "data/measurement_document.h"
#include "data/picture_view.h"
#include "export/pdf_report.h"
#include "export/picture_files.h"
#include "ground/file_writer.h"
#include "ground/path_text.h"
#include "ground/picture_constants.h"
#include "widgets/application.h"
#include "widgets/graph_view.h"
#include "widgets/image_view.h"
#include "widgets/settings.h"

namespace morvalin {
namespace {

// The cut is saved at least this large, whatever the size of its view.
constexpr int kSmallestSavedCut = 600;

// The names morvalin-render gives its pictures, STEM-3D-graf, STEM-rez-DEG and STEM-zprava-DEG
// with the table's name as STEM: a picture saved here sorts beside one rendered in a batch, and
// scripts find either alike. ASCII and the same in every language, as a file name outlives the
// interface's language. A table never saved has no stem.
QString graphName() {
  return QStringLiteral("3D-graf");
}

// cutName(90) gives "rez-90"; through named() and a table saved as lampa.mrv it becomes
// "lampa-rez-90".
QString cutName(int direction) {
  return QStringLiteral("rez-%1").arg(direction);
}

QString reportName(int direction) {
  return QStringLiteral("zprava-%1").arg(direction);
}

}  // namespace

PictureExport::PictureExport(QWidget* window, MeasurementDocument& document, PictureViewState& view,
                             PicturesPage& page, const SavingServices& dialogs)
    : QObject(window),
      window_(window),
      document_(document),
      view_(view),
      page_(page),
      dialogs_(dialogs) {
  connect(&page_, &PicturesPage::saveGraphRequested, this, [this] { saveGraph(); });
  connect(&page_, &PicturesPage::saveCutRequested, this, [this] { saveCut(); });
}

void PictureExport::addToMenu(QMenu* menu) {
  // Added to the window as well as to the menu, so that Ctrl+E works whenever the window has
  // focus, even while the menu is closed.
  exportAction_ = new QAction(window_);
  exportAction_->setObjectName(QStringLiteral("exportAction"));
  exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  exportAction_->setShortcutContext(Qt::WindowShortcut);
  window_->addAction(exportAction_);
  connect(exportAction_, &QAction::triggered, this, [this] { exportPictures(); });
  reportAction_ = new QAction(window_);
  reportAction_->setObjectName(QStringLiteral("reportAction"));
  connect(reportAction_, &QAction::triggered, this, [this] { writeReport(); });
  menu->addAction(exportAction_);
  menu->addAction(reportAction_);

  marksMenu_ = new QMenu(menu);
  marksMenu_->setObjectName(QStringLiteral("marksMenu"));
  // Every mark calls applyMarks, which reads all of the checkboxes, so any single toggle stores
  // the complete set of marks.
  const auto addMark = [this](const char* name) {
    auto* action = marksMenu_->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, [this] { applyMarks(); });
    return action;
  };
  cutScaleAction_ = addMark("cutScaleAction");
  graphDirectionsAction_ = addMark("graphDirectionsAction");
  marksMenu_->addSeparator();
  // The group makes the two colourings exclusive. Checking one unchecks the other, which toggles
  // twice, and the equality test in applyMarks turns the second call into a no-op.
  auto* colouring = new QActionGroup(this);
  colourByAngleAction_ = addMark("colourByAngleAction");
  colourByValueAction_ = addMark("colourByValueAction");
  colouring->addAction(colourByAngleAction_);
  colouring->addAction(colourByValueAction_);
  menu->addMenu(marksMenu_);

  // The marks of the last run, before anything is drawn with them.
  const PictureMarks marks = Settings::marks();
  // Blocked so that restoring the checks does not reach applyMarks and write the settings back.
  // The view receives the marks directly below. The blockers stay in force until the function
  // returns.
  const QSignalBlocker blockScale(cutScaleAction_), blockDirections(graphDirectionsAction_),
      blockAngle(colourByAngleAction_), blockValue(colourByValueAction_);
  cutScaleAction_->setChecked(marks.cutScale);
  graphDirectionsAction_->setChecked(marks.graphDirections);
  colourByValueAction_->setChecked(marks.colourByValue);
  // Always the opposite of the value colouring, so exactly one of the pair is checked.
  colourByAngleAction_->setChecked(!marks.colourByValue);
  view_.setMarks(marks);

  connect(&document_, &MeasurementDocument::validationChanged, this, [this] { updateActions(); });
  updateActions();
}

void PictureExport::retranslate() {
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

void PictureExport::applyMarks() {
  PictureMarks marks;
  marks.cutScale = cutScaleAction_->isChecked();
  marks.graphDirections = graphDirectionsAction_->isChecked();
  marks.colourByValue = colourByValueAction_->isChecked();
  // When nothing has changed, neither the settings nor the view are touched.
  if (marks == view_.marks()) return;
  Settings::setMarks(marks);
  view_.setMarks(marks);
}

void PictureExport::updateActions() {
  // A maximum of zero or less disables both actions. exportPictures and writeReport check it
  // again, because they can also be called directly.
  const bool drawable = document_.drawableMaximum() > 0;
  exportAction_->setEnabled(drawable);
  reportAction_->setEnabled(drawable);
}

SaveDialogSettings PictureExport::pictureDialog(const QString& baseName,
                                                const QList<PictureFormat>& formats) const {
  SaveDialogSettings settings;
  QStringList filters;
  // ";;" separates the filters of a file dialog. The first format gives the default suffix and the
  // proposed name, for example "lampa-3D-graf." followed by the JPEG suffix.
  for (PictureFormat format : formats) filters << pictureFilter(format);
  settings.filter = filters.join(QStringLiteral(";;"));
  settings.defaultSuffix = QString::fromStdString(pictureSuffix(formats.first()));
  settings.fileName = baseName + "." + settings.defaultSuffix;
  settings.folder = Settings::pictureFolder();
  return settings;
}

std::optional<QString> PictureExport::askPictureFile(const SaveDialogSettings& settings) {
  const std::optional<QString> fileName = dialogs_.askFileName(window_, settings);
  // The folder is remembered only when a name was chosen; cancelling leaves it as it was.
  if (fileName) Settings::setPictureFolder(QFileInfo(*fileName).absolutePath());
  return fileName;
}

// JPEG through the window's own encoder (a test may replace it), PNG at the screen's resolution.
PictureEncoder PictureExport::encoderFor(PictureFormat format) const {
  if (format == PictureFormat::Png)
    return [](const Bitmap& bitmap) {
      return encodePicture(bitmap, PictureFormat::Png, kStandardPixelsPerInch);
    };
  return dialogs_.encode;
}

std::optional<QString> PictureExport::tableName() const {
  // An empty path means the table was never saved, and named() then returns the bare picture name.
  if (document_.filePath().isEmpty()) return std::nullopt;
  return QFileInfo(document_.filePath()).completeBaseName();
}

QString PictureExport::named(const QString& picture) const {
  const std::optional<QString> table = tableName();
  return table ? *table + "-" + picture : picture;
}

int PictureExport::graphHeightFor(int width) const {
  // The exported graph keeps the shape of its view.
  const GraphView& view = *page_.graphView();
  // A view with no width yet counts as 1 wide, so the division cannot be by zero. For example,
  // 1200 wide against a 600×400 view gives lround(1200·400/600) = 800. The height is never below
  // 1.
  const int viewWidth = std::max(1, view.width());
  return std::max(
      1, static_cast<int>(std::lround(static_cast<double>(width) * view.height() / viewWidth)));
}

void PictureExport::saveGraph() {
  const std::optional<QString> fileName =
      askPictureFile(pictureDialog(named(graphName()), {PictureFormat::Jpeg, PictureFormat::Png}));
  if (!fileName) return;
  // A typed name's suffix picks the format: PNG bytes never go out under a JPEG name.
  const PictureFormat format = formatForPath(pathBytes(*fileName), PictureFormat::Jpeg);
  if (format == PictureFormat::Svg) {
    showErrorBox("The 3D graph is saved as JPEG or PNG, not as SVG");
    return;
  }
  GraphView& view = *page_.graphView();
  const Result<void> saved =
      saveGraphPicture(document_.table(), view_.value(), view.width(), view.height(),
                       view.devicePixelRatioF(), view, encoderFor(format), pathBytes(*fileName));
  if (!saved) showErrorBox(saved.error().message);
}

void PictureExport::saveCut() {
  const std::optional<QString> fileName =
      askPictureFile(pictureDialog(named(cutName(view_.cutDirection())),
                                   {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Svg}));
  if (!fileName) return;
  // The square side follows the view, but a view 450 wide still saves 600. The resolution falls
  // back to the standard value when the window reports none.
  const int side = std::max(page_.cutView()->width(), kSmallestSavedCut);
  const int ppi = window_->logicalDpiY() > 0 ? window_->logicalDpiY() : kStandardPixelsPerInch;
  const PictureFormat format = formatForPath(pathBytes(*fileName), PictureFormat::Jpeg);
  Result<void> saved;
  if (format == PictureFormat::Svg) {
    const Result<std::string> svg = cutSvg(document_.table(), view_.value(), side, ppi);
    // The SVG text is written as its bytes. When cutSvg fails, its error is passed on unchanged.
    saved = svg ? writeFileReplacing(pathBytes(*fileName),
                                     std::vector<std::uint8_t>(svg->begin(), svg->end()))
                : Result<void>(svg.error());
  } else {
    saved = saveCutPicture(document_.table(), view_.value(), side, ppi, encoderFor(format),
                           pathBytes(*fileName));
  }
  if (!saved) showErrorBox(saved.error().message);
}

void PictureExport::exportPictures() {
  if (!(document_.drawableMaximum() > 0)) return;
  // The first export proposes the sizes the views have now, and later exports propose the last
  // choice. The choice is kept even if the saving that follows fails.
  ExportChoice proposed = lastExport_.value_or(ExportChoice{});
  if (!lastExport_) {
    proposed.graphWidth = page_.graphView()->width();
    proposed.cutSide = std::max(page_.cutView()->width(), kSmallestSavedCut);
  }
  const std::optional<ExportChoice> choice = dialogs_.askExport(window_, proposed);
  if (!choice) return;
  lastExport_ = *choice;

  // Only a Cut-only export skips the graph here, and only a Graph-only export skips the cut below.
  // A choice of SVG becomes PNG for the graph.
  if (choice->pictures != ExportedPictures::Cut) {
    const PictureFormat format =
        choice->format == PictureFormat::Svg ? PictureFormat::Png : choice->format;
    const std::optional<QString> path = askPictureFile(pictureDialog(named(graphName()), {format}));
    if (path) {
      PictureOptions options;
      // A typed suffix may override the chosen format; without a known suffix the chosen format is
      // used.
      options.format = formatForPath(pathBytes(*path), format);
      options.width = choice->graphWidth;
      // The height keeps the view's proportions, as in graphHeightFor.
      options.height = graphHeightFor(choice->graphWidth);
      options.dotsPerInch = choice->dotsPerInch;
      const Result<void> saved = saveGraphPicture(document_.table(), view_.value(), options,
                                                  *page_.graphView(), pathBytes(*path));
      if (!saved) {
        showErrorBox(saved.error().message);
        // A failed graph stops the export before the cut is asked for. A cancelled graph dialog
        // still goes on to the cut.
        return;
      }
    }
  }
  if (choice->pictures != ExportedPictures::Graph) {
    const std::optional<QString> path =
        askPictureFile(pictureDialog(named(cutName(view_.cutDirection())), {choice->format}));
    if (path) {
      PictureOptions options;
      options.format = formatForPath(pathBytes(*path), choice->format);
      // The cut is square and drawn at kSavedCutPixelsPerInch, not at the screen's resolution as
      // saveCut uses.
      options.width = options.height = choice->cutSide;
      options.dotsPerInch = choice->dotsPerInch;
      const Result<void> saved = saveCutPicture(document_.table(), view_.value(), options,
                                                kSavedCutPixelsPerInch, pathBytes(*path));
      if (!saved) {
        showErrorBox(saved.error().message);
        return;
      }
    }
  }
}

void PictureExport::writeReport() {
  if (!(document_.drawableMaximum() > 0)) return;
  SaveDialogSettings settings;
  settings.filter = pictureFilter(PictureFormat::Pdf);
  settings.defaultSuffix = QString::fromStdString(pictureSuffix(PictureFormat::Pdf));
  // The title inside the report falls back to a translated placeholder, while the file name below
  // uses named(), which gives a bare "zprava-N" for an unsaved table.
  const QString name = tableName().value_or(tr("Bez názvu"));
  settings.fileName = named(reportName(view_.cutDirection())) + "." + settings.defaultSuffix;
  settings.folder = Settings::pictureFolder();
  const std::optional<QString> path = askPictureFile(settings);
  if (!path) return;
  // The graph bitmap is drawn first; if it fails, the error is shown and no file is written.
  const Result<Bitmap> graph = reportGraph(document_.table(), document_.statedLightOutput(),
                                           view_.value(), *page_.graphView());
  if (!graph) {
    showErrorBox(graph.error().message);
    return;
  }
  // The report carries the current date and time as they are when it is written.
  const Result<void> saved =
      savePdfReport(document_.table(), document_.statedLightOutput(), view_.value(), *graph, name,
                    QDateTime::currentDateTime(), pathBytes(*path));
  if (!saved) showErrorBox(saved.error().message);
}

}  // namespace morvalin
