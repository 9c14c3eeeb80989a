#pragma once

namespace morvalin {

// What the pictures-page layout reads: the main window's outer size, the page control's
// minimum (the control never gets smaller) and the actual sizes of the self-sizing controls.
struct LayoutInput {
  int outerWidth = 0, outerHeight = 0;
  int pageMinWidth = 0, pageMinHeight = 0;
  int label4Width = 55, label5Width = 149, comboBox3Width = 57;
  int checkBox1Width = 193, checkBox1Height = 17;
  int button1Width = 105, button2Width = 105;
};

struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct Layout {
  int pageWidth = 0, pageHeight = 0;
  LayoutRect drawArea;  // relative to the pictures page
  LayoutRect image1;
  int label4Left = 0, label5Left = 0, comboBox3Left = 0;
  int checkBox1Left = 0, checkBox1Top = 0;
  int button1Left = 0, button1Top = 0;
  int button2Left = 0, button2Top = 0;
};

constexpr int kDrawAreaLeft = 20, kDrawAreaTop = 50;

// The page control's size from the window's outer size (also run when the window moves).
int pageWidthFor(int outerWidth, int pageMinWidth);
int pageHeightFor(int outerHeight, int pageMinHeight);

Layout computeLayout(const LayoutInput& in);

}  // namespace morvalin
