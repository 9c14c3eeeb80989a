#pragma once

#include <QObject>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class QWidget;

namespace morvalin {

class MeasurementDocument;
class PictureExport;
class TableFiles;
struct SavingServices;

// The window's ☰ menu in the free corner of the tab strip: the file actions, undo and redo, the
// values' unit, the pictures' export, the language, the guide, the About box and quitting.
class WindowMenu : public QObject {
  Q_OBJECT

 public:
  WindowMenu(QWidget* window, QTabWidget* pages, MeasurementDocument& document,
             TableFiles& tableFiles, PictureExport& pictureExport, const SavingServices& dialogs);

  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }
  QAction* unitAction() const { return unitAction_; }
  void retranslate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addLanguages();

  QWidget* window_;
  bool altAlone_ = false;  // Alt is down and nothing else was pressed since

  QToolButton* button_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* unitAction_ = nullptr;
  QAction* czechAction_ = nullptr;
  QAction* englishAction_ = nullptr;
  QAction* guideAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* quitAction_ = nullptr;
};

}  // namespace morvalin
