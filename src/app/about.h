#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace morvalin {

// The About box: the program's name and version, its licence, and the libraries it uses with
// their versions (those it runs with, where the library can tell).
void showAboutBox(QWidget* parent);

// The short user guide in the language the window speaks now ("cs" or "en"), in a window of its
// own that stays open beside the main window.
void showUserGuide(QWidget* parent, const QString& language);

// What the window's command line asks: an answer to print (`--help`, `--version`, an unknown
// option: the text and the exit status) or the window, with the file to open at start (empty:
// none). The toolkit's own options (-style, -platform, ...) are left to the toolkit.
struct CommandLineAnswer {
  QString text;
  int exitStatus = 0;
};
struct CommandLine {
  std::optional<CommandLineAnswer> answer;
  QString file;
};
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace morvalin
