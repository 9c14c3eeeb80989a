#include "data/measurement_document.h"

#include <cmath>

#include "data/number_syntax.h"

namespace morvalin {
namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

bool inTable(CellIndex cell) {
  return cell.direction >= 0 && cell.direction < kMaxDirections && cell.angle >= 0 &&
         cell.angle < kMaxAngles;
}

}  // namespace

MeasurementDocument::MeasurementDocument(QObject* parent)
    : QObject(parent), shape_(computeGridShape(30, 10)), values_(emptyTable()) {
  validate();
}

const std::string& MeasurementDocument::text(CellIndex cell) const {
  static const std::string kNone;
  if (!inTable(cell)) return kNone;
  return texts_[at(cell.direction)][at(cell.angle)];
}

double MeasurementDocument::drawableMaximum() const {
  return tableMaximum(values_, shape_.horzLast, shape_.vertLast);
}

int MeasurementDocument::cutDirectionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shape_.directions.size())) return 0;
  return index * shape_.horzStep;
}

void MeasurementDocument::setText(CellIndex cell, const std::string& text) {
  if (!inTable(cell)) return;
  std::string& stored = texts_[at(cell.direction)][at(cell.angle)];
  const bool changed = stored != text;
  if (changed) {
    stored = text;
    values_[at(cell.direction)][at(cell.angle)] = cellValue(text);
  }
  validate();
  if (changed) emit textChanged(cell.direction, cell.angle);
}

void MeasurementDocument::fillZenithRow(const std::string& text) {
  for (int h = 0; h <= shape_.horzLast; ++h) setText({h, 0}, text);
}

CellIndex MeasurementDocument::confirmCell(CellIndex cell) {
  if (cell.angle == 0 && !text(cell).empty()) {
    fillZenithRow(text(cell));
    return {0, 1};
  }
  if (cell.direction < shape_.horzLast) return {cell.direction + 1, cell.angle};
  if (cell.angle < shape_.vertLast) return {0, cell.angle + 1};
  return cell;
}

void MeasurementDocument::setSteps(int horizontalStep, int verticalStep) {
  shape_ = computeGridShape(horizontalStep, verticalStep);
  cutDirection_ = 0;
  emit stepsChanged();
}

void MeasurementDocument::setCutDirection(int degrees) {
  cutDirection_ = degrees;
}

void MeasurementDocument::turnBy(std::int64_t dx, std::int64_t dy) {
  view_.tilt += static_cast<double>(dy) / 2.0;
  view_.turn += static_cast<double>(dx) / 2.0;
  if (view_.tilt < 0) view_.tilt = 0;
  if (view_.tilt > 90) view_.tilt = 90;

  // Whole degrees, halves to the even neighbour, independent of the FPU rounding mode.
  double whole = std::floor(view_.turn);
  const double fraction = view_.turn - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // fmod of a whole number is exact and keeps the dividend's sign, like % on integers; the
  // result is never negative zero.
  double turned = std::fmod(whole, 360.0);
  if (turned == 0) turned = 0;
  view_.turn = turned;
}

void MeasurementDocument::zoom(int wheelDelta) {
  const double z = wheelDelta / 300.0 + view_.cameraZ;
  if (-16 < z && z < -5) view_.cameraZ = z;
}

void MeasurementDocument::setShowCutPlane(bool shown) {
  view_.showCutPlane = shown;
}

void MeasurementDocument::validate() {
  Validation result = validateTable(shape_, texts_, values_);
  if (result == validation_) return;
  validation_ = std::move(result);
  emit validationChanged();
}

}  // namespace morvalin
