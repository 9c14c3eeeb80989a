#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "app/dialogs.h"

class QAction;
class QMenu;
class QWidget;

namespace morvalin {

class MeasurementDocument;
class PictureViewState;
class PicturesPage;

// Pictures out of the window: the two save buttons, the export of both pictures at a chosen size
// and format, the PDF report, and the marks the pictures carry. Every picture is drawn from the
// table and the view, at the size and shape the page shows them.
class PictureExport : public QObject {
  Q_OBJECT

 public:
  PictureExport(QWidget* window, MeasurementDocument& document, PictureViewState& view,
                PicturesPage& page, const SavingServices& dialogs);

  // Export, report and the marks submenu, added to the window's menu.
  void addToMenu(QMenu* menu);
  void retranslate();

  void saveGraph();
  void saveCut();
  void exportPictures();
  void writeReport();

 private:
  SaveDialogSettings pictureDialog(const QString& baseName,
                                   const QList<PictureFormat>& formats) const;
  std::optional<QString> askPictureFile(const SaveDialogSettings& settings);
  PictureEncoder encoderFor(PictureFormat format) const;
  int graphHeightFor(int width) const;
  // The name of the table's file without its extension; nothing for a table never saved.
  std::optional<QString> tableName() const;
  // An exported picture's name for the file: the table's name first.
  QString named(const QString& picture) const;
  void applyMarks();
  void updateActions();

  QWidget* window_;
  MeasurementDocument& document_;
  PictureViewState& view_;
  PicturesPage& page_;
  const SavingServices& dialogs_;
  std::optional<ExportChoice> lastExport_;

  QAction* exportAction_ = nullptr;
  QAction* reportAction_ = nullptr;
  QMenu* marksMenu_ = nullptr;
  QAction* cutScaleAction_ = nullptr;
  QAction* graphDirectionsAction_ = nullptr;
  QAction* colourByAngleAction_ = nullptr;
  QAction* colourByValueAction_ = nullptr;
};

}  // namespace morvalin
