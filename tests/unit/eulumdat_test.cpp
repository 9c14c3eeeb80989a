#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "failure_message.h"
#include "io/photometric.h"

namespace morvalin {
namespace {

using namespace std::string_literals;

std::string fileBytes(const std::string& name) {
  std::ifstream in(std::string(MORVALIN_TEST_DATA) + "/photometric/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small well-formed file, one field a line: no symmetry, planes C0/C90/C180/C270, γ 0/90/180.
// Lines 43–46 hold the plane angles, 47–49 the γ angles, 50–61 the intensities plane by plane
// (C0: 100, 10, 0; C90: 100, 20, 0; C180: 100, 30, 0; C270: 100, 40, 0).
std::vector<std::string> baseLines() {
  std::vector<std::string> lines = {"Test lab", "3",   "0",    "4",   "90",    "3",
                                    "90",       "R-1", "Lamp", "L-1", "l.ldt", "2024"};
  for (int i = 0; i < 9; ++i) lines.push_back("100");  // dimensions
  for (const char* field : {"100", "90", "1", "0", "1"}) lines.push_back(field);
  for (const char* field : {"1", "LED", "1000", "4000", "80", "20"}) lines.push_back(field);
  for (int i = 0; i < 10; ++i) lines.push_back("0.5");  // direct ratios
  for (const char* angle : {"0", "90", "180", "270", "0", "90", "180"}) lines.push_back(angle);
  for (const char* value : {"10", "20", "30", "40"}) {
    lines.push_back("100");
    lines.push_back(value);
    lines.push_back("0");
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// The base file with lines (counted from 1) replaced.
std::string withLines(const std::map<int, std::string>& replaced) {
  std::vector<std::string> lines = baseLines();
  for (const auto& [line, text] : replaced) lines[static_cast<std::size_t>(line - 1)] = text;
  return joined(lines);
}

std::string withLine(int line, const std::string& text) {
  return withLines({{line, text}});
}

// The base file's first `count` lines.
std::string cutAfter(int count) {
  std::vector<std::string> lines = baseLines();
  lines.resize(static_cast<std::size_t>(count));
  return joined(lines);
}

PhotometricData baseData() {
  PhotometricData data;
  data.planes = {0, 90, 180, 270};
  data.gammas = {0, 90, 180};
  data.intensities = {{100, 10, 0}, {100, 20, 0}, {100, 30, 0}, {100, 40, 0}};
  return data;
}

void expectSameDistribution(const Result<PhotometricData>& read, const PhotometricData& expected) {
  ASSERT_TRUE(read) << failureMessage(read);
  EXPECT_EQ(read->planes, expected.planes);
  EXPECT_EQ(read->gammas, expected.gammas);
  EXPECT_EQ(read->intensities, expected.intensities);
}

TEST(Eulumdat, ReadsTheBaseFile) {
  const Result<PhotometricData> read = readEulumdat(joined(baseLines()), "x.ldt");
  expectSameDistribution(read, baseData());
  EXPECT_EQ(read->unit, "cd/klm");
  EXPECT_EQ(read->description, "EULUMDAT, bez symetrie");
  EXPECT_EQ(failureMessage(read), "");
}

// What makers' programs write differently from the base file, none of which changes the data.
TEST(Eulumdat, ToleratesHowFilesAreWritten) {
  std::vector<std::string> commas = baseLines();
  commas[50] = "10,0";     // C0 at γ 90
  commas[53] = " 20 ";     // C90 at γ 90
  commas[56] = "\t3e1\t";  // C180 at γ 90
  commas[59] = "+40,";     // C270 at γ 90
  commas[45] = "270,000";  // the last plane angle
  std::vector<std::string> texts = baseLines();
  texts[0] =
      "Zku\x9A"
      "ebna \x96 sv\xEDtidla";  // Windows-1250 in the text lines
  texts[8] =
      "Lampe \xB0 \xE9"
      "clairage";    // Latin-1
  texts[26] = "-2";  // absolute photometry writes the lamp count negative
  texts[28] = "nw/4200";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CRLF", joined(baseLines(), "\r\n")},
      {"lone CR", joined(baseLines(), "\r")},
      {"no company name: the first line empty", withLine(1, "")},
      {"byte-order mark", "\xEF\xBB\xBF" + joined(baseLines())},
      {"no line end after the last value",
       joined(baseLines()).substr(0, joined(baseLines()).size() - 1)},
      {"lines after the values", joined(baseLines()) + "\nend\n\n"},
      {"decimal commas, blanks, signs, exponents", joined(commas)},
      {"code pages and text in the lines not read", joined(texts)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameDistribution(readEulumdat(c.bytes, "x.ldt"), baseData());
  }
}

// The public files that store each symmetry (README): every plane has γ 0, 90 and 180 with 100
// and 0 at the ends, and at γ 90 a value that tells the planes apart.
TEST(Eulumdat, ExpandsEachSymmetryToTheWholeCircle) {
  const struct {
    const char* file;
    std::vector<double> planes;
    std::vector<double> atHorizon;  // γ 90, per plane
    std::string description;
  } cases[] = {
      {"symmetry-0.ldt", {0, 90, 180, 270}, {10, 20, 30, 40}, "EULUMDAT, bez symetrie"},
      // One plane stands for all.
      {"symmetry-1.ldt", {0}, {10}, "EULUMDAT, rotační symetrie"},
      // C0, C90, C180 stored; C270 mirrors C90.
      {"symmetry-2.ldt",
       {0, 90, 180, 270},
       {10, 20, 30, 20},
       "EULUMDAT, symetrie podle roviny C0–C180"},
      // Stored in the order C270 (40), C0 (10), C90 (20); C180 mirrors C0.
      {"symmetry-3.ldt",
       {0, 90, 180, 270},
       {10, 20, 10, 40},
       "EULUMDAT, symetrie podle roviny C90–C270 (uložená polovina začíná v C270)"},
      // C0 and C90 stored; C180 mirrors C0, C270 mirrors C90.
      {"symmetry-4.ldt",
       {0, 90, 180, 270},
       {10, 20, 10, 20},
       "EULUMDAT, symetrie podle rovin C0–C180 a C90–C270"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Result<PhotometricData> read = readEulumdat(fileBytes(c.file), c.file);
    ASSERT_TRUE(read) << failureMessage(read);
    EXPECT_EQ(read->planes, c.planes);
    EXPECT_EQ(read->gammas, (std::vector<double>{0, 90, 180}));
    std::vector<std::vector<double>> expected;
    for (const double value : c.atHorizon) expected.push_back({100, value, 0});
    EXPECT_EQ(read->intensities, expected);
    EXPECT_EQ(read->description, c.description);
  }
}

// Eight planes, γ 90 only, the stored planes holding 1, 2, 3, … in the file's order: where each
// symmetry puts them on the circle C0, C45, …, C315.
TEST(Eulumdat, MirrorsStoredPlanesByPosition) {
  const struct {
    int symmetry;
    int stored;
    std::vector<double> planes;
  } cases[] = {
      {0, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {1, 1, {1}},
      // C0…C180 stored; C225 = C135, C270 = C90, C315 = C45.
      {2, 5, {1, 2, 3, 4, 5, 4, 3, 2}},
      // C270, C315, C0, C45, C90 stored; C135 = C45, C180 = C0, C225 = C315.
      {3, 5, {3, 4, 5, 4, 3, 2, 1, 2}},
      // C0, C45, C90 stored; C135 = C45, C180 = C0, C225 = C45, C270 = C90, C315 = C45.
      {4, 3, {1, 2, 3, 2, 1, 2, 3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symmetry);
    std::vector<std::string> lines = baseLines();
    lines.resize(42);
    lines[2] = std::to_string(c.symmetry);
    lines[3] = "8";
    lines[5] = "1";
    for (int plane = 0; plane < 360; plane += 45) lines.push_back(std::to_string(plane));
    lines.push_back("90");
    for (int value = 1; value <= c.stored; ++value) lines.push_back(std::to_string(value));
    const Result<PhotometricData> read = readEulumdat(joined(lines), "x.ldt");
    ASSERT_TRUE(read) << failureMessage(read);
    std::vector<std::vector<double>> expected;
    for (const double value : c.planes) expected.push_back({value});
    EXPECT_EQ(read->intensities, expected);
    EXPECT_EQ(read->planes.size(), c.planes.size());
  }
}

// Eight planes symmetric to C90–C270: the file holds C270, C315, C0, C45, C90 in that order
// (horizon values 7,5; 8; 1,25; 2; 3) and the other planes mirror across C90–C270: C135 is C45,
// C180 is C0, C225 is C315. The file also has CRLF, an empty first line, commas and Windows-1250.
TEST(Eulumdat, SymmetryToC90C270StartsAtC270) {
  const Result<PhotometricData> read =
      readEulumdat(fileBytes("symmetry3_crlf_commas.ldt"), "symmetry3_crlf_commas.ldt");
  ASSERT_TRUE(read) << failureMessage(read);
  EXPECT_EQ(read->planes, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
  EXPECT_EQ(read->gammas, (std::vector<double>{0, 45, 90, 135, 180}));
  const double horizon[] = {1.25, 2, 3, 2, 1.25, 8, 7.5, 8};
  ASSERT_EQ(read->intensities.size(), 8u);
  for (std::size_t p = 0; p < 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(read->intensities[p],
              (std::vector<double>{500, 400, horizon[p], horizon[p] * 10, 100}));
  }
}

TEST(Eulumdat, ReadsAPublicUplight) {
  const Result<PhotometricData> read = readEulumdat(fileBytes("floor_uplight.ldt"), "u.ldt");
  ASSERT_TRUE(read) << failureMessage(read);
  // The same file without a company name: the empty line is still the first field.
  expectSameDistribution(readEulumdat(fileBytes("floor_uplight_no_company.ldt"), "u.ldt"), *read);
  ASSERT_EQ(read->planes.size(), 24u);
  EXPECT_EQ(read->planes[23], 345);
  ASSERT_EQ(read->gammas.size(), 47u);
  EXPECT_EQ(read->gammas[1], 90);  // γ jumps from 0 to 90, then goes on by 2
  EXPECT_EQ(read->gammas[46], 180);
  // The first intensities of the file, and the last.
  EXPECT_EQ(read->intensities[0][0], 0);
  EXPECT_EQ(read->intensities[0][1], 7);
  EXPECT_EQ(read->intensities[23][45], 246);
  EXPECT_EQ(read->intensities[23][46], 245);
}

// Every malformed file gives one message naming the file and the line at fault, and no data.
TEST(Eulumdat, RefusesMalformedFiles) {
  const struct {
    const char* name;
    std::string bytes;
    int line;
    std::string what;
  } cases[] = {
      {"empty", "", 1, "soubor je prázdný."},
      {"blank lines only", "\r\n \n\t", 1, "soubor je prázdný."},
      // Lines are fields by position: a blank line before the first shifts every field.
      {"a blank line before the first", "\n" + joined(baseLines()), 4,
       "počet rovin C má být celé číslo od 1 do 1048576, nalezeno „0“."},
      {"ends in the header", cutAfter(2), 3, "soubor končí už řádkem 2, chybí symetrie."},
      {"ends in the lamp sets", cutAfter(30), 31,
       "soubor končí už řádkem 30, chybí údaj sady světelných zdrojů č. 1."},
      {"ends before the last value", cutAfter(60), 61,
       "soubor končí už řádkem 60, chybí svítivost pro C 270°, γ 180°."},
      {"symmetry 5", withLine(3, "5"), 3, "symetrie má být 0, 1, 2, 3 nebo 4, nalezeno „5“."},
      {"symmetry 1,5", withLine(3, "1,5"), 3, "symetrie má být 0, 1, 2, 3 nebo 4, nalezeno „1,5“."},
      {"no planes", withLine(4, "0"), 4,
       "počet rovin C má být celé číslo od 1 do 1048576, nalezeno „0“."},
      {"negative planes", withLine(4, "-4"), 4,
       "počet rovin C má být celé číslo od 1 do 1048576, nalezeno „-4“."},
      {"fractional planes", withLine(4, "2,5"), 4,
       "počet rovin C má být celé číslo od 1 do 1048576, nalezeno „2,5“."},
      {"planes left out", withLine(4, ""), 4,
       "počet rovin C má být celé číslo od 1 do 1048576, nalezeno „“."},
      {"absurd γ count", withLine(6, "1048577"), 6,
       "počet úhlů γ má být celé číslo od 1 do 1048576, nalezeno „1048577“."},
      // Refused from the counts alone, before any of the 2 million values is looked for.
      {"too many values", withLines({{4, "2048"}, {6, "1024"}}), 6,
       "2048 rovin C × 1024 úhlů γ je přes 1048576 svítivostí, tolik jich program nepřečte."},
      {"quarters of 6 planes", withLines({{3, "4"}, {4, "6"}}), 4,
       "při symetrii 4 má být počet rovin C dělitelný 4, nalezeno 6."},
      {"halves of 5 planes", withLines({{3, "2"}, {4, "5"}}), 4,
       "při symetrii 2 má být počet rovin C dělitelný 2, nalezeno 5."},
      {"no lamp sets", withLine(26, "0"), 26,
       "počet sad světelných zdrojů má být celé číslo od 1 do 1000, nalezeno „0“."},
      {"planes not ascending", withLine(45, "90"), 45,
       "úhel roviny C 90° následuje po 90°, úhly musí stoupat."},
      {"plane 360", withLine(46, "360"), 46,
       "úhel roviny C 360° je mimo rozsah 0° až 360° (bez 360°)."},
      {"negative plane", withLine(43, "-10"), 43,
       "úhel roviny C -10° je mimo rozsah 0° až 360° (bez 360°)."},
      // The first value of a file symmetric to C90–C270 belongs to C270.
      {"first value of symmetry 3", withLines({{3, "3"}, {50, "x"}}), 50,
       "očekáváno číslo, nalezeno „x“ (svítivost pro C 270°, γ 0°)."},
      {"γ beyond 180", withLine(49, "180,5"), 49, "úhel γ 180,5° je mimo rozsah 0° až 180°."},
      {"γ descending", withLine(48, "0"), 48, "úhel γ 0° následuje po 0°, úhly musí stoupat."},
      {"word for a value", withLine(51, "abc"), 51,
       "očekáváno číslo, nalezeno „abc“ (svítivost pro C 0°, γ 90°)."},
      {"blank line for a value", withLine(51, "  "), 51,
       "očekáváno číslo, řádek je prázdný (svítivost pro C 0°, γ 90°)."},
      {"negative value", withLine(54, "-1"), 54,
       "svítivost pro C 90°, γ 90° nesmí být záporná, nalezeno „-1“."},
      {"Latin-1 for a value", withLine(51, "\xE8\xEDslo"), 51,
       "očekáváno číslo, nalezeno „??slo“ (svítivost pro C 0°, γ 90°)."},
      {"a long line cut short", withLine(51, std::string(30, '7') + "x"), 51,
       "očekáváno číslo, nalezeno „" + std::string(24, '7') + "…“ (svítivost pro C 0°, γ 90°)."},
      {"control characters shown as ?",
       withLine(51,
                "1\x01"
                "2"),
       51, "očekáváno číslo, nalezeno „1?2“ (svítivost pro C 0°, γ 90°)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<PhotometricData> read = readEulumdat(c.bytes, "x.ldt");
    EXPECT_FALSE(read);
    EXPECT_EQ(failureMessage(read),
              "Soubor „x.ldt“, řádek " + std::to_string(c.line) + ": " + c.what);
  }
}

// Texts the number syntax of the files does not take, each in place of a value.
TEST(Eulumdat, RefusesWhatIsNotOneNumber) {
  for (const char* text : {"1,5,0", "1.5,0", "1,5.0", "nan", "inf", "1e999", "0x10", "1 2", "+-1",
                           "-", ",", "1e", "10 cd"}) {
    SCOPED_TRACE(text);
    const Result<PhotometricData> read = readEulumdat(withLine(51, text), "x.ldt");
    EXPECT_FALSE(read);
    EXPECT_EQ(failureMessage(read), "Soubor „x.ldt“, řádek 51: očekáváno číslo, nalezeno „"s +
                                        text + "“ (svítivost pro C 0°, γ 90°).");
  }
}

// Lines are counted as an editor shows them: CRLF and a lone CR are one line end each.
TEST(Eulumdat, CountsLinesAsTheFileHasThem) {
  std::vector<std::string> lines = baseLines();
  lines[50] = "abc";
  const std::string expected =
      "Soubor „x.ldt“, řádek 51: očekáváno číslo, nalezeno „abc“ (svítivost pro C 0°, γ 90°).";
  EXPECT_EQ(failureMessage(readEulumdat(joined(lines, "\r\n"), "x.ldt")), expected);
  EXPECT_EQ(failureMessage(readEulumdat(joined(lines, "\r"), "x.ldt")), expected);
}

}  // namespace
}  // namespace morvalin
