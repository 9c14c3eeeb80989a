/*
 * Converts file-name bytes to a QString and back without loss. pathText decodes each valid UTF-8
 * sequence to its code point and turns each byte that starts none into the lone surrogate U+DC00
 * plus that byte. pathBytes reverses this, rebuilding the original byte from each such unit, and
 * shownPath masks those units for display.
 */
#include "ground/path_text.h"

#include "ground/utf8.h"

namespace morvalin {
namespace {

constexpr char16_t kEscapedByte = 0xDC00;

// Only U+DC80..U+DCFF count as escaped bytes; a lone byte 0xE9, for example, becomes U+DCE9 and
// turns back into 0xE9.
bool isEscapedByte(char16_t unit) {
  return unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF;
}

}  // namespace

QString pathText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Sequence sequence = utf8SequenceAt(bytes, i);
    if (sequence.valid) {
      const char32_t c = sequence.codePoint;
      // fromUcs4 yields a surrogate pair for a code point above U+FFFF, which pathBytes joins
      // again.
      text.append(QString::fromUcs4(&c, 1));
      i += sequence.length;
    } else {
      text.append(
          QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes[i]))));
      ++i;
    }
  }
  return text;
}

std::string pathBytes(const QString& path) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(path.size()));
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path.at(i).unicode();
    if (isEscapedByte(unit)) {
      bytes += static_cast<char>(unit - kEscapedByte);
    } else if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
               QChar::isLowSurrogate(path.at(i + 1).unicode())) {
      appendUtf8(bytes, QChar::surrogateToUcs4(unit, path.at(i + 1).unicode()));
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      appendUtf8(bytes, U'\uFFFD');
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

QString shownPath(const QString& path) {
  QString shown = path;
  for (QChar& c : shown)
    if (isEscapedByte(c.unicode())) c = QChar(QChar::ReplacementCharacter);
  return shown;
}

}  // namespace morvalin
