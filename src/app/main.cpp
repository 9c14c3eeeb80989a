#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/gl_availability.h"
#include "view3d/graph_view.h"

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
  if (displayMissing()) {
    std::fprintf(stderr,
                 "morvalin: no display found (DISPLAY is not set); start it on a desktop, or "
                 "headless with: xvfb-run -a ./build/src/morvalin\n");
    return 1;
  }
  morvalin::setupSurfaceFormat();
  morvalin::Application app(argc, argv);
  app.setWindowIcon(QIcon(QStringLiteral(":/morvalin.png")));
  // The toolkit's own texts (the save dialog) follow the system's language where installed.
  QTranslator toolkitTexts;
  if (toolkitTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&toolkitTexts);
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
