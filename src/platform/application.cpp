#include "platform/application.h"

#include <QMessageBox>

#include "platform/error.h"

namespace morvalin {
namespace {

ErrorPresenter& currentPresenter() {
  static ErrorPresenter presenter;
  return presenter;
}

}  // namespace

void setErrorPresenter(ErrorPresenter presenter) {
  currentPresenter() = std::move(presenter);
}

void showErrorBox(const std::string& message) {
  const QString title = QApplication::applicationDisplayName().isEmpty()
                            ? QStringLiteral("Morvalin")
                            : QApplication::applicationDisplayName();
  const QString text = QString::fromStdString(errorBoxText(message));
  if (currentPresenter()) {
    currentPresenter()(title, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setOrganizationName(QStringLiteral("Morvalin"));
  setApplicationName(QStringLiteral("Morvalin"));
  setApplicationDisplayName(QStringLiteral("Morvalin"));
  // A Wayland compositor knows the program by this app id alone: it finds the icon and the
  // desktop entry (installed under the same name) through it.
  setDesktopFileName(QStringLiteral("cz.morvalin.Morvalin"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  guarded([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace morvalin
