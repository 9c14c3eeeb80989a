/*
 * Builds the real dialogs that SavingServices::standard() hands out. The save dialog checks its
 * target before it closes. Each question is a message box or input dialog run modally, and its
 * answer is turned into an enum, a bool or an optional, where nothing means cancelled. Every box
 * gets an object name that identifies it, and its texts are translated under the MainWindow or
 * DataPage context, so they are looked up with those classes' strings. standard() gathers these
 * functions together with encodeJpeg into one SavingServices value.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "app/sky_dialog.h"
#include "data/hemisphere_summary.h"
#include "export/jpeg_encoder.h"
#include "ground/error.h"
#include "ground/file_writer.h"

namespace morvalin {
namespace {

// The save dialog refuses a folder that does not exist and a target that cannot be written
// (a read-only file, or a file in a write-protected folder) before it asks about replacing, and
// the replace question names the file that will really be written (the end of a symbolic link).
// Its own words are in the program's language; the toolkit's follow the system's.
class FileDialog : public QFileDialog {
  // Gives tr() under the "FileDialog" context without a Q_OBJECT of its own.
  Q_DECLARE_TR_FUNCTIONS(FileDialog)

 public:
  FileDialog(QWidget* parent, const SaveDialogSettings& s)
      : QFileDialog(parent), opening_(s.opening) {
    setObjectName(s.opening ? QStringLiteral("openDialog") : QStringLiteral("saveDialog"));
    setAcceptMode(s.opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Opening accepts only a file that exists; saving lets a new name be typed.
    setFileMode(s.opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The checks in accept() belong to this widget-based dialog; a native dialog would decide
    // acceptance itself.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);  // asked below, naming the real file
    setNameFilter(s.filter);
    setOption(QFileDialog::HideNameFilterDetails);  // the list shows "Obrázky JPEG" alone
    // An empty suffix leaves the dialog without one, so a typed name is taken as it stands.
    if (!s.defaultSuffix.isEmpty()) setDefaultSuffix(s.defaultSuffix);
    // The type chosen in the list names the file: a name typed without a suffix gets its suffix,
    // and the suffix decides the format.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
      // Example: for "Obrázky JPEG (*.jpg)" the suffix runs from after "*." up to ")", giving
      // "jpg". For "(*.png *.jpeg)" the space stops it at "png". A filter with no "*." leaves the
      // suffix unchanged.
      const qsizetype star = filter.indexOf(QStringLiteral("*."));
      if (star < 0) return;
      const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ );]")), star);
      // When no end character follows, end is -1 and mid takes the rest of the filter.
      setDefaultSuffix(filter.mid(star + 2, end < 0 ? -1 : end - star - 2));
    });
    // A start folder that does not exist, or is not a folder, is ignored, and the toolkit picks
    // the start.
    if (!s.folder.isEmpty() && QFileInfo(s.folder).isDir()) setDirectory(s.folder);
    if (!s.fileName.isEmpty()) selectFile(s.fileName);
    setSizeGripEnabled(true);
  }

  void accept() override {
    const QStringList files = selectedFiles();
    // The checks apply only to saving a single name; opening relies on ExistingFile mode.
    if (!opening_ && files.size() == 1) {
      const QFileInfo target(files.first());
      // The folder is taken from the target's absolute path, so a name typed into a folder that is
      // missing is refused here and the dialog stays open.
      const QFileInfo folder(target.absolutePath());
      if (!folder.exists() || !folder.isDir()) {
        refuse(tr("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(folder.filePath())));
        return;
      }
      // A typed folder name is navigated into rather than returned; the base accept handles that.
      if (target.isDir()) {
        QFileDialog::accept();  // opens the folder
        return;
      }
      // An existing read-only file is refused, and so is any target in a folder that cannot be
      // written, even when the file itself could be.
      if ((target.exists() && !target.isWritable()) || !folder.isWritable()) {
        refuse(tr("Soubor %1 nelze zapsat: soubor nebo jeho složka je jen pro čtení.")
                   .arg(QDir::toNativeSeparators(target.filePath())));
        return;
      }
      // isSymLink is needed because exists() follows a link and reports false for one whose target
      // is missing; such a link still gets the question below.
      if (target.exists() || target.isSymLink()) {
        // The question names the resolved file, the one a write would actually reach. If resolving
        // fails, its error text is shown and the dialog stays open.
        const Result<std::string> resolved = resolvedSaveTarget(target.filePath().toStdString());
        if (!resolved) {
          refuse(QString::fromStdString(errorBoxText(resolved.error().message)));
          return;
        }
        const QString real = QString::fromStdString(*resolved);
        // No is the default, so pressing Enter never replaces a file.
        const auto answer = QMessageBox::question(
            this, windowTitle(),
            tr("Soubor %1 už existuje.\nChcete ho nahradit?").arg(QDir::toNativeSeparators(real)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Any answer but Yes keeps the dialog open for another name.
        if (answer != QMessageBox::Yes) return;
      }
    }
    QFileDialog::accept();
  }

 private:
  void refuse(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }
  bool opening_;
};

// Returns the first selected path; a cancel, or an accept with nothing selected, gives nothing.
std::optional<QString> runFileDialog(QWidget* parent, const SaveDialogSettings& settings) {
  FileDialog dialog(parent, settings);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

// Save is the default and Escape means Cancel. Any outcome other than a click on Save or Discard,
// such as closing the box, counts as Cancel.
UnsavedChoice askAboutUnsaved(QWidget* parent, const QString& tableName) {
  QMessageBox box(
      QMessageBox::Warning, QApplication::applicationDisplayName(),
      QCoreApplication::translate("morvalin::MainWindow", "Tabulka %1 obsahuje neuložené změny.")
          .arg(tableName),
      QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("unsavedQuestion"));
  box.setInformativeText(QCoreApplication::translate("morvalin::MainWindow", "Chcete je uložit?"));
  QPushButton* save = box.addButton(QCoreApplication::translate("morvalin::MainWindow", "Uložit"),
                                    QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(
      QCoreApplication::translate("morvalin::MainWindow", "Zahodit"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("morvalin::MainWindow", "Zrušit"),
                                      QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}

// `saving` changes only the explanation and the caption of the last button. Save As is the
// default, being the choice that keeps both this table and the file's new content. Any other
// outcome is Keep.
DiskChoice askAboutDiskChange(QWidget* parent, const QString& tableName, bool saving) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                  QCoreApplication::translate(
                      "morvalin::MainWindow",
                      "Soubor tabulky %1 se na disku změnil: zapsalo ho jiné okno nebo jiný "
                      "program.")
                      .arg(tableName),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("diskChangeQuestion"));
  box.setInformativeText(
      saving
          ? QCoreApplication::translate("morvalin::MainWindow",
                                        "Uložením se jeho nový obsah přepíše. Co chcete udělat?")
          : QCoreApplication::translate("morvalin::MainWindow",
                                        "Tabulka v tomto okně se od něj liší. Co chcete udělat?"));
  QPushButton* reload =
      box.addButton(QCoreApplication::translate("morvalin::MainWindow", "Načíst soubor znovu"),
                    QMessageBox::DestructiveRole);
  QPushButton* overwrite = box.addButton(
      QCoreApplication::translate("morvalin::MainWindow", "Přepsat ho"), QMessageBox::AcceptRole);
  QPushButton* saveAs = box.addButton(
      QCoreApplication::translate("morvalin::MainWindow", "Uložit jako…"), QMessageBox::AcceptRole);
  // Before a save, Keep is labelled as a cancel, because it stops that save.
  QPushButton* keep =
      box.addButton(saving ? QCoreApplication::translate("morvalin::MainWindow", "Zrušit")
                           : QCoreApplication::translate("morvalin::MainWindow", "Zatím nic"),
                    QMessageBox::RejectRole);
  box.setDefaultButton(saveAs);
  box.setEscapeButton(keep);
  box.exec();
  if (box.clickedButton() == reload) return DiskChoice::Reload;
  if (box.clickedButton() == overwrite) return DiskChoice::Overwrite;
  if (box.clickedButton() == saveAs) return DiskChoice::SaveAs;
  return DiskChoice::Keep;
}

// A question answered by one of two buttons, the first the default, the second what Escape
// chooses; true for the first.
bool askEitherWay(QWidget* parent, const char* name, const QString& text, const QString& question,
                  const QString& yes, const QString& no, QMessageBox::ButtonRole noRole) {
  // The caller's name is Latin-1 text used as the object name. The result is true only when the
  // first button was clicked; Escape or closing the box gives false.
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                  QMessageBox::NoButton, parent);
  box.setObjectName(QString::fromLatin1(name));
  box.setInformativeText(question);
  QPushButton* first = box.addButton(yes, QMessageBox::AcceptRole);
  QPushButton* second = box.addButton(no, noRole);
  box.setDefaultButton(first);
  box.setEscapeButton(second);
  box.exec();
  return box.clickedButton() == first;
}

// Discarding is marked destructive because the recovered changes are then lost.
bool askAboutRecovery(QWidget* parent, const QString& tableName) {
  return askEitherWay(
      parent, "recoveryQuestion",
      QCoreApplication::translate("morvalin::MainWindow", "Morvalin se minule neukončil správně."),
      QCoreApplication::translate("morvalin::MainWindow", "Obnovit neuložené změny tabulky %1?")
          .arg(tableName),
      QCoreApplication::translate("morvalin::MainWindow", "Obnovit"),
      QCoreApplication::translate("morvalin::MainWindow", "Zahodit"), QMessageBox::DestructiveRole);
}

// The count fills %1 and the step text fills %2, in that order.
bool askAboutHidden(QWidget* parent, int count, const QString& steps) {
  return askEitherWay(
      parent, "hiddenTextsQuestion",
      QCoreApplication::translate("morvalin::MainWindow",
                                  "Hodnoty, které nynější kroky nezobrazují: %1 (ukážou je kroky "
                                  "%2). Soubor drží jen nynější kroky, tyto hodnoty v něm nebudou.")
          .arg(count)
          .arg(steps),
      QCoreApplication::translate("morvalin::MainWindow", "Uložit tabulku bez nich?"),
      QCoreApplication::translate("morvalin::MainWindow", "Uložit bez nich"),
      QCoreApplication::translate("morvalin::MainWindow", "Zpět k tabulce"),
      QMessageBox::RejectRole);
}

bool askAboutSteps(QWidget* parent, int horizontalStep, int verticalStep) {
  return askEitherWay(
      parent, "stepsQuestion",
      QCoreApplication::translate("morvalin::DataPage",
                                  "Vkládaný blok má hodnoty ve směrech po %1° a v úhlech po %2°, "
                                  "které tabulka s nynějšími kroky nezobrazí.")
          .arg(horizontalStep)
          .arg(verticalStep),
      QCoreApplication::translate(
          "morvalin::DataPage", "Přepnout tabulku na tyto kroky, aby se žádná hodnota neztratila?"),
      QCoreApplication::translate("morvalin::DataPage", "Přepnout kroky"),
      QCoreApplication::translate("morvalin::DataPage", "Vložit bez nich"),
      QMessageBox::RejectRole);
}

// Returns the chosen unit without its quantity label, or nothing when cancelled.
std::optional<QString> askAboutUnit(QWidget* parent, const QString& unit) {
  // The units of the quantities the program sums by name, each shown with its quantity; any
  // other unit may be typed, and its figures are then the bare integrals.
  const QStringList known = {QString(),
                             QStringLiteral("cd/m²"),
                             QStringLiteral("cd"),
                             QStringLiteral("cd/klm"),
                             QStringLiteral("W·m⁻²·sr⁻¹"),
                             QStringLiteral("lx")};
  // Units whose quantity is Other or Unnamed are shown bare; a known quantity appends its name
  // after a dash.
  const auto shown = [](const QString& knownUnit) {
    const Quantity quantity = quantityOf(knownUnit.toStdString());
    if (quantity == Quantity::Other || quantity == Quantity::Unnamed) return knownUnit;
    return knownUnit + QStringLiteral(" — ") + QString::fromStdString(quantityName(quantity));
  };
  QStringList units = known;
  // A current unit missing from the known list is put first, so indexOf finds it and it starts
  // selected.
  if (!units.contains(unit)) units.prepend(unit);
  QStringList items;
  for (const QString& each : units) items.append(shown(each));
  bool accepted = false;
  // The combo is editable, so any text may come back, not only a listed item.
  const QString chosen = QInputDialog::getItem(
      parent, QApplication::applicationDisplayName(),
      QCoreApplication::translate("morvalin::DataPage", "Veličina a jednotka hodnot v tabulce:"),
      items, static_cast<int>(units.indexOf(unit)), true, &accepted);
  if (!accepted) return std::nullopt;
  // A listed item maps back to its bare unit; for example, picking "cd — …" returns "cd". Typed
  // text that matches no item is returned trimmed.
  const qsizetype index = items.indexOf(chosen);
  return index >= 0 ? units[index] : chosen.trimmed();
}

// The dialog's choice is returned only when it was accepted.
std::optional<SkyChoice> askAboutSky(QWidget* parent, const SkyChoice& proposed) {
  SkyDialog dialog(proposed, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

std::optional<ExportChoice> askAboutExport(QWidget* parent, const ExportChoice& proposed) {
  ExportDialog dialog(proposed, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace

// Aggregate initialisation: the order must follow SavingServices' members, from askFileName and
// encode through to askSky.
SavingServices SavingServices::standard() {
  return {runFileDialog,      encodeJpeg,     askAboutUnsaved, askAboutRecovery, askAboutSteps,
          askAboutDiskChange, askAboutHidden, askAboutUnit,    askAboutExport,   askAboutSky};
}

}  // namespace morvalin
