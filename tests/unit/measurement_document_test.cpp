/*
 * Exercises MeasurementDocument through the ViewedDocument wrapper and the helpers from the unit
 * support header, checking one rule per test. Typed texts are kept verbatim and the numeric table
 * is always derived from them with cellValue. Step changes show, hide and bring back texts by
 * their direction and angle in degrees. Enter moves through the shown cells and fills the zenith
 * row. The status names the first problem, signals fire only for real changes, drags and the wheel
 * move the 3D view within limits, and imports carry interpolation marks that edits clear and undo
 * restores.
 */
#include "data/measurement_document.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/number_syntax.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

// A step pair and the last direction and angle index it must give; for example 45/15 shows 360/45
// = 8 directions (last index 7) and 90/15 = 6 angle steps past zero (last index 6).
struct Steps {
  int horizontal, vertical;
  int lastDirection, lastAngle;
};

// Step pairs from both ends of the step lists and between.
const Steps kSteps[] = {
    {30, 10, 11, 9}, {45, 15, 7, 6}, {60, 30, 5, 3},
    {90, 30, 3, 3},  {90, 10, 3, 9}, {30, 30, 11, 3},
};

// Gives a label such as "30/10" for SCOPED_TRACE, so a failure inside a loop over kSteps names its
// step pair.
std::string stepsName(const Steps& s) {
  return std::to_string(s.horizontal) + "/" + std::to_string(s.vertical);
}

// The values are derived from the texts alone: after any operation they agree cell by cell,
// and cells the steps do not show have neither.
void expectValuesFollowTexts(const MeasurementDocument& document) {
  // A single snapshot of every cell up to kMaxDirections by kMaxAngles, so hidden cells can be
  // checked as well as shown ones.
  const CellTexts texts = document.texts();
  for (int h = 0; h < kMaxDirections; ++h) {
    for (int v = 0; v < kMaxAngles; ++v) {
      const std::string& text = texts[h][v];
      // Cells past the current last indices are hidden, and the texts view must leave them empty
      // even when a text waits there for other steps.
      if (h > document.lastDirectionIndex() || v > document.lastAngleIndex()) {
        ASSERT_EQ(text, "");
      }
      // The single-cell accessor must agree with the bulk snapshot.
      ASSERT_EQ(document.text({h, v}), text);
      // A value must be exactly what cellValue makes of the text, with -1.0 wherever cellValue
      // finds no number, so no stale value can survive an edit.
      ASSERT_EQ(document.values()[h][v], cellValue(text).value_or(-1.0))
          << "cell " << h << "," << v << " holds \"" << text << "\"";
    }
  }
}

// --- Texts and values ----------------------------------------------------------------------

TEST(MeasurementDocumentTest, TextIsKeptAsTypedAndTheValueFollowsIt) {
  // Leading spaces are accepted but trailing ones are not ("  7" against "7 "), and "-0" must
  // compare equal to 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12,5", 12.5},  // not rewritten as "12.5"
      {"1e5", 100000},   {"  7", 7},       {"-0", 0},      {"-5", -5},
      {"abc", kNoValue}, {"7 ", kNoValue}, {"", kNoValue},
  };
  // Starts at the default 30/10 steps, which a later test checks are the defaults.
  ViewedDocument document;
  // Direction index 4 and angle index 6, that is 120° and 60° under 30/10 steps.
  const CellIndex cell{4, 6};
  // Each text replaces the previous one in the same cell: a stale value would show.
  document.setText(cell, "99");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    document.setText(cell, c.text);
    EXPECT_EQ(document.text(cell), c.text);
    // Only the edited cell differs from an empty table, so any other cell that picked up a value
    // would fail the comparison.
    Table expected = emptyTable();
    expected[4][6] = c.value;
    EXPECT_EQ(document.values(), expected);
    expectValuesFollowTexts(document);
  }
}

// Each index lies one step outside the table on one side: below zero or at the maximum count.
TEST(MeasurementDocumentTest, CellsOutsideTheTableAreIgnored) {
  ViewedDocument document;
  QSignalSpy texts(&document, &MeasurementDocument::textChanged);
  QSignalSpy validations(&document, &MeasurementDocument::validationChanged);
  // Each cell is passed by value because CellIndex is a small aggregate of two ints.
  for (const CellIndex cell : {CellIndex{-1, 0}, CellIndex{0, -1}, CellIndex{kMaxDirections, 0},
                               CellIndex{0, kMaxAngles}}) {
    SCOPED_TRACE(testing::PrintToString(cell));
    document.setText(cell, "5");
    EXPECT_EQ(document.text(cell), "");
  }
  // An ignored write must emit neither textChanged nor validationChanged.
  EXPECT_EQ(texts.count(), 0);
  EXPECT_EQ(validations.count(), 0);
  EXPECT_EQ(document.texts(), CellTexts{});
  EXPECT_EQ(document.values(), emptyTable());
}

// --- Enter ----------------------------------------------------------------------------------

TEST(MeasurementDocumentTest, ConfirmingAZenithTextFillsTheShownRowAndGoesToTheNextRow) {
  // Under each step pair, a text confirmed in the zenith row is copied to every shown direction of
  // angle 0, and Enter then moves to the first cell of the next row.
  for (const Steps& s : kSteps) {
    SCOPED_TRACE(stepsName(s));
    ViewedDocument document;
    // Every zenith cell of the 30-degree grid holds an older text first.
    for (int h = 0; h < kMaxDirections; ++h) document.setText({h, 0}, "old");
    document.setText({0, 1}, "3");  // 0°, 10°
    // The steps change after the texts are written, so the grid shows whichever old texts fall on
    // its own directions.
    document.setSteps(s.horizontal, s.vertical);
    // Only a 10° vertical step shows 0°,10° at angle index 1; for 15° or 30° it is hidden, and -1
    // marks that case.
    const int belowZenith = s.vertical == 10 ? 1 : -1;  // where 0°, 10° is shown, if anywhere
    // The text goes into the last shown direction of the zenith row, so every earlier direction
    // has to be filled.
    const CellIndex typed{s.lastDirection, 0};
    document.setText(typed, "7,5");

    QSignalSpy changes(&document, &MeasurementDocument::textChanged);
    // The returned cell is direction 0 of angle index 1, whatever the grid.
    EXPECT_EQ(document.confirmCell(typed), (CellIndex{0, 1}));

    for (int h = 0; h <= s.lastDirection; ++h) EXPECT_EQ(document.text({h, 0}), "7,5") << h;
    if (belowZenith > 0) {
      EXPECT_EQ(document.text({0, belowZenith}), "3");
    }
    // One change for each cell that really changed: the typed one held the text already.
    ASSERT_EQ(changes.count(), s.lastDirection);
    // Changes come in direction order 0, 1, … and each at angle index 0, since only the zenith row
    // is filled.
    for (int i = 0; i < changes.count(); ++i) {
      EXPECT_EQ(changes.at(i).at(0).toInt(), i);
      EXPECT_EQ(changes.at(i).at(1).toInt(), 0);
    }
    expectValuesFollowTexts(document);

    // Directions this grid did not show keep their older text.
    document.setSteps(30, 10);
    for (int h = 0; h < kMaxDirections; ++h)
      EXPECT_EQ(document.text({h, 0}), h * 30 % s.horizontal == 0 ? "7,5" : "old") << h;
    EXPECT_EQ(document.text({0, 1}), "3");  // the rows below are left alone
  }
}

// An empty zenith cell on Enter only moves to the next cell; the "4" at direction 5 is not spread
// along the row.
TEST(MeasurementDocumentTest, EmptyZenithCellMovesOnWithoutFilling) {
  ViewedDocument document;
  document.setText({5, 0}, "4");
  QSignalSpy changes(&document, &MeasurementDocument::textChanged);
  EXPECT_EQ(document.confirmCell({2, 0}), (CellIndex{3, 0}));
  // Direction index 11 is the last under the default 30/10 steps, so Enter wraps to direction 0 of
  // the next angle.
  EXPECT_EQ(document.confirmCell({11, 0}), (CellIndex{0, 1}));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(document.text({0, 0}), "");
  EXPECT_EQ(document.text({5, 0}), "4");
}

// Enter goes direction by direction within one angle row, then to the next angle, and stops on the
// last shown cell.
TEST(MeasurementDocumentTest, EnterWalksTheShownCellsInReadingOrderAndStaysOnTheLast) {
  for (const Steps& s : kSteps) {
    SCOPED_TRACE(stepsName(s));
    ViewedDocument document;
    document.setSteps(s.horizontal, s.vertical);
    // Texts below the zenith row do not change the order; the zenith row stays empty so that
    // it does not fill.
    for (int v = 1; v <= s.lastAngle; ++v)
      for (int h = 0; h <= s.lastDirection; ++h) document.setText({h, v}, "1");

    // Each confirm must land on the next cell of the reading order, which the nested loops list.
    CellIndex at{0, 0};
    for (int v = 0; v <= s.lastAngle; ++v) {
      for (int h = 0; h <= s.lastDirection; ++h) {
        ASSERT_EQ(at, (CellIndex{h, v}));
        at = document.confirmCell(at);
      }
    }
    const CellIndex last{s.lastDirection, s.lastAngle};
    EXPECT_EQ(at, last);
    // Confirming the last shown cell returns that same cell rather than leaving the table.
    EXPECT_EQ(document.confirmCell(last), last);
    expectValuesFollowTexts(document);
  }
}

// --- Steps -----------------------------------------------------------------------------------

// A text names where it was measured: "direction/angle" in degrees.
std::string measuredAt(int direction, int angle) {
  return std::to_string(direction) + "/" + std::to_string(angle);
}

// Every 30/10 cell is typed with its own position; each other step pair must then show exactly the
// texts whose degrees fall on its grid.
TEST(MeasurementDocumentTest, StepsShowEachTextAtItsDirectionAndAngle) {
  ViewedDocument document;
  EXPECT_EQ(document.horizontalStep(), 30);
  EXPECT_EQ(document.verticalStep(), 10);
  // The lambda turns a cell index into degrees under 30/10: {2, 3} becomes "60/30".
  typeShownCells(document, [](CellIndex c) { return measuredAt(c.direction * 30, c.angle * 10); });
  // A nonzero cut direction is set so that each setSteps can be seen to reset it to 0.
  document.setCutDirection(60);

  // One stepsChanged is expected for each setSteps in the loop, since every pair differs from the
  // one before it.
  QSignalSpy steps(&document, &MeasurementDocument::stepsChanged);
  int expectedSignals = 0;
  for (const Steps& s : kSteps) {
    SCOPED_TRACE(stepsName(s));
    document.setSteps(s.horizontal, s.vertical);
    EXPECT_EQ(steps.count(), ++expectedSignals);
    EXPECT_EQ(document.horizontalStep(), s.horizontal);
    EXPECT_EQ(document.verticalStep(), s.vertical);
    EXPECT_EQ(document.lastDirectionIndex(), s.lastDirection);
    EXPECT_EQ(document.lastAngleIndex(), s.lastAngle);
    // The shape is one wider than the shown cells: 30/10 has last indices 11 and 9, which give 13
    // columns and 11 rows.
    EXPECT_EQ(document.shape().colCount, s.lastDirection + 2);
    EXPECT_EQ(document.shape().rowCount, s.lastAngle + 2);
    EXPECT_EQ(document.cutDirection(), 0);
    // Where the 30/10 grid had a cell, its text; elsewhere nothing was ever typed.
    for (int h = 0; h <= s.lastDirection; ++h) {
      for (int v = 0; v <= s.lastAngle; ++v) {
        const int direction = h * s.horizontal, angle = v * s.vertical;
        // A text can only be there if both degrees lie on the 30/10 grid; under 45/15, h = 1 (45°)
        // is empty while h = 2, v = 2 (90°, 30°) shows "90/30".
        const bool typed = direction % 30 == 0 && angle % 10 == 0;
        ASSERT_EQ(document.text({h, v}), typed ? measuredAt(direction, angle) : "")
            << "cell " << h << "," << v;
      }
    }
    expectValuesFollowTexts(document);
    // Sets the cut direction to the step itself, a valid nonzero direction, before the next pair
    // resets it.
    document.setCutDirection(s.horizontal);
  }

  // Back to 30/10 after the narrower shapes: every text is there again, where it was.
  document.setSteps(30, 10);
  // After the narrower grids every 30/10 text is back in place, so changing steps never dropped a
  // hidden text.
  for (int v = 0; v <= 9; ++v)
    for (int h = 0; h <= 11; ++h) EXPECT_EQ(document.text({h, v}), measuredAt(h * 30, v * 10));
}

// Each grid keeps what was typed at its own angles: 10 -> 30 -> 15 -> 10 loses nothing, and
// undo walks back through the same grids with the same texts.
TEST(MeasurementDocumentTest, TextsTypedUnderOtherStepsWaitForTheirAngles) {
  ViewedDocument document;
  // Collects direction 0 over the shown angles, so each grid's angle column can be compared whole.
  const auto column = [&document] {
    std::vector<std::string> texts;
    for (int v = 0; v <= document.lastAngleIndex(); ++v) texts.push_back(document.text({0, v}));
    return texts;
  };
  // Direction 0 of every 10° angle is typed as "0/0" through "0/90" and then committed by one
  // leaveCell.
  for (int v = 0; v <= 9; ++v) document.typeText({0, v}, measuredAt(0, v * 10));
  document.leaveCell({0, 9});
  const std::vector<std::string> tens = column();

  // Under 30/30 the shown angles are 0°, 30°, 60° and 90°, so index 1 is 30°.
  document.changeSteps(30, 30);
  EXPECT_EQ(column(), (std::vector<std::string>{"0/0", "0/30", "0/60", "0/90"}));
  document.typeText({0, 1}, "new at 30");
  document.leaveCell({0, 1});
  // Under 30/15 index 2 is 30°, so "new at 30" shows there, while 15°, 45° and 75° were never
  // typed.
  document.changeSteps(30, 15);
  EXPECT_EQ(column(), (std::vector<std::string>{"0/0", "", "new at 30", "", "0/60", "", "0/90"}));
  // This text sits at 15°, an angle the 10° grid does not have.
  document.typeText({0, 1}, "at 15");
  document.leaveCell({0, 1});
  document.changeSteps(30, 10);
  std::vector<std::string> expected = tens;
  // Index 3 of the 10° grid is 30°, where "new at 30" replaced "0/30"; "at 15" has no cell there.
  expected[3] = "new at 30";
  EXPECT_EQ(column(), expected);
  EXPECT_EQ(document.validation().cell, (CellIndex{0, 0}));  // "0/0" is no number

  // Undo: 15 with both texts, then 15 before its typing, then 30, then 30 untouched, then 10.
  const std::vector<std::vector<std::string>> back = {
      {"0/0", "at 15", "new at 30", "", "0/60", "", "0/90"},
      {"0/0", "", "new at 30", "", "0/60", "", "0/90"},
      {"0/0", "new at 30", "0/60", "0/90"},
      {"0/0", "0/30", "0/60", "0/90"},
      tens,
  };
  // Each undo reverses one step in this order: the change back to 10, the typing at 15, the change
  // to 15, the typing at 30 and the change to 30; so one typed text plus leaveCell is a single
  // undo step.
  for (const auto& grid : back) {
    document.history().undo();
    EXPECT_EQ(column(), grid);
  }
  while (document.history().canRedo()) document.history().redo();
  EXPECT_EQ(column(), expected);
}

// --- Status ----------------------------------------------------------------------------------

TEST(MeasurementDocumentTest, StatusNamesTheFirstProblemWithItsDirectionAndAngle) {
  // Each case sets steps, optionally fills every shown cell with "1", overwrites the listed cells,
  // and then expects the status text and the named cell.
  const struct {
    const char* name;
    int horizontalStep, verticalStep;
    // With fillShown off, only the listed cells are typed, so the first never-typed cell becomes
    // the problem.
    bool fillShown;  // every shown cell holds "1" before the listed texts
    std::vector<std::pair<CellIndex, std::string>> texts;
    const char* status;
    std::optional<CellIndex> named;
  } cases[] = {
      // clang-format off
      {"nothing typed", 30, 10, false, {}, "Zadejte data měření", std::nullopt},
      {"one cell typed", 30, 10, false, {{{0, 0}, "5"}},
       "Buňka ve směru 30°, úhel 0° je prázdná", CellIndex{1, 0}},
      {"empty cell", 30, 10, true, {{{3, 2}, ""}},
       "Buňka ve směru 90°, úhel 20° je prázdná", CellIndex{3, 2}},
      {"not a number", 30, 10, true, {{{3, 2}, "abc"}},
       "Chybná hodnota v buňce ve směru 90°, úhel 20°", CellIndex{3, 2}},
      {"negative value", 30, 10, true, {{{11, 9}, "-0,5"}},
       "Záporná hodnota v buňce ve směru 330°, úhel 90°: hodnoty musí být nula nebo větší",
       CellIndex{11, 9}},
      {"earlier row first", 30, 10, true, {{{0, 5}, "x"}, {{11, 4}, ""}},
       "Buňka ve směru 330°, úhel 40° je prázdná", CellIndex{11, 4}},
      {"degrees of other steps", 45, 15, true, {{{7, 6}, ""}},
       "Buňka ve směru 315°, úhel 90° je prázdná", CellIndex{7, 6}},
      {"zero, comma and exponent", 30, 10, true, {{{0, 0}, "0"}, {{5, 5}, "12,5"}, {{6, 6}, "1e5"}},
       "", std::nullopt},
      {"zero in every form", 30, 10, true, {{{0, 0}, "-0"}, {{5, 5}, "1e-400"}, {{6, 6}, "0,0"}},
       "", std::nullopt},
      {"all zero", 90, 30, false, {}, "Všechny hodnoty jsou nulové", std::nullopt},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    document.setSteps(c.horizontalStep, c.verticalStep);
    if (c.fillShown) typeShownCells(document, "1");
    // The all-zero case is chosen by its name and needs every shown cell to hold "0"; it is a
    // problem of its own with no cell named.
    if (std::string(c.name) == "all zero") typeShownCells(document, "0");
    for (const auto& [cell, text] : c.texts) document.setText(cell, text);
    // The table counts as complete exactly when the status text is empty.
    EXPECT_EQ(document.validation(),
              (Validation{c.status, std::string(c.status).empty(), c.named}));
  }
}

// A text equal to the one already in the cell emits no signal, while a different text emits one
// text change and one validation change.
TEST(MeasurementDocumentTest, RetypingAnUnchangedTextJudgesTheTableAgain) {
  ViewedDocument document;
  typeShownCells(document, "2");
  const Validation complete{"", true, std::nullopt};
  ASSERT_EQ(document.validation(), complete);

  QSignalSpy texts(&document, &MeasurementDocument::textChanged);
  QSignalSpy validations(&document, &MeasurementDocument::validationChanged);
  document.setText({0, 0}, "2");
  EXPECT_EQ(texts.count(), 0);
  EXPECT_EQ(validations.count(), 0);
  EXPECT_EQ(document.validation(), complete);
  // A negative value becomes the first problem, so the validation changes; the same text typed
  // again changes nothing.
  document.setText({4, 4}, "-2");
  document.setText({4, 4}, "-2");
  EXPECT_EQ(texts.count(), 1);
  EXPECT_EQ(validations.count(), 1);
}

// A step change that shows empty cells, or hides the only bad one, is judged at once: the status
// never reads clear while the pictures cannot be drawn.
TEST(MeasurementDocumentTest, StepChangeJudgesTheTableAgain) {
  ViewedDocument document;
  document.setSteps(90, 30);
  // Fills only the 90/30 cells: directions 0°, 90°, 180° and 270° at angles 0°, 30°, 60° and 90°.
  typeShownCells(document, "2");
  QSignalSpy validations(&document, &MeasurementDocument::validationChanged);

  // Index 1 under 30/30 is direction 30°, which was never typed, so it is the first empty cell.
  document.changeSteps(30, 30);  // directions 30, 60, 120 … are empty
  EXPECT_EQ(document.validation(),
            (Validation{"Buňka ve směru 30°, úhel 0° je prázdná", false, CellIndex{1, 0}}));
  // A disengaged optional compares less than any value, so this passes when there is no maximum to
  // draw with.
  EXPECT_LT(document.drawableMaximum(), 0);
  document.history().undo();
  EXPECT_EQ(document.validation(), (Validation{"", true, std::nullopt}));
  document.history().redo();
  EXPECT_EQ(document.validation().cell, (CellIndex{1, 0}));
  // Three validation changes: one for the step change, one for the undo and one for the redo.
  EXPECT_EQ(validations.count(), 3);

  document.history().undo();
  // Under 90/30, index {1, 1} is direction 90° and angle 30°.
  document.setText({1, 1}, "abc");  // direction 90, angle 30
  document.changeSteps(90, 10);     // its angle is 10 now: not typed
  // Under 90/10, angle index 1 is 10°, never typed, so direction 0 of that row is the first empty
  // cell, ahead of the "abc" now at index 3.
  EXPECT_EQ(document.validation().cell, (CellIndex{0, 1}));
  document.changeSteps(90, 30);
  EXPECT_EQ(document.validation().cell, (CellIndex{1, 1}));
}

// Each step of the script states whether the text and the first problem really change, and the
// signal counts must follow exactly.
TEST(MeasurementDocumentTest, SignalsOnlyForRealChanges) {
  ViewedDocument document;
  QSignalSpy texts(&document, &MeasurementDocument::textChanged);
  QSignalSpy validations(&document, &MeasurementDocument::validationChanged);
  QSignalSpy steps(&document, &MeasurementDocument::stepsChanged);
  const struct {
    const char* name;
    CellIndex cell;
    const char* text;
    bool textChanges, validationChanges;
  } script[] = {
      {"first text", {2, 3}, "4", true, true},
      {"same text again", {2, 3}, "4", false, false},
      {"other value, same first problem", {2, 3}, "5", true, false},
      {"first problem moves", {0, 0}, "1", true, true},
      {"same problem, other cell", {3, 0}, "x", true, false},
      {"clearing an empty cell", {7, 7}, "", false, false},
  };
  int textSignals = 0, validationSignals = 0;
  // Counts accumulate over the script, so an extra signal in any earlier step fails every later
  // check.
  for (const auto& step : script) {
    SCOPED_TRACE(step.name);
    document.setText(step.cell, step.text);
    textSignals += step.textChanges ? 1 : 0;
    validationSignals += step.validationChanges ? 1 : 0;
    ASSERT_EQ(texts.count(), textSignals);
    EXPECT_EQ(validations.count(), validationSignals);
    // A text signal carries the cell as its first two arguments, direction then angle.
    if (step.textChanges) {
      EXPECT_EQ(texts.last().at(0).toInt(), step.cell.direction);
      EXPECT_EQ(texts.last().at(1).toInt(), step.cell.angle);
    }
  }
  EXPECT_EQ(steps.count(), 0);
  document.setSteps(45, 15);
  EXPECT_EQ(steps.count(), 1);
}

// --- What the pictures are drawn from --------------------------------------------------------

TEST(MeasurementDocumentTest, DrawableMaximumNeedsEveryShownValueAtLeastZero) {
  const struct {
    const char* name;
    int horizontalStep, verticalStep;
    std::vector<std::pair<CellIndex, std::string>> texts;  // over "2" in every shown cell
    std::optional<double> maximum;
  } cases[] = {
      {"all equal", 30, 10, {}, 2},
      {"largest with a comma", 30, 10, {{{6, 4}, "9,5"}}, 9.5},
      {"largest in the last cell", 30, 10, {{{11, 9}, "1e3"}}, 1000},
      {"a zero", 30, 10, {{{6, 6}, "0"}}, 2},
      {"minus zero", 30, 10, {{{6, 6}, "-0"}}, 2},
      {"too small to be told from zero", 30, 10, {{{6, 6}, "1e-400"}}, 2},
      {"a negative value", 30, 10, {{{6, 6}, "-1e-300"}}, std::nullopt},
      {"a missing value", 30, 10, {{{11, 9}, ""}}, std::nullopt},
      {"a text that is no number", 30, 10, {{{0, 0}, "abc"}}, std::nullopt},
      {"hidden cells do not count", 90, 30, {{{4, 0}, "0"}, {{0, 4}, "100"}, {{11, 9}, "x"}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    document.setSteps(c.horizontalStep, c.verticalStep);
    typeShownCells(document, "2");
    for (const auto& [cell, text] : c.texts) document.setText(cell, text);
    EXPECT_EQ(document.drawableMaximum(), c.maximum);
  }
  // A document with nothing typed gives no maximum.
  MeasurementDocument empty;
  EXPECT_EQ(empty.drawableMaximum(), std::nullopt);
  // When every value is zero there is no maximum either, matching the all-zero status.
  MeasurementDocument zeros;
  typeShownCells(zeros, "0");
  EXPECT_EQ(zeros.drawableMaximum(), std::nullopt);
}

// The cut directions are the shown directions below 180°, 180/step of them; for example 45 gives
// 0, 45, 90 and 135.
TEST(MeasurementDocumentTest, CutDirectionListCoversTheDirectionsBelow180) {
  const struct {
    int horizontalStep;
    std::vector<int> directions;
  } cases[] = {
      {30, {0, 30, 60, 90, 120, 150}}, {45, {0, 45, 90, 135}}, {60, {0, 60, 120}}, {90, {0, 90}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.horizontalStep);
    ViewedDocument document;
    document.setSteps(c.horizontalStep, 10);
    const int count = static_cast<int>(c.directions.size());
    ASSERT_EQ(static_cast<int>(document.shape().directions.size()), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(document.cutDirectionAt(i), c.directions[i]);
      EXPECT_EQ(document.shape().directions[i], std::to_string(c.directions[i]));
    }
    // Outside the list: the first direction.
    EXPECT_EQ(document.cutDirectionAt(count), 0);
    EXPECT_EQ(document.cutDirectionAt(-1), 0);
  }
}

// --- The view of the 3D graph ------------------------------------------------------------------

TEST(MeasurementDocumentTest, ViewStartsAtTheUsualAngle) {
  ViewedDocument document;
  EXPECT_EQ(document.view().tilt, 20);
  EXPECT_EQ(document.view().turn, 5);
  EXPECT_EQ(document.view().cameraZ, -12);
  EXPECT_FALSE(document.view().showCutPlane);
  document.setShowCutPlane(true);
  EXPECT_EQ(document.view(), (Viewpoint{20, 5, -12, true}));
  document.setShowCutPlane(false);
  // A default-built Viewpoint equals this starting view once the cut plane is off again.
  EXPECT_EQ(document.view(), Viewpoint{});
}

// Reaches a view by one drag from the start (20, 5): a tilt in half degrees, a turn in whole
// degrees.
void turnTo(ViewedDocument& document, double tilt, double turn) {
  document.turnBy(static_cast<std::int64_t>((turn - 5) * 2),
                  static_cast<std::int64_t>((tilt - 20) * 2));
  // Guards the cases below: a start view that was not reached would make their expected values
  // meaningless.
  ASSERT_EQ(document.view().tilt, tilt);
  ASSERT_EQ(document.view().turn, turn);
}

// Tilt clamps to 0…90 and keeps half degrees; the turn rounds each drag half to even and wraps
// within ±360 with no minus zero.
TEST(MeasurementDocumentTest, DragTiltsWithinZeroTo90AndTurnsInWholeDegreesBelow360) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    const char* name;
    double tilt, turn;                                         // before the drags
    std::vector<std::pair<std::int64_t, std::int64_t>> drags;  // (dx, dy) pixels
    double expectedTilt, expectedTurn;
  } cases[] = {
      {"tilt past 90", 85, 5, {{0, 20}}, 90, 5},
      {"tilt below 0", 2, 5, {{0, -10}}, 0, 5},
      {"held tilt comes straight back", 85, 5, {{0, 20}, {0, -10}}, 85, 5},
      {"half tilt kept", 20, 5, {{0, 3}}, 21.5, 5},
      {"6.5 rounds down", 20, 5, {{3, 0}}, 20, 6},
      {"7.5 rounds up", 20, 5, {{5, 0}}, 20, 8},
      {"-6.5 rounds up", 20, -5, {{-3, 0}}, 20, -6},
      // Each drag is rounded on its own: half-degree steps from an even turn never add up.
      {"half-degree drags from an even turn", 20, 4, {{1, 0}, {1, 0}, {1, 0}}, 20, 4},
      {"360 wraps to 0", 20, 350, {{20, 0}}, 20, 0},
      {"-360 wraps to plain 0", 20, -350, {{-20, 0}}, 20, 0},
      {"-361 keeps its sign", 20, -350, {{-22, 0}}, 20, -1},
      {"-370", 20, -350, {{-40, 0}}, 20, -10},
      {"725", 20, 355, {{740, 0}}, 20, 5},
      // 5 + 4294967295 / 2 = 2147483652.5, even 2147483652, remainder 132: a pointer moved
      // across the whole range of int.
      {"across the int range", 20, 5, {{4294967295, 4294967295}}, 90, 132},
      // Half of ±2^63 is ±2^62, beside which 5 is lost; 2^62 leaves 184 over 360.
      {"largest 64-bit motion", 20, 5, {{kMax, kMax}}, 90, 184},
      {"smallest 64-bit motion", 20, 5, {{kMin, kMin}}, 0, -184},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    // Zooming by 300 moves the camera from -12 to -11, so the check below shows that drags leave
    // the camera where it was.
    document.zoom(300);
    document.setShowCutPlane(true);
    ASSERT_NO_FATAL_FAILURE(turnTo(document, c.tilt, c.turn));
    for (const auto& [dx, dy] : c.drags) document.turnBy(dx, dy);
    EXPECT_EQ(document.view().tilt, c.expectedTilt);
    EXPECT_EQ(document.view().turn, c.expectedTurn);
    // A turn of zero must not carry the sign bit, because -0 would compare equal to 0 while
    // reading differently.
    EXPECT_FALSE(std::signbit(document.view().turn) && document.view().turn == 0) << "-0";
    EXPECT_EQ(document.view().cameraZ, -11);
    EXPECT_TRUE(document.view().showCutPlane);

    // A drag without motion changes nothing.
    const Viewpoint before = document.view();
    document.turnBy(0, 0);
    EXPECT_EQ(document.view(), before);
  }
}

// The camera moves to -12 + delta/300 only when the result lies strictly between -16 and -5; a
// refused step leaves the camera where it was.
TEST(MeasurementDocumentTest, WheelMovesTheCameraOnlyWithinItsLimits) {
  const struct {
    const char* name;
    std::vector<int> deltas;
    double cameraZ;
  } cases[] = {
      {"one notch nearer", {120}, 120 / 300.0 - 12},
      {"one notch away", {-120}, -120 / 300.0 - 12},
      {"-16 itself refused", {-1200}, -12},
      {"just inside -16", {-1199}, -1199 / 300.0 - 12},
      {"-5 itself refused", {2100}, -12},
      {"just inside -5", {2099}, 2099 / 300.0 - 12},
      {"a refused step leaves the last one", {1200, 1200}, -8},
      {"back after a refused step", {1200, 1200, -600}, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    for (int delta : c.deltas) document.zoom(delta);
    EXPECT_DOUBLE_EQ(document.view().cameraZ, c.cameraZ);
    EXPECT_EQ(document.view().tilt, 20);
    EXPECT_EQ(document.view().turn, 5);
  }
}

// --- Import --------------------------------------------------------------------------------

namespace import_cases {

// Every shown cell of a table under the given steps holds "direction/angle".
TableContent measuredTable(int horizontalStep, int verticalStep) {
  TableContent table;
  table.horizontalStep = horizontalStep;
  table.verticalStep = verticalStep;
  for (int h = 0; h * horizontalStep < 360; ++h)
    for (int v = 0; v * verticalStep <= 90; ++v)
      table.texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] =
          measuredAt(h * horizontalStep, v * verticalStep);
  return table;
}

// The shown cells marked as interpolated, in reading order by direction.
std::vector<CellIndex> interpolatedCells(const MeasurementDocument& document) {
  std::vector<CellIndex> cells;
  for (int h = 0; h <= document.lastDirectionIndex(); ++h)
    for (int v = 0; v <= document.lastAngleIndex(); ++v)
      if (document.isInterpolated({h, v})) cells.push_back({h, v});
  return cells;
}

// Reads each recorded signal's first two arguments as a direction and angle index, in the order
// they were emitted.
std::vector<CellIndex> announcedCells(const QSignalSpy& spy) {
  std::vector<CellIndex> cells;
  for (const QList<QVariant>& arguments : spy)
    cells.push_back({arguments.at(0).toInt(), arguments.at(1).toInt()});
  return cells;
}

}  // namespace import_cases

// An import replaces the table as opening does: the history starts at it, clean, and the source
// is remembered as where the table came from, not as a file to save to.
TEST(MeasurementDocumentTest, ImportStartsTheHistoryCleanWithItsMarks) {
  using namespace import_cases;
  ViewedDocument document;
  // Prior state is set up on purpose: a file path, a typed edit in the history and a notice, all
  // of which the import must replace.
  document.replaceTable(measuredTable(90, 30));
  document.setFilePath("/tmp/before.csv");
  document.typeText({1, 1}, "typed");
  document.leaveCell({1, 1});
  document.setNotice("left from a paste");

  const TableContent imported = measuredTable(45, 15);
  QSignalSpy marks(&document, &MeasurementDocument::interpolationChanged);
  QSignalSpy origin(&document, &MeasurementDocument::filePathChanged);
  // Under 45/15 the last indices are 7 and 6, so {-1, 0}, {8, 0} and {0, 7} lie outside and are
  // dropped; the remaining marks are announced sorted by direction, not in the order given.
  document.importTable(imported, {{7, 6}, {0, 2}, {-1, 0}, {8, 0}, {0, 7}},
                       "EULUMDAT; 2 buňky dopočteny interpolací", "/tmp/lamp.ldt");

  EXPECT_EQ(document.content(), imported);
  EXPECT_EQ(document.horizontalStep(), 45);
  EXPECT_EQ(document.verticalStep(), 15);
  // Cells outside the table's steps are ignored, not stored somewhere else.
  EXPECT_EQ(interpolatedCells(document), (std::vector<CellIndex>{{0, 2}, {7, 6}}));
  EXPECT_EQ(announcedCells(marks), (std::vector<CellIndex>{{0, 2}, {7, 6}}));
  expectValuesFollowTexts(document);
  EXPECT_EQ(document.notice(), "EULUMDAT; 2 buňky dopočteny interpolací");
  // The import itself is no edit: nothing to save and nothing to undo, even though an edit was
  // typed before.
  EXPECT_FALSE(document.isModified());
  EXPECT_FALSE(document.history().canUndo());
  // The import changes the path once: the old file path is cleared and only the source is kept.
  EXPECT_EQ(origin.count(), 1);
  EXPECT_TRUE(document.isImported());
  EXPECT_EQ(document.sourcePath(), QString("/tmp/lamp.ldt"));
  EXPECT_EQ(document.filePath(), QString());

  // Saved as a table of its own, the table file is where it comes from now.
  document.setFilePath("/tmp/lamp.csv");
  EXPECT_FALSE(document.isImported());
  EXPECT_EQ(document.filePath(), QString("/tmp/lamp.csv"));
  EXPECT_EQ(origin.count(), 2);
}

// Whatever edit changes an interpolated cell's text makes it the user's own; undo gives the
// mark back with the text, and an edit that leaves the text as it was keeps it.
TEST(MeasurementDocumentTest, EditingAnInterpolatedCellClearsItsMarkUntilUndone) {
  using namespace import_cases;
  // Under 30/10, kZenith is 60° at angle 0° and kEdited is 60° at 30°, where the import put the
  // text "60/30".
  static constexpr CellIndex kZenith{2, 0}, kEdited{2, 3}, kUntouched{3, 3};
  const struct {
    const char* name;
    std::function<void(MeasurementDocument&)> edit;
    std::vector<CellIndex> stillInterpolated;
  } cases[] = {
      {"typing",
       [](MeasurementDocument& d) {
         d.typeText(kEdited, "6");
         d.typeText(kEdited, "60");
         d.leaveCell(kEdited);
       },
       {kZenith, kUntouched}},
      {"typing the same text again",
       [](MeasurementDocument& d) {
         // Passing through "60/30x" changes the text, so the mark goes even though the final text
         // equals the imported one.
         d.typeText(kEdited, "60/30x");
         d.typeText(kEdited, "60/30");
         d.leaveCell(kEdited);
       },
       {kZenith, kUntouched}},
      {"paste",
       [](MeasurementDocument& d) {
         d.editCells({{kEdited, "5"}}, "Vložení");
       },
       {kZenith, kUntouched}},
      {"cut or delete",
       [](MeasurementDocument& d) {
         d.editCells({{kEdited, ""}}, "Smazání");
       },
       {kZenith, kUntouched}},
      {"zenith fill",
       [](MeasurementDocument& d) {
         // Confirming a zenith text fills every shown direction of angle 0, kZenith among them, so
         // only that mark clears.
         d.typeText({0, 0}, "7");
         d.confirmCell({0, 0});
       },
       {kEdited, kUntouched}},
      {"paste of the text already there",
       [](MeasurementDocument& d) {
         // A paste of the same text changes nothing, so every mark stays.
         d.editCells({{kEdited, "60/30"}}, "Vložení");
       },
       {kZenith, kEdited, kUntouched}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    document.importTable(measuredTable(30, 10), {kZenith, kEdited, kUntouched}, "", "l.ldt");
    const TableContent imported = document.content();
    QSignalSpy marks(&document, &MeasurementDocument::interpolationChanged);

    c.edit(document);
    EXPECT_EQ(interpolatedCells(document), c.stillInterpolated);
    std::vector<CellIndex> cleared;
    for (const CellIndex cell : {kZenith, kEdited, kUntouched})
      if (!document.isInterpolated(cell)) cleared.push_back(cell);
    EXPECT_EQ(announcedCells(marks), cleared);

    const std::vector<CellIndex> edited = interpolatedCells(document);
    const TableContent after = document.content();
    while (document.history().canUndo()) document.history().undo();
    EXPECT_EQ(document.content(), imported);
    EXPECT_EQ(interpolatedCells(document), (std::vector<CellIndex>{kZenith, kEdited, kUntouched}));
    while (document.history().canRedo()) document.history().redo();
    EXPECT_EQ(document.content(), after);
    EXPECT_EQ(interpolatedCells(document), edited);
  }
}

// Marks belong to a direction and angle in degrees, not to an index, so they move with their cell
// when the steps change.
TEST(MeasurementDocumentTest, InterpolatedMarksStayAtTheirDirectionAndAngleAcrossSteps) {
  using namespace import_cases;
  ViewedDocument document;
  // 30°/10° exists only under the finer steps; 60°/30° under both.
  document.importTable(measuredTable(30, 10), {{1, 1}, {2, 3}}, "", "l.ldt");
  // Under 60/30, index {1, 1} is 60° and 30°, the cell marked at {2, 3} under 30/10; 30°/10° is
  // hidden.
  document.changeSteps(60, 30);
  EXPECT_EQ(interpolatedCells(document), (std::vector<CellIndex>{{1, 1}}));
  EXPECT_EQ(document.text({1, 1}), "60/30");
  // Typed under the coarse steps: the mark at 60°/30° goes, the hidden one at 30°/10° stays.
  document.typeText({1, 1}, "1");
  document.leaveCell({1, 1});
  // Back under 30/10, index {1, 1} is 30°/10° again, still marked; the mark at 60°/30° was cleared
  // by the typing.
  document.changeSteps(30, 10);
  EXPECT_EQ(interpolatedCells(document), (std::vector<CellIndex>{{1, 1}}));

  // The three undos reverse the change back to 30/10, the typing and the change to 60/30, in that
  // order.
  document.history().undo();
  document.history().undo();
  document.history().undo();
  EXPECT_EQ(interpolatedCells(document), (std::vector<CellIndex>{{1, 1}, {2, 3}}));
  // A table opened anew has nothing interpolated.
  document.replaceTable(measuredTable(30, 10));
  EXPECT_EQ(interpolatedCells(document), std::vector<CellIndex>{});
}

}  // namespace
}  // namespace morvalin
