/*
 * Trims a string view from both ends, first by repeatedly removing a blank byte or a listed
 * multibyte sequence from the front, then the same from the back. The result is a view into the
 * caller's text, so it must not outlive that text.
 */
#pragma once

#include <span>
#include <string_view>

namespace morvalin {

// What trimming takes off the ends of a text: single bytes, and characters of several bytes
// (a no-break space in UTF-8, say).
struct Blanks {
  std::string_view bytes;
  std::span<const std::string_view> sequences = {};
};

constexpr std::string_view trimmed(std::string_view text, const Blanks& blanks) {
  const auto blankAtFront = [&](std::string_view s) -> std::size_t {
    // Single bytes are tried before sequences, so a sequence whose first byte is also listed in
    // `bytes` is taken off one byte at a time.
    if (blanks.bytes.find(s.front()) != std::string_view::npos) return 1;
    for (const std::string_view sequence : blanks.sequences) {
      if (s.starts_with(sequence)) return sequence.size();
    }
    return 0;
  };
  const auto blankAtBack = [&](std::string_view s) -> std::size_t {
    if (blanks.bytes.find(s.back()) != std::string_view::npos) return 1;
    for (const std::string_view sequence : blanks.sequences) {
      if (s.ends_with(sequence)) return sequence.size();
    }
    return 0;
  };
  while (!text.empty()) {
    const std::size_t length = blankAtFront(text);
    if (length == 0) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    const std::size_t length = blankAtBack(text);
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return text;
}

// Only single bytes count as blanks here; no sequences are given.
constexpr std::string_view trimmed(std::string_view text, std::string_view blankBytes) {
  return trimmed(text, Blanks{blankBytes});
}

}  // namespace morvalin
