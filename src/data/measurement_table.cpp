/*
 * Keeps every cell text at its direction and angle on a fine stored grid of kStoredDirectionStep
 * by kStoredAngleStep, while the steps in shape_ choose which of them show, by position. Texts a
 * step change hides stay in texts_ and show again when the steps reach them; hiddenTexts and
 * restoreHiddenTexts list them and put them back. values_ holds the numbers of the shown cells by
 * position: setText updates one, and refreshValues rebuilds it after a change of all texts or of
 * the steps.
 */
#include "data/measurement_table.h"

#include "data/number_syntax.h"

namespace morvalin {
namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The table of values marks a cell that holds no number with kNoValue, as tableMaximum reads it.
double tableValue(std::string_view text) {
  return cellValue(text).value_or(kNoValue);
}

}  // namespace

MeasurementTable::MeasurementTable()
    : shape_(computeGridShape(kHorizontalSteps[0], kVerticalSteps[0])), values_(emptyTable()) {}

MeasurementTable::MeasurementTable(const TableContent& content)
    : shape_(computeGridShape(content.horizontalStep, content.verticalStep)),
      unit_(content.unit),
      sense_(content.sense) {
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v)
      texts_[storedDirection(shape_, h)][storedAngle(shape_, v)] = content.texts[at(h)][at(v)];
  refreshValues();
}

// Integer division by the stored step: with shape.horzStep 30, position 3 is direction 90 and
// index 90 / kStoredDirectionStep.
std::size_t MeasurementTable::storedDirection(const GridShape& shape, int direction) {
  return at(direction * shape.horzStep / kStoredDirectionStep);
}

std::size_t MeasurementTable::storedAngle(const GridShape& shape, int angle) {
  return at(angle * shape.vertStep / kStoredAngleStep);
}

bool MeasurementTable::shows(CellIndex cell) const {
  return cell.direction >= 0 && cell.direction <= shape_.horzLast && cell.angle >= 0 &&
         cell.angle <= shape_.vertLast;
}

const std::string& MeasurementTable::text(CellIndex cell) const {
  // A static empty string, so a hidden cell still gets a reference that outlives the call.
  static const std::string kNone;
  if (!shows(cell)) return kNone;
  return texts_[storedDirection(shape_, cell.direction)][storedAngle(shape_, cell.angle)];
}

CellTexts MeasurementTable::texts() const {
  CellTexts result;
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v) result[at(h)][at(v)] = text({h, v});
  return result;
}

std::optional<double> MeasurementTable::drawableMaximum() const {
  const double maximum = tableMaximum(values_, shape_.horzLast, shape_.vertLast);
  // The negated test also rejects NaN; a maximum that is zero, negative or NaN gives none.
  if (!(maximum > 0)) return std::nullopt;
  return maximum;
}

int MeasurementTable::cutDirectionAt(int index) const {
  // An index past the list gives 0 rather than a direction.
  if (index < 0 || index >= static_cast<int>(shape_.directions.size())) return 0;
  return index * shape_.horzStep;
}

TableContent MeasurementTable::content() const {
  TableContent table;
  table.horizontalStep = shape_.horzStep;
  table.verticalStep = shape_.vertStep;
  table.texts = texts();
  table.unit = unit_;
  table.sense = sense_;
  return table;
}

bool MeasurementTable::setText(CellIndex cell, const std::string& text) {
  if (!shows(cell)) return false;
  std::string& kept =
      texts_[storedDirection(shape_, cell.direction)][storedAngle(shape_, cell.angle)];
  if (kept == text) return false;
  kept = text;
  // Only this cell's value is refreshed; values_ is by position, texts_ by direction and angle.
  values_[at(cell.direction)][at(cell.angle)] = tableValue(text);
  return true;
}

void MeasurementTable::setTextsByAngle(const TextsByAngle& texts) {
  texts_ = texts;
  refreshValues();
}

void MeasurementTable::setSteps(int horizontalStep, int verticalStep) {
  shape_ = computeGridShape(horizontalStep, verticalStep);
  refreshValues();
}

std::vector<KeptText> MeasurementTable::hiddenTexts() const {
  std::vector<KeptText> hidden;
  for (int d = 0; d < kStoredDirections; ++d) {
    for (int a = 0; a < kStoredAngles; ++a) {
      const std::string& text = texts_[at(d)][at(a)];
      const int direction = d * kStoredDirectionStep, angle = a * kStoredAngleStep;
      // A stored cell shows when its direction and angle are multiples of the current steps.
      const bool shown = direction % shape_.horzStep == 0 && angle % shape_.vertStep == 0;
      if (!text.empty() && !shown) hidden.push_back({direction, angle, text});
    }
  }
  return hidden;
}

void MeasurementTable::restoreHiddenTexts(const std::vector<KeptText>& texts) {
  for (const KeptText& kept : texts) {
    // Entries off the stored grid or out of range are dropped, and so are shown cells, whose texts
    // come from the table's content.
    if (kept.direction < 0 || kept.direction >= 360 || kept.angle < 0 || kept.angle > 90 ||
        kept.direction % kStoredDirectionStep != 0 || kept.angle % kStoredAngleStep != 0)
      continue;
    if (kept.direction % shape_.horzStep == 0 && kept.angle % shape_.vertStep == 0) continue;
    texts_[at(kept.direction / kStoredDirectionStep)][at(kept.angle / kStoredAngleStep)] =
        kept.text;
  }
}

// Greedy cover: each round picks the step pair that shows the most still-uncovered texts, ties
// going to the first pair in list order, until a round finds none. Example: if one pair shows 5 of
// 7 texts and no pair more, it comes first, and the other 2 decide the next round.
std::vector<std::pair<int, int>> stepsShowing(const std::vector<KeptText>& texts) {
  std::vector<bool> covered(texts.size(), false);
  std::vector<std::pair<int, int>> chosen;
  for (;;) {
    std::pair<int, int> best{0, 0};
    std::size_t bestCount = 0;
    for (const int h : kHorizontalSteps) {
      for (const int v : kVerticalSteps) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < texts.size(); ++i)
          if (!covered[i] && texts[i].direction % h == 0 && texts[i].angle % v == 0) ++count;
        if (count > bestCount) best = {h, v}, bestCount = count;
      }
    }
    if (bestCount == 0) return chosen;  // all covered, or none any steps show
    chosen.push_back(best);
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].direction % best.first == 0 && texts[i].angle % best.second == 0)
        covered[i] = true;
  }
}

void MeasurementTable::refreshValues() {
  // Starting from an empty table resets the positions the current steps no longer reach.
  values_ = emptyTable();
  for (int h = 0; h <= shape_.horzLast; ++h)
    for (int v = 0; v <= shape_.vertLast; ++v) values_[at(h)][at(v)] = tableValue(text({h, v}));
}

}  // namespace morvalin
