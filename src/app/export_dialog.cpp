/*
 * Edits an ExportChoice in a small form. The constructor fills the lists and spin boxes from the
 * proposal, and each list item carries its enum value as int data, which is written and read back
 * through findData and currentData. Whenever either list changes, followPictures keeps the
 * controls consistent: SVG only for the cut alone, and each size box enabled only when its picture
 * is exported. choice() reads the current values back.
 */
#include "app/export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace morvalin {
namespace {

// The range runs from `smallest` to kLargestPictureSide; QSpinBox clamps a proposed value that
// falls outside it.
QSpinBox* sizeBox(QWidget* parent, const char* name, int value, int smallest) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(smallest, kLargestPictureSide);
  box->setValue(value);
  return box;
}

}  // namespace

ExportDialog::ExportDialog(const ExportChoice& proposed, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("exportDialog"));
  setWindowTitle(tr("Export obrázků"));

  picturesList_ = new QComboBox(this);
  picturesList_->setObjectName(QStringLiteral("exportPicturesList"));
  picturesList_->addItem(tr("3D graf"), static_cast<int>(ExportedPictures::Graph));
  picturesList_->addItem(tr("Svislý řez"), static_cast<int>(ExportedPictures::Cut));
  picturesList_->addItem(tr("Oba obrázky"), static_cast<int>(ExportedPictures::Both));
  picturesList_->setCurrentIndex(picturesList_->findData(static_cast<int>(proposed.pictures)));

  formatList_ = new QComboBox(this);
  formatList_->setObjectName(QStringLiteral("exportFormatList"));
  for (const PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Svg})
    formatList_->addItem(QString::fromStdString(pictureFormatName(format)),
                         static_cast<int>(format));

  graphWidthBox_ = sizeBox(this, "exportGraphWidthBox", proposed.graphWidth, 16);
  cutSideBox_ = sizeBox(this, "exportCutSideBox", proposed.cutSide, 16);
  dotsPerInchBox_ = new QSpinBox(this);
  dotsPerInchBox_->setObjectName(QStringLiteral("exportDotsPerInchBox"));
  // A proposed resolution outside 10–2400 is clamped to that range.
  dotsPerInchBox_->setRange(10, 2400);
  dotsPerInchBox_->setValue(proposed.dotsPerInch);

  auto* form = new QFormLayout;
  form->addRow(tr("Obrázek:"), picturesList_);
  form->addRow(tr("Formát:"), formatList_);
  form->addRow(tr("Šířka 3D grafu (px):"), graphWidthBox_);
  form->addRow(tr("Strana řezu (px):"), cutSideBox_);
  form->addRow(tr("Rozlišení (dpi):"), dotsPerInchBox_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Exportovat…"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Zrušit"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // These are connected before the proposed format is selected, so that selection already runs
  // followPictures.
  connect(picturesList_, &QComboBox::currentIndexChanged, this, [this] { followPictures(); });
  connect(formatList_, &QComboBox::currentIndexChanged, this, [this] { followPictures(); });
  formatList_->setCurrentIndex(formatList_->findData(static_cast<int>(proposed.format)));
  // Still needed: when the proposed format is JPEG, index 0 is already current, no signal fires
  // and the controls would not yet follow the proposal.
  followPictures();
}

void ExportDialog::followPictures() {
  const auto pictures = static_cast<ExportedPictures>(picturesList_->currentData().toInt());
  // SVG is drawn from the cut's own drawing; the 3D graph has none to offer.
  auto* model = qobject_cast<QStandardItemModel*>(formatList_->model());
  const int svg = formatList_->findData(static_cast<int>(PictureFormat::Svg));
  // The item is disabled only when the list uses a QStandardItemModel; otherwise SVG stays
  // selectable.
  if (model != nullptr) model->item(svg)->setEnabled(pictures == ExportedPictures::Cut);
  // Example: a proposal of Both with SVG opens with PNG selected, since SVG is allowed only for
  // the cut alone.
  if (pictures != ExportedPictures::Cut && formatList_->currentIndex() == svg)
    formatList_->setCurrentIndex(formatList_->findData(static_cast<int>(PictureFormat::Png)));
  // The graph width matters for Graph and Both, and the cut side for Cut and Both.
  graphWidthBox_->setEnabled(pictures != ExportedPictures::Cut);
  cutSideBox_->setEnabled(pictures != ExportedPictures::Graph);
  const auto format = static_cast<PictureFormat>(formatList_->currentData().toInt());
  // SVG carries no resolution, so the dpi box is disabled for it.
  dotsPerInchBox_->setEnabled(format != PictureFormat::Svg);
}

// Reads the widgets as they stand; disabled boxes still report their values.
ExportChoice ExportDialog::choice() const {
  ExportChoice c;
  c.pictures = static_cast<ExportedPictures>(picturesList_->currentData().toInt());
  c.format = static_cast<PictureFormat>(formatList_->currentData().toInt());
  c.graphWidth = graphWidthBox_->value();
  c.cutSide = cutSideBox_->value();
  c.dotsPerInch = dotsPerInchBox_->value();
  return c;
}

}  // namespace morvalin
