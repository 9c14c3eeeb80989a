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

// Typing in one cell, from the first keystroke until the cell is left.
class TypingCommand : public QUndoCommand {
 public:
  TypingCommand(MeasurementDocument* document, CellIndex cell, int session, std::string before,
                std::string after)
      : document_(document),
        cell_(cell),
        session_(session),
        before_(std::move(before)),
        after_(std::move(after)) {
    setText(QStringLiteral("Psaní"));
  }
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* typing = static_cast<const TypingCommand*>(other);
    if (typing->session_ != session_) return false;
    after_ = typing->after_;
    setObsolete(after_ == before_);  // typed back to what was there: no step at all
    return true;
  }
  void redo() override {
    // The first call comes from the push itself, while the user types on.
    if (pushed_) document_->typingCell_.reset();
    pushed_ = true;
    document_->setText(cell_, after_);
  }
  void undo() override {
    document_->typingCell_.reset();
    document_->setText(cell_, before_);
  }

 private:
  MeasurementDocument* document_;
  CellIndex cell_;
  int session_;
  std::string before_, after_;
  bool pushed_ = false;
};

// A change of many cells or of the steps: the whole table before and after.
class TableStateCommand : public QUndoCommand {
 public:
  TableStateCommand(MeasurementDocument* document, const QString& name,
                    MeasurementDocument::TableState before, MeasurementDocument::TableState after)
      : document_(document), before_(std::move(before)), after_(std::move(after)) {
    setText(name);
  }
  void redo() override {
    document_->typingCell_.reset();
    document_->restore(after_);
  }
  void undo() override {
    document_->typingCell_.reset();
    document_->restore(before_);
  }

 private:
  MeasurementDocument* document_;
  MeasurementDocument::TableState before_, after_;
};

MeasurementDocument::MeasurementDocument(QObject* parent)
    : QObject(parent), shape_(computeGridShape(30, 10)), values_(emptyTable()) {
  validate();
  connect(&history_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

void MeasurementDocument::setFilePath(const QString& path) {
  if (path == filePath_) return;
  filePath_ = path;
  emit filePathChanged();
}

TableContent MeasurementDocument::content() const {
  TableContent table;
  table.horizontalStep = shape_.horzStep;
  table.verticalStep = shape_.vertStep;
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v) table.texts[at(h)][at(v)] = text({h, v});
  return table;
}

MeasurementDocument::TableState MeasurementDocument::state() const {
  return {shape_.horzStep, shape_.vertStep, texts_};
}

void MeasurementDocument::restore(const TableState& state) {
  if (state.horizontalStep != shape_.horzStep || state.verticalStep != shape_.vertStep)
    setSteps(state.horizontalStep, state.verticalStep);
  // Only cells that differ: a step change alone judges the table no more than setSteps does.
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v)
      if (texts_[at(h)][at(v)] != state.texts[at(h)][at(v)])
        setText({h, v}, state.texts[at(h)][at(v)]);
}

void MeasurementDocument::typeText(CellIndex cell, const std::string& text) {
  if (!inTable(cell)) return;
  if (this->text(cell) == text) {
    setText(cell, text);
    return;
  }
  if (typingCell_ != cell) {
    typingCell_ = cell;
    ++typingSession_;
  }
  history_.push(new TypingCommand(this, cell, typingSession_, this->text(cell), text));
}

void MeasurementDocument::leaveCell(CellIndex cell) {
  if (typingCell_ == cell) typingCell_.reset();
  setText(cell, text(cell));
}

void MeasurementDocument::changeSteps(int horizontalStep, int verticalStep) {
  TableState after = state();
  after.horizontalStep = horizontalStep;
  after.verticalStep = verticalStep;
  if (horizontalStep == shape_.horzStep && verticalStep == shape_.vertStep) {
    // The same steps chosen again still start the cut direction over.
    setSteps(horizontalStep, verticalStep);
    return;
  }
  history_.push(new TableStateCommand(this, QStringLiteral("Změna kroku"), state(), after));
}

void MeasurementDocument::replaceTable(const TableContent& table) {
  history_.clear();
  typingCell_.reset();
  setSteps(table.horizontalStep, table.verticalStep);
  for (int h = 0; h < kMaxDirections; ++h) {
    for (int v = 0; v < kMaxAngles; ++v) {
      const bool shown = h <= shape_.horzLast && v <= shape_.vertLast;
      setText({h, v}, shown ? table.texts[at(h)][at(v)] : std::string());
    }
  }
  history_.setClean();
}

void MeasurementDocument::markModified() {
  history_.resetClean();
}

void MeasurementDocument::markSaved() {
  history_.setClean();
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
    const TableState before = state();
    fillZenithRow(text(cell));
    const TableState after = state();
    if (after.texts != before.texts) {
      // Already applied: the command's first redo only sets what is there.
      history_.push(new TableStateCommand(this, QStringLiteral("Vyplnění zenitu"), before, after));
    }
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
