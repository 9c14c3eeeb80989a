#include "data/validation.h"

#include <string_view>

namespace morvalin {
namespace {

std::string_view trimmed(std::string_view s) {
  // Trims what the platform's Trim does: every control character and blank at either end.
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

Validation validateCells(int colCount, int rowCount,
                         const std::function<const std::string&(int col, int row)>& cellText,
                         const Table& data) {
  bool allEmpty = true;
  for (int col = 1; col < colCount && allEmpty; ++col) {
    for (int row = 1; row < rowCount; ++row) {
      if (!cellText(col, row).empty()) {
        allEmpty = false;
        break;
      }
    }
  }
  if (allEmpty) return {"Zadejte data měření", false};

  for (int row = 1; row < rowCount; ++row) {
    for (int col = 1; col < colCount; ++col) {
      if (cellText(col, row).empty())
        return {cellMessage("Buňka (%s, %s) je prázdná", cellText(0, row), cellText(col, 0)),
                false};
      const double value =
          data[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(row - 1)];
      if (!(value >= 0))
        return {cellMessage("Chybná hodnota v buňce (%s, %s)", cellText(0, row), cellText(col, 0)),
                false};
    }
  }
  return {"", true};
}

}  // namespace morvalin
