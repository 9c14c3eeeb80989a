#pragma once

#include <QDialog>

#include "app/dialogs.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace morvalin {

// Asks for a CIE standard general sky: its type, the sun's altitude and direction, and the
// zenith luminance.
class SkyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SkyDialog(const SkyChoice& proposed, QWidget* parent = nullptr);
  SkyChoice choice() const;

 private:
  QComboBox* type_ = nullptr;
  QDoubleSpinBox* altitude_ = nullptr;
  QDoubleSpinBox* direction_ = nullptr;
  QDoubleSpinBox* zenith_ = nullptr;
};

}  // namespace morvalin
