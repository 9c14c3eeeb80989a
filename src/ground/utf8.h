#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvalin {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends one code point as UTF-8. The caller has replaced what is not a code point.
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One sequence of a UTF-8 text, checked as strictly as the Unicode standard's table of
// well-formed sequences: no overlong forms, no surrogates, nothing above U+10FFFF.
struct Utf8Sequence {
  char32_t codePoint;  // U+FFFD when the sequence is not valid
  std::size_t length;  // of the sequence, or of its longest invalid start (at least 1)
  bool valid;
};

// The sequence starting at byte `at` (< text.size()).
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// Each maximal invalid sequence becomes one U+FFFD, as decoders commonly do.
std::string repairedUtf8(std::string_view text);

// The code points of a text as it is drawn: each byte that starts no valid sequence becomes one
// U+FFFD, so that every stray byte stays visible.
std::vector<char32_t> decodeUtf8(std::string_view text);

// A file's name as a message shows it, on one line and as valid UTF-8 whatever the name's bytes:
// line breaks and tabs as "\n", "\r", "\t", the other control characters as "\xHH" (C0, DEL)
// or "\u00HH" (C1) of their code point, and each byte of an invalid sequence as "\xHH" of the
// byte, so that the name can still be told from others and typed back in a shell as $'...'.
std::string shownName(std::string_view name);

// How many characters a valid UTF-8 text holds, counting one for each byte that starts a
// character (an invalid text still gets a count no larger than its bytes).
std::size_t utf8Characters(std::string_view text);

// Whether a byte starts a character rather than continuing one.
inline bool startsUtf8Character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace morvalin
