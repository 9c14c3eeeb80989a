/*
 * Keeps the edited table with its undo history, interpolation marks, validation, notice and source
 * path. User edits become undo commands: TypingCommand merges the keystrokes of one typing session
 * into one step, and TableStateCommand swaps whole TableState snapshots through restore. restore
 * puts a whole table in place, compares texts and marks by position before and after, emits one
 * signal per changed cell, validates once and then emits tableChanged. Undo and redo of either
 * command end the open typing session, except a TypingCommand's first redo.
 */
#include "data/measurement_document.h"

namespace morvalin {
namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

}  // namespace

// Typing in one cell, from the first keystroke until the cell is left.
class TypingCommand : public QUndoCommand {
 public:
  // wasInterpolated_ is read here, before the first redo clears the cell's mark, so undo can put
  // the mark back.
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
  // QUndoStack merges a pushed command only into the top one with the same id, and only
  // TypingCommand returns 1, so mergeWith always receives a TypingCommand.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* typing = static_cast<const TypingCommand*>(other);
    // Keystrokes join only within one session, so separate visits to a cell stay separate steps.
    if (typing->session_ != session_) return false;
    after_ = typing->after_;
    // Typed back to what was there: no step at all, unless an interpolated value was typed
    // over, which makes it a measured one.
    setObsolete(after_ == before_ && !wasInterpolated_);
    return true;
  }
  // A redo after an undo clears typingCell_, so the next keystroke opens a new session rather than
  // merging into the redone step.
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
  // With stepsAnew false, steps are set again only if they differ from the snapshot's, so undoing
  // a cell edit does not emit stepsChanged.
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

// Judged once at start so validation_ matches the empty table; the history's clean flag is passed
// on, inverted, as modifiedChanged.
MeasurementDocument::MeasurementDocument(QObject* parent) : QObject(parent) {
  validate();
  connect(&history_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

void MeasurementDocument::setFilePath(const QString& path) {
  // The same path on an imported table still goes on: it clears imported_, so that path becomes
  // filePath().
  if (path == sourcePath_ && !imported_) return;
  sourcePath_ = path;
  imported_ = false;
  emit filePathChanged();
}

MeasurementDocument::TableState MeasurementDocument::state() const {
  return {table_.horizontalStep(), table_.verticalStep(), table_.textsByAngle(),
          interpolated_,           table_.unit(),         table_.sense()};
}

// Content texts are by position under the content's own steps; each is moved to its direction and
// angle. With shape.horzStep 30, position 2 is direction 60 and lands at stored index 60 /
// kStoredDirectionStep.
MeasurementDocument::TableState MeasurementDocument::stateOf(const TableContent& table) {
  const GridShape shape = computeGridShape(table.horizontalStep, table.verticalStep);
  TableState result{shape.horzStep, shape.vertStep, {}, {}, table.unit, table.sense};
  for (int h = 0; h <= shape.horzLast; ++h)
    for (int v = 0; v <= shape.vertLast; ++v)
      result.texts[MeasurementTable::storedDirection(shape, h)]
                  [MeasurementTable::storedAngle(shape, v)] = table.texts[at(h)][at(v)];
  return result;
}

// The before snapshots are taken by position under the old steps and compared by position under
// the new ones, so a step change reports every position whose text or mark differs; positions past
// the last shown one read as empty and unmarked.
void MeasurementDocument::restore(const TableState& state, bool stepsAnew) {
  const CellTexts before = texts();
  std::array<std::array<bool, kMaxAngles>, kMaxDirections> interpolatedBefore{};
  for (int h = 0; h <= lastDirectionIndex(); ++h)
    for (int v = 0; v <= lastAngleIndex(); ++v)
      interpolatedBefore[at(h)][at(v)] = isInterpolated({h, v});
  restoring_ = true;
  const bool unitChanges = state.unit != table_.unit();
  table_.setUnit(state.unit);
  table_.setSense(state.sense);
  table_.setTextsByAngle(state.texts);
  interpolated_ = state.interpolated;
  if (stepsAnew || state.horizontalStep != horizontalStep() || state.verticalStep != verticalStep())
    setSteps(state.horizontalStep, state.verticalStep);
  restoring_ = false;
  const CellTexts after = texts();
  // The notice is cleared only by a change of texts, not by one of unit, sense or marks alone.
  if (after != before) clearNotice();
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v)
      if (before[at(h)][at(v)] != after[at(h)][at(v)]) emit textChanged(h, v);
  for (int h = 0; h < kMaxDirections; ++h)
    for (int v = 0; v < kMaxAngles; ++v)
      if (interpolatedBefore[at(h)][at(v)] != isInterpolated({h, v}))
        emit interpolationChanged(h, v);
  validate();
  if (unitChanges) emit unitChanged();
  emit tableChanged();
}

// No range check: callers must check shows(cell) first, as setInterpolated does.
bool& MeasurementDocument::storedInterpolated(CellIndex cell) {
  return interpolated_[MeasurementTable::storedDirection(shape(), cell.direction)]
                      [MeasurementTable::storedAngle(shape(), cell.angle)];
}

bool MeasurementDocument::isInterpolated(CellIndex cell) const {
  return table_.shows(cell) &&
         interpolated_[MeasurementTable::storedDirection(shape(), cell.direction)]
                      [MeasurementTable::storedAngle(shape(), cell.angle)];
}

void MeasurementDocument::setInterpolated(CellIndex cell, bool interpolated) {
  if (!table_.shows(cell) || storedInterpolated(cell) == interpolated) return;
  storedInterpolated(cell) = interpolated;
  emit interpolationChanged(cell.direction, cell.angle);
}

// The after-state is built from the current one and pushed, so the push's redo applies all edits
// and one undo takes them all back. Edits of hidden cells are dropped; an edit to the same text
// keeps the cell's mark.
void MeasurementDocument::editCells(const std::vector<CellEdit>& edits, const QString& name) {
  MeasurementDocument::TableState after = state();
  for (const CellEdit& edit : edits) {
    if (!table_.shows(edit.cell)) continue;
    const std::size_t h = MeasurementTable::storedDirection(shape(), edit.cell.direction);
    const std::size_t v = MeasurementTable::storedAngle(shape(), edit.cell.angle);
    // A value pasted over an interpolated one, or its cell emptied, is the user's own.
    if (after.texts[h][v] != edit.text) after.interpolated[h][v] = false;
    after.texts[h][v] = edit.text;
  }
  if (after.texts == table_.textsByAngle()) return;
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

// An unchanged text makes no undo step but still goes through setText, which judges the table
// again.
void MeasurementDocument::typeText(CellIndex cell, const std::string& text) {
  if (!table_.shows(cell)) return;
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

// Ending the session makes the next typing here a new undo step; setText with the cell's own text
// changes nothing but validates again.
void MeasurementDocument::leaveCell(CellIndex cell) {
  if (typingCell_ == cell) typingCell_.reset();
  setText(cell, text(cell));
}

void MeasurementDocument::changeSteps(int horizontalStep, int verticalStep) {
  TableState after = state();
  after.horizontalStep = horizontalStep;
  after.verticalStep = verticalStep;
  if (horizontalStep == this->horizontalStep() && verticalStep == this->verticalStep()) {
    // The same steps chosen again still start the cut direction over.
    setSteps(horizontalStep, verticalStep);
    return;
  }
  history_.push(new TableStateCommand(this, QStringLiteral("Změna kroku"), state(), after));
}

void MeasurementDocument::changeUnit(const std::string& unit) {
  if (unit == table_.unit()) return;
  TableState after = state();
  after.unit = unit;
  history_.push(new TableStateCommand(this, QStringLiteral("Jednotka"), state(), after));
}

// Not undoable: the history is emptied first, so no command can later restore a state of the old
// table, and the clean point is set after restore.
void MeasurementDocument::replaceTable(const TableContent& table) {
  history_.clear();
  typingCell_.reset();
  stated_.reset();
  restore(stateOf(table), true);
  history_.setClean();
}

void MeasurementDocument::importTable(const TableContent& table,
                                      const std::vector<CellIndex>& interpolated,
                                      const std::string& message, const QString& sourcePath,
                                      const std::optional<StatedLightOutput>& stated) {
  // Before the table changes, so that what follows the change sees the file's figures.
  stated_ = stated;
  TableState imported = stateOf(table);
  const GridShape shape = computeGridShape(imported.horizontalStep, imported.verticalStep);
  // Listed cells outside the imported table's own steps are skipped; positions are under those
  // steps, not the current ones.
  for (const CellIndex& cell : interpolated) {
    if (cell.direction < 0 || cell.direction > shape.horzLast || cell.angle < 0 ||
        cell.angle > shape.vertLast)
      continue;
    imported.interpolated[MeasurementTable::storedDirection(shape, cell.direction)]
                         [MeasurementTable::storedAngle(shape, cell.angle)] = true;
  }
  history_.clear();
  typingCell_.reset();
  restore(imported, true);
  history_.setClean();
  setNotice(message);
  if (sourcePath != sourcePath_ || !imported_) {
    sourcePath_ = sourcePath;
    imported_ = true;
    emit filePathChanged();
  }
}

// resetClean leaves the stack with no clean state, so the table stays modified even after undoing
// back, until a clean point is set again.
void MeasurementDocument::markModified() {
  history_.resetClean();
}

void MeasurementDocument::markSaved() {
  history_.setClean();
}

void MeasurementDocument::setText(CellIndex cell, const std::string& text) {
  if (!table_.shows(cell)) return;
  const bool changed = table_.setText(cell, text);
  if (changed) clearNotice();
  validate();
  if (changed) {
    emit textChanged(cell.direction, cell.angle);
    // Any changed text drops the interpolated mark; TypingCommand::undo sets it back afterwards.
    setInterpolated(cell, false);
    emit tableChanged();
  }
}

// Each cell goes through setText, so each changed cell emits its own tableChanged and no undo step
// is made here.
void MeasurementDocument::fillZenithRow(const std::string& text) {
  for (int h = 0; h <= lastDirectionIndex(); ++h) setText({h, 0}, text);
}

// With lastDirectionIndex 11, {5, 3} leads to {6, 3}, {11, 3} to {0, 4}, and the last cell returns
// itself. A zenith cell with text leads to {0, 1} even when the row was already full and nothing
// is pushed.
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
  if (cell.direction < lastDirectionIndex()) return {cell.direction + 1, cell.angle};
  if (cell.angle < lastAngleIndex()) return {0, cell.angle + 1};
  return cell;
}

void MeasurementDocument::setSteps(int horizontalStep, int verticalStep) {
  table_.setSteps(horizontalStep, verticalStep);
  emit stepsChanged();
  validate();
  if (!restoring_) emit tableChanged();
}

void MeasurementDocument::validate() {
  Validation result = validateTable(shape(), texts(), values());
  if (result == validation_) return;
  validation_ = std::move(result);
  emit validationChanged();
}

}  // namespace morvalin
