#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/table_content.h"
#include "ground/result.h"

namespace morvalin {

// Table files are what a spreadsheet opens as a table: the directions across, the angles from the
// zenith down, one cell per measurement, texts exactly as typed.

// The bytes of a table file: UTF-8 with a byte-order mark, ';' between cells, CRLF line ends.
// The first line holds the corner cell and the directions in degrees (0;30;...;330), then
// one line per angle from the zenith (0..90): the angle in degrees and each shown cell's text.
// The corner cell holds the unit of the values, followed, when the directions run
// counter-clockwise, by " ↺" (U+21BA): "cd/klm ↺". A typed table without a unit leaves it empty.
// A text holding ';', ',', '"', CR or LF is quoted ("" for a quote inside): a spreadsheet that
// splits at commas as well keeps "12,5" in one cell. Texts are written as they
// are, except that invalid UTF-8 (which the window never holds) becomes U+FFFD, one per maximal
// invalid sequence, so that the file stays readable as UTF-8. Cells the steps do not show are not
// written. Throws std::invalid_argument for steps outside kHorizontalSteps / kVerticalSteps.
std::string writeTableCsv(const TableContent& table);

// Reads the bytes of a table file; `fileName` is only used in messages (one sentence). A
// refusal is one message naming the file, the line and what was found there.
// Tolerant of what spreadsheets save:
// - encoding: a UTF-8 byte-order mark (the rest is UTF-8, invalid sequences become U+FFFD);
//   a UTF-16 byte-order mark (little or big endian); no mark: UTF-8 when the bytes are valid
//   UTF-8, else Windows-1250. The texts of the result are always valid UTF-8;
// - a first line "sep=X" (X one of ';', ',' or a tab) gives the separator and is skipped;
//   otherwise the separator is the one of ';', tab, ',' found most often outside quotes on the
//   header line (a tie goes to ';', then tab);
// - CRLF, LF or a lone CR end a line; quoted cells keep separators, doubled quotes and line ends
//   (as they are) inside; text after a closing quote is kept with the cell;
// - lines of blank cells anywhere and trailing empty cells are ignored; a row with fewer cells
//   than directions leaves the rest empty;
// - the corner cell may hold anything: trimmed, it is the unit, and a "↺" at its end says that
//   the directions run counter-clockwise; directions and angles are whole degrees with blanks
//   around, optionally followed by ".0"/",0" and by "°" ("30", " 30 ", "30,0", "30°").
// The directions are whole degrees 0 … 359, ascending, and the angles 0 … 90, one line each,
// ascending; all directions on one grid of a step in kHorizontalSteps, all angles on one of
// kVerticalSteps. A file that holds every direction (angle) of a grid gets that grid's step;
// one that holds only some of them (a part of a table) gets the finest grid through them all,
// the cells it lacks empty, and `notice` (when given) says how many of the grid's directions and
// angles the file held; otherwise the notice is emptied. Linear in the size of the bytes.
Result<TableContent> readTableCsv(std::string_view bytes, const std::string& fileName,
                                  std::string* notice = nullptr);

// Files larger than this are refused unread.
constexpr std::size_t kMaxTableFileBytes = std::size_t{16} << 20;

// Reads the file at `path` (named as given in messages). A missing file, a folder or anything
// else that is not a regular file, a file that cannot be read and a file over kMaxTableFileBytes
// each give one message naming the file and, where there is one, the system's reason (and its
// error number).
Result<TableContent> readTableFile(const std::string& path);

// The whole file at `path` as readTableFile reads it, with the same limit and messages, for the
// other file formats the program opens.
Result<std::string> readFileBytes(const std::string& path);

}  // namespace morvalin
