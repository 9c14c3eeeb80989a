#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/hemisphere_summary.h"
#include "data/measurement_table.h"
#include "ground/result.h"

namespace morvalin::cli {

// How --summary writes its records: a CSV table with a header, or JSON Lines.
enum class RecordFormat { Csv, Json };

std::optional<RecordFormat> recordFormatNamed(std::string_view name);
std::string_view recordFormatName(RecordFormat format);

// The directions of the vertical planes every record holds, whatever the table's own steps, so
// that records of tables of different steps line up in one table: 0, 15, …, 345.
constexpr int kRecordVerticalStep = 15;

// What a record tells of one table.
struct RecordFigures {
  HemisphereSummary summary;
  // On the planes facing 0, 15, …, 345 degrees; empty where the summary has no vertical planes.
  std::vector<double> vertical;
};

// The table's figures, or the validation's word why it has none.
Result<RecordFigures> recordFigures(const MeasurementTable& table,
                                    const std::optional<StatedLightOutput>& stated);

// What starts the output: the CSV header line; nothing for JSON Lines.
std::string recordsHeader(RecordFormat format);

// One file's record, one line with its line feed. `file` is the name as given, its bytes kept;
// without figures their fields are empty. An empty error is none.
std::string summaryRecord(RecordFormat format, std::string_view file, const RecordFigures* figures,
                          std::string_view error);

}  // namespace morvalin::cli
