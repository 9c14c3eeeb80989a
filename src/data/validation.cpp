#include "data/validation.h"

#include <string_view>

namespace morvalin {
namespace {

std::string_view trimmed(std::string_view s) {
  // Every control character and blank at either end goes: a header's padding never shows.
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Fills the two %s of a status text: the vertical angle first, then the direction.
std::string cellMessage(std::string_view format, const std::string& rowHeader,
                        const std::string& colHeader) {
  const std::string_view fill[2] = {trimmed(rowHeader), trimmed(colHeader)};
  std::string result;
  int next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < 2) {
      result += fill[next++];
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

}  // namespace

Table emptyTable() {
  Table t;
  for (auto& column : t) column.fill(kNoValue);
  return t;
}

double tableMaximum(const Table& data, int horzLast, int vertLast) {
  if (horzLast <= 0 || vertLast <= 0) return -1.0;
  if (horzLast >= kMaxDirections) horzLast = kMaxDirections - 1;
  if (vertLast >= kMaxAngles) vertLast = kMaxAngles - 1;
  double m = data[0][0];
  for (int h = 0; h <= horzLast; ++h) {
    for (int v = 0; v <= vertLast; ++v) {
      const double value = data[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
      if (!(value > 0)) return -1.0;
      if (value > m) m = value;
    }
  }
  return m;
}

Validation validateTable(const GridShape& shape, const CellTexts& texts, const Table& values) {
  const auto textAt = [&texts](int h, int v) -> const std::string& {
    return texts[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
  };
  bool allEmpty = true;
  for (int h = 0; h <= shape.horzLast && allEmpty; ++h) {
    for (int v = 0; v <= shape.vertLast; ++v) {
      if (!textAt(h, v).empty()) {
        allEmpty = false;
        break;
      }
    }
  }
  if (allEmpty) return {"Zadejte data měření", false};

  for (int v = 0; v <= shape.vertLast; ++v) {
    const std::string& angle = shape.rowHeaders[static_cast<std::size_t>(v + 1)];
    for (int h = 0; h <= shape.horzLast; ++h) {
      const std::string& direction = shape.colHeaders[static_cast<std::size_t>(h + 1)];
      if (textAt(h, v).empty())
        return {cellMessage("Buňka (%s, %s) je prázdná", angle, direction), false};
      if (!(values[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] >= 0))
        return {cellMessage("Chybná hodnota v buňce (%s, %s)", angle, direction), false};
    }
  }
  return {"", true};
}

}  // namespace morvalin
