#include "data/validation.h"

#include <string>

namespace morvalin {

Table emptyTable() {
  Table t;
  for (auto& column : t) column.fill(kNoValue);
  return t;
}

double tableMaximum(const Table& data, int horzLast, int vertLast) {
  if (horzLast <= 0 || vertLast <= 0) return -1.0;
  if (horzLast >= kMaxDirections) horzLast = kMaxDirections - 1;
  if (vertLast >= kMaxAngles) vertLast = kMaxAngles - 1;
  double m = 0;
  for (int h = 0; h <= horzLast; ++h) {
    for (int v = 0; v <= vertLast; ++v) {
      const double value = data[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
      if (!(value >= 0)) return -1.0;
      if (value > m) m = value;
    }
  }
  // A zero is a reading like any other, but a table of zeros has nothing to scale by.
  return m > 0 ? m : -1.0;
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
  if (allEmpty) return {"Zadejte data měření", false, std::nullopt};

  for (int v = 0; v <= shape.vertLast; ++v) {
    for (int h = 0; h <= shape.horzLast; ++h) {
      // Direction first, each number with its word: "(50, 90)" left the reader guessing.
      const std::string where = "ve směru " + std::to_string(h * shape.horzStep) + "°, úhel " +
                                std::to_string(v * shape.vertStep) + "°";
      if (textAt(h, v).empty()) return {"Buňka " + where + " je prázdná", false, CellIndex{h, v}};
      if (!(values[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] >= 0))
        return {"Chybná hodnota v buňce " + where, false, CellIndex{h, v}};
    }
  }
  if (!(tableMaximum(values, shape.horzLast, shape.vertLast) > 0))
    return {"Všechny hodnoty jsou nulové", false, std::nullopt};
  return {"", true, std::nullopt};
}

std::string cellsLeftOutNotice(int count) {
  const std::string n = std::to_string(count);
  if (count == 1) return "Do tabulky se nevešla 1 buňka";
  if (count >= 2 && count <= 4) return "Do tabulky se nevešly " + n + " buňky";
  return "Do tabulky se nevešlo " + n + " buněk";
}

}  // namespace morvalin
