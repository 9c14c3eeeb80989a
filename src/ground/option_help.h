#pragma once

#include <QChar>
#include <QString>

namespace morvalin {

// One option's line of a program's --help: "  -o, --output DIR" (or four spaces for no letter)
// padded to `namesWidth` characters, two spaces, and the description, whose further lines (after
// each '\n') start in the same column. A name too long for the width still gets its two spaces.
inline QString optionHelpLine(QChar letter, const QString& longName, const QString& valueName,
                              const QString& description, qsizetype namesWidth) {
  QString names = letter.isNull() ? QStringLiteral("    ") : QStringLiteral("-%1, ").arg(letter);
  names += QStringLiteral("--") + longName;
  if (!valueName.isEmpty()) names += QLatin1Char(' ') + valueName;
  const QString indent(2 + namesWidth + 2, QLatin1Char(' '));
  QString line = QStringLiteral("  ") + names.leftJustified(namesWidth) + QStringLiteral("  ");
  line += QString(description).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
  return line + QLatin1Char('\n');
}

}  // namespace morvalin
