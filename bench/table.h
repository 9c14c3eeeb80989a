/*
 * Formats the benchmark table that the bench programs print. median reduces repeated runs to one
 * figure, printHeader writes the column titles once, and the two row printers put our figure, the
 * floor's and their ratio under those columns.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace morvalin::bench {

// Takes the vector by value so sorting leaves the caller's order alone; with an even count the
// middle two are averaged, e.g. {1,3,5,7} gives (3+5)/2 = 4.
inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One table for every figure, whichever program measured it.
inline void printHeader() {
  std::printf("%-46s %14s %14s %8s\n", "figure (median)", "ours", "floor", "ratio");
  std::printf("%-46s %14s %14s %8s\n", std::string(46, '-').c_str(), "--------------",
              "--------------", "--------");
}

// Fewer decimals as the value grows: 3.14159 prints "3.14", 42.7 prints "42.7", 512.4 prints
// "512".
inline std::string withUnit(double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text,
                value < 10    ? "%.2f %s"
                : value < 100 ? "%.1f %s"
                              : "%.0f %s",
                value, unit);
  return text;
}

// Times in nanoseconds are shown in the unit that suits the larger of the two.
inline void printTimeRow(const std::string& figure, double oursNs, double floorNs) {
  const double larger = std::max(oursNs, floorNs);
  double scale = 1;
  const char* unit = "ns";
  // Both columns share the unit of the larger value, e.g. 2.5e6 and 8e5 ns print as "2.50 ms" and
  // "0.80 ms".
  if (larger >= 1e6) {
    scale = 1e6;
    unit = "ms";
  } else if (larger >= 1e3) {
    scale = 1e3;
    unit = "us";
  }
  // A floor of zero or less prints ratio 0 instead of dividing by it.
  std::printf("%-46s %14s %14s %8.2f\n", figure.c_str(), withUnit(oursNs / scale, unit).c_str(),
              withUnit(floorNs / scale, unit).c_str(), floorNs > 0 ? oursNs / floorNs : 0.0);
}

inline void printMemoryRow(const std::string& figure, double oursKb, double floorKb) {
  // Kilobytes over 1024 give MiB.
  std::printf("%-46s %14s %14s %8.2f\n", figure.c_str(), withUnit(oursKb / 1024, "MiB").c_str(),
              withUnit(floorKb / 1024, "MiB").c_str(), floorKb > 0 ? oursKb / floorKb : 0.0);
}

}  // namespace morvalin::bench
