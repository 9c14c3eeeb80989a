#pragma once

#include <optional>
#include <string>

#include "data/measurement_table.h"
#include "data/picture_view.h"
#include "data/table.h"
#include "ground/canvas.h"
#include "ground/picture_constants.h"

namespace morvalin {

struct CutInput {
  const Table* data = nullptr;
  int horzStep = 30, vertStep = 10, horzLast = 11, vertLast = 9;
  int cutDirection = 0;
  // Value rings, angle spokes and the two halves named, under the curve.
  bool scale = false;
  // "φ = …" under both halves even without the scale.
  bool nameHalves = false;
  // Pixels across: the scale, the ground and the zenith's axis; the curve.
  int lineWidth = 1, curveWidth = 1;
  // Labels get at least this height of their em square; 0 sizes them for the screen alone.
  int smallestTextPixels = 0;
  // What the values are measured in, written with the largest ring's value; may be empty.
  std::string unit;
};

// What the cut of the table is drawn from, as the view chooses it.
CutInput cutInput(const MeasurementTable& table, const PictureView& view);

// The input made for a picture of `side` pixels printed `printedWidthMm` wide: lines and labels
// sized for the paper (see printedStrokes), both halves named.
CutInput printedCut(CutInput in, int side, double printedWidthMm = kPrintedPictureWidthMm);

// Draws the polar diagram of the vertical cut over (0, 0)-(width, height) of the canvas; a
// table that cannot be drawn gives a plain mid-grey area.
void drawCut(Canvas& canvas, int width, int height, const CutInput& in);

// The measured point whose vertex drawCut places nearest to (x, y), if it lies within `radius`
// pixels: the right half's points carry the cut direction, the left half's the opposite one, and
// the zenith (one point shared by both halves) the cut direction. Nothing when the table cannot be
// drawn. Of equally near points the zenith wins, then the right half.
std::optional<MeasuredPoint> cutPointNear(const CutInput& in, int width, int height, int x, int y,
                                          int radius);

}  // namespace morvalin
