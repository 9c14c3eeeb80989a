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

// `morvalin --help` / `morvalin --version`: the text printed on stdout and the exit status, or
// nothing when the arguments ask for the window.
struct CommandLineAnswer {
  QString text;
  int exitStatus = 0;
};
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments);

}  // namespace morvalin
