// Any bytes as clipboard text. The reader must:
// - give rows of at least one cell, each cell normalised (normalising it again changes nothing)
//   and no longer than a cell holds, no more rows and cells than a block keeps, no more bytes in
//   all cells than in the text, and no block whose cells are all empty unless it held some back;
// - give the same block back after writing it and reading the written text, for every block but
//   one kind: a single column whose cells the CSV rules would split (see readsAsOneColumn);
// and placing the block on a few grids at a few origins must put only the block's data cells,
// each at most once, on cells inside the grid, and count every other data cell (and every cell
// held back as too long or beyond the block's rows and columns) as left out.
// libFuzzer's timeout and memory limit see to hangs and memory out of proportion to the input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_shape.h"
#include "ground/utf8.h"
#include "io/clipboard_block.h"

namespace {

using morvalin::CellIndex;
using morvalin::ClipboardBlock;
using morvalin::GridShape;
using morvalin::Placement;

void printBlock(const char* label, const ClipboardBlock& block) {
  std::fprintf(stderr, "%s: %zu rows\n", label, block.rows.size());
  for (const std::vector<std::string>& row : block.rows) {
    std::fprintf(stderr, " |");
    for (const std::string& cell : row) {
      for (const char c : cell) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
      std::fprintf(stderr, " |");
    }
    std::fprintf(stderr, "\n");
  }
}

[[noreturn]] void fail(const char* what, const ClipboardBlock& block) {
  printBlock("block", block);
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool holds(const std::string& cell, std::string_view any) {
  return cell.find_first_of(any) != std::string::npos;
}

// Written without a tab, a text of one column reads as CSV, and the commas and semicolons that
// make CSV columns cannot be told from the cells' own: a ';' anywhere, or commas together with a
// quoted cell, with two commas in a cell, or with a '.' beside them, split the column. So may
// blanks inside the cells, which are columns when every line is numbers set apart by them.
bool readsAsOneColumn(const ClipboardBlock& block) {
  bool comma = false, quoted = false, commasSplit = false;
  for (const std::vector<std::string>& row : block.rows) {
    const std::string& cell = row[0];
    if (holds(cell, ";") || holds(cell, " ")) return false;
    const std::size_t first = cell.find(',');
    if (first != std::string::npos) {
      comma = true;
      if (cell.find(',', first + 1) != std::string::npos || holds(cell, ".")) commasSplit = true;
    }
    if (holds(cell, "\t\r\n\"")) quoted = true;
  }
  return !comma || (!quoted && !commasSplit);
}

bool isWide(const ClipboardBlock& block) {
  for (const std::vector<std::string>& row : block.rows) {
    if (row.size() > 1) return true;
  }
  return false;
}

void checkPlacement(const ClipboardBlock& block, const GridShape& shape, CellIndex origin) {
  const Placement placement = morvalin::placeBlock(block, shape, origin);
  const std::size_t firstRow = placement.byDirections ? 1 : 0;
  const std::size_t firstCol = placement.byAngles ? 1 : 0;

  // The placed cells, in their order, must be found among the data cells in theirs; where no
  // header names a column (row), its place is counted from the origin.
  std::size_t dataCells = 0, inGridByOrigin = 0, next = 0;
  bool seen[morvalin::kMaxDirections][morvalin::kMaxAngles] = {};
  for (std::size_t r = firstRow; r < block.rows.size(); ++r) {
    for (std::size_t c = firstCol; c < block.rows[r].size(); ++c) {
      ++dataCells;
      const long long direction = static_cast<long long>(origin.direction) + (c - firstCol);
      const long long angle = static_cast<long long>(origin.angle) + (r - firstRow);
      const bool inGrid =
          direction >= 0 && direction <= shape.horzLast && angle >= 0 && angle <= shape.vertLast;
      const bool tooLong = std::find(block.tooLong.begin(), block.tooLong.end(), std::pair{r, c}) !=
                           block.tooLong.end();
      if (tooLong && !block.rows[r][c].empty()) fail("a cell too long keeps its text", block);
      if (inGrid && !tooLong) ++inGridByOrigin;
      if (next == placement.cells.size()) continue;
      const morvalin::PlacedCell& placed = placement.cells[next];
      if (placed.text != block.rows[r][c]) continue;
      if (!placement.byDirections && placed.cell.direction != direction) continue;
      if (!placement.byAngles && placed.cell.angle != angle) continue;
      ++next;
    }
  }
  if (next != placement.cells.size()) fail("a placed cell is not a data cell in its order", block);
  if (placement.cells.size() + static_cast<std::size_t>(placement.leftOut) !=
      dataCells + block.cellsBeyond)
    fail("placed and left out do not add up to the data cells", block);
  if (!placement.byDirections && !placement.byAngles && placement.cells.size() != inGridByOrigin)
    fail("a cell inside the grid was left out", block);
  for (const morvalin::PlacedCell& placed : placement.cells) {
    const CellIndex at = placed.cell;
    if (at.direction < 0 || at.direction > shape.horzLast || at.angle < 0 ||
        at.angle > shape.vertLast)
      fail("a cell placed outside the grid", block);
    bool& taken = seen[at.direction][at.angle];
    if (taken) fail("two cells placed on one", block);
    taken = true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string once = morvalin::normalisePastedCell(text);
  if (morvalin::normalisePastedCell(once) != once)
    fail("normalising the text again changed it", {});

  const ClipboardBlock block = morvalin::readClipboardBlock(text);
  std::size_t bytes = 0;
  bool anyContent = false;
  for (const std::vector<std::string>& row : block.rows) {
    if (row.empty()) fail("an empty row", block);
    for (const std::string& cell : row) {
      bytes += cell.size();
      anyContent = anyContent || !cell.empty();
      if (morvalin::normalisePastedCell(cell) != cell) fail("a cell is not normalised", block);
    }
  }
  if (bytes > size) fail("more bytes in the cells than in the text", block);
  const bool heldBack = !block.tooLong.empty() || block.cellsBeyond > 0;
  if (!block.rows.empty() && !anyContent && !heldBack) fail("a block of empty cells", block);
  if (block.rows.size() > morvalin::kMaxBlockRows) fail("more rows than a block keeps", block);
  for (const std::vector<std::string>& row : block.rows) {
    if (row.size() > morvalin::kMaxBlockColumns) fail("more cells than a block keeps", block);
    for (const std::string& cell : row) {
      if (morvalin::utf8Characters(cell) > morvalin::kMaxCellCharacters)
        fail("a cell longer than a cell holds", block);
    }
  }

  if (!heldBack && (isWide(block) || readsAsOneColumn(block))) {
    const ClipboardBlock again =
        morvalin::readClipboardBlock(morvalin::writeClipboardBlock(block.rows));
    if (!(again == block)) {
      printBlock("read again", again);
      fail("the block changed on writing and reading again", block);
    }
  }

  static const GridShape shapes[] = {morvalin::computeGridShape(30, 10),
                                     morvalin::computeGridShape(45, 15),
                                     morvalin::computeGridShape(90, 30)};
  const CellIndex origins[] = {{0, 0}, {2, 1}, {-1, -2}, {std::numeric_limits<int>::max(), 3}};
  for (const GridShape& shape : shapes) {
    for (const CellIndex origin : origins) checkPlacement(block, shape, origin);
  }
  // A block the reader never gives: empty rows and a short header column.
  if (block.rows.size() > 2) {
    ClipboardBlock gappy = block;
    gappy.rows[1].clear();
    checkPlacement(gappy, shapes[0], {1, 1});
  }
  return 0;
}
