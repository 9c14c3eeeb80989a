#include "app/about.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTextBrowser>
#include <QWindow>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jconfig.h>

#include <algorithm>
#include <memory>

#include "ground/option_help.h"
#include "widgets/graph_view.h"

#ifndef MORVALIN_VERSION
#error "MORVALIN_VERSION must come from the build (the project's version)"
#endif

// The guides live in a static library: without this reference the linker would drop the
// embedded files, and nothing would say so until the guide window came up empty.
static void loadGuideResource() {
  Q_INIT_RESOURCE(guide);
}

namespace morvalin {

namespace {

QString dotted(int major, int minor, int patch) {
  return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString freeTypeVersion() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return {};
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return dotted(major, minor, patch);
}

QString fontconfigVersion() {
  // 21401 stands for 2.14.1.
  const int number = FcGetVersion();
  return dotted(number / 10000, number / 100 % 100, number % 100);
}

QString jpegVersion() {
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
  // 2001005 stands for 2.1.5; the library tells no version at run time, so this is the one the
  // program was built against.
  constexpr int number = LIBJPEG_TURBO_VERSION_NUMBER;
  return dotted(number / 1000000, number / 1000 % 1000, number % 1000);
#else
  return {};
#endif
}

// The renderer and version of the context that is current, or else of the 3D view's context;
// empty when neither exists (no table drawn yet, or no OpenGL at all).
QString openGlDescription(QWidget* parent) {
  const auto describe = [](QOpenGLContext* context) {
    QOpenGLFunctions* gl = context->functions();
    const auto text = [gl](GLenum name) {
      const auto* bytes = reinterpret_cast<const char*>(gl->glGetString(name));
      return bytes == nullptr ? QString() : QString::fromUtf8(bytes);
    };
    const QString renderer = text(GL_RENDERER);
    const QString version = text(GL_VERSION);
    if (renderer.isEmpty() && version.isEmpty()) return QString();
    return QStringLiteral("OpenGL %1 (%2)").arg(version, renderer);
  };
  if (QOpenGLContext* current = QOpenGLContext::currentContext()) return describe(current);
  if (parent == nullptr) return {};
  const auto* view = parent->window()->findChild<GraphView*>();
  if (view == nullptr || !view->hasContext() || view->surfaceWindow() == nullptr ||
      view->surfaceWindow()->handle() == nullptr)
    return {};
  QOpenGLContext* context = view->context();
  if (!context->makeCurrent(view->surfaceWindow())) return {};
  QString description = describe(context);
  context->doneCurrent();
  return description;
}

QString aboutHtml(QWidget* parent) {
  QStringList libraries;
  libraries << QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
  if (const QString gl = openGlDescription(parent); !gl.isEmpty()) libraries << gl;
  if (const QString jpeg = jpegVersion(); !jpeg.isEmpty())
    libraries << QStringLiteral("libjpeg-turbo %1").arg(jpeg);
  if (const QString freeType = freeTypeVersion(); !freeType.isEmpty())
    libraries << QStringLiteral("FreeType %1").arg(freeType);
  libraries << QStringLiteral("fontconfig %1").arg(fontconfigVersion());
  for (QString& library : libraries) library = library.toHtmlEscaped();

  QString html;
  html += QStringLiteral("<h3>Morvalin %1</h3>").arg(QStringLiteral(MORVALIN_VERSION));
  html += QStringLiteral("<p>%1</p>")
              .arg(QCoreApplication::translate(
                       "AboutBox",
                       "Hodnoty změřené nad horní polokoulí jako barevný 3D graf a "
                       "polární diagram svislého řezu.")
                       .toHtmlEscaped());
  html +=
      QStringLiteral("<p>%1</p>")
          .arg(QCoreApplication::translate("AboutBox", "Šíří se pod licencí MIT (soubor LICENSE).")
                   .toHtmlEscaped());
  html += QStringLiteral("<p>%1<br>%2</p>")
              .arg(QCoreApplication::translate("AboutBox", "Používá knihovny:").toHtmlEscaped(),
                   libraries.join(QStringLiteral("<br>")));
  return html;
}

}  // namespace

void showAboutBox(QWidget* parent) {
  QMessageBox box(parent);
  box.setObjectName(QStringLiteral("aboutBox"));
  box.setWindowTitle(QCoreApplication::translate("AboutBox", "O programu Morvalin"));
  box.setTextFormat(Qt::RichText);
  box.setText(aboutHtml(parent));
  // Whoever reports a problem can copy the versions instead of typing them off the screen.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const QIcon icon = parent != nullptr ? parent->windowIcon() : QIcon();
  if (!icon.isNull()) box.setIconPixmap(icon.pixmap(64, 64));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

void showUserGuide(QWidget* parent, const QString& language) {
  loadGuideResource();
  // One guide window per main window: asking again brings it forward, in the language asked.
  auto* guide = parent != nullptr ? parent->findChild<QTextBrowser*>(QStringLiteral("userGuide"),
                                                                     Qt::FindDirectChildrenOnly)
                                  : nullptr;
  if (guide == nullptr) {
    guide = new QTextBrowser(parent);
    guide->setObjectName(QStringLiteral("userGuide"));
    guide->setWindowFlag(Qt::Window);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    guide->setOpenExternalLinks(true);
    guide->resize(720, 640);
  }
  guide->setWindowTitle(QCoreApplication::translate("AboutBox", "Nápověda"));
  // Czech is the program's own language, so anything but English gets the Czech guide.
  const QString code =
      language.startsWith(QStringLiteral("en")) ? QStringLiteral("en") : QStringLiteral("cs");
  QFile file(QStringLiteral(":/guide/guide.%1.md").arg(code));
  if (file.open(QIODevice::ReadOnly)) {
    guide->setMarkdown(QString::fromUtf8(file.readAll()));
  } else {
    guide->setPlainText(
        QCoreApplication::translate("AboutBox", "Nápověda chybí: program byl sestaven bez ní (%1).")
            .arg(file.fileName()));
  }
  guide->show();
  guide->raise();
  guide->activateWindow();
}

namespace {

// The window's options, in the order its --help lists them; the help is made from this table.
// A description is translated in the context "AboutBox".
struct WindowOption {
  char letter;  // 0: none
  const char* longName;
  const char* description;
};

constexpr WindowOption kWindowOptions[] = {
    {'h', "help", QT_TRANSLATE_NOOP("AboutBox", "vypíše tuto nápovědu a skončí")},
    {0, "version", QT_TRANSLATE_NOOP("AboutBox", "vypíše verzi programu a skončí")},
};

// The toolkit's parser would take "--h" for "-h" and "-" for a file; here both are unknown
// options, so they go to it marked as such.
QString forParser(const QString& argument) {
  if (argument == QStringLiteral("-") ||
      (argument.startsWith(QStringLiteral("--")) && argument.size() >= 3 &&
       argument.at(2) != QLatin1Char('-') && argument.at(2) != QLatin1Char('=') &&
       (argument.size() == 3 || argument.at(3) == QLatin1Char('='))))
    return QStringLiteral("--\u0001") + argument;
  return argument;
}

// The options the toolkit takes for itself when the window's application starts (-style Fusion,
// -platform xcb, -reverse, ...), with one dash or two; those in the first list take the next
// argument as their value unless it is given after '='. They are the toolkit's to judge, so
// --help and the file to open never see them.
constexpr const char* kToolkitOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "geometry",
                                                    "qwindowtitle",
                                                    "title",
                                                    "qwindowicon",
                                                    "icon",
                                                    "session",
                                                    "display",
                                                    "name",
                                                    "visual",
                                                    "style",
                                                    "stylesheet",
                                                    "qmljsdebugger"};
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QStringList withoutToolkitOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument.size() < 2) {
      kept << argument;
      continue;
    }
    if (argument == QStringLiteral("--")) {
      kept << arguments.mid(i);
      break;
    }
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool valueAttached = equals >= 0;
    if (valueAttached) name.truncate(equals);
    const auto named = [&name](const char* option) { return name == QLatin1String(option); };
    if (std::ranges::any_of(kToolkitOptionsWithValue, named)) {
      if (!valueAttached) ++i;  // its value
      continue;
    }
    if (!valueAttached && std::ranges::any_of(kToolkitFlags, named)) continue;
    kept << argument;
  }
  return kept;
}

struct WindowParse {
  std::unique_ptr<QCommandLineParser> parser;
  bool parsed = false;
};

// The program's name and the first `count` arguments after it through the toolkit's parser.
WindowParse parseFirst(const QStringList& arguments, qsizetype count) {
  WindowParse result{std::make_unique<QCommandLineParser>()};
  result.parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  for (const WindowOption& option : kWindowOptions) {
    QStringList names;
    if (option.letter != 0) names << QString(QLatin1Char(option.letter));
    names << QString::fromLatin1(option.longName);
    result.parser->addOption(QCommandLineOption(names));
  }
  QStringList given{arguments.value(0)};
  bool filesOnly = false;  // after "--"
  for (qsizetype i = 1; i <= count; ++i) {
    given << (filesOnly ? arguments.at(i) : forParser(arguments.at(i)));
    filesOnly = filesOnly || arguments.at(i) == QStringLiteral("--");
  }
  result.parsed = result.parser->parse(given);
  return result;
}

QString helpText() {
  // The names fit in 13 characters: the descriptions start in the 18th column.
  constexpr qsizetype kNamesWidth = 13;
  QString text;
  text += QCoreApplication::translate("AboutBox", "Použití: morvalin [SOUBOR]");
  text += QStringLiteral("\n\n");
  text += QCoreApplication::translate(
      "AboutBox", "Otevře okno programu Morvalin. SOUBOR se otevře hned při startu:");
  text += QStringLiteral("\n  ");
  text += QCoreApplication::translate("AboutBox",
                                      "tabulka (.csv), soubor EULUMDAT (.ldt) nebo IES (.ies).");
  text += QStringLiteral("\n\n");
  text += QCoreApplication::translate("AboutBox", "Volby:");
  text += QLatin1Char('\n');
  for (const WindowOption& option : kWindowOptions) {
    text +=
        optionHelpLine(option.letter != 0 ? QChar(QLatin1Char(option.letter)) : QChar(),
                       QString::fromLatin1(option.longName), QString(),
                       QCoreApplication::translate("AboutBox", option.description), kNamesWidth);
  }
  text += QLatin1Char('\n');
  text += QCoreApplication::translate("AboutBox",
                                      "Obrázky bez okna a bez displeje kreslí morvalin-render");
  text += QLatin1Char('\n');
  text += QCoreApplication::translate("AboutBox", "(viz morvalin-render --help).");
  text += QLatin1Char('\n');
  return text;
}

}  // namespace

CommandLine readCommandLine(const QStringList& given) {
  // The arguments as the program got them, its own name first (QCoreApplication::arguments()).
  // Everything after "--" is a file name, even one that starts with a dash; the first option in
  // the order given decides, and an unknown one is named as it was typed.
  const QStringList arguments = withoutToolkitOptions(given);
  const qsizetype count = arguments.size() - 1;
  WindowParse whole = parseFirst(arguments, count);
  qsizetype known = count;  // the arguments before the first unknown option
  if (!whole.parsed) {
    qsizetype low = 0, high = count;
    while (low < high) {
      const qsizetype middle = (low + high) / 2;
      if (parseFirst(arguments, middle + 1).parsed)
        low = middle + 1;
      else
        high = middle;
    }
    known = low;
    whole = parseFirst(arguments, known);
  }
  const QStringList found = whole.parser->optionNames();
  if (!found.isEmpty() && found.first() != QStringLiteral("version"))
    return {CommandLineAnswer{helpText(), 0}, {}};
  if (!found.isEmpty())
    return {
        CommandLineAnswer{QStringLiteral("morvalin %1\n").arg(QStringLiteral(MORVALIN_VERSION)), 0},
        {}};
  if (known == count) return {std::nullopt, whole.parser->positionalArguments().value(0)};
  QString text = QStringLiteral("morvalin: ");
  text +=
      QCoreApplication::translate("AboutBox", "neznámá volba „%1“").arg(arguments.at(known + 1));
  text += QLatin1Char('\n');
  text += QCoreApplication::translate("AboutBox", "Zkuste morvalin --help");
  text += QLatin1Char('\n');
  return {CommandLineAnswer{text, 2}, {}};
}

}  // namespace morvalin
