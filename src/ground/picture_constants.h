#pragma once

#include <algorithm>
#include <cmath>

// Numbers the window, the export library and the renderer must agree on, so that the same table
// gives the same picture whichever program draws it.

namespace morvalin {

// The resolution a screen is taken to have when it reports none, as the toolkit takes it.
constexpr int kStandardPixelsPerInch = 96;
// Saved cuts and the report's cut have their labels sized for a screen of this many pixels an
// inch, whatever resolution the file is given: a saved cut looks as the window shows it.
constexpr int kSavedCutPixelsPerInch = 96;
// The resolution written into JPEG and PNG files unless the user asks for another.
constexpr int kDefaultDotsPerInch = 96;
// JPEG keeps the density in 16 bits; PNG could hold more, but no printer needs it.
constexpr int kSmallestDotsPerInch = 1;
constexpr int kLargestDotsPerInch = 65535;

// Pictures are made up to this many pixels each way: larger ones are refused by most viewers
// and take gigabytes to draw.
constexpr int kLargestPictureSide = 8192;
// The report's 3D graph is drawn at this many pixels an inch of its place on the page.
constexpr int kReportGraphDotsPerInch = 300;

// Exported pictures are sized for a page: a picture printed this wide still has text of
// kSmallestPrintedTextPoints and lines of kThinnestPrintedLineMm, the data's curve heavier.
constexpr double kPrintedPictureWidthMm = 160;
constexpr double kSmallestPrintedTextPoints = 7;
constexpr double kThinnestPrintedLineMm = 0.25;
constexpr double kPrintedCurveMm = 0.5;
// The 3D graph's labels on screen, and never smaller in print.
constexpr int kGraphLabelPoints = 9;

// Line widths and the smallest text, in pixels, of a picture `pixelWidth` pixels wide printed
// `printedWidthMm` wide; never below what the screen shows (lines of one pixel).
struct PrintedStrokes {
  int line = 1;
  int curve = 1;
  int textPixels = 0;
};
inline PrintedStrokes printedStrokes(int pixelWidth,
                                     double printedWidthMm = kPrintedPictureWidthMm) {
  const double pixelsPerMm = pixelWidth / std::max(printedWidthMm, 1.0);
  // Up, as the sizes are the least the paper needs; a hair of tolerance keeps whole numbers.
  const auto pixels = [&](double mm) {
    return static_cast<int>(std::clamp(std::ceil(mm * pixelsPerMm - 1e-9), 1.0, 1000.0));
  };
  PrintedStrokes strokes;
  strokes.line = pixels(kThinnestPrintedLineMm);
  strokes.curve = std::max(strokes.line + 1, pixels(kPrintedCurveMm));
  strokes.textPixels = static_cast<int>(
      std::ceil(std::min(kSmallestPrintedTextPoints * 25.4 / 72 * pixelsPerMm, 4000.0)));
  return strokes;
}

// A mouse wheel's delta of this much moves the 3D graph's camera by one unit of distance.
constexpr double kWheelDeltaPerCameraUnit = 300.0;

}  // namespace morvalin
