#pragma once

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
// The report's 3D graph is drawn this wide: sharp on paper at the size it is printed.
constexpr int kReportGraphWidth = 1200;

// A mouse wheel's delta of this much moves the 3D graph's camera by one unit of distance.
constexpr double kWheelDeltaPerCameraUnit = 300.0;

}  // namespace morvalin
