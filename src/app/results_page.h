#pragma once

#include <QWidget>

#include <optional>

#include "data/cie_sky.h"
#include "data/hemisphere_summary.h"
#include "data/sky_fit.h"

class QAction;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace morvalin {

class FacadeChart;
class MeasurementDocument;

// The "Výsledky" page: what the table adds up to over the hemisphere, named for its quantity;
// the façades' illuminance by direction as a table and a polar picture; for a sky of luminance,
// the CIE standard sky nearest to it for a sun the user gives. It follows every change of the
// table, and says why it shows nothing while the table cannot be summed.
class ResultsPage : public QWidget {
  Q_OBJECT

 public:
  ResultsPage(MeasurementDocument& document, QWidget* parent = nullptr);

  // The window's own entry that changes the table's unit, offered beside the quantity.
  void setUnitAction(QAction* action);
  void retranslate();
  // The sun the sky is compared for, until the user changes it; for a sky the program made.
  void setSun(SunPosition sun);
  // The page's figures as tab-separated lines, as Ctrl+C copies them; empty while there are
  // none.
  QString copiedText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void tableChanged();
  void refresh();
  void showSummary();
  void showSkyFit();
  void proposeSun();
  void copy();
  SunPosition sun() const;

  MeasurementDocument& document_;
  // The figures are worked out when the page is seen, not at every keystroke elsewhere.
  bool stale_ = true;
  // The sun was given by hand (or by the sky the table was made from): no proposal replaces it.
  bool sunGiven_ = false;
  bool settingSun_ = false;
  std::optional<HemisphereSummary> summary_;
  std::optional<HemisphereGrid> grid_;
  std::optional<SkyFit> fit_;
  QString why_;

  QLabel* quantityLabel_ = nullptr;
  QPushButton* unitButton_ = nullptr;
  QAction* unitAction_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* verticalTitle_ = nullptr;
  QTableWidget* vertical_ = nullptr;
  FacadeChart* chart_ = nullptr;
  QGroupBox* skyBox_ = nullptr;
  QLabel* sunAltitudeLabel_ = nullptr;
  QDoubleSpinBox* sunAltitude_ = nullptr;
  QLabel* sunDirectionLabel_ = nullptr;
  QDoubleSpinBox* sunDirection_ = nullptr;
  QPushButton* proposeButton_ = nullptr;
  QLabel* skyResult_ = nullptr;
  QTableWidget* skyTypes_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QAction* copyAction_ = nullptr;
};

}  // namespace morvalin
