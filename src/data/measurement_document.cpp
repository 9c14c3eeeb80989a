#include "data/measurement_document.h"

#include <cmath>

#include "data/number_syntax.h"

namespace morvalin {
namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The table of values marks a cell that holds no number with -1, as tableMaximum reads it.
double tableValue(std::string_view text) {
  return cellValue(text).value_or(-1.0);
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
        after_(std::move(after)),
        wasInterpolated_(document->isInterpolated(cell)) {
    setText(QStringLiteral("Psaní"));
  }
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* typing = static_cast<const TypingCommand*>(other);
    if (typing->session_ != session_) return false;
    after_ = typing->after_;
    // Typed back to what was there: no step at all, unless an interpolated value was typed
    // over, which makes it a measured one.
    setObsolete(after_ == before_ && !wasInterpolated_);
    return true;
  }
  void redo() override {
    // The first call comes from the push itself, while the user types on.
    if (pushed_) document_->typingCell_.reset();
    pushed_ = true;
    document_->setText(cell_, after_);
    document_->setInterpolated(cell_, false);
  }
  void undo() override {
    document_->typingCell_.reset();
    document_->setText(cell_, before_);
    document_->setInterpolated(cell_, wasInterpolated_);
  }

 private:
  MeasurementDocument* document_;
  CellIndex cell_;
  int session_;
  std::string before_, after_;
  bool wasInterpolated_;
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
    document_->restore(after_, false);
  }
  void undo() override {
    document_->typingCell_.reset();
    document_->restore(before_, false);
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
  return {shape_.horzStep, shape_.vertStep, texts_, interpolated_};
}

MeasurementDocument::TableState MeasurementDocument::stateOf(const TableContent& table) {
  const GridShape shape = computeGridShape(table.horizontalStep, table.verticalStep);
  TableState result{shape.horzStep, shape.vertStep, {}, {}};
  for (int h = 0; h <= shape.horzLast; ++h)
    for (int v = 0; v <= shape.vertLast; ++v)
      result.texts[at(h * shape.horzStep / kStoredDirectionStep)]
                  [at(v * shape.vertStep / kStoredAngleStep)] = table.texts[at(h)][at(v)];
  return result;
}

void MeasurementDocument::restore(const TableState& state, bool stepsAnew) {
  const CellTexts before = texts();
  std::array<std::array<bool, kMaxAngles>, kMaxDirections> interpolatedBefore{};
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v)
      interpolatedBefore[at(h)][at(v)] = isInterpolated({h, v});
  texts_ = state.texts;
  interpolated_ = state.interpolated;
  if (stepsAnew || state.horizontalStep != shape_.horzStep ||
      state.verticalStep != shape_.vertStep) {
    setSteps(state.horizontalStep, state.verticalStep);
  } else {
    refreshValues();
  }
  const CellTexts after = texts();
  if (after != before) clearNotice();
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v)
      if (before[at(h)][at(v)] != after[at(h)][at(v)]) emit textChanged(h, v);
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v)
      if (interpolatedBefore[at(h)][at(v)] != isInterpolated({h, v}))
        emit interpolationChanged(h, v);
  validate();
}

void MeasurementDocument::refreshValues() {
  values_ = emptyTable();
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v) values_[at(h)][at(v)] = tableValue(text({h, v}));
}

bool MeasurementDocument::shows(CellIndex cell) const {
  return cell.direction >= 0 && cell.direction <= shape_.horzLast && cell.angle >= 0 &&
         cell.angle <= shape_.vertLast;
}

std::string& MeasurementDocument::stored(CellIndex cell) {
  return texts_[at(cell.direction * shape_.horzStep / kStoredDirectionStep)]
               [at(cell.angle * shape_.vertStep / kStoredAngleStep)];
}

const std::string& MeasurementDocument::stored(CellIndex cell) const {
  return texts_[at(cell.direction * shape_.horzStep / kStoredDirectionStep)]
               [at(cell.angle * shape_.vertStep / kStoredAngleStep)];
}

bool& MeasurementDocument::storedInterpolated(CellIndex cell) {
  return interpolated_[at(cell.direction * shape_.horzStep / kStoredDirectionStep)]
                      [at(cell.angle * shape_.vertStep / kStoredAngleStep)];
}

bool MeasurementDocument::isInterpolated(CellIndex cell) const {
  return shows(cell) && interpolated_[at(cell.direction * shape_.horzStep / kStoredDirectionStep)]
                                     [at(cell.angle * shape_.vertStep / kStoredAngleStep)];
}

void MeasurementDocument::setInterpolated(CellIndex cell, bool interpolated) {
  if (!shows(cell) || storedInterpolated(cell) == interpolated) return;
  storedInterpolated(cell) = interpolated;
  emit interpolationChanged(cell.direction, cell.angle);
}

CellTexts MeasurementDocument::texts() const {
  CellTexts result;
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v) result[at(h)][at(v)] = stored({h, v});
  return result;
}

void MeasurementDocument::editCells(const std::vector<CellEdit>& edits, const QString& name) {
  MeasurementDocument::TableState after = state();
  for (const CellEdit& edit : edits) {
    if (!shows(edit.cell)) continue;
    const std::size_t h = at(edit.cell.direction * shape_.horzStep / kStoredDirectionStep);
    const std::size_t v = at(edit.cell.angle * shape_.vertStep / kStoredAngleStep);
    // A value pasted over an interpolated one, or its cell emptied, is the user's own.
    if (after.texts[h][v] != edit.text) after.interpolated[h][v] = false;
    after.texts[h][v] = edit.text;
  }
  if (after.texts == texts_) return;
  history_.push(new TableStateCommand(this, name, state(), after));
}

void MeasurementDocument::setNotice(const std::string& notice) {
  if (notice == notice_) return;
  notice_ = notice;
  emit noticeChanged();
}

void MeasurementDocument::clearNotice() {
  setNotice(std::string());
}

void MeasurementDocument::typeText(CellIndex cell, const std::string& text) {
  if (!shows(cell)) return;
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
  restore(stateOf(table), true);
  history_.setClean();
}

void MeasurementDocument::importTable(const TableContent& table,
                                      const std::vector<CellIndex>& interpolated,
                                      const std::string& message) {
  replaceTable(TableContent{});
  TableState imported = stateOf(table);
  const GridShape shape = computeGridShape(imported.horizontalStep, imported.verticalStep);
  for (const CellIndex& cell : interpolated) {
    if (cell.direction < 0 || cell.direction > shape.horzLast || cell.angle < 0 ||
        cell.angle > shape.vertLast)
      continue;
    imported.interpolated[at(cell.direction * shape.horzStep / kStoredDirectionStep)]
                         [at(cell.angle * shape.vertStep / kStoredAngleStep)] = true;
  }
  history_.push(new TableStateCommand(this, QStringLiteral("Import"), state(), imported));
  setNotice(message);
}

void MeasurementDocument::markModified() {
  history_.resetClean();
}

void MeasurementDocument::markSaved() {
  history_.setClean();
}

const std::string& MeasurementDocument::text(CellIndex cell) const {
  static const std::string kNone;
  if (!shows(cell)) return kNone;
  return stored(cell);
}

double MeasurementDocument::drawableMaximum() const {
  return tableMaximum(values_, shape_.horzLast, shape_.vertLast);
}

int MeasurementDocument::cutDirectionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shape_.directions.size())) return 0;
  return index * shape_.horzStep;
}

void MeasurementDocument::setText(CellIndex cell, const std::string& text) {
  if (!shows(cell)) return;
  std::string& kept = stored(cell);
  const bool changed = kept != text;
  if (changed) {
    kept = text;
    values_[at(cell.direction)][at(cell.angle)] = tableValue(text);
    clearNotice();
  }
  validate();
  if (changed) {
    emit textChanged(cell.direction, cell.angle);
    setInterpolated(cell, false);
  }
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
  refreshValues();
  emit stepsChanged();
  validate();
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

void MeasurementDocument::resetView() {
  const bool showCutPlane = view_.showCutPlane;
  view_ = Viewpoint{};
  view_.showCutPlane = showCutPlane;
}

void MeasurementDocument::setMarks(const PictureMarks& marks) {
  if (marks == marks_) return;
  marks_ = marks;
  emit marksChanged();
}

void MeasurementDocument::validate() {
  Validation result = validateTable(shape_, texts(), values_);
  if (result == validation_) return;
  validation_ = std::move(result);
  emit validationChanged();
}

}  // namespace morvalin
