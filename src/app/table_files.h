#pragma once

#include <QObject>
#include <QString>

#include "app/dialogs.h"
#include "app/file_on_disk.h"
#include "io/recovery_store.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace morvalin {

class DataPage;
class MeasurementDocument;

// The table's file: new, open, open recent, save, save as, the question about unsaved changes,
// files dropped on the window, the window's title, and the recovery of unsaved work after a run
// that did not end normally.
class TableFiles : public QObject {
  Q_OBJECT

 public:
  TableFiles(QWidget* window, MeasurementDocument& document, DataPage& dataPage,
             const SavingServices& dialogs);

  QAction* newAction() const { return newAction_; }
  QAction* newSkyAction() const { return newSkyAction_; }
  QAction* openAction() const { return openAction_; }
  QMenu* recentMenu() const { return recentMenu_; }
  QAction* saveAction() const { return saveAction_; }
  QAction* saveAsAction() const { return saveAsAction_; }
  void createRecentMenu(QMenu* parent);
  void retranslate();

  // Opens a table file, or imports a photometric one (EULUMDAT, IES) as a new unsaved table,
  // asking first about unsaved changes; a file that cannot be read is reported and changes
  // nothing. Returns whether the file was opened.
  bool openTable(const QString& path);
  // At start: offers a table that a run which did not end normally left behind.
  void offerRecovery();
  // Before the window closes: whether it may (unsaved changes saved or given up); the recovery
  // entry goes with a normal end.
  bool settleBeforeClose();

 signals:
  // A new table was filled with a CIE standard sky whose sun stands there.
  void skyTableMade(SunPosition sun);

 private:
  void newTable();
  // A new table filled with a CIE standard sky at the current steps.
  void newSkyTable();
  // The table starts anew with `content`, belonging to no file, its history clean.
  void startTable(const TableContent& content);
  void chooseAndOpenTable();
  bool saveTable();
  bool saveTableAs();
  bool writeTable(const QString& path);
  bool writeTableBytes(const QString& path);
  // Another window or program wrote the table's file.
  void onChangedOnDisk();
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

  QWidget* window_;
  MeasurementDocument& document_;
  DataPage& dataPage_;
  const SavingServices& dialogs_;
  QAction* newAction_ = nullptr;
  QAction* newSkyAction_ = nullptr;
  SkyChoice lastSky_;
  QAction* openAction_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  RecoveryStore recovery_;
  FileOnDisk fileOnDisk_;
  bool askingAboutDisk_ = false;
  QTimer* recoveryTimer_ = nullptr;
};

}  // namespace morvalin
