#pragma once

#include "data/measurement_document.h"
#include "data/table.h"
#include "platform/canvas.h"

namespace morvalin {

struct CutInput {
  const Table* data = nullptr;
  int horzStep = 30, vertStep = 10, horzLast = 11, vertLast = 9;
  int cutDirection = 0;
};

// What the cut of the document is drawn from.
CutInput cutInput(const MeasurementDocument& document);

// Draws the polar diagram of the vertical cut over (0, 0)-(width, height) of the canvas; a
// table that cannot be drawn gives a plain mid-grey area.
void drawCut(Canvas& canvas, int width, int height, const CutInput& in);

}  // namespace morvalin
