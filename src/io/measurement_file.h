#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/table.h"
#include "data/table_content.h"
#include "io/photometric.h"

namespace morvalin {

// A table made from a photometric distribution: the finest offered steps whose directions and
// angles all are among the file's own (per axis; where none are, the finest steps, and the cells
// whose direction or angle the file lacks are interpolated bilinearly in direction and angle, with
// wrap-around in direction, never extrapolated). Our angle from the zenith is 180° − γ; only the
// upper hemisphere (γ 90° … 180°) is used. Values are written as texts in the table's own syntax
// (decimal comma), with the significant digits they carry (PhotometricData::significantDigits)
// and no more; an interpolated one with two digits more than the values it lies between.
struct ImportedTable {
  TableContent table;
  // Cells whose value was interpolated, by position, row by row from the zenith.
  std::vector<CellIndex> interpolated;
  // For the status line: the format, its symmetry, the unit; for a table file, how much of its
  // grid it held when that was only a part (readTableCsv's notice), else nothing.
  std::string message;
  // What a luminaire's file states of its flux, for comparison with the table's sums.
  std::optional<StatedLightOutput> stated;
};

// The distribution as a table; `fileName` only for messages. A distribution that gives no light
// in the upper hemisphere (every value there zero), or whose γ angles do not reach the whole
// upper hemisphere from 90° to 180°, is refused with a message that names the file and says so.
Result<ImportedTable> tableFromPhotometric(const PhotometricData& data,
                                           const std::string& fileName);

enum class MeasurementFileKind { Table, Eulumdat, Ies };
// By the name's extension, in any case: .ldt EULUMDAT, .ies IES, anything else our table (CSV).
MeasurementFileKind measurementFileKind(const std::string& path);

// Reads any file the program opens: our table files (readTableFile) and the photometric ones
// (readEulumdat / readIes, then tableFromPhotometric). Size limits and messages as readTableFile:
// a missing file, a folder, an unreadable file and one over kMaxTableFileBytes each give one
// message naming the file, and nothing is read. What kind of file it was is
// measurementFileKind(path); a table file's ImportedTable has no interpolated cells.
Result<ImportedTable> readMeasurementFile(const std::string& path);

}  // namespace morvalin
