/*
 * Turns a measurement table's hemisphere figures into one summary record per file, written either
 * as a CSV row or as a JSON Lines object. recordFigures computes the grid, the sums, the summary
 * and the vertical-plane integrals. fieldsOf flattens those figures into an ordered list of keyed
 * fields. recordsHeader and summaryRecord both build on fieldsOf, so the header and the rows share
 * one column order. A file with no figures still gets a record: its figure fields are empty and
 * its error text is filled in.
 */
#include "cli/summary_records.h"

#include <array>
#include <cmath>

#include "data/hemisphere_integrals.h"
#include "ground/number_text.h"
#include "ground/utf8.h"
#include "io/csv_cells.h"

namespace morvalin::cli {
namespace {

// The number of vertical planes a record carries, one every kRecordVerticalStep degrees; it is
// also the number of vertical_ columns in CSV.
constexpr int kRecordPlanes = 360 / kRecordVerticalStep;

// A field of a record: nothing (an empty CSV field, JSON null), a text, or a number's text.
struct Field {
  enum class Kind { Empty, Text, Number };
  std::string_view key;
  Kind kind = Kind::Empty;
  std::string value;
};

// An empty text becomes an Empty field, so it is written as an empty CSV field or a JSON null
// rather than as "".
Field textField(std::string_view key, std::string_view text) {
  if (text.empty()) return {key, Field::Kind::Empty, {}};
  return {key, Field::Kind::Text, std::string(text)};
}

// The shortest text that reads back as the very number. A sum beyond the range of a double has
// no number to give, and JSON no way to write one.
Field numberField(std::string_view key, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return {key, Field::Kind::Empty, {}};
  return {key, Field::Kind::Number, numberText(*value)};
}

// The planes' keys, indexed like recordFigures' planes: key i belongs to the integral at i *
// kRecordVerticalStep degrees.
constexpr std::array<std::string_view, kRecordPlanes> kPlaneKeys = {
    "0",   "15",  "30",  "45",  "60",  "75",  "90",  "105", "120", "135", "150", "165",
    "180", "195", "210", "225", "240", "255", "270", "285", "300", "315", "330", "345",
};

// A record's fields; the planes' values apart, as JSON gathers them into one object.
struct RecordFields {
  std::vector<Field> figures;  // file … uniformity
  std::vector<Field> planes;   // empty: no vertical planes
  Field error;
};

// With figures null, every figure field is Empty but its key is still pushed. The order of the
// pushes below is the column order of both the CSV header and the rows.
RecordFields fieldsOf(std::string_view file, const RecordFigures* figures, std::string_view error) {
  RecordFields fields;
  fields.figures.push_back(textField("file", file));
  const HemisphereSummary* summary = figures != nullptr ? &figures->summary : nullptr;
  fields.figures.push_back(
      textField("quantity", summary != nullptr ? quantityKey(summary->quantity) : ""));
  fields.figures.push_back(textField("unit", summary != nullptr ? summary->unit : ""));
  // Finds a summary line by its key with a linear search; a key the summary lacks leaves its field
  // Empty.
  const auto lineNamed = [summary](std::string_view key) -> const SummaryLine* {
    if (summary == nullptr) return nullptr;
    for (const SummaryLine& line : summary->lines)
      if (line.key == key) return &line;
    return nullptr;
  };
  const auto valueOf = [&](std::string_view key) -> std::optional<double> {
    const SummaryLine* line = lineNamed(key);
    return line != nullptr ? std::optional<double>(line->value) : std::nullopt;
  };
  const auto place = [&](std::string_view extreme) -> std::optional<HemispherePoint> {
    const SummaryLine* line = lineNamed(extreme);
    return line != nullptr ? line->where : std::nullopt;
  };
  // Only the minimum and maximum lines carry a place; each place is split into a direction field
  // and an angle field.
  const std::optional<HemispherePoint> minimum = place("minimum"), maximum = place("maximum");
  const auto direction = [](const std::optional<HemispherePoint>& point) {
    return point ? std::optional<double>(point->direction) : std::nullopt;
  };
  const auto angle = [](const std::optional<HemispherePoint>& point) {
    return point ? std::optional<double>(point->angle) : std::nullopt;
  };
  for (const std::string_view key : {"integral", "upward_ratio", "stated_lor", "stated_dff",
                                     "stated_upward_ratio", "horizontal", "mean", "minimum"})
    fields.figures.push_back(numberField(key, valueOf(key)));
  fields.figures.push_back(numberField("minimum_direction", direction(minimum)));
  fields.figures.push_back(numberField("minimum_angle", angle(minimum)));
  fields.figures.push_back(numberField("maximum", valueOf("maximum")));
  fields.figures.push_back(numberField("maximum_direction", direction(maximum)));
  fields.figures.push_back(numberField("maximum_angle", angle(maximum)));
  fields.figures.push_back(numberField("uniformity", valueOf("uniformity")));
  // Planes are filled only when vertical values exist; otherwise planes stays empty, which the
  // writers treat as having no vertical planes.
  if (figures != nullptr && !figures->vertical.empty())
    for (int i = 0; i < kRecordPlanes; ++i)
      fields.planes.push_back(numberField(kPlaneKeys[static_cast<std::size_t>(i)],
                                          figures->vertical[static_cast<std::size_t>(i)]));
  fields.error = textField("error", error);
  return fields;
}

// RFC 4180: a field holding a comma, a quote or a line break goes in quotes, its quotes doubled.
// The bytes stay as they are, a name that is not UTF-8 included: the file's own name.
void appendCsv(std::string& out, const Field& field) {
  // Any of these four characters in the value makes the cell quoted.
  appendCsvCell(out, field.value, ",\"\r\n");
}

constexpr char kHexDigits[] = "0123456789abcdef";

void appendUnicodeEscape(std::string& out, unsigned unit) {
  out.append("\\u");
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
}

// A JSON string. A byte that starts no valid UTF-8 sequence becomes the lone surrogate
// U+DC80 + byte, as the program holds such a name's bytes as text (ground/path_text.h): the
// line stays valid UTF-8 and the name's bytes can be had back.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    if (!sequence.valid) {
      appendUnicodeEscape(out, 0xDC00 + static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    const char32_t c = sequence.codePoint;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      appendUnicodeEscape(out, static_cast<unsigned>(c));
    } else {
      out.append(text.substr(i, sequence.length));
    }
    i += sequence.length;
  }
  out += '"';
}

void appendJsonValue(std::string& out, const Field& field) {
  switch (field.kind) {
    case Field::Kind::Empty:
      out += "null";
      break;
    case Field::Kind::Text:
      appendJsonString(out, field.value);
      break;
    case Field::Kind::Number:
      // A number's text goes in bare, without quotes.
      out += field.value;
      break;
  }
}

void appendJsonMember(std::string& out, const Field& field) {
  appendJsonString(out, field.key);
  out += ':';
  appendJsonValue(out, field);
}

}  // namespace

std::optional<RecordFormat> recordFormatNamed(std::string_view name) {
  if (name == "csv") return RecordFormat::Csv;
  if (name == "json") return RecordFormat::Json;
  return std::nullopt;
}

std::string_view recordFormatName(RecordFormat format) {
  // Every format that is not Csv is named json.
  return format == RecordFormat::Csv ? "csv" : "json";
}

Result<RecordFigures> recordFigures(const MeasurementTable& table,
                                    const std::optional<StatedLightOutput>& stated) {
  // An error from the grid or from the sums is returned as it is, and no figures are produced.
  Result<HemisphereGrid> grid = hemisphereGrid(table);
  if (!grid) return grid.error();
  Result<HemisphereSums> sums = hemisphereSums(*grid);
  if (!sums) return sums.error();
  RecordFigures figures;
  figures.summary = summarizeHemisphere(*grid, *sums, table.unit(), stated);
  // Vertical integrals are computed only when the summary has vertical planes, one per
  // kRecordPlanes step.
  if (!figures.summary.vertical.empty())
    for (int i = 0; i < kRecordPlanes; ++i)
      figures.vertical.push_back(verticalIntegral(*grid, i * kRecordVerticalStep));
  return figures;
}

std::string recordsHeader(RecordFormat format) {
  // JSON Lines has no header line, so the header is empty.
  if (format == RecordFormat::Json) return {};
  // A record without a file, figures or error serves only for its keys, keeping the header in
  // fieldsOf's order: the figures, then kRecordPlanes vertical_ columns, then error.
  const RecordFields fields = fieldsOf({}, nullptr, {});
  std::string header;
  for (const Field& field : fields.figures) {
    header += field.key;
    header += ',';
  }
  for (const std::string_view plane : kPlaneKeys) {
    header += "vertical_";
    header += plane;
    header += ',';
  }
  header += fields.error.key;
  header += '\n';
  return header;
}

std::string summaryRecord(RecordFormat format, std::string_view file, const RecordFigures* figures,
                          std::string_view error) {
  const RecordFields fields = fieldsOf(file, figures, error);
  std::string out;
  if (format == RecordFormat::Csv) {
    for (const Field& field : fields.figures) {
      appendCsv(out, field);
      out += ',';
    }
    // The loop runs for every plane even when planes is empty, writing bare commas, so each row
    // has as many columns as the header.
    for (int i = 0; i < kRecordPlanes; ++i) {
      if (!fields.planes.empty()) appendCsv(out, fields.planes[static_cast<std::size_t>(i)]);
      out += ',';
    }
    appendCsv(out, fields.error);
    out += '\n';
    return out;
  }
  // The JSON object lists the figure keys in the same order as CSV, with the planes nested in one
  // "vertical" object.
  out += '{';
  for (const Field& field : fields.figures) {
    appendJsonMember(out, field);
    out += ',';
  }
  out += "\"vertical\":";
  // A record without planes gets "vertical":null rather than an empty object.
  if (fields.planes.empty()) {
    out += "null";
  } else {
    out += '{';
    for (std::size_t i = 0; i < fields.planes.size(); ++i) {
      if (i > 0) out += ',';
      appendJsonMember(out, fields.planes[i]);
    }
    out += '}';
  }
  out += ',';
  appendJsonMember(out, fields.error);
  out += "}\n";
  return out;
}

}  // namespace morvalin::cli
