#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "app/about.h"
#include "app/main_window.h"
#include "widgets/application.h"
#include "widgets/gl_availability.h"
#include "widgets/graph_view.h"

namespace {

// Without a display the toolkit would abort with a message about platform plugins; say what
// is wrong and how to start the program anyway.
bool displayMissing() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer on the terminal, with or without a display, in the language of
  // the window.
  std::optional<morvalin::CommandLineAnswer> answer;
  {
    QCoreApplication terminal(argc, argv);
    morvalin::nameApplication();
    morvalin::applyLanguage(morvalin::savedLanguage());
    answer = morvalin::answerCommandLine(QCoreApplication::arguments());
  }
  if (answer) {
    std::fputs(answer->text.toLocal8Bit().constData(), answer->exitStatus == 0 ? stdout : stderr);
    return answer->exitStatus;
  }
  if (displayMissing()) {
    std::fprintf(stderr,
                 "morvalin: no display found (DISPLAY is not set); start it on a desktop, or "
                 "headless with: xvfb-run -a morvalin\n");
    return 1;
  }
  morvalin::setupSurfaceFormat();
  morvalin::Application app(argc, argv);
  // The icon lives in a static library's resources, which nothing registers unless asked.
  Q_INIT_RESOURCE(icon);
  app.setWindowIcon(QIcon(QStringLiteral(":/morvalin.png")));
  // Ties the window to its launcher: Wayland's app id; on X11 the launcher names WM_CLASS.
  QGuiApplication::setDesktopFileName(QStringLiteral("cz.morvalin.Morvalin"));
  if (!morvalin::requireOpenGl()) return 2;
  morvalin::MainWindow window;
  if (window.restoreGeometryOfLastRun()) {
    window.show();
  } else {
    window.showMaximized();
  }
  window.offerRecovery();
  // A table named on the command line opens at start; one that cannot be read is reported and
  // the table stays empty.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) window.openTable(arguments.at(1));
  return app.exec();
}
