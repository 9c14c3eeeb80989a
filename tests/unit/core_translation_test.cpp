// The core's messages in the user's language: Czech as written (the Czech catalog adds only the
// plural forms of counts), English with the English catalog, every number and name in its place.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <string>

#include "data/grid_shape.h"
#include "data/validation.h"
#include "export/picture_files.h"
#include "export/svg_writer.h"
#include "failure_message.h"
#include "ground/file_writer.h"
#include "ground/translated_text.h"
#include "io/photometric.h"
#include "io/table_csv.h"

namespace morvalin {
namespace {

// A translator needs an application to be installed into; the unit tests' environment has made
// one already, with the Czech catalog installed, unless this suite runs alone.
class CoreTranslationTest : public ::testing::Test {
 protected:
  // An application is built only when none exists, so the suite runs both under the shared test
  // environment and alone. When the environment already made one, application_ stays null.
  static void SetUpTestSuite() {
    if (QCoreApplication::instance() == nullptr) {
      // argc and argv are static because QCoreApplication requires them to stay valid for as long
      // as the application lives; locals would dangle once SetUpTestSuite returns.
      static int argc = 1;
      static char name[] = "core_translation_test";
      static char* argv[] = {name, nullptr};
      application_ = new QCoreApplication(argc, argv);
    }
  }
  static void TearDownTestSuite() {
    // Deletes only an application this suite made; when the environment owned it, application_ is
    // null and the delete does nothing.
    delete application_;
    application_ = nullptr;
  }

  // Loads the English catalog from a Qt resource path. A failed ASSERT marks the test failed and
  // returns from this helper, so a missing catalog is reported instead of the test comparing
  // against Czech.
  void installEnglish() {
    english_ = std::make_unique<QTranslator>();
    ASSERT_TRUE(english_->load(QStringLiteral(":/i18n/morvalin_core_en.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(english_.get()));
  }
  // Removes the English translator after each test so the next test sees the Czech source texts
  // again. The unique_ptr deletes it only later, with the fixture, after it is no longer
  // installed.
  void TearDown() override {
    if (english_) QCoreApplication::removeTranslator(english_.get());
  }

  static inline QCoreApplication* application_ = nullptr;
  std::unique_ptr<QTranslator> english_;
};

// Reads csv under the name "tab.csv", which every expected message quotes, and passes the result
// to failureMessage.
std::string tableMessage(const std::string& csv) {
  return failureMessage(readTableCsv(csv, "tab.csv"));
}

// A successful read returns the notice it left in notice. A failed read returns its error text
// instead, so a case expecting a notice shows the error in its mismatch.
std::string tableNotice(const std::string& csv) {
  std::string notice;
  const Result<TableContent> read = readTableCsv(csv, "tab.csv", &notice);
  return read ? notice : read.error().message;
}

// Writes three bytes to path. A success comes back as the word "saved", so a write that
// unexpectedly works fails the comparison with a readable value.
std::string saveMessage(const std::string& path) {
  const Result<void> saved = writeFileReplacing(path, {1, 2, 3});
  return saved ? "saved" : saved.error().message;
}

// The resolutions used below (70000, -1 and -2) all lie outside 1 to 65535. In these cases the
// message depends only on dotsPerInch, not on the small bitmap.
std::string pictureMessage(int dotsPerInch) {
  const Result<std::vector<std::uint8_t>> encoded =
      encodePicture(Bitmap(2, 2), PictureFormat::Png, dotsPerInch);
  return encoded ? "encoded" : encoded.error().message;
}

// With no canvas ops, a failure can come only from the width and height; the SvgSize case passes 0
// x 12.
std::string svgMessage(int width, int height) {
  const Result<std::string> drawn = svgFromCanvasOps({}, width, height, 96);
  return drawn ? "drawn" : drawn.error().message;
}

std::string validationMessage() {
  const GridShape shape = computeGridShape(90, 30);
  // Every cell holds a one but the one at 180°, 30°.
  const std::string one(1, '1');
  CellTexts texts;
  Table values{};
  // Every entry of both tables holds a one, so the single cleared text is the only thing that can
  // make validation fail.
  for (auto& column : texts) column.fill(one);
  for (auto& column : values) column.fill(1.0);
  // Column 2 at the horizontal step of 90 is direction 2 × 90 = 180°, and row 1 at the vertical
  // step of 30 is angle 1 × 30 = 30°. The expected message names exactly that cell.
  texts[2][1].clear();
  // Returns the validation's status text, which carries the empty-cell message.
  return validateTable(shape, texts, values).status;
}

// One message checked in both languages. make is called at test time, so the translators installed
// at that moment decide the text; name labels a failing expectation.
struct MessageCase {
  const char* name;
  std::function<std::string()> make;
  std::string czech;
  std::string english;
};

// Each case is made twice, once per language test. The lambdas call the library afresh each time,
// so nothing produced under one catalog is reused under the other.
const MessageCase kCases[] = {
    {"EmptyCell", validationMessage, "Buňka ve směru 180°, úhel 30° je prázdná",
     "The cell at direction 180°, angle 30° is empty"},
    {"CellsLeftOut", [] { return cellsLeftOutNotice(7); }, "Do tabulky se nevešlo 7 buněk",
     "7 cells did not fit into the table"},
    {"TableAngleOffGrid", [] { return tableMessage("x;0;90;180;270\n0;1;1;1;1\n7;1;1;1;1\n"); },
     "Soubor „tab.csv“, řádek 3: úhel 7° není na mřížce po 10, 15 ani 30° od 0 do 90.",
     "File “tab.csv”, line 3: the angle 7° is not on a grid of 10, 15 or 30° from 0 to 90."},
    {"TableDirectionsOnNoCommonGrid", [] { return tableMessage("x;0;60;135\n"); },
     "Soubor „tab.csv“, řádek 1: směry 60° a 135° nejsou na jedné mřížce po 30, 45, 60 ani 90°.",
     "File “tab.csv”, line 1: the directions 60° and 135° are not on one grid of 30, 45, 60 or "
     "90°."},
    {"TablePartOfTheGrid", [] { return tableNotice("x;0;30;60\n0;1;1;1\n30;1;1;1\n90;1;1;1\n"); },
     "Soubor obsahuje 3 ze 12 směrů a 3 z 10 úhlů",
     "The file holds 3 of 12 directions and 3 of 10 angles"},
    {"TablePartOfTheAngles", [] { return tableNotice("x;0;90;180;270\n0;1\n45;1\n"); },
     "Soubor obsahuje 4 ze 4 směrů a 2 ze 7 úhlů",
     "The file holds 4 of 4 directions and 2 of 7 angles"},
    {"TableTooManyCells", [] { return tableMessage("x;0;90;180;270\n0;1;1;1;1;1;1\n"); },
     "Soubor „tab.csv“, řádek 2: 6 buněk, tabulka má 4 směry.",
     "File “tab.csv”, line 2: 6 cells, the table has 4 directions."},
    {"SaveIntoMissingFolder", [] { return saveMessage("/nonexistent-morvalin/a.png"); },
     "Soubor /nonexistent-morvalin/a.png nelze vytvořit: soubor nebo složka neexistuje",
     "Cannot create file /nonexistent-morvalin/a.png: No such file or directory"},
    {"SaveOverFolder", [] { return saveMessage("/tmp"); },
     "Soubor /tmp nelze zapsat: není to obyčejný soubor",
     "Cannot write file /tmp: not a regular file"},
    {"PictureResolution", [] { return pictureMessage(70000); },
     "Rozlišení 70000 bodů na palec nelze zapsat: musí být 1 až 65535",
     "Cannot write a resolution of 70000 dots per inch: it must be 1 to 65535"},
    // The count picks the form by its size, whatever its sign.
    {"PictureResolutionMinusOne", [] { return pictureMessage(-1); },
     "Rozlišení -1 bod na palec nelze zapsat: musí být 1 až 65535",
     "Cannot write a resolution of -1 dot per inch: it must be 1 to 65535"},
    {"PictureResolutionMinusTwo", [] { return pictureMessage(-2); },
     "Rozlišení -2 body na palec nelze zapsat: musí být 1 až 65535",
     "Cannot write a resolution of -2 dots per inch: it must be 1 to 65535"},
    // A text quoted from the file stands in the language's own quote marks.
    {"TableSeparator", [] { return tableMessage("sep=|\nx|0\n"); },
     "Soubor „tab.csv“, řádek 1: neznámý oddělovač „|“; povolen je středník, čárka nebo tabulátor.",
     "File “tab.csv”, line 1: unknown separator “|” (use a semicolon, comma or tab)."},
    {"TableAngleTwice",
     [] { return tableMessage("x;0;90;180;270\n0;1;1;1;1\n30;1;1;1;1\n30;1;1;1;1\n"); },
     "Soubor „tab.csv“, řádek 4: úhel 30° se opakuje (poprvé na řádku 3).",
     "File “tab.csv”, line 4: angle 30° appears twice (first on line 3)."},
    {"PdfFilter", [] { return pictureFilter(PictureFormat::Pdf).toStdString(); },
     "Dokumenty PDF (*.pdf)", "PDF documents (*.pdf)"},
    {"SvgSize", [] { return svgMessage(0, 12); }, "Obrázek SVG 0 x 12 pixelů nelze vytvořit",
     "Cannot make an SVG picture of 0 x 12 pixels"},
    {"IesEmpty", [] { return failureMessage(readIes("", "a.ies")); },
     "Soubor „a.ies“, řádek 1: soubor je prázdný", "File “a.ies”, line 1: the file is empty"},
    {"EulumdatBadSymmetry", [] { return failureMessage(readEulumdat("a\nb\n7\n0\n0\n", "b.ldt")); },
     "Soubor „b.ldt“, řádek 3: symetrie má být 0, 1, 2, 3 nebo 4, nalezeno „7“.",
     "File “b.ldt”, line 3: the symmetry must be 0, 1, 2, 3 or 4, found “7”."},
};

// Relies on no English translator being installed at this point, which TearDown ensures between
// tests.
TEST_F(CoreTranslationTest, InCzechTheMessagesAreTheSourceTexts) {
  for (const MessageCase& c : kCases) EXPECT_EQ(c.make(), c.czech) << c.name;
}

TEST_F(CoreTranslationTest, TheEnglishCatalogKeepsNumbersAndNamesInPlace) {
  // The catalog is installed before any case is made and stays in effect until TearDown.
  installEnglish();
  for (const MessageCase& c : kCases) EXPECT_EQ(c.make(), c.english) << c.name;
}

// Czech gives a count one of three forms (1; 2 to 4; 0, 5 and up, 21 too), English one of two.
TEST_F(CoreTranslationTest, CountsTakeEachLanguagesPluralForm) {
  // Each count pairs the Czech and the English text that cellsLeftOutNotice must give for it.
  struct CountCase {
    int count;
    std::string czech;
    std::string english;
  };
  const CountCase cases[] = {
      {0, "Do tabulky se nevešlo 0 buněk", "0 cells did not fit into the table"},
      {1, "Do tabulky se nevešla 1 buňka", "1 cell did not fit into the table"},
      {2, "Do tabulky se nevešly 2 buňky", "2 cells did not fit into the table"},
      {4, "Do tabulky se nevešly 4 buňky", "4 cells did not fit into the table"},
      {5, "Do tabulky se nevešlo 5 buněk", "5 cells did not fit into the table"},
      {21, "Do tabulky se nevešlo 21 buněk", "21 cells did not fit into the table"},
  };
  // Two counts in one message: the cells of a row against the directions of the table.
  const auto tooManyCells = [] {
    // The header lists 12 directions at step 30, from 0 to 330. The data row holds 14 values after
    // its angle, so both counts land in the Czech form used for 5 and up.
    return tableMessage(
        "x;0;30;60;90;120;150;180;210;240;270;300;330\n0;1;1;1;1;1;1;1;1;1;1;1;1;1;1\n");
  };
  // The Czech checks come first because installEnglish stays in effect for the rest of the test.
  for (const CountCase& c : cases) EXPECT_EQ(cellsLeftOutNotice(c.count), c.czech) << c.count;
  EXPECT_EQ(tooManyCells(), "Soubor „tab.csv“, řádek 2: 14 buněk, tabulka má 12 směrů.");
  installEnglish();
  for (const CountCase& c : cases) EXPECT_EQ(cellsLeftOutNotice(c.count), c.english) << c.count;
  EXPECT_EQ(tooManyCells(), "File “tab.csv”, line 2: 14 cells, the table has 12 directions.");
}

// A piece is filled in once: a file name that itself holds a placeholder stays as it is.
TEST(FillPieces, FillsEachPlaceholderOnceAndLeavesThePiecesAlone) {
  // %1 appears twice and takes "a%2" both times. The %2 inside that piece is not replaced by "b",
  // so a filled piece is never scanned again.
  EXPECT_EQ(fillPieces("%1 / %2 / %1", {"a%2", "b"}), "a%2 / b / a%2");
  // A % that is not followed by a piece number, and %3 with only one piece given, are both left as
  // written.
  EXPECT_EQ(fillPieces("100% of %1, %3", {"x"}), "100% of x, %3");
}

// Every entry of the kept catalogs is translated: an unfinished one would silently show Czech.
TEST(TranslationCatalogs, EveryEntryIsFinished) {
  // Reads the .ts sources from the source tree relative to MORVALIN_TEST_DATA, not the compiled
  // .qm files.
  for (const char* name : {"morvalin_core_en.ts", "morvalin_core_cs.ts", "morvalin-render_cs.ts"}) {
    QFile file(QStringLiteral(MORVALIN_TEST_DATA "/../../i18n/") + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QXmlStreamReader xml(&file);
    int messages = 0;
    QString source;
    // Keeps the last source text seen so a failing translation can name the entry it belongs to.
    // This assumes each source element comes before its translation.
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QStringLiteral("source")) {
        source = xml.readElementText();
      } else if (xml.name() == QStringLiteral("translation")) {
        ++messages;
        // A type attribute such as unfinished or vanished marks an entry as not done. Any type at
        // all fails the check.
        const QString type = xml.attributes().value(QStringLiteral("type")).toString();
        // A counted text holds one element per plural form.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        EXPECT_TRUE(type.isEmpty())
            << name << ": " << type.toStdString() << " for " << source.toStdString();
        EXPECT_FALSE(text.isEmpty()) << name << ": no translation for " << source.toStdString();
      }
    }
    // A malformed file fails here. A file with no translation elements at all fails the count
    // check below.
    EXPECT_FALSE(xml.hasError()) << name << ": " << xml.errorString().toStdString();
    EXPECT_GT(messages, 0) << name;
  }
}

}  // namespace
}  // namespace morvalin
