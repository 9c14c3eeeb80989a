#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "app/export_dialog.h"
#include "data/cie_sky.h"
#include "export/picture_files.h"

class QWidget;

namespace morvalin {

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

// What to do when the table's file was written by another window or program: read it again
// (this window's changes are given up), write this window's table over it, save this table
// under another name, or leave it for now (the table counts as unsaved), or cancel a save.
enum class DiskChoice { Reload, Overwrite, SaveAs, Keep };

// A CIE standard sky to fill a new table with.
struct SkyChoice {
  int type = 12;
  SunPosition sun{35, 180};
  double zenithLuminance = 5000;  // cd/m²
};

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
  // Whether a paste switches the table to other steps (horizontal, vertical) so that none of
  // the block's values is left out.
  std::function<bool(QWidget* parent, int horizontalStep, int verticalStep)> askSwitchSteps;
  // The table's file (named) changed on disk; `saving`: asked before a save, where Keep cancels it.
  std::function<DiskChoice(QWidget* parent, const QString& tableName, bool saving)>
      askChangedOnDisk;
  // Whether to save although the file will not hold `count` texts that the current steps hide
  // (the steps that show them, as text); false: back to the table.
  std::function<bool(QWidget* parent, int count, const QString& steps)> askLeaveOutHidden;
  // The unit of the table's values, starting from the one given now; nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent, const QString& unit)> askUnit;
  // What to export, starting from the proposed choice; nothing when cancelled.
  std::function<std::optional<ExportChoice>(QWidget* parent, const ExportChoice& proposed)>
      askExport;
  // The standard sky for a new table, starting from the last one chosen; nothing when
  // cancelled.
  std::function<std::optional<SkyChoice>(QWidget* parent, const SkyChoice& proposed)> askSky;
  static SavingServices standard();
};

}  // namespace morvalin
