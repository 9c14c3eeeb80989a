#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "widgets/measurement_grid.h"

namespace morvalin::bench {

// The table every figure draws: the 30/10 steps, all 120 cells filled with a smooth shape.
inline std::string cellText(int direction, int angle) {
  return std::to_string(10 + (direction * 7 + angle * 3) % 11) + "," +
         std::to_string((direction + angle) % 10);
}

// As a user types it into a window: each cell chosen on the grid, its text keyed into the
// cell editor.
inline void typeTable(const QWidget& window) {
  auto* grid = window.findChild<MeasurementGrid*>(QStringLiteral("grid"));
  auto* editor = window.findChild<QLineEdit*>(QStringLiteral("cellEditor"));
  if (grid == nullptr || editor == nullptr) {
    std::fprintf(stderr, "the window has no grid with a cell editor\n");
    std::exit(1);
  }
  for (int row = 1; row < grid->rowCount(); ++row) {
    for (int col = 1; col < grid->colCount(); ++col) {
      grid->setCurrentCell(col, row);
      QTest::keyClicks(editor, QString::fromStdString(cellText(col - 1, row - 1)));
    }
  }
}

}  // namespace morvalin::bench
