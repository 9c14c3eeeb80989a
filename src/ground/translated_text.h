#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <algorithm>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace morvalin {

// Czech is the program's own language: it is spoken where the system's language is Czech or not
// set (the C locale), English anywhere else. The window and the command line decide alike.
inline bool systemSpeaksCzech() {
  const QLocale::Language language = QLocale::system().language();
  return language == QLocale::Czech || language == QLocale::C || language == QLocale::AnyLanguage;
}

// Fills %1…%9 of a text with the pieces in one pass: a file name that holds "%2" stays as it is,
// which chained QString::arg calls would not guarantee. A placeholder without its piece stays.
inline std::string fillPieces(std::string_view text,
                              std::initializer_list<std::string_view> pieces) {
  std::string out;
  out.reserve(text.size() + 64);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < pieces.size()) {
        out += *(pieces.begin() + index);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// A text the core shows to the user, in the language of the translators installed, as UTF-8.
// The source is the Czech text; its pieces go in with fillPieces, numbers among them already
// written in the C locale, so that a translation changes the words and never the digits.
inline std::string trText(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

// The count that picks the form of a counted text for a number that may be negative: its size,
// as "-2 body" reads like "2 body" (the translators give any negative count the first form).
inline int formCount(std::int64_t count) {
  constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
  return static_cast<int>(count < 0 ? (count < -kLargest ? kLargest : -count)
                                    : std::min(count, kLargest));
}

}  // namespace morvalin
