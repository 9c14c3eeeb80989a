/*
 * Turns cell texts and values into the status line's verdict. emptyTable starts every cell at
 * kNoValue, which fails the value tests. tableMaximum scans the used part of a table.
 * validateTable reports, in order: a table with no text, the first empty or non-numeric or
 * negative cell, and a table of zeros. It re-reads a failing text with cellValue only to choose
 * between the negative and invalid messages.
 */
#include "data/validation.h"

#include <optional>
#include <string>

#include "data/number_syntax.h"
#include "ground/translated_text.h"

namespace morvalin {

Table emptyTable() {
  Table t;
  for (auto& column : t) column.fill(kNoValue);
  return t;
}

double tableMaximum(const Table& data, int horzLast, int vertLast) {
  // A last index of 0, a single direction or angle, counts here as no extent.
  if (horzLast <= 0 || vertLast <= 0) return -1.0;
  // Clamped so the loops below stay inside the fixed array bounds.
  if (horzLast >= kMaxDirections) horzLast = kMaxDirections - 1;
  if (vertLast >= kMaxAngles) vertLast = kMaxAngles - 1;
  double m = 0;
  for (int h = 0; h <= horzLast; ++h) {
    for (int v = 0; v <= vertLast; ++v) {
      const double value = data[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)];
      // !(value >= 0) is true for negatives and for NaN, so kNoValue (−1) and non-numbers both end
      // the scan.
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
  // The outer condition stops the scan as soon as the inner break has found a text.
  for (int h = 0; h <= shape.horzLast && allEmpty; ++h) {
    for (int v = 0; v <= shape.vertLast; ++v) {
      if (!textAt(h, v).empty()) {
        allEmpty = false;
        break;
      }
    }
  }
  if (allEmpty) return {trText("Validation", "Zadejte data měření"), false, std::nullopt};

  for (int v = 0; v <= shape.vertLast; ++v) {
    for (int h = 0; h <= shape.horzLast; ++h) {
      // Direction first, each number with its word: "(50, 90)" left the reader guessing.
      const std::string direction = std::to_string(h * shape.horzStep);
      const std::string angle = std::to_string(v * shape.vertStep);
      if (textAt(h, v).empty()) {
        return {fillPieces(trText("Validation", "Buňka ve směru %1°, úhel %2° je prázdná"),
                           {direction, angle}),
                false, CellIndex{h, v}};
      }
      // Catches texts that did not read as a number (stored as kNoValue) as well as negative
      // numbers.
      if (!(values[static_cast<std::size_t>(h)][static_cast<std::size_t>(v)] >= 0)) {
        // A number below zero is a number: the reader needs the rule, not a guess at the typing.
        const std::optional<double> number = cellValue(textAt(h, v));
        const char* what =
            number && *number < 0
                ? QT_TRANSLATE_NOOP("Validation",
                                    "Záporná hodnota v buňce ve směru %1°, úhel %2°: hodnoty "
                                    "musí být nula nebo větší")
                : QT_TRANSLATE_NOOP("Validation", "Chybná hodnota v buňce ve směru %1°, úhel %2°");
        return {fillPieces(trText("Validation", what), {direction, angle}), false, CellIndex{h, v}};
      }
    }
  }
  // Every shown cell passed the loop, so −1 here means all zeros, or a shape with a last index of
  // 0.
  if (!(tableMaximum(values, shape.horzLast, shape.vertLast) > 0))
    return {trText("Validation", "Všechny hodnoty jsou nulové"), false, std::nullopt};
  return {"", true, std::nullopt};
}

// %n takes count and picks the plural form of the translation.
std::string cellsLeftOutNotice(int count) {
  return QCoreApplication::translate("Validation", "Do tabulky se nevešlo %n buněk", nullptr, count)
      .toStdString();
}

}  // namespace morvalin
