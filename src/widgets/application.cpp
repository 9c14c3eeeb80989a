#include "widgets/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

#include <exception>

#include "ground/error.h"
#include "ground/translated_text.h"
#include "widgets/settings.h"

namespace morvalin {
namespace {

ErrorPresenter& currentPresenter() {
  static ErrorPresenter presenter;
  return presenter;
}

// The translators in use. The sources speak Czech, so Czech needs only the toolkit's texts and
// the plural forms of the core's counted texts; English needs the window's and the core's
// catalogs, embedded in the program.
struct Translations {
  QString language = kCzech;
  QPointer<QTranslator> window, core, toolkit;
};

Translations& translations() {
  static Translations translations;
  return translations;
}

void drop(QPointer<QTranslator>& translator) {
  if (translator == nullptr) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

// A catalog that is missing (the toolkit's translations are a package of their own) leaves those
// texts in their source language.
QTranslator* loaded(const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name, folder)) return translator;
  delete translator;
  return nullptr;
}

void install(QPointer<QTranslator>& translator, QTranslator* loadedTranslator) {
  translator = loadedTranslator;
  if (translator != nullptr) QCoreApplication::installTranslator(translator);
}

}  // namespace

QString currentLanguage() {
  return translations().language;
}

QString systemLanguage() {
  return systemSpeaksCzech() ? kCzech : kEnglish;
}

QString savedLanguage() {
  const QString saved = Settings::language();
  return saved == kCzech || saved == kEnglish ? saved : systemLanguage();
}

void applyLanguage(const QString& language) {
  Translations& t = translations();
  // Known before the first translator goes in: whatever retranslates on its event asks for it.
  t.language = language == kCzech ? kCzech : kEnglish;
  if (QCoreApplication::instance() == nullptr) return;
  drop(t.window);
  drop(t.core);
  drop(t.toolkit);
  const QString embedded = QStringLiteral(":/i18n");
  if (t.language == kEnglish) {
    install(t.window, loaded(QStringLiteral("morvalin_en"), embedded));
    install(t.core, loaded(QStringLiteral("morvalin_core_en"), embedded));
  } else {
    install(t.core, loaded(QStringLiteral("morvalin_core_cs"), embedded));
    install(t.toolkit, loaded(QStringLiteral("qtbase_cs"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  }
}

void chooseLanguage(const QString& language) {
  applyLanguage(language);
  Settings::setLanguage(currentLanguage());
}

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

void nameApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("Morvalin"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvalin"));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  nameApplication();
  setApplicationDisplayName(QStringLiteral("Morvalin"));
  // A Wayland compositor knows the program by this app id alone: it finds the icon and the
  // desktop entry (installed under the same name) through it.
  setDesktopFileName(QStringLiteral("cz.morvalin.Morvalin"));
  applyLanguage(savedLanguage());
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    showErrorBox(e.what());
  } catch (...) {
    showErrorBox("Unexpected error");
  }
  return false;
}

}  // namespace morvalin
