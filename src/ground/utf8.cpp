/*
 * Reads UTF-8 one sequence at a time through utf8SequenceAt, which the other functions except
 * utf8Characters call in a loop. They differ in what they do with an invalid sequence: isValidUtf8
 * stops, repairedUtf8 writes one U+FFFD for its whole length, decodeUtf8 steps one byte, and
 * shownName escapes each of its bytes.
 */
#include "ground/utf8.h"

namespace morvalin {

Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t trailing = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    codePoint = lead & 0x0F;
    // Raising the low bound after E0 rejects overlong three-byte forms. Capping at 9F after ED
    // rejects the surrogates U+D800 to U+DFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    codePoint = lead & 0x07;
    // Raising the low bound after F0 rejects overlong four-byte forms. Capping at 8F after F4
    // keeps code points at or below U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1, false};
  }
  for (std::size_t k = 1; k <= trailing; ++k) {
    // The length k covers the lead byte and the trailing bytes accepted so far. For E2 82 'A' the
    // length is 2, so the next read starts at 'A' and no valid byte is swallowed.
    if (at + k >= text.size()) return {kReplacementCharacter, k, false};
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (byte < low || byte > high) return {kReplacementCharacter, k, false};
    codePoint = (codePoint << 6) | (byte & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {codePoint, trailing + 1, true};
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    if (!sequence.valid) return false;
    i += sequence.length;
  }
  return true;
}

std::string repairedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    if (sequence.valid)
      out.append(text.substr(i, sequence.length));
    else
      appendUtf8(out, kReplacementCharacter);
    i += sequence.length;
  }
  return out;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    out.push_back(sequence.codePoint);
    // Stepping one byte leaves a stray trailing byte to be read as its own sequence. For E2 82 'A'
    // this gives U+FFFD, U+FFFD, 'A', where repairedUtf8 gives one U+FFFD before 'A'.
    i += sequence.valid ? sequence.length : 1;
  }
  return out;
}

std::string shownName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  const auto escape = [&out](unsigned value, const char* prefix = "\\x") {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
  };
  for (std::size_t i = 0; i < name.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(name, i);
    if (!sequence.valid) {
      for (std::size_t k = 0; k < sequence.length; ++k)
        escape(static_cast<unsigned char>(name[i + k]));
    } else if (sequence.codePoint == '\n') {
      out += "\\n";
    } else if (sequence.codePoint == '\r') {
      out += "\\r";
    } else if (sequence.codePoint == '\t') {
      out += "\\t";
    } else if (sequence.codePoint < 0x20 || sequence.codePoint == 0x7F) {
      escape(sequence.codePoint);
    } else if (sequence.codePoint >= 0x80 && sequence.codePoint <= 0x9F) {
      escape(sequence.codePoint, "\\u00");
    } else {
      out.append(name.substr(i, sequence.length));
    }
    i += sequence.length;
  }
  return out;
}

std::size_t utf8Characters(std::string_view text) {
  std::size_t count = 0;
  // Every byte not of the form 10xxxxxx counts, so in an invalid text each stray lead byte counts
  // once.
  for (const char c : text) count += startsUtf8Character(c) ? 1 : 0;
  return count;
}

}  // namespace morvalin
