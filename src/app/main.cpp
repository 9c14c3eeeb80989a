#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/about.h"
#include "app/main_window.h"
#include "ground/path_text.h"
#include "widgets/application.h"
#include "widgets/gl_availability.h"
#include "widgets/graph_view.h"

namespace {

// Whether an X server listens for a local display (":N" or ":N.S"), on its socket file or on the
// abstract socket of that name; a display on another host is taken as it is. Without this check
// the toolkit aborts on a display that does not answer.
bool localDisplayAnswers(std::string_view display) {
  if (!display.starts_with(':')) return true;
  const std::string number(display.substr(1, display.find('.') - 1));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return true;
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {false, true}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, the rest is the path.
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    if (answers) return true;
  }
  return false;
}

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
  morvalin::CommandLine commandLine;
  {
    QCoreApplication terminal(argc, argv);
    morvalin::nameApplication();
    morvalin::applyLanguage(morvalin::savedLanguage());
    // From the bytes: a file name need not be valid in the locale's encoding.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << morvalin::pathText(argv[i]);
    commandLine = morvalin::readCommandLine(arguments);
  }
  if (const auto& answer = commandLine.answer) {
    std::fputs(answer->text.toLocal8Bit().constData(), answer->exitStatus == 0 ? stdout : stderr);
    return answer->exitStatus;
  }
  if (displayMissing()) {
    std::fprintf(stderr,
                 "morvalin: no display found (DISPLAY is not set); start it on a desktop, or "
                 "headless with: xvfb-run -a morvalin\n");
    return 1;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((platform == nullptr || *platform == '\0') && (wayland == nullptr || *wayland == '\0') &&
      x11 != nullptr && !localDisplayAnswers(x11)) {
    std::fprintf(stderr, "morvalin: the display %s does not answer (no X server runs there)\n",
                 x11);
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
  if (!commandLine.file.isEmpty()) window.openTable(commandLine.file);
  return app.exec();
}
