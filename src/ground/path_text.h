#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace morvalin {

// A file name's bytes as text and back, losing nothing: a name need not be UTF-8 (a file made
// under another locale), and the toolkit's own decoding turns such bytes into U+FFFD, after
// which the file cannot be found. A byte that starts no valid UTF-8 sequence becomes the lone
// surrogate U+DC80 + byte, which no valid name holds.
QString pathText(std::string_view bytes);
std::string pathBytes(const QString& path);
// The name to show: each such byte as U+FFFD.
QString shownPath(const QString& path);

}  // namespace morvalin
