#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/grid_shape.h"
#include "data/table.h"

namespace morvalin {

// One block of cells as a spreadsheet puts it on the clipboard, each cell already trimmed and
// normalised (normalisePastedCell). Rows may have different lengths; the reader never yields an
// empty row, and never a block whose cells are all empty (that pastes nothing).
struct ClipboardBlock {
  std::vector<std::vector<std::string>> rows;
  // Cells (row, column) whose text is longer than kMaxCellCharacters: kept empty in `rows`, never
  // placed, counted as left out.
  std::vector<std::pair<std::size_t, std::size_t>> tooLong;
  // Cells beyond the rows and columns a block keeps (kMaxBlockRows, kMaxBlockColumns), only
  // counted: none of them could find a place in any grid.
  std::size_t cellsBeyond = 0;
  friend bool operator==(const ClipboardBlock&, const ClipboardBlock&) = default;
};

// The most rows and cells a row a block keeps: headers may name every multiple of 5° of the
// angles (19) and of 15° of the directions (24), beside a header row or column, and one more
// shows that a header runs on beyond what any header can name. No grid places anything further.
constexpr std::size_t kMaxBlockRows = 1 + 19 + 1;
constexpr std::size_t kMaxBlockColumns = 1 + 24 + 1;

// Reads the text a spreadsheet (LibreOffice Calc, Excel, Google Sheets) or a text editor puts on
// the clipboard:
// - a leading UTF-8 byte-order mark is dropped; CRLF, LF or a lone CR end a row; the empty text
//   after the last line break is not a row; a text of blanks and line breaks only is no block;
// - with a tab between cells anywhere, the text is tab-separated. A cell starting with a quote is
//   quoted only when its closing quote ("" inside stands for one) is followed by a tab, a line
//   end or the end of the text; it may then hold tabs and line breaks. Any other quote is an
//   ordinary character, so a bare leading quote ("5) never swallows the cells after it;
// - without one, it is CSV: ';' separates when some line holds one outside quotes; ',' when some
//   line holds two, or a line holding one also holds a '.', or a field is quoted; otherwise every
//   line is one cell and its commas are decimal commas ("2666,7"). Quotes as for tabs;
// - unless those lines are columns set apart by blanks, as a terminal or a script prints them
//   ("100  98.5 97"): two fields or more on every line, each a number or an angle (the first
//   line's first field, a corner, may hold anything), and some line that is not one number with
//   blanks between its thousands
//   ("1 234,5" alone stays one value).
// A paste is held to what a table can take, as a file is:
// - only the first kMaxTableFileBytes of the text are read (up to the last line break within
//   them, when there is one); what follows is neither read nor counted;
// - rows after the first kMaxBlockRows and cells after the first kMaxBlockColumns of a row are
//   counted in cellsBeyond, not kept;
// - a cell longer than kMaxCellCharacters once normalised is marked in tooLong and kept empty.
// Linear in the length of the text read; the cells never hold more bytes than the text, and the
// block never more than kMaxBlockRows × kMaxBlockColumns cells of at most 8 × kMaxCellCharacters
// bytes each, whatever the text's length.
ClipboardBlock readClipboardBlock(std::string_view utf8);

// A pasted text as the grid keeps it: trimmed of ASCII blanks and control characters, U+00A0,
// U+202F, U+2007 and U+FEFF at both ends; a number written with thousands separators (blank,
// U+00A0, U+202F, U+2007, ' or U+2019 between groups of three digits; '.' or ',' when the other
// one is the decimal mark, or when it occurs twice or more), a decimal point or U+2212 is
// rewritten in the program's own syntax (digits, ',' as the decimal mark, '-', exponent kept:
// "1 234,5" -> "1234,5", "1,234.5" -> "1234,5", "−2.5E−3" -> "-2,5E-3"). Any other text comes
// back trimmed only. Applying it twice gives what applying it once gives.
std::string normalisePastedCell(std::string_view text);

// What Copy puts on the clipboard: cells separated by tabs, CRLF after every row (the last too);
// a cell holding a tab, CR, LF or a quote is quoted with its quotes doubled, as spreadsheets do.
// readClipboardBlock gives back every block it read, except a block of one column whose cells,
// without a tab to mark the text tab-separated, read as CSV of several columns (a cell holding
// ';', or commas next to quoted cells, several commas or a '.'; or numbers set apart by blanks):
// a copied decimal comma must read as one cell, and nothing in a one-column text tells a
// separating comma from a decimal one.
std::string writeClipboardBlock(const std::vector<std::vector<std::string>>& rows);

struct PlacedCell {
  CellIndex cell;
  std::string text;
  friend bool operator==(const PlacedCell&, const PlacedCell&) = default;
};

struct Placement {
  std::vector<PlacedCell> cells;  // in reading order of the block
  int leftOut = 0;                // data cells of the block that found no place in the grid
  bool byDirections = false;      // the first row held the grid's directions
  bool byAngles = false;          // the first column held the grid's vertical angles
  // Other steps (horizontal, vertical) under which every direction and angle the block's
  // headers name has a cell, when the grid's own steps leave some out.
  std::optional<std::pair<int, int>> stepsShowingAll;
};

// Where a block lands in the grid of `shape`. The first row is taken for directions when it holds
// two or more angle texts ("90", "90°", "90 deg"), multiples of 15 from 0 to 345 strictly rising;
// the first column for vertical angles when it holds two or more, multiples of 5 from 0 to 90
// strictly rising. Both at once are tried first (the corner cell then holds anything), then the
// row alone, then the column alone; a header is only taken when the block has data beside it.
// With a header, each column (row) goes to the direction (angle) it names, or is left out whole
// when the grid does not show it; without, columns go right from origin.direction and rows down
// from origin.angle. Cells beyond the grid count in leftOut, and so do the block's tooLong cells
// and its cellsBeyond; header cells are never data, and the cells a short row lacks are neither
// placed nor counted.
Placement placeBlock(const ClipboardBlock& block, const GridShape& shape, CellIndex origin);

}  // namespace morvalin
