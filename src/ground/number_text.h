#pragma once

#include <algorithm>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace morvalin {

// Numbers as files, messages and pictures write them: always in the C locale's digits, whatever
// the user's locale, with the decimal mark the caller's readers expect (a Czech text writes
// "0,25").
enum class DecimalMark : char { Point = '.', Comma = ',' };

template <std::integral Integer>
std::string integerText(Integer value, int base = 10) {
  char buffer[72];  // 64 binary digits and a sign at most
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
  return std::string(buffer, result.ptr);
}

namespace number_text_detail {

inline std::string withMark(const char* begin, const char* end, DecimalMark mark) {
  std::string text(begin, end);
  if (mark != DecimalMark::Point)
    std::replace(text.begin(), text.end(), '.', static_cast<char>(mark));
  return text;
}

// The longest text of a double: the fixed form of the largest one, 309 digits, with a sign,
// a point and whatever precision a caller asks for.
constexpr std::size_t kBufferSize = 400;

}  // namespace number_text_detail

// The shortest text that reads back as exactly `value`.
inline std::string numberText(double value, DecimalMark mark = DecimalMark::Point) {
  char buffer[number_text_detail::kBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return number_text_detail::withMark(buffer, result.ptr, mark);
}

// The shortest text in `format` that reads back as exactly `value`.
inline std::string numberText(double value, std::chars_format format,
                              DecimalMark mark = DecimalMark::Point) {
  char buffer[number_text_detail::kBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return number_text_detail::withMark(buffer, result.ptr, mark);
}

// `value` in `format` with `precision` digits (after the point, or significant for the general
// format). The precision is held below what the buffer could take.
inline std::string numberText(double value, std::chars_format format, int precision,
                              DecimalMark mark = DecimalMark::Point) {
  char buffer[number_text_detail::kBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, format, std::clamp(precision, 0, 40));
  return number_text_detail::withMark(buffer, result.ptr, mark);
}

// How many significant digits a decimal number's text carries, as a reader of measurements
// counts them: from the first digit that is not zero to the last digit before any exponent,
// zeros after the decimal mark ('.' or ',') included ("0.0450" has 3, "1.2E+03" 2, "100" 3).
// A sign, the mark and the exponent count for nothing; a text with no digit but zeros carries 1.
inline int significantDigits(std::string_view text) {
  int digits = 0;
  bool started = false;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    started = started || c != '0';
    if (started) ++digits;
  }
  return std::max(digits, 1);
}

}  // namespace morvalin
