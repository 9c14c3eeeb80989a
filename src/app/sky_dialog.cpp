/*
 * Builds a dialog that asks for a CIE standard sky: its type, the sun's altitude and direction,
 * and the zenith luminance. Every control starts at the proposed choice, and choice() reads the
 * controls back into a SkyChoice.
 */
#include "app/sky_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace morvalin {

SkyDialog::SkyDialog(const SkyChoice& proposed, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("skyDialog"));
  setWindowTitle(tr("Nová tabulka z oblohy CIE"));
  auto* form = new QFormLayout;
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("skyType"));
  // Each entry stores its type number as item data, and choice() returns that number rather than
  // the row.
  for (const CieSkyType& type : kCieSkyTypes)
    type_->addItem(QStringLiteral("%1 – %2")
                       .arg(type.number)
                       .arg(QString::fromStdString(cieSkyDescription(type.number))),
                   type.number);
  // A proposed type outside 1–15 is clamped first, so 0 selects row 0 and 20 selects row 14; the
  // row is the type less one.
  type_->setCurrentIndex(std::clamp(proposed.type, 1, 15) - 1);
  altitude_ = new QDoubleSpinBox(this);
  altitude_->setObjectName(QStringLiteral("skySunAltitude"));
  altitude_->setRange(0, 90);
  altitude_->setDecimals(1);
  altitude_->setSuffix(QStringLiteral("°"));
  altitude_->setValue(proposed.sun.altitude);
  direction_ = new QDoubleSpinBox(this);
  direction_->setObjectName(QStringLiteral("skySunDirection"));
  direction_->setRange(0, 359.9);
  direction_->setDecimals(1);
  // With wrapping, stepping up past 359.9° goes back to 0°.
  direction_->setWrapping(true);
  direction_->setSuffix(QStringLiteral("°"));
  direction_->setValue(proposed.sun.direction);
  zenith_ = new QDoubleSpinBox(this);
  zenith_->setObjectName(QStringLiteral("skyZenith"));
  // The minimum keeps the luminance positive, so a proposed zero or negative value is shown as
  // 0.001.
  zenith_->setRange(0.001, 1e9);
  zenith_->setDecimals(3);
  zenith_->setSuffix(QStringLiteral(" cd/m²"));
  zenith_->setValue(proposed.zenithLuminance);
  form->addRow(tr("&Typ oblohy:"), type_);
  form->addRow(tr("&Výška slunce nad obzorem:"), altitude_);
  form->addRow(tr("&Směr slunce:"), direction_);
  form->addRow(tr("&Jas zenitu:"), zenith_);
  auto* note =
      new QLabel(tr("Tabulka se vyplní v nynějších krocích hodnotami jasu v bodech mřížky."), this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(note);
  column->addWidget(buttons);
}

SkyChoice SkyDialog::choice() const {
  return {
      type_->currentData().toInt(), {altitude_->value(), direction_->value()}, zenith_->value()};
}

}  // namespace morvalin
