// The window in English and back in Czech: every text a user can read, in the window, its menus
// and its dialogs, follows the language chosen in the menu at once, and the choice outlives the
// run.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <optional>

#include "app/export_dialog.h"
#include "gui/gui_support.h"
#include "widgets/application.h"

using namespace morvalin;
using namespace morvalin::test;

// A failed check inside a helper that returns a value.
#define QVERIFY_RETURN(condition, value)                                                   \
  do {                                                                                     \
    if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__)) \
      return value;                                                                        \
  } while (false)

namespace {

// Texts a reader sees, each under a key naming the object and the property it came from. The key
// is the object's path among its parents' children: the same in both languages, and the same for
// two instances of one dialog.
using Texts = QMap<QString, QString>;

QString keyOf(const QObject* object, const char* property, int index = -1) {
  QString path;
  for (const QObject* o = object; o != nullptr; o = o->parent()) {
    const auto place = o->parent() != nullptr ? o->parent()->children().indexOf(o) : 0;
    path.prepend(QStringLiteral("/%1(%2)#%3")
                     .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
                     .arg(place));
  }
  QString key = path + QLatin1Char('.') + QString::fromLatin1(property);
  if (index >= 0) key += QStringLiteral("[%1]").arg(index);
  return key;
}

void addText(Texts& texts, const QObject* object, const char* property, const QString& text,
             int index = -1) {
  if (!text.isEmpty()) texts.insert(keyOf(object, property, index), text);
}

void collectAction(Texts& texts, const QAction* action) {
  if (action->isSeparator()) return;
  addText(texts, action, "text", action->text());
  // The toolkit makes a tool tip of the text when none was set; only a tip of its own counts.
  if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
    addText(texts, action, "toolTip", action->toolTip());
}

void collectWidget(Texts& texts, const QWidget* widget) {
  if (widget->isWindow()) addText(texts, widget, "windowTitle", widget->windowTitle());
  addText(texts, widget, "toolTip", widget->toolTip());
  if (auto* label = qobject_cast<const QLabel*>(widget))
    addText(texts, widget, "text", label->text());
  if (auto* button = qobject_cast<const QAbstractButton*>(widget))
    addText(texts, widget, "text", button->text());
  if (auto* edit = qobject_cast<const QLineEdit*>(widget))
    addText(texts, widget, "placeholderText", edit->placeholderText());
  if (auto* box = qobject_cast<const QComboBox*>(widget))
    for (int i = 0; i < box->count(); ++i) addText(texts, widget, "item", box->itemText(i), i);
  if (auto* tabs = qobject_cast<const QTabBar*>(widget))
    for (int i = 0; i < tabs->count(); ++i) {
      addText(texts, widget, "tab", tabs->tabText(i), i);
      addText(texts, widget, "tabToolTip", tabs->tabToolTip(i), i);
    }
  if (auto* menu = qobject_cast<const QMenu*>(widget)) {
    addText(texts, widget, "title", menu->title());
    for (const QAction* action : menu->actions()) collectAction(texts, action);
  }
  if (auto* box = qobject_cast<const QMessageBox*>(widget))
    addText(texts, widget, "informativeText", box->informativeText());
}

// The window or dialog, every widget in it (pages not shown and menus not open included) and
// every action it owns.
Texts textsOf(const QWidget* root) {
  Texts texts;
  collectWidget(texts, root);
  for (const QWidget* widget : root->findChildren<QWidget*>()) collectWidget(texts, widget);
  for (const QAction* action : root->findChildren<QAction*>()) collectAction(texts, action);
  return texts;
}

const QRegularExpression& czechLetters() {
  static const QRegularExpression letters(QString::fromUtf8("[áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ]"));
  return letters;
}

// Words that read the same in both languages: names, formats, and the language names that stay
// in their own language on purpose.
bool sameInBothLanguages(const QString& text) {
  static const QSet<QString> shared = {
      QStringLiteral("Data"),        QStringLiteral("Menu"),   QStringLiteral("Morvalin"),
      QStringLiteral("OK"),          QStringLiteral("JPEG"),   QStringLiteral("EULUMDAT (*.ldt)"),
      QStringLiteral("IES (*.ies)"), QStringLiteral("PNG"),    QStringLiteral("SVG"),
      QString::fromUtf8("Čeština"),  QStringLiteral("English")};
  static const QRegularExpression noWords(QStringLiteral("^[^A-Za-z]*$"));
  return shared.contains(withoutMnemonic(text)) || noWords.match(text).hasMatch();
}

// What still speaks Czech in English: a text with Czech letters, or one that did not change.
QStringList czechLeftIn(const Texts& english, const Texts& czech) {
  QStringList left;
  for (auto it = english.cbegin(); it != english.cend(); ++it) {
    if (sameInBothLanguages(it.value())) continue;
    if (it.value().contains(czechLetters()) || czech.value(it.key()) == it.value())
      left.append(it.key() + QStringLiteral(": ") + it.value());
  }
  return left;
}

// Runs `open`, which shows a modal dialog and waits for it; the dialog's texts are read once it
// is up, then it is closed. Returns nothing when no dialog came up.
std::optional<Texts> textsOfModal(const std::function<void()>& open,
                                  const std::function<Texts(QWidget*)>& read = textsOf) {
  std::optional<Texts> texts;
  QObject guard;
  int polls = 0;
  std::function<void()> poll = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      // Far beyond what opening a dialog takes: a guard against hanging, not a measure.
      if (++polls < 500) QTimer::singleShot(10, &guard, poll);
      return;
    }
    texts = read(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  };
  QTimer::singleShot(0, &guard, poll);
  open();
  return texts;
}

// Of the file dialog only what the window gives it: its own words are the toolkit's, its lists
// the file system's.
Texts fileDialogTexts(QWidget* widget) {
  Texts texts;
  if (auto* dialog = qobject_cast<QFileDialog*>(widget))
    for (int i = 0; i < dialog->nameFilters().size(); ++i)
      addText(texts, widget, "nameFilter", dialog->nameFilters().at(i), i);
  return texts;
}

QString cancelButtonText(QWidget* dialog) {
  for (auto* buttons : dialog->findChildren<QDialogButtonBox*>())
    if (QAbstractButton* cancel = buttons->button(QDialogButtonBox::Cancel))
      return cancel->text().remove(QLatin1Char('&'));
  return {};
}

}  // namespace

class EnglishTest : public QObject {
  Q_OBJECT

  std::optional<WindowFixture> fixture_;

  MainWindow& window() { return fixture_->window(); }
  bool choose(const char* languageAction) {
    return fixture_->chooseFromMenu({"languageMenu", languageAction});
  }
  // The dialogs the window opens, each asked through the real services and read while it shows.
  Texts dialogTexts(std::optional<QString>* fileDialogCancel = nullptr) {
    const SavingServices real = SavingServices::standard();
    Texts texts;
    const auto add = [&texts](const std::optional<Texts>& shown, const char* what) {
      if (!shown) QFAIL(qPrintable(QStringLiteral("no %1 came up").arg(what)));
      texts.insert(*shown);
    };
    const QString name = QStringLiteral("“t.csv”");
    add(textsOfModal([&] { real.askUnsaved(&window(), name); }), "unsaved question");
    add(textsOfModal([&] { real.askRecover(&window(), name); }), "recovery question");
    add(textsOfModal([&] { real.askExport(&window(), ExportChoice{}); }), "export dialog");
    add(textsOfModal([&] { fixture_->chooseFromMenu({"aboutAction"}); }), "about box");
    // The open dialog with the settings the window asks it with.
    SaveDialogSettings opening;
    const auto askedBefore = fixture_->askFileName;
    fixture_->askFileName = [&](QWidget*, const SaveDialogSettings& settings) {
      opening = settings;
      return std::optional<QString>();
    };
    QVERIFY_RETURN(fixture_->chooseFromMenu({"openTableAction"}), texts);
    fixture_->askFileName = askedBefore;
    QVERIFY_RETURN(opening.opening, texts);
    add(textsOfModal([&] { real.askFileName(&window(), opening); },
                     [&](QWidget* dialog) {
                       if (fileDialogCancel != nullptr)
                         *fileDialogCancel = cancelButtonText(dialog);
                       return fileDialogTexts(dialog);
                     }),
        "open dialog");
    return texts;
  }

 private slots:
  void init() { fixture_.emplace(); }
  void cleanup() {
    fixture_.reset();
    chooseLanguage(kCzech);
    shownErrors().clear();
  }

  void everyTextFollowsTheLanguageChosenInTheMenu() {
    QCOMPARE(currentLanguage(), kCzech);
    // A status that the table's judgement wrote, so that it is judged again on the switch.
    fixture_->clickCell(1, 1);
    fixture_->typeText(QStringLiteral("5"));
    fixture_->pressEnter();
    fixture_->typeText(QStringLiteral("x"));
    fixture_->pressEnter();
    const QString czechStatus = fixture_->statusLabel()->text();
    QVERIFY(czechStatus.contains(czechLetters()));
    std::optional<QString> czechCancel, englishCancel;
    const Texts czechWindow = textsOf(&window());
    const Texts czechDialogs = dialogTexts(&czechCancel);

    QVERIFY(choose("englishAction"));
    QCOMPARE(currentLanguage(), kEnglish);
    const Texts englishWindow = textsOf(&window());
    const QStringList leftInWindow = czechLeftIn(englishWindow, czechWindow);
    QVERIFY2(leftInWindow.isEmpty(), qPrintable(leftInWindow.join(QLatin1Char('\n'))));
    const QStringList leftInDialogs = czechLeftIn(dialogTexts(&englishCancel), czechDialogs);
    QVERIFY2(leftInDialogs.isEmpty(), qPrintable(leftInDialogs.join(QLatin1Char('\n'))));
    QCOMPARE(withoutMnemonic(fixture_->pages()->tabText(1)), QStringLiteral("Pictures"));
    QVERIFY(fixture_->find<QAction>("englishAction")->isChecked());
    QVERIFY(!fixture_->find<QAction>("czechAction")->isChecked());
    // The toolkit's own dialogs speak the window's language: Czech from its translations, English
    // as written.
    QCOMPARE(englishCancel, std::optional<QString>(QStringLiteral("Cancel")));
    QVERIFY2(czechCancel && *czechCancel != QStringLiteral("Cancel"),
             "the toolkit's dialogs stay English in Czech (qt6-translations-l10n missing?)");

    // An error box and the title of a changed table.
    fixture_->saveAnswer = QStringLiteral("/tmp/table.ldt");
    QVERIFY(fixture_->chooseFromMenu({"saveTableAsAction"}));
    QCOMPARE(shownErrors().size(), 1);
    QVERIFY2(!shownErrors().first().contains(czechLetters()), qPrintable(shownErrors().first()));
    QVERIFY(shownErrors().first().contains(QStringLiteral("table.ldt")));
    QCOMPARE(window().windowTitle(), QStringLiteral("*Untitled – Morvalin"));

    // Back in Czech every text is today's again, the status judged anew in Czech.
    QVERIFY(choose("czechAction"));
    QCOMPARE(currentLanguage(), kCzech);
    QCOMPARE(textsOf(&window()), czechWindow);
    QCOMPARE(fixture_->statusLabel()->text(), czechStatus);
    QCOMPARE(dialogTexts(), czechDialogs);
  }

  void controlsAreSizedAndPlacedForTheLongerTexts() {
    fixture_->showPictures();
    QVERIFY(choose("englishAction"));
    // The English captions are wider than the Czech ones; nothing may be cut off or overlap.
    for (const char* name :
         {"graphTitle", "cutTitle", "horizontalStepLabel", "verticalStepLabel"}) {
      auto* label = fixture_->find<QLabel>(name);
      QCOMPARE(label->width(),
               QFontMetrics(label->font()).horizontalAdvance(withoutMnemonic(label->text())));
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             fixture_->saveGraphButton(), fixture_->saveCutButton(), fixture_->showCutPlaneBox()})
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    const QLabel* cutTitle = fixture_->find<QLabel>("cutTitle");
    QVERIFY(fixture_->cutDirectionList()->x() >= cutTitle->geometry().right());
    // The step lists keep their place: their captions must end before them.
    QVERIFY(fixture_->horizontalStepList()->x() >
            fixture_->find<QLabel>("horizontalStepLabel")->geometry().right());
    QVERIFY(fixture_->verticalStepList()->x() >
            fixture_->find<QLabel>("verticalStepLabel")->geometry().right());
  }

  void shownPicturesAreDrawnAgainInTheNewLanguage() {
    fixture_->typeTable([](int h, int v) { return 10 + h + v; });
    fixture_->showPictures();
    const auto cutWords = [this] {
      QStringList words;
      for (const CanvasOp& op : fixture_->cutView()->canvas().ops())
        if (op.kind == CanvasOp::Kind::TextOut) words.append(QString::fromStdString(op.text));
      return words;
    };
    QVERIFY(cutWords().contains(QStringLiteral("Zenit")));
    const int graphRedraws = fixture_->graphRedraws();
    QVERIFY(choose("englishAction"));
    QVERIFY(cutWords().contains(QStringLiteral("Zenith")));
    QVERIFY(fixture_->graphRedraws() > graphRedraws);
  }

  // The grid shows a number with the language's decimal mark and keeps the text as typed: for
  // the table, its undo steps and its file. A text that is no number shows as typed.
  void numbersShowTheLanguagesDecimalMark() {
    const QStringList typed = {QStringLiteral("1,11111"), QStringLiteral("1.5"),
                               QStringLiteral("2,5e3"), QStringLiteral("1,2,3")};
    fixture_->clickCell(1, 1);
    fixture_->typeText(QStringLiteral("4"));
    fixture_->pressEnter();
    for (int col = 1; col <= typed.size(); ++col) {
      fixture_->clickCell(col, 2);
      fixture_->typeText(typed[col - 1]);
      // Typed under Czech, "1.5" stays in the open editor as typed until the cell is left.
      QCOMPARE(fixture_->grid()->editor()->text(), typed[col - 1]);
    }
    fixture_->clickCell(1, 3);
    const struct {
      const char* language;
      QStringList shown;
    } cases[] = {
        {"englishAction", {"1.11111", "1.5", "2.5e3", "1,2,3"}},
        {"czechAction", {"1,11111", "1,5", "2,5e3", "1,2,3"}},
    };
    for (const auto& c : cases) {
      QVERIFY(choose(c.language));
      for (int col = 1; col <= typed.size(); ++col) {
        QCOMPARE(fixture_->grid()->cellText(col, 2), c.shown[col - 1]);
        QCOMPARE(fixture_->document().text({col - 1, 1}), typed[col - 1].toStdString());
      }
      // The editor shows what the cell shows; moving onto the cell and pressing Enter, or
      // switching the language with the editor open on it, leaves the typed text alone.
      fixture_->clickCell(1, 2);
      QCOMPARE(fixture_->grid()->editor()->text(), c.shown[0]);
      fixture_->pressEnter();
      QCOMPARE(fixture_->document().text({0, 1}), typed[0].toStdString());
    }
    // Enter moved on; the editor there follows the switch, and what is typed into it stays as
    // typed through one.
    QCOMPARE(fixture_->grid()->currentCol(), 2);
    QVERIFY(choose("englishAction"));
    QCOMPARE(fixture_->grid()->editor()->text(), QStringLiteral("1.5"));
    fixture_->clickCell(1, 3);
    fixture_->typeText(QStringLiteral("2.5"));
    QVERIFY(choose("czechAction"));
    QCOMPARE(fixture_->grid()->editor()->text(), QStringLiteral("2.5"));
    QCOMPARE(fixture_->grid()->cellText(1, 3), QStringLiteral("2,5"));
    QCOMPARE(fixture_->document().text({1, 1}), typed[1].toStdString());
  }

  void choiceIsKeptForTheNextStart() {
    QVERIFY(choose("englishAction"));
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), kEnglish);
    QCOMPARE(savedLanguage(), kEnglish);
    fixture_.reset();

    // A new start: the application applies the saved language before the window is made.
    applyLanguage(kCzech);
    applyLanguage(savedLanguage());
    fixture_.emplace();
    QCOMPARE(withoutMnemonic(fixture_->saveGraphButton()->text()), QStringLiteral("Save 3D graph"));
    QVERIFY(fixture_->find<QAction>("englishAction")->isChecked());

    QVERIFY(choose("czechAction"));
    QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), kCzech);
    QCOMPARE(withoutMnemonic(fixture_->saveGraphButton()->text()),
             QString::fromUtf8("Uložit 3D graf"));
  }
};

MORVALIN_GUI_TEST_MAIN(EnglishTest)
#include "english_test.moc"
