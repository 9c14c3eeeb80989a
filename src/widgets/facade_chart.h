#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace morvalin {

// A polar picture of one figure by direction (the illuminance of façades facing each way): 0° at
// the top, the directions running clockwise or, for a luminaire's C-planes, counter-clockwise,
// as the table's own sense has it. The curve joins the values in straight lines, the largest on
// the outer circle, whose value the picture names.
class FacadeChart : public QWidget {
  Q_OBJECT

 public:
  explicit FacadeChart(QWidget* parent = nullptr);

  // No directions: an empty picture (the table cannot be summed).
  void setValues(std::vector<double> directions, std::vector<double> values, bool clockwise,
                 const QString& outerLabel);

  QSize sizeHint() const override { return {220, 220}; }
  QSize minimumSizeHint() const override { return {160, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> directions_;
  std::vector<double> values_;
  bool clockwise_ = true;
  QString outerLabel_;
};

}  // namespace morvalin
