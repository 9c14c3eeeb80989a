#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <string>

namespace morvalin {

// Shows an error that ended an event handler: a critical message box captioned with the
// application title, OK button. Tests replace the presenter to read the box instead.
using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
void setErrorPresenter(ErrorPresenter presenter);  // empty: the real message box
void showErrorBox(const std::string& message);

// The one place where an error escaping an event handler is caught: the message is shown and
// the program goes on with the state the handler left.
template <typename Handler>
void guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    showErrorBox(e.what());
  } catch (...) {
    showErrorBox("Unexpected error");
  }
}

// The application object: its title is the caption of every error box, and an exception that
// reaches the event loop is shown instead of ending the program.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace morvalin
