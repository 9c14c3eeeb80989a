#include "io/measurement_file.h"

#include "io/table_csv.h"

namespace morvalin {

ImportResult tableFromPhotometric(const PhotometricData&, const std::string& fileName) {
  return {std::nullopt, "Zatím nelze převést: " + fileName};
}

MeasurementFileKind measurementFileKind(const std::string&) { return MeasurementFileKind::Table; }

MeasurementFileResult readMeasurementFile(const std::string& path) {
  MeasurementFileResult result;
  TableReadResult read = readTableFile(path);
  if (read.table) {
    result.table = ImportedTable{*read.table, {}, {}};
  } else {
    result.error = read.error;
  }
  return result;
}

}  // namespace morvalin
