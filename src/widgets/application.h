#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <string>

namespace morvalin {

// Shows an error that ended an event handler: a critical message box captioned with the
// application title, OK button. Tests replace the presenter to read the box instead.
using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
void setErrorPresenter(ErrorPresenter presenter);  // empty: the real message box
void showErrorBox(const std::string& message);

// The languages the window speaks: "cs", the language its texts are written in, and "en".
inline const QString kCzech = QStringLiteral("cs");
inline const QString kEnglish = QStringLiteral("en");

// The language the window speaks now ("cs" or "en").
QString currentLanguage();
// Without a choice of the user's: Czech on a Czech system or one that names no language (the C
// locale), English on any other.
QString systemLanguage();
// The language chosen in an earlier run, else the system's.
QString savedLanguage();
// Speaks the language from now on: the window's, the core's and the toolkit's translations are
// swapped at once (every widget hears QEvent::LanguageChange), and the choice is kept for the
// next start. An unknown code is taken as English.
void chooseLanguage(const QString& language);
// The same without keeping the choice: for the start, with the saved one.
void applyLanguage(const QString& language);

// Names the running application, so that its settings are found: the window's and the terminal's.
void nameApplication();

// The application object: its title is the caption of every error box, and an exception that
// reaches the event loop is shown instead of ending the program: the one place where an error
// escaping an event handler is caught, the program going on with the state the handler left. It
// speaks the saved language from the start.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace morvalin
