// The About box, the user guide window and the answers to `morvalin --help` / `--version`.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <optional>

#include "app/about.h"
#include "gui/gui_support.h"
#include "widgets/application.h"

using namespace morvalin;
using namespace morvalin::test;

namespace {

const QString kVersion = QStringLiteral(MORVALIN_VERSION);

struct ShownAbout {
  QString title;
  QString text;
  bool selectable = false;
};

// Shows the About box, reads it once it is up and closes it with its button, as a user would.
ShownAbout showAndCloseAbout(QWidget* parent) {
  ShownAbout shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    shown.title = box->windowTitle();
    shown.text = box->text();
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text() == box->text())
        shown.selectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
    }
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  poll.start(10);
  showAboutBox(parent);
  return shown;
}

QTextBrowser* guideOf(QWidget* parent) {
  return parent->findChild<QTextBrowser*>(QStringLiteral("userGuide"));
}

bool holdsTable(const QTextDocument* document) {
  for (const QTextFrame* frame : document->rootFrame()->childFrames()) {
    if (qobject_cast<const QTextTable*>(frame) != nullptr) return true;
  }
  return false;
}

}  // namespace

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  // Alone it names the program, its version and the libraries; over a window whose 3D graph
  // has been drawn it also names the OpenGL renderer the graph is drawn with.
  void theAboutBoxNamesTheVersions_data() {
    QTest::addColumn<bool>("withDrawnGraph");
    QTest::newRow("no window") << false;
    QTest::newRow("over a window with a drawn graph") << true;
  }
  void theAboutBoxNamesTheVersions() {
    QFETCH(bool, withDrawnGraph);
    std::optional<WindowFixture> fixture;
    if (withDrawnGraph) {
      fixture.emplace();
      fixture->typeTable([](int h, int v) { return 10 + h + v; });
      fixture->showPictures();
      QTRY_VERIFY(fixture->graphView()->hasContext());
    }
    const ShownAbout shown = showAndCloseAbout(fixture ? &fixture->window() : nullptr);
    QCOMPARE(shown.title, QString::fromUtf8("O programu Morvalin"));
    QVERIFY2(shown.text.contains(QStringLiteral("Morvalin ") + kVersion), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())),
             qPrintable(shown.text));
    for (const char* name : {"MIT", "libjpeg-turbo ", "FreeType ", "fontconfig "})
      QVERIFY2(shown.text.contains(QString::fromLatin1(name)), name);
    QCOMPARE(shown.text.contains(QStringLiteral("OpenGL ")), withDrawnGraph);
    QVERIFY(shown.selectable);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // The guide comes up beside the window, in the language asked, parsed as Markdown (a
  // heading and the shortcut table, not the raw text); any language but English is Czech.
  void theGuideOpensInTheLanguageAsked_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    const QString czech = QString::fromUtf8("Nápověda k programu Morvalin");
    QTest::newRow("Czech") << "cs" << czech;
    QTest::newRow("English") << "en"
                             << "Morvalin user guide";
    QTest::newRow("English with a region") << "en_GB"
                                           << "Morvalin user guide";
    QTest::newRow("a language without a guide") << "de" << czech;
  }
  void theGuideOpensInTheLanguageAsked() {
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QWidget window;
    window.show();
    showUserGuide(&window, language);
    QTextBrowser* guide = guideOf(&window);
    QVERIFY(guide != nullptr);
    QVERIFY(guide->isWindow());
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->windowModality(), Qt::NonModal);
    QCOMPARE(guide->windowTitle(), QString::fromUtf8("Nápověda"));
    const QTextBlock first = guide->document()->firstBlock();
    QCOMPARE(first.text(), heading);
    QCOMPARE(first.blockFormat().headingLevel(), 1);
    QVERIFY(holdsTable(guide->document()));
  }

  // F1 pressed again, after the language changed, brings the same window forward in the new
  // language instead of piling up windows.
  void askingAgainReusesTheGuideWindow() {
    QWidget window;
    window.show();
    showUserGuide(&window, QStringLiteral("cs"));
    showUserGuide(&window, QStringLiteral("en"));
    QCOMPARE(window.findChildren<QTextBrowser*>().size(), 1);
    QCOMPARE(guideOf(&window)->document()->firstBlock().text(),
             QStringLiteral("Morvalin user guide"));
    guideOf(&window)->close();
    QTRY_VERIFY(guideOf(&window) == nullptr);
    showUserGuide(&window, QStringLiteral("cs"));
    QVERIFY(guideOf(&window) != nullptr);
  }

  // The Czech guide names the menu's entries as the menu shows them: a renamed entry left in
  // the guide under its old name fails here.
  void theCzechGuideNamesEveryMenuEntry() {
    WindowFixture fixture;
    showUserGuide(&fixture.window(), QStringLiteral("cs"));
    const QString guide = guideOf(&fixture.window())->document()->toPlainText();
    const auto* menu = fixture.find<QMenu>("mainMenu");
    for (const QAction* action : menu->actions()) {
      const QString text = QString(action->text()).remove(QLatin1Char('&'));
      if (action->isSeparator() || text.isEmpty()) continue;
      QVERIFY2(guide.contains(text), qPrintable(text));
    }
  }

  // The menu is not for the mouse alone: F10, and Alt pressed and released alone, open it from
  // anywhere in the window; Alt with another key does not.
  void theMenuOpensFromTheKeyboard() {
    WindowFixture fixture;
    int value = 1;
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
      fixture.typeTable([value](int, int) { return value; });
      ++value;
      const int steps = fixture.document().history().index();
      QVERIFY(steps > 0);
      QVERIFY2(fixture.chooseFromMenuByKey(key, {QStringLiteral("Zpět")}),
               qPrintable(QKeySequence(key).toString()));
      QCOMPARE(fixture.document().history().index(), steps - 1);
    }
    QTest::keyPress(fixture.grid()->editor(), Qt::Key_Alt);
    QTest::keyClick(fixture.grid()->editor(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(fixture.grid()->editor(), Qt::Key_Alt);
    QTest::qWait(50);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
  }

  // Alt with a caption's underlined letter reaches its control: the lists by their labels, the
  // pages by their tabs, the buttons by their captions.
  void mnemonicsReachTheControls() {
    WindowFixture fixture;
    fixture.typeTable([](int, int) { return 2; });
    QWidget* window = &fixture.window();
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), fixture.verticalStepList());
    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), fixture.horizontalStepList());
    QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(fixture.pages()->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(fixture.showCutPlaneBox()->isChecked());  // a click, shown as one
    QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(fixture.saveQuestions.size(), 1);  // the graph's save dialog, cancelled
    QTest::keyClick(window, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(fixture.pages()->currentIndex(), 0);
  }

  void theCommandLineIsAnswered_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");  // -1: the window starts
    QTest::addColumn<QStringList>("said");
    const QString usage = QString::fromUtf8("Použití: morvalin [SOUBOR]");
    const QStringList helpParts{usage,
                                QStringLiteral(".csv"),
                                QStringLiteral(".ldt"),
                                QStringLiteral(".ies"),
                                QStringLiteral("--version"),
                                QStringLiteral("morvalin-render")};
    const QStringList tryHelp{QStringLiteral("Zkuste morvalin --help")};
    QTest::newRow("nothing") << QStringList{"morvalin"} << -1 << QStringList{};
    QTest::newRow("a file") << QStringList{"morvalin", "tabulka.csv"} << -1 << QStringList{};
    QTest::newRow("a file after --")
        << QStringList{"morvalin", "--", "-odd.csv"} << -1 << QStringList{};
    QTest::newRow("--help") << QStringList{"morvalin", "--help"} << 0 << helpParts;
    QTest::newRow("-h") << QStringList{"morvalin", "-h"} << 0 << helpParts;
    QTest::newRow("--help after a file")
        << QStringList{"morvalin", "tabulka.csv", "--help"} << 0 << QStringList{usage};
    QTest::newRow("an unknown long option")
        << QStringList{"morvalin", "--verbose"} << 2 << (tryHelp + QStringList{"--verbose"});
    QTest::newRow("an unknown short option")
        << QStringList{"morvalin", "-x", "tabulka.csv"} << 2 << (tryHelp + QStringList{"-x"});
    QTest::newRow("an unknown option before --help")
        << QStringList{"morvalin", "-x", "--help"} << 2 << tryHelp;
    // The toolkit's parser would take these for -h or a file; they stay unknown, named whole.
    QTest::newRow("a letter with two dashes")
        << QStringList{"morvalin", "--h"} << 2 << (tryHelp + QStringList{"„--h“"});
    QTest::newRow("a dash alone") << QStringList{"morvalin", "-"} << 2
                                  << (tryHelp + QStringList{"„-“"});
    QTest::newRow("a letter with more")
        << QStringList{"morvalin", "-hx"} << 2 << (tryHelp + QStringList{"„-hx“"});
    QTest::newRow("a value for --help")
        << QStringList{"morvalin", "--help=1"} << 2 << (tryHelp + QStringList{"„--help=1“"});
    QTest::newRow("--version before an unknown option")
        << QStringList{"morvalin", "--version", "-x"} << 0 << QStringList{"morvalin "};
    // The toolkit's own options are its to judge, with their values, with one dash or two.
    QTest::newRow("the toolkit's options") << QStringList{"morvalin",
                                                          "-style",
                                                          "Fusion",
                                                          "-platform",
                                                          "xcb",
                                                          "-reverse",
                                                          "--qwindowgeometry=800x600",
                                                          "tabulka.csv"}
                                           << -1 << QStringList{};
    QTest::newRow("--help among the toolkit's options")
        << QStringList{"morvalin", "-style", "Fusion", "--help"} << 0 << QStringList{usage};
  }

  // The file to open is the first argument that is not an option; after "--" every argument is
  // a file, and a toolkit option's value is not one.
  void theFileToOpenIsTheFirstArgumentThatIsNoOption_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{"morvalin"} << QString();
    QTest::newRow("one") << QStringList{"morvalin", "a.csv"} << QStringLiteral("a.csv");
    QTest::newRow("after --") << QStringList{"morvalin", "--", "-x.csv"}
                              << QStringLiteral("-x.csv");
    QTest::newRow("-- itself after --")
        << QStringList{"morvalin", "--", "--", "a.csv"} << QStringLiteral("--");
    QTest::newRow("a dash after --") << QStringList{"morvalin", "--", "-"} << QStringLiteral("-");
    QTest::newRow("the first of two")
        << QStringList{"morvalin", "a.csv", "b.csv"} << QStringLiteral("a.csv");
    QTest::newRow("after the toolkit's options")
        << QStringList{"morvalin", "-style", "Fusion", "-reverse", "--platform", "xcb", "a.ldt"}
        << QStringLiteral("a.ldt");
    QTest::newRow("a toolkit option's value given with =")
        << QStringList{"morvalin", "-qwindowgeometry=10x10", "a.ies"} << QStringLiteral("a.ies");
  }
  void theFileToOpenIsTheFirstArgumentThatIsNoOption() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const CommandLine commandLine = readCommandLine(arguments);
    QVERIFY(!commandLine.answer.has_value());
    QCOMPARE(commandLine.file, file);
  }

  // A terminal of 80 columns shows the help without wrapping, in both languages.
  void theHelpFitsEightyColumns() {
    for (const QString& language : {QStringLiteral("cs"), QStringLiteral("en")}) {
      applyLanguage(language);
      const std::optional<CommandLineAnswer> answer =
          readCommandLine({QStringLiteral("morvalin"), QStringLiteral("--help")}).answer;
      QVERIFY(answer.has_value());
      for (const QString& line : answer->text.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(language + QStringLiteral(": ") + line));
    }
    applyLanguage(QStringLiteral("cs"));
  }
  void theCommandLineIsAnswered() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, said);
    const std::optional<CommandLineAnswer> answer = readCommandLine(arguments).answer;
    QCOMPARE(answer.has_value(), status >= 0);
    if (!answer) return;
    QCOMPARE(answer->exitStatus, status);
    QVERIFY(answer->text.endsWith(QLatin1Char('\n')));
    for (const QString& part : said) QVERIFY2(answer->text.contains(part), qPrintable(part));
  }

  // The version line is the whole answer, for scripts that read it.
  void theVersionIsOneLine() {
    const std::optional<CommandLineAnswer> answer =
        readCommandLine({QStringLiteral("morvalin"), QStringLiteral("--version")}).answer;
    QVERIFY(answer.has_value());
    QCOMPARE(answer->exitStatus, 0);
    QCOMPARE(answer->text, QStringLiteral("morvalin ") + kVersion + QLatin1Char('\n'));
  }
};

MORVALIN_GUI_TEST_MAIN(AboutTest)
#include "about_test.moc"
