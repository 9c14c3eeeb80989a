#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "failure_message.h"
#include "ground/utf8.h"
#include "io/photometric.h"

namespace morvalin {
namespace {

std::string sampleBytes(const std::string& name) {
  std::ifstream in(std::string(MORVALIN_TEST_DATA) + "/photometric/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PhotometricData readOk(const std::string& bytes, const std::string& name = "x.ies") {
  const Result<PhotometricData> result = readIes(bytes, name);
  EXPECT_TRUE(result.has_value()) << failureMessage(result);
  EXPECT_TRUE(failureMessage(result).empty()) << failureMessage(result);
  return result ? *result : PhotometricData{};
}

std::size_t indexOf(const std::vector<double>& angles, double angle) {
  for (std::size_t i = 0; i < angles.size(); ++i)
    if (std::abs(angles[i] - angle) < 1e-9) return i;
  ADD_FAILURE() << "no angle " << angle;
  return 0;
}

double valueAt(const PhotometricData& data, double plane, double gamma) {
  return data.intensities.at(indexOf(data.planes, plane)).at(indexOf(data.gammas, gamma));
}

// What every read distribution must be, whatever the file: the shapes photometric.h promises.
void expectWellFormed(const PhotometricData& data) {
  ASSERT_FALSE(data.planes.empty());
  ASSERT_FALSE(data.gammas.empty());
  ASSERT_EQ(data.intensities.size(), data.planes.size());
  for (std::size_t i = 0; i < data.planes.size(); ++i) {
    EXPECT_GE(data.planes[i], 0.0);
    EXPECT_LT(data.planes[i], 360.0);
    if (i > 0) {
      EXPECT_LT(data.planes[i - 1], data.planes[i]);
    }
    ASSERT_EQ(data.intensities[i].size(), data.gammas.size());
    for (const double v : data.intensities[i]) EXPECT_TRUE(std::isfinite(v) && v >= 0) << v;
  }
  for (std::size_t i = 0; i < data.gammas.size(); ++i) {
    EXPECT_GE(data.gammas[i], 0.0);
    EXPECT_LE(data.gammas[i], 180.0);
    if (i > 0) {
      EXPECT_LT(data.gammas[i - 1], data.gammas[i]);
    }
  }
  EXPECT_EQ(data.unit, "cd");
  if (!data.significantDigits.empty()) {
    ASSERT_EQ(data.significantDigits.size(), data.planes.size());
    for (const std::vector<int>& plane : data.significantDigits)
      EXPECT_EQ(plane.size(), data.gammas.size());
  }
}

struct Probe {
  double plane, gamma, value;
};

struct SampleCase {
  const char* file;
  const char* description;
  std::vector<double> planes;
  std::vector<Probe> probes;
};

// One sample per edition and per symmetry; each probe worked out by hand from the file.
TEST(IesReader, SampleFilesExpandToTheWholeCircleWithTheirMultipliers) {
  const std::vector<SampleCase> cases = {
      // No version line: 1986, whose second factor (ballast-lamp photometric factor) multiplies.
      // value × candela multiplier 2.0 × ballast factor 0.5 × 0.9 = value × 0.9.
      {"rotational_1986.ies",
       "IES LM-63-1986, rotační symetrie",
       {0},
       {{0, 0, 90}, {0, 30, 72}, {0, 60, 36}, {0, 90, 0}}},
      // Stored C90…C270, mirrored about that plane: C0 ← C180, C45 ← C135, C315 ← C225.
      {"bilateral_c90_c270_2002.ies",
       "IES LM-63-2002, symetrie podle roviny C90–C270 (uložená polovina C90–C270)",
       {0, 45, 90, 135, 180, 225, 270, 315},
       {{0, 0, 30},
        {0, 90, 32},
        {45, 45, 21},
        {90, 0, 10},
        {135, 0, 20},
        {180, 90, 32},
        {225, 45, 41},
        {270, 90, 52},
        {315, 0, 40}}},
      // 1991: × 1.0 × 1.0 × 0.8; stored C0…C180, C270 ← C90. The tilt block is skipped.
      {"tilt_include_1991.ies",
       "IES LM-63-1991, symetrie podle roviny C0–C180 (uložená polovina C0–C180), TILT=INCLUDE "
       "ignorováno",
       {0, 90, 180, 270},
       {{0, 0, 80}, {0, 90, 40}, {90, 0, 160}, {180, 90, 56}, {270, 0, 160}, {270, 90, 48}}},
      // 2019: × 1.5 × 0.8 = × 1.2, the generation type 1.10100 not at all; C360 repeats C0.
      {"generation_type_2019.ies",
       "IES LM-63-2019, bez symetrie",
       {0, 90, 180, 270},
       {{0, 90, 12}, {0, 180, 24}, {90, 90, 36}, {180, 180, 72}, {270, 90, 84}, {270, 180, 96}}},
      // Decimal commas, tabs; quadrant C0…C90 → C180 ← C0, C270 ← C90.
      {"decimal_commas_1995.ies",
       "IES LM-63-1995, symetrie podle kvadrantů (uloženo C0–C90), TILT=lampa.tlt ignorováno, "
       "čárky čteny jako desetinné",
       {0, 90, 180, 270},
       {{0, 0, 12.5}, {0, 45.5, 10.25}, {90, 90, 0.5}, {180, 45.5, 10.25}, {270, 0, 7.5}}},
      // From Radiance: "IESNA95", quadrant C0…C90 in 22.5° steps, γ 0…180 in 2.5° steps.
      // C22.5 at γ 2.5 is 778.7, at C157.5 = 180 − 22.5, C202.5 = 180 + 22.5, C337.5 = 360 − 22.5
      // too; C67.5 at γ 2.5 is 778.3, so is C112.5 = 180 − 67.5; γ 90 of C0 is its 37th value,
      // 0.0, and C180 = 180 − 0 repeats it; C270 = 180 + 90 at γ 7.5 is C90's fourth value.
      {"radiance_examp1.ies",
       "IES LM-63-1995, symetrie podle kvadrantů (uloženo C0–C90)",
       {0, 22.5, 45, 67.5, 90, 112.5, 135, 157.5, 180, 202.5, 225, 247.5, 270, 292.5, 315, 337.5},
       {{22.5, 2.5, 778.7},
        {157.5, 2.5, 778.7},
        {202.5, 2.5, 778.7},
        {337.5, 2.5, 778.7},
        {112.5, 2.5, 778.3},
        {292.5, 2.5, 778.3},
        {180, 90, 0.0},
        {90, 180, 801.4},
        {270, 7.5, 803.0}}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.file);
    const PhotometricData data = readOk(sampleBytes(c.file), c.file);
    expectWellFormed(data);
    EXPECT_EQ(data.description, c.description);
    EXPECT_EQ(data.planes, c.planes);
    for (const Probe& p : c.probes)
      EXPECT_NEAR(valueAt(data, p.plane, p.gamma), p.value, 1e-9)
          << "C" << p.plane << " γ" << p.gamma;
  }
}

// A file around a body of numbers, the counts saying one plane of two γ.
std::string withHeader(const std::string& versionLine, const std::string& factors,
                       const std::string& values = "0 90\n0\n100 50\n") {
  std::string text = versionLine;
  text += "TILT=NONE\n1 -1 1 2 1 1 2 0 0 0\n";
  text += factors;
  text += "\n";
  text += values;
  return text;
}

TEST(IesReader, SecondFactorMultipliesOnlyWhereTheEditionMakesItAFactor) {
  struct Case {
    const char* versionLine;
    double nadir;  // intensity at γ 0, the file's 100 × ballast factor 0.5 × what applies
  };
  const Case cases[] = {
      {"", 100 * 0.5 * 0.9},              // 1986: ballast-lamp photometric factor
      {"IESNA91\n", 100 * 0.5 * 0.9},     // 1991: the same
      {"IESNA:LM-63-1995\n", 100 * 0.5},  // future use, ignored
      {"IESNA:LM-63-2002\n", 100 * 0.5},  // future use, ignored
      {"IES:LM-63-2019\n", 100 * 0.5},    // the generation type is no factor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versionLine);
    const PhotometricData data = readOk(withHeader(c.versionLine, "0.5 0.9 10"));
    EXPECT_DOUBLE_EQ(valueAt(data, 0, 0), c.nadir);
  }
  // The 2019 generation type 1.10100 leaves the values as they are.
  EXPECT_DOUBLE_EQ(valueAt(readOk(withHeader("IES:LM-63-2019\n", "1 1.10100 10")), 0, 0), 100);
}

// Each value's digits are counted from its text; a product carries the digits of the value and
// of every factor other than 1 together, up to what a double holds faithfully.
TEST(IesReader, CountsTheDigitsEachValueCarries) {
  const struct {
    const char* name;
    std::string versionLine, multiplier, factors, value;
    int digits;
  } cases[] = {
      {"as written, trailing zero", "IESNA:LM-63-2002\n", "1", "1 1 10", "47.70", 4},
      {"multiplier 1.0 changes nothing", "IESNA:LM-63-2002\n", "1.0", "1.000 1 10", "47.7", 3},
      {"multiplier", "IESNA:LM-63-2002\n", "0.4597", "1 1 10", "47.7", 7},
      {"multiplier and ballast factor", "IESNA:LM-63-2002\n", "0.4597", "0.95 1 10", "40", 8},
      {"1986 second factor", "", "2.0", "0.5 0.9 10", "100", 7},
      {"2019 generation type is no factor", "IES:LM-63-2019\n", "1", "1 1.10100 10", "12.5", 3},
      {"decimal comma", "IESNA:LM-63-1995\n", "0,5", "1 1 10", "12,50", 5},
      {"a product keeps no more than a double holds", "IESNA:LM-63-2002\n", "0.4597", "1 1 10",
       "1234.5678901", kReliableDigits},
      {"as written, beyond a double", "IESNA:LM-63-2002\n", "1", "1 1 10", "0.12345678901234567",
       17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.versionLine + "TILT=NONE\n1 -1 " + c.multiplier +
                              " 2 1 1 2 0 0 0\n" + c.factors + "\n0 90\n0\n" + c.value + " 7\n";
    const PhotometricData data = readOk(bytes);
    expectWellFormed(data);
    ASSERT_EQ(data.significantDigits.size(), 1u);
    EXPECT_EQ(data.significantDigits[0][0], c.digits);
  }
}

TEST(IesReader, CommasAreDecimalMarksOnlyWhereTheCountsSaySo) {
  struct Case {
    const char* name;
    std::string body;  // after TILT=NONE: counts for two γ of one plane
    double nadir, horizon;
    bool decimal;
  };
  const std::vector<Case> cases = {
      {"commas between numbers", "1,-1,1,2,1,1,2,0,0,0\n1,1,10\n0,90\n0\n100,50\n", 100, 50, false},
      {"commas and blanks", "1, -1, 1, 2, 1, 1, 2, 0, 0, 0\n1, 1, 10\n0, 90\n0\n100, 50\n", 100, 50,
       false},
      {"decimal commas", "1 -1 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100,5 50,25\n", 100.5, 50.25,
       true},
      // Read either way it gives two values ("5" or ",5" = 0.5): separators win.
      {"both readings fit", "1 -1 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n100 ,5\n", 100, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PhotometricData data = readOk("IESNA:LM-63-2002\nTILT=NONE\n" + c.body);
    EXPECT_DOUBLE_EQ(valueAt(data, 0, 0), c.nadir);
    EXPECT_DOUBLE_EQ(valueAt(data, 0, 90), c.horizon);
    EXPECT_EQ(data.description.find("desetinné") != std::string::npos, c.decimal);
  }
  // Neither reading fits: three values where two are due, once with decimal commas.
  const Result<PhotometricData> neither = readIes(
      "IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n1,5 2,5 3,5\n", "x.ies");
  EXPECT_FALSE(neither);
  EXPECT_EQ(failureMessage(neither).rfind("Soubor „x.ies“, řádek 7: ", 0), 0u)
      << failureMessage(neither);
}

TEST(IesReader, TiltFileIsNamedNotOpenedAndIncludedTiltIsReadPast) {
  // The tilt values spread over lines in any way; the counts after them read as usual.
  const PhotometricData included = readOk(
      "IESNA:LM-63-2002\nTILT=INCLUDE\n1 3\n0 45\n90 1\n0.9 0.8\n1 -1 1 2 1 1 2 0 0 0\n1 1 "
      "10\n0 90\n0\n7 3\n");
  EXPECT_DOUBLE_EQ(valueAt(included, 0, 0), 7);  // no tilt multiplier applied
  EXPECT_EQ(included.description, "IES LM-63-2002, rotační symetrie, TILT=INCLUDE ignorováno");

  const PhotometricData named =
      readOk(withHeader("IESNA:LM-63-2002\n", "1 1 10")
                 .replace(std::string("IESNA:LM-63-2002\n").size(), 9, "TILT=../lampa 1.tlt"));
  EXPECT_EQ(named.description, "IES LM-63-2002, rotační symetrie, TILT=../lampa 1.tlt ignorováno");

  const PhotometricData none = readOk(withHeader("IESNA:LM-63-2002\n", "1 1 10"));
  EXPECT_EQ(none.description, "IES LM-63-2002, rotační symetrie");
}

TEST(IesReader, MalformedFilesGiveOneMessageNamingFileAndLine) {
  // Lines of the base: 1 version, 2 TILT, 3 counts, 4 factors, 5 γ, 6 C, 7 values.
  const std::string head = "IESNA:LM-63-2002\nTILT=NONE\n";
  const std::string factors = "1 1 10\n";
  auto counts = [](const std::string& nv, const std::string& nh, const std::string& type = "1",
                   const std::string& multiplier = "1") {
    return "1 -1 " + multiplier + " " + nv + " " + nh + " " + type + " 2 0 0 0\n";
  };
  struct Case {
    std::string name;
    std::string bytes;
    int line;
    std::string phrase;
  };
  const std::vector<Case> cases = {
      {"empty", "", 1, "prázdný"},
      {"no TILT line", "IESNA:LM-63-2002\n[TEST] a\n[MANUFAC] b\n", 3, "TILT="},
      {"empty TILT", "IESNA:LM-63-2002\nTILT=\n1 2 3\n", 2, "TILT= nic"},
      {"word among values", head + counts("2", "1") + factors + "0 90\n0\n10 abc\n", 7,
       "očekáváno číslo (svítivost), nalezeno „abc“"},
      {"inf is no number", head + counts("2", "1") + factors + "0 90\n0\n10 inf\n", 7,
       "očekáváno číslo"},
      {"nan is no number", head + counts("2", "1") + factors + "0 nan\n0\n10 1\n", 5,
       "očekáváno číslo (svislý úhel γ)"},
      {"huge number", head + counts("2", "1") + factors + "0 90\n0\n10 1e999\n", 7, "mimo rozsah"},
      {"truncated values", head + counts("2", "2") + factors + "0 90\n0 90\n1 2\n3\n", 8,
       "soubor končí, chybí ještě 1 z 4 hodnot svítivosti"},
      {"truncated counts", head + "1 -1 1\n", 3, "soubor končí, chybí počet svislých úhlů"},
      {"more values than counted", head + counts("2", "1") + factors + "0 90\n0\n1 2\n3\n", 8,
       "za posledními hodnotami svítivosti je ještě „3“"},
      {"negative count", head + counts("-2", "1") + factors, 3, "nemůže být záporný: „-2“"},
      {"fractional count", head + counts("2.5", "1") + factors, 3, "celé číslo"},
      {"zero count", head + counts("2", "0") + factors, 3, "aspoň 1"},
      {"absurd count", head + counts("2000000", "1") + factors, 3, "nejvýš 1048576"},
      {"absurd product", head + counts("1024", "1025") + factors, 3, "1024 × 1025"},
      {"type B", head + counts("2", "1", "2") + factors, 3, "typu B"},
      {"type A", head + counts("2", "1", "3") + factors, 3, "typu A"},
      {"unknown type", head + counts("2", "1", "7") + factors, 3, "neznámý typ fotometrie „7“"},
      {"negative multiplier", head + counts("2", "1", "1", "-1") + factors, 3,
       "násobitel svítivosti nemůže být záporný"},
      {"negative ballast factor", head + counts("2", "1") + "-0.5 1 10\n", 4,
       "činitel předřadníku nemůže být záporný"},
      {"γ out of order", head + counts("3", "1") + factors + "0 60\n45\n0\n1 2 3\n", 6,
       "vzestupně, svislý úhel γ = 45° po 60°"},
      {"γ repeated", head + counts("2", "1") + factors + "0 0\n0\n1 2\n", 5, "vzestupně"},
      {"γ beyond 180", head + counts("2", "1") + factors + "0 200\n0\n1 2\n", 5,
       "γ = 200° je mimo rozsah"},
      {"C beyond 360", head + counts("1", "2") + factors + "0\n0 400\n1 2\n", 6,
       "C = 400° je mimo rozsah"},
      {"C starting at 30", head + counts("1", "2") + factors + "0\n30\n90\n1 2\n", 6,
       "začínat 0° nebo 90°, začínají 30°"},
      {"C ending at 120", head + counts("1", "2") + factors + "0\n0\n120\n1 2\n", 7, "končí 120°"},
      {"C 90 to 180", head + counts("1", "2") + factors + "0\n90 180\n1 2\n", 6,
       "od 90° musí končit 270°"},
      {"negative intensity", head + counts("2", "1") + factors + "0 90\n0\n10 -3\n", 7,
       "záporná svítivost „-3“"},
      {"overflow after multiplying",
       head + counts("2", "1", "1", "10") + factors + "0 90\n0\n1e308 1\n", 7,
       "po vynásobení příliš velká"},
      {"truncated tilt", "IESNA:LM-63-2002\nTILT=INCLUDE\n1 4\n0 30\n", 4, "chybí úhel náklonu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<PhotometricData> result = readIes(c.bytes, "x.ies");
    ASSERT_FALSE(result.has_value());
    const std::string prefix = "Soubor „x.ies“, řádek " + std::to_string(c.line) + ": ";
    EXPECT_EQ(failureMessage(result).rfind(prefix, 0), 0u) << failureMessage(result);
    EXPECT_NE(failureMessage(result).find(c.phrase), std::string::npos) << failureMessage(result);
  }
}

// What the file (or its name) holds is cited in a message, but never as bytes that are not
// UTF-8: a surrogate, an overlong form, a stray continuation, a sequence cut short.
TEST(IesReader, MessagesAreValidUtf8WhateverTheFileHolds) {
  const std::string head =
      "IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 2 1 1 2 0 0 0\n1 1 10\n0 90\n0\n10 ";
  for (const std::string bad :
       {"\xED\xA3\xA3", "\xED\xA0\x80", "\xE0\x92\x90", "\xC0\xAF", "\xF0\x8F\xBF\xBF",
        "\xF4\x90\x80\x80", "\x80", "\xF0\x9F\x98", "\xFF"}) {
    SCOPED_TRACE(shownName(bad));
    const std::string among = failureMessage(readIes(head + "5" + bad + "\n", "x.ies"));
    EXPECT_NE(among.find("nalezeno „5?"), std::string::npos) << shownName(among);
    EXPECT_TRUE(isValidUtf8(among)) << shownName(among);
    const std::string tilt =
        failureMessage(readIes("IESNA:LM-63-2002\nTILT=a" + bad + ".tlt\n", "x.ies"));
    EXPECT_TRUE(isValidUtf8(tilt)) << shownName(tilt);
    const std::string named = failureMessage(readIes("", "lat" + bad + "n\n.ies"));
    EXPECT_TRUE(isValidUtf8(named)) << shownName(named);
    EXPECT_EQ(named.rfind("Soubor „lat" + shownName(bad) + "n\\n.ies“, řádek 1", 0), 0u) << named;
  }
}

TEST(IesReader, LongJunkIsRefusedWithAShortMessage) {
  // 100 MB: once without any line break and TILT=, once as numbers' place after TILT=NONE.
  std::string junk(100u << 20, 'x');
  for (std::size_t i = 0; i < junk.size(); i += 7) junk[i] = static_cast<char>(i % 251);
  const Result<PhotometricData> before = readIes(junk, "junk.ies");
  EXPECT_FALSE(before);
  EXPECT_EQ(failureMessage(before).rfind("Soubor „junk.ies“, řádek ", 0), 0u);

  junk.replace(0, 11, "TILT=NONE\n7");
  const Result<PhotometricData> after = readIes(junk, "junk.ies");
  EXPECT_FALSE(after);
  EXPECT_EQ(failureMessage(after).rfind("Soubor „junk.ies“, řádek 2: očekáváno číslo", 0), 0u);
  EXPECT_LT(failureMessage(after).size(), 200u) << "the junk is shown cut short";
}

}  // namespace
}  // namespace morvalin
