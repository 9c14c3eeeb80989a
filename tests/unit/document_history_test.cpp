// The document's undo history: which user actions make one step, what undoing them brings back,
// and where the clean point (the table as opened or saved) lies.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "data/measurement_document.h"
#include "unit/unit_support.h"

namespace morvalin {
namespace {

constexpr CellIndex kCell{2, 3};
constexpr CellIndex kOtherCell{5, 1};

// The modified states the document announced, in order.
std::vector<bool> announced(const QSignalSpy& spy) {
  std::vector<bool> states;
  for (const QList<QVariant>& arguments : spy) states.push_back(arguments.at(0).toBool());
  return states;
}

// Types a text keystroke by keystroke, as the grid's editor reports it.
void typeKeys(MeasurementDocument& document, CellIndex cell, const std::string& text) {
  for (std::size_t length = 1; length <= text.size(); ++length)
    document.typeText(cell, text.substr(0, length));
}

TableContent tableWith(CellIndex cell, const std::string& text) {
  TableContent table;
  table.texts[static_cast<std::size_t>(cell.direction)][static_cast<std::size_t>(cell.angle)] =
      text;
  return table;
}

// --- Typing ------------------------------------------------------------------------------------

TEST(DocumentHistoryTest, TypingInOneCellIsOneStepUntilTheCellIsLeft) {
  ViewedDocument document;
  typeKeys(document, kCell, "12,5");
  document.leaveCell(kCell);
  typeKeys(document, kOtherCell, "7");
  document.leaveCell(kOtherCell);
  // Back in the first cell: a new step, not more of the first one.
  typeKeys(document, kCell, "12,50");
  document.leaveCell(kCell);
  ASSERT_EQ(document.history().count(), 3);

  document.history().undo();
  EXPECT_EQ(document.text(kCell), "12,5");
  EXPECT_EQ(document.text(kOtherCell), "7");
  document.history().undo();
  EXPECT_EQ(document.text(kOtherCell), "");
  EXPECT_EQ(document.text(kCell), "12,5");
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "");
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(document.values()[2][3], -1.0);

  document.history().redo();
  EXPECT_EQ(document.text(kCell), "12,5");
  EXPECT_EQ(document.values()[2][3], 12.5);
  document.history().redo();
  document.history().redo();
  EXPECT_EQ(document.text(kCell), "12,50");
  EXPECT_EQ(document.text(kOtherCell), "7");
}

TEST(DocumentHistoryTest, TypingAfterAnUndoOrRedoInTheSameCellIsANewStep) {
  // Undo and redo end the typing step even when the cell is not left: what is typed next must
  // not be merged into a step that is no longer the last one done.
  ViewedDocument document;
  typeKeys(document, kCell, "12");
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "");
  typeKeys(document, kCell, "3");
  EXPECT_EQ(document.history().count(), 1);
  EXPECT_FALSE(document.history().canRedo());
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "");
  document.history().redo();
  EXPECT_EQ(document.text(kCell), "3");

  typeKeys(document, kCell, "34");
  EXPECT_EQ(document.history().count(), 2);
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "3");
}

TEST(DocumentHistoryTest, TypingBackToTheTextThatWasThereLeavesNoStep) {
  const struct {
    const char* before;
    std::vector<std::string> keystrokes;
  } cases[] = {
      {"", {"5", ""}}, {"", {""}}, {"3", {"34", "3"}}, {"3", {"", "4", "", "3"}}, {"3", {"3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("before \"") + c.before + "\", " +
                 std::to_string(c.keystrokes.size()) + " keystrokes");
    ViewedDocument document;
    document.replaceTable(tableWith(kCell, c.before));
    QSignalSpy modified(&document, &MeasurementDocument::modifiedChanged);
    for (const std::string& text : c.keystrokes) document.typeText(kCell, text);
    EXPECT_EQ(document.text(kCell), c.before);
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(document.history().canUndo());
    EXPECT_FALSE(document.isModified());
    // A change that came and went was announced both ways.
    const std::vector<bool> states = announced(modified);
    EXPECT_TRUE(states.empty() || (states == std::vector<bool>{true, false}));
  }
}

// --- The zenith fill and the steps ---------------------------------------------------------

TEST(DocumentHistoryTest, FillingTheZenithRowIsOneStepOfItsOwn) {
  ViewedDocument document;
  typeKeys(document, {0, 0}, "5");
  EXPECT_EQ(document.confirmCell({0, 0}), (CellIndex{0, 1}));
  document.leaveCell({0, 0});
  ASSERT_EQ(document.history().count(), 2);
  for (int h = 0; h <= document.lastDirectionIndex(); ++h) EXPECT_EQ(document.text({h, 0}), "5");

  document.history().undo();
  EXPECT_EQ(document.text({0, 0}), "5");
  for (int h = 1; h <= document.lastDirectionIndex(); ++h)
    EXPECT_EQ(document.text({h, 0}), "") << "direction " << h;
  document.history().undo();
  EXPECT_EQ(document.text({0, 0}), "");
  document.history().redo();
  document.history().redo();
  for (int h = 0; h <= document.lastDirectionIndex(); ++h) EXPECT_EQ(document.text({h, 0}), "5");
}

TEST(DocumentHistoryTest, EnterThatChangesNothingMakesNoStep) {
  const struct {
    const char* name;
    CellIndex cell;
    bool rowFilledBefore;
    CellIndex next;
  } cases[] = {
      {"empty zenith cell", {3, 0}, false, {4, 0}},
      {"zenith row already filled", {3, 0}, true, {0, 1}},
      {"cell below the zenith", {3, 2}, false, {4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewedDocument document;
    document.replaceTable(tableWith({3, 2}, "8"));
    if (c.rowFilledBefore) document.fillZenithRow("6");  // outside the history
    EXPECT_EQ(document.confirmCell(c.cell), c.next);
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(document.isModified());
  }
}

TEST(DocumentHistoryTest, AStepChangeIsOneStepThatBringsBackStepsAndTexts) {
  ViewedDocument document;
  // Direction 11 is hidden at 45 degrees, angle 9 at 15 degrees; both must survive the change.
  typeShownCells(document, [](CellIndex c) {
    return std::to_string(c.direction) + "/" + std::to_string(c.angle);
  });
  const CellTexts typed = document.texts();
  QSignalSpy steps(&document, &MeasurementDocument::stepsChanged);

  document.changeSteps(45, 15);
  EXPECT_EQ(document.history().count(), 1);
  EXPECT_EQ(document.horizontalStep(), 45);
  EXPECT_EQ(document.verticalStep(), 15);
  EXPECT_EQ(document.lastDirectionIndex(), 7);
  EXPECT_EQ(steps.count(), 1);
  const CellTexts shownAt45 = document.texts();
  EXPECT_EQ(document.text({2, 2}), "3/3");  // 90°, 30°

  document.history().undo();
  EXPECT_EQ(document.horizontalStep(), 30);
  EXPECT_EQ(document.verticalStep(), 10);
  EXPECT_EQ(document.lastDirectionIndex(), 11);
  EXPECT_EQ(document.lastAngleIndex(), 9);
  EXPECT_EQ(document.texts(), typed);
  EXPECT_EQ(steps.count(), 2);
  EXPECT_FALSE(document.isModified());

  document.history().redo();
  EXPECT_EQ(document.horizontalStep(), 45);
  EXPECT_EQ(document.verticalStep(), 15);
  EXPECT_EQ(document.texts(), shownAt45);

  // The same steps again: no step, though the cut direction still starts over.
  document.setCutDirection(90);
  document.changeSteps(45, 15);
  EXPECT_EQ(document.history().count(), 1);
  EXPECT_EQ(document.cutDirection(), 0);
}

TEST(DocumentHistoryTest, AStepChangeEndsTheTypingStepOfTheCurrentCell) {
  ViewedDocument document;
  // At the zenith of direction 0, a cell both grids show.
  constexpr CellIndex kCell{0, 0};
  typeKeys(document, kCell, "1");
  document.changeSteps(45, 15);
  typeKeys(document, kCell, "12");  // still in the same cell
  ASSERT_EQ(document.history().count(), 3);
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "1");
  EXPECT_EQ(document.horizontalStep(), 45);
  document.history().undo();
  EXPECT_EQ(document.horizontalStep(), 30);
  EXPECT_EQ(document.text(kCell), "1");
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "");
}

// --- Opening and saving ------------------------------------------------------------------------

TEST(DocumentHistoryTest, ATableOpenedStartsAnEmptyCleanHistory) {
  ViewedDocument document;
  constexpr CellIndex kHiddenLater{11, 9};
  typeKeys(document, kHiddenLater, "8");
  document.leaveCell(kHiddenLater);
  typeKeys(document, kCell, "9");
  document.changeSteps(90, 30);
  QSignalSpy modified(&document, &MeasurementDocument::modifiedChanged);

  TableContent opened = tableWith({1, 1}, "4");
  opened.horizontalStep = 60;
  opened.verticalStep = 15;
  document.replaceTable(opened);
  EXPECT_EQ(document.history().count(), 0);
  EXPECT_FALSE(document.history().canUndo());
  EXPECT_FALSE(document.history().canRedo());
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(announced(modified), std::vector<bool>{false});
  EXPECT_EQ(document.content(), opened);
  // Nothing of the table before is left, not even in cells the new steps hide.
  EXPECT_EQ(document.text(kCell), "");
  EXPECT_EQ(document.text(kHiddenLater), "");

  // Typing on the cell that was being typed in before is a step of the new history.
  typeKeys(document, kCell, "5");
  EXPECT_EQ(document.history().count(), 1);
  document.history().undo();
  EXPECT_EQ(document.text(kCell), "");
  EXPECT_FALSE(document.isModified());
}

TEST(DocumentHistoryTest, ModifiedFollowsUndoAndRedoAcrossTheSavePoint) {
  ViewedDocument document;
  QSignalSpy modified(&document, &MeasurementDocument::modifiedChanged);
  typeKeys(document, kCell, "1");
  document.leaveCell(kCell);
  EXPECT_TRUE(document.isModified());
  document.markSaved();
  EXPECT_FALSE(document.isModified());
  typeKeys(document, kOtherCell, "2");
  EXPECT_TRUE(document.isModified());
  document.history().undo();
  EXPECT_FALSE(document.isModified());
  document.history().undo();
  EXPECT_TRUE(document.isModified());  // before what was saved
  document.history().redo();
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(announced(modified), (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(DocumentHistoryTest, ASavedStateThatUndoLeftBehindCannotComeBack) {
  // Undone past the save, then something else typed: the saved table is gone from the history,
  // so no way through it may call the table unchanged again.
  ViewedDocument document;
  typeKeys(document, kCell, "1");
  document.markSaved();
  document.history().undo();
  typeKeys(document, kOtherCell, "2");
  EXPECT_TRUE(document.isModified());
  document.history().undo();
  EXPECT_TRUE(document.isModified());
  document.history().redo();
  EXPECT_TRUE(document.isModified());
  document.markSaved();
  EXPECT_FALSE(document.isModified());
}

TEST(DocumentHistoryTest, ATableBroughtBackIsModifiedUntilSaved) {
  ViewedDocument document;
  document.replaceTable(tableWith(kCell, "3"));
  QSignalSpy modified(&document, &MeasurementDocument::modifiedChanged);
  document.markModified();
  EXPECT_TRUE(document.isModified());
  EXPECT_FALSE(document.history().canUndo());
  // Typing and undoing it returns to the table brought back, which is still not saved.
  typeKeys(document, kOtherCell, "4");
  document.history().undo();
  EXPECT_TRUE(document.isModified());
  document.markSaved();
  EXPECT_FALSE(document.isModified());
  EXPECT_EQ(announced(modified), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace morvalin
