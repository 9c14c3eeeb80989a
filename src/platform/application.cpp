#include "platform/application.h"

#include <QMessageBox>

#include "platform/error.h"

namespace morvalin {
namespace {

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) {
  Presenter() = std::move(presenter);
}

void ShowErrorBox(const std::string& message) {
  const QString title = QApplication::applicationDisplayName().isEmpty()
                            ? QStringLiteral("Morvalin")
                            : QApplication::applicationDisplayName();
  const QString text = QString::fromStdString(ErrorBoxText(message));
  if (Presenter()) {
    Presenter()(title, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Morvalin"));
  setApplicationDisplayName(QStringLiteral("Morvalin"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  Guarded([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace morvalin
