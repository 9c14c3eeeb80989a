#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "data/number_syntax.h"
#include "failure_message.h"
#include "ground/number_text.h"
#include "io/measurement_file.h"
#include "io/table_csv.h"
#include "unit_support.h"

namespace morvalin {
namespace {

std::string samplePath(const std::string& name) {
  return std::string(MORVALIN_TEST_DATA) + "/photometric/" + name;
}

// Planes every `planeStep` degrees and the given gammas, every plane holding `valueAt(plane, γ)`.
template <typename ValueAt>
PhotometricData distribution(double planeStep, const std::vector<double>& gammas, ValueAt valueAt) {
  PhotometricData data;
  for (double plane = 0; plane < 360; plane += planeStep) data.planes.push_back(plane);
  data.gammas = gammas;
  for (const double plane : data.planes) {
    std::vector<double> values;
    for (const double gamma : gammas) values.push_back(valueAt(plane, gamma));
    data.intensities.push_back(values);
  }
  data.unit = "cd";
  data.description = "TEST, pokus";
  return data;
}

std::vector<double> every(double step, double from = 90) {
  std::vector<double> angles;
  for (double a = from; a <= 180; a += step) angles.push_back(a);
  return angles;
}

const std::string& text(const ImportedTable& imported, int direction, int angle) {
  return imported.table.texts[static_cast<std::size_t>(direction)][static_cast<std::size_t>(angle)];
}

// The public files of each symmetry (see EulumdatTest): planes C0/C90/C180/C270 give the 90°
// step (one plane standing for all gives every direction, the 30° step); γ 0/90/180 offer no
// vertical step, so the angles 10°…80° are interpolated between the horizon (γ 90) and the
// zenith (γ 180, value 0): at 30° from the zenith γ is 150°, two thirds of the way from γ 90 to
// γ 180, so the value is a third of the horizon's, with two digits more than the horizon's.
TEST(PhotometricTable, EachSymmetryBecomesAFullTable) {
  using Texts = std::vector<std::string>;
  const struct {
    const char* file;
    int horizontalStep;
    Texts horizon;  // per direction
    Texts at30;
    std::string symmetry;
  } cases[] = {
      {"symmetry-0.ldt",
       90,
       {"10", "20", "30", "40"},
       {"3,333", "6,667", "10", "13,33"},
       "bez symetrie"},
      {"symmetry-1.ldt", 30, Texts(12, "10"), Texts(12, "3,333"), "rotační symetrie"},
      {"symmetry-2.ldt",
       90,
       {"10", "20", "30", "20"},
       {"3,333", "6,667", "10", "6,667"},
       "symetrie podle roviny C0–C180"},
      {"symmetry-3.ldt",
       90,
       {"10", "20", "10", "40"},
       {"3,333", "6,667", "3,333", "13,33"},
       "symetrie podle roviny C90–C270 (uložená polovina začíná v C270)"},
      {"symmetry-4.ldt",
       90,
       {"10", "20", "10", "20"},
       {"3,333", "6,667", "3,333", "6,667"},
       "symetrie podle rovin C0–C180 a C90–C270"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = samplePath(c.file);
    const Result<ImportedTable> read = readMeasurementFile(path);
    ASSERT_TRUE(read) << failureMessage(read);
    EXPECT_EQ(measurementFileKind(path), MeasurementFileKind::Eulumdat);
    const ImportedTable& imported = *read;
    EXPECT_EQ(imported.table.horizontalStep, c.horizontalStep);
    EXPECT_EQ(imported.table.verticalStep, 10);
    const int directions = static_cast<int>(c.horizon.size());
    for (int d = 0; d < directions; ++d) {
      SCOPED_TRACE(d);
      EXPECT_EQ(text(imported, d, 0), "0");
      EXPECT_EQ(text(imported, d, 3), c.at30[static_cast<std::size_t>(d)]);
      EXPECT_EQ(text(imported, d, 9), c.horizon[static_cast<std::size_t>(d)]);
    }
    if (directions < kMaxDirections) {
      EXPECT_EQ(text(imported, directions, 0), "");  // beyond the step's directions
    }
    // The rows 10°…80° of every direction, row by row.
    const std::size_t interpolated = static_cast<std::size_t>(directions) * 8;
    ASSERT_EQ(imported.interpolated.size(), interpolated);
    EXPECT_EQ(imported.interpolated[1], (CellIndex{1, 1}));
    EXPECT_EQ(imported.interpolated.back(), (CellIndex{directions - 1, 8}));
    EXPECT_EQ(imported.message, "EULUMDAT „" + std::string(c.file) + "“: " + c.symmetry +
                                    ", hodnoty v cd/klm; " + std::to_string(interpolated) +
                                    " buněk dopočteno interpolací");
  }
}

// C270-first storage, CRLF, commas and Windows-1250 all at once (README). Horizon values per
// plane: C0 1,25; C45 2; C90 3; C135 = C45; C180 = C0; C225 = C315 8; C270 7,5; C315 8. At γ 135
// ten times those, at γ 180 100. The 45° step is there; the vertical one is not.
TEST(PhotometricTable, SymmetryToC90C270FromAFileWithEveryQuirk) {
  const std::string path = samplePath("symmetry3_crlf_commas.ldt");
  const Result<ImportedTable> read = readMeasurementFile(path);
  ASSERT_TRUE(read) << failureMessage(read);
  const ImportedTable& imported = *read;
  EXPECT_EQ(imported.table.horizontalStep, 45);
  EXPECT_EQ(imported.table.verticalStep, 10);
  const char* horizon[] = {"1,25", "2", "3", "2", "1,25", "8", "7,5", "8"};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(text(imported, d, 9), horizon[d]) << d;
    EXPECT_EQ(text(imported, d, 0), "100") << d;
  }
  // 30° from the zenith is γ 150, a third of the way from γ 135 to γ 180:
  // C0 12,5 + (100 − 12,5) / 3 = 41,6666…; C225 80 + (100 − 80) / 3 = 86,6666…, shown with
  // two digits more than the three of the values around them.
  EXPECT_EQ(text(imported, 0, 3), "41,667");
  EXPECT_EQ(text(imported, 4, 3), "41,667");
  EXPECT_EQ(text(imported, 5, 3), "86,667");
  // 60° is γ 120, two thirds from γ 90 to γ 135: C90 3 + (30 − 3) · 2/3 = 21.
  EXPECT_EQ(text(imported, 2, 6), "21");
  EXPECT_EQ(imported.interpolated.size(), 64u);
  EXPECT_EQ(
      imported.message,
      "EULUMDAT „symmetry3_crlf_commas.ldt“: symetrie podle roviny C90–C270 (uložená polovina "
      "začíná v C270), hodnoty v "
      "cd/klm; 64 buněk dopočteno interpolací");
}

// A public uplight: planes every 15°, γ every 2° from 90° — the finest steps are all there, so
// every text is the file's own. Values by hand from the file: the C0 block (lines 114–160) and
// the C30 block (lines 208–254), γ 180 last in each, γ 90 second, γ 170 the 42nd, γ 130 the 22nd.
TEST(PhotometricTable, TakesTheFinestStepsTheFileHas) {
  const std::string path = samplePath("floor_uplight.ldt");
  const Result<ImportedTable> read = readMeasurementFile(path);
  ASSERT_TRUE(read) << failureMessage(read);
  const ImportedTable& imported = *read;
  EXPECT_EQ(imported.table.horizontalStep, 30);
  EXPECT_EQ(imported.table.verticalStep, 10);
  EXPECT_TRUE(imported.interpolated.empty());
  EXPECT_EQ(text(imported, 0, 0), "245");
  EXPECT_EQ(text(imported, 0, 1), "250");
  EXPECT_EQ(text(imported, 0, 5), "398");
  EXPECT_EQ(text(imported, 0, 9), "7");
  EXPECT_EQ(text(imported, 1, 1), "256");
  EXPECT_EQ(text(imported, 1, 5), "340");
  EXPECT_EQ(text(imported, 1, 9), "6");
  EXPECT_EQ(text(imported, 11, 5), "340");  // C330 holds what C30 does
  // The status line names the file by its name alone.
  EXPECT_EQ(imported.message, "EULUMDAT „floor_uplight.ldt“: bez symetrie, hodnoty v cd/klm");
}

// Which steps a distribution offers, and how many cells need interpolating when it offers none.
TEST(PhotometricTable, ChoosesStepsPerAxis) {
  const auto flat = [](double, double) { return 5.0; };
  std::vector<double> without150 = every(10);
  without150.erase(without150.begin() + 6);
  // Angles a hair off the grid still count as on it, C359.9999999 as C0 too.
  PhotometricData nearlyOnGrid = distribution(90, {90, 120, 150, 180}, flat);
  for (double& plane : nearlyOnGrid.planes) plane = plane == 0 ? 359.9999999 : plane - 1e-7;
  std::rotate(nearlyOnGrid.planes.begin(), nearlyOnGrid.planes.begin() + 1,
              nearlyOnGrid.planes.end());
  nearlyOnGrid.gammas = {90.0000001, 119.9999999, 150, 179.9999999};
  const struct {
    const char* name;
    PhotometricData data;
    int horizontalStep, verticalStep;
    std::string interpolated;  // the message's ending
  } cases[] = {
      {"15° planes, 5° gammas from 0", distribution(15, every(5, 0), flat), 30, 10, ""},
      {"45° planes, 15° gammas", distribution(45, every(15), flat), 45, 15, ""},
      {"20° planes hold every 60°", distribution(20, every(30), flat), 60, 30, ""},
      {"90° planes", distribution(90, every(30), flat), 90, 30, ""},
      {"planes and gammas a hair off", nearlyOnGrid, 90, 30, ""},
      {"one plane is every direction", distribution(360, every(10), flat), 30, 10, ""},
      {"γ 150 missing, 4 directions", distribution(90, without150, flat), 90, 10,
       "; 4 buňky dopočteny interpolací"},
      {"γ 150 missing, 12 directions", distribution(360, without150, flat), 30, 10,
       "; 12 buněk dopočteno interpolací"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ImportedTable> result = tableFromPhotometric(c.data, "t");
    ASSERT_TRUE(result) << failureMessage(result);
    EXPECT_EQ(result->table.horizontalStep, c.horizontalStep);
    EXPECT_EQ(result->table.verticalStep, c.verticalStep);
    EXPECT_EQ(result->message, "TEST „t“: pokus, hodnoty v cd" + c.interpolated);
  }
}

// Planes every 40°: none of the offered steps, so the 30° step, with directions between planes
// interpolated — 330° between C320 and C0 (= C360) too. Each plane holds 10 × (its number + 1).
TEST(PhotometricTable, InterpolatesDirectionsAroundTheCircle) {
  const Result<ImportedTable> result = tableFromPhotometric(
      distribution(40, every(10), [](double plane, double) { return (plane / 40 + 1) * 10; }), "t");
  ASSERT_TRUE(result) << failureMessage(result);
  const ImportedTable& imported = *result;
  EXPECT_EQ(imported.table.horizontalStep, 30);
  EXPECT_EQ(imported.table.verticalStep, 10);
  EXPECT_EQ(text(imported, 0, 4), "10");
  EXPECT_EQ(text(imported, 1, 4), "17,5");  // 30° is 3/4 from C0 (10) to C40 (20)
  EXPECT_EQ(text(imported, 4, 4), "40");    // C120 is a plane of the file
  EXPECT_EQ(text(imported, 11, 4), "70");   // 330° is 1/4 from C320 (90) to C360 (10)
  // Every direction but 0°, 120° and 240°, at every angle.
  EXPECT_EQ(imported.interpolated.size(), 9u * 10u);
  for (const CellIndex& cell : imported.interpolated) EXPECT_NE(cell.direction % 4, 0);
}

// A file's value unchanged keeps its own digits; an interpolated one, two digits more than the
// values it lies between (here equal, so it shows the same digits); both without an exponent for
// ordinary magnitudes, and both read back through the cell syntax. Every plane of a 40°
// distribution holds the value, so 0° shows the file's text and 30° the interpolated one.
TEST(PhotometricTable, WritesTextsTheCellsRead) {
  const struct {
    double value;
    std::string exact, interpolated;
  } cases[] = {
      {100000, "100000", "100000"},
      {1234567.8, "1234567,8", "1234567,8"},
      {0.1, "0,1", "0,1"},
      {123.456789, "123,456789", "123,456789"},
      {0.000123456789, "0,000123456789", "0,000123456789"},
      {1e-7, "1e-07", "1e-7"},
      {1e20, "1e+20", "1e20"},
      // Rounded to the digits a double holds, the largest one would overflow: kept whole.
      {DBL_MAX, "1,7976931348623157e+308", "1,7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exact);
    const Result<ImportedTable> result = tableFromPhotometric(
        distribution(40, every(10), [&](double, double) { return c.value; }), "t");
    ASSERT_TRUE(result) << failureMessage(result);
    const std::string& exact = text(*result, 0, 0);
    const std::string& interpolated = text(*result, 1, 0);
    EXPECT_EQ(exact, c.exact);
    EXPECT_EQ(interpolated, c.interpolated);
    EXPECT_EQ(cellValue(exact), c.value);
    EXPECT_NEAR(cellValue(interpolated).value(), c.value, c.value * 1e-14);
  }
}

// Values multiplied by the file's factors show the digits they carry, never the binary noise of
// the multiplication (47.7 × 0.4597 is 21.927690000000002 as a double); values the file holds
// unchanged show its own digits; interpolated values two digits more than the values around them.
// Cells by [direction][angle], angle 0 the zenith (γ 180).
TEST(PhotometricTable, ValuesCarryTheDigitsOfTheFile) {
  const struct {
    const char* file;
    int direction, angle;
    std::string text;
    bool interpolated;
  } cases[] = {
      // × 0.4597; quadrant, steps 90°/10°, γ 90/120/180 (angles 90, 60 and 0) in the file.
      {"multiplier_0_4597_2002.ies", 0, 9, "21,92769", false},   // 47.7 × 0.4597
      {"multiplier_0_4597_2002.ies", 0, 6, "18,388", false},     // 40 × 0.4597
      {"multiplier_0_4597_2002.ies", 0, 0, "0,0574625", false},  // 0.125 × 0.4597
      {"multiplier_0_4597_2002.ies", 1, 9, "8,50445", false},    // 18.5 × 0.4597
      {"multiplier_0_4597_2002.ies", 3, 6, "10,228325", false},  // C270 mirrors C90: 22.25 × …
      // γ 100: a third of the way from 21.92769 (7 digits) to 18.388, with 9 digits.
      {"multiplier_0_4597_2002.ies", 0, 8, "20,7477933", true},
      // γ 140: a third of the way from 18.388 (6 digits) to 0.0574625 (7), with 9.
      {"multiplier_0_4597_2002.ies", 0, 4, "12,2778208", true},
      // × 2.0 × 0.5 × 0.9 (1986); steps 30°/30°.
      {"rotational_1986.ies", 0, 0, "27", false},
      {"rotational_1986.ies", 5, 2, "9", false},
      // × 1.0 × 0.8 (1991): 35 × 0.8 is 28.000000000000004 as a double.
      {"tilt_include_1991.ies", 2, 0, "28", false},
      {"tilt_include_1991.ies", 2, 9, "56", false},
      // Multiplier and factors 1: the file's own texts.
      {"radiance_examp1.ies", 0, 0, "801,4", false},
      {"decimal_commas_1995.ies", 1, 9, "0,5", false},
      // EULUMDAT, whose values are the file's: 245, 250 and 256 as written.
      {"floor_uplight.ldt", 0, 0, "245", false},
      {"floor_uplight.ldt", 1, 1, "256", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " [" + std::to_string(c.direction) + "][" +
                 std::to_string(c.angle) + "]");
    const Result<ImportedTable> read = readMeasurementFile(samplePath(c.file));
    ASSERT_TRUE(read) << failureMessage(read);
    EXPECT_EQ(text(*read, c.direction, c.angle), c.text);
    const bool interpolated = std::any_of(
        read->interpolated.begin(), read->interpolated.end(),
        [&](CellIndex cell) { return cell.direction == c.direction && cell.angle == c.angle; });
    EXPECT_EQ(interpolated, c.interpolated);
  }
}

// Interpolated values carry two digits more than the values they lie between, and no more than
// a double holds faithfully.
TEST(PhotometricTable, InterpolatedValuesCarryTwoDigitsMore) {
  const struct {
    double first, second;
    int digits;
    std::string text;  // a quarter of the way from the first to the second
  } cases[] = {
      {10, 20, 2, "12,5"},
      {0.1, 0.2, 1, "0,125"},
      {1, 2, 1, "1,25"},
      {100, 0.3, 3, "75,075"},
      {21.92769, 18.388, 7, "21,0427675"},
      {1.0 / 3, 2.0 / 3, 40, "0,416666666666667"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Planes C0 and C120 hold the two values; C30 lies a quarter of the way between them.
    PhotometricData data = distribution(
        120, every(10), [&](double plane, double) { return plane == 0 ? c.first : c.second; });
    data.intensities[2] = data.intensities[0];
    data.significantDigits.assign(3, std::vector<int>(data.gammas.size(), c.digits));
    const Result<ImportedTable> result = tableFromPhotometric(data, "t");
    ASSERT_TRUE(result) << failureMessage(result);
    EXPECT_EQ(text(*result, 1, 0), c.text);
  }
}

// Distributions that give no table, each with a message naming the file and saying why.
TEST(PhotometricTable, RefusesWhatGivesNoTable) {
  PhotometricData ragged = distribution(90, every(30), [](double, double) { return 1.0; });
  ragged.intensities[2].pop_back();
  PhotometricData unsorted = distribution(90, every(30), [](double, double) { return 1.0; });
  std::swap(unsorted.planes[1], unsorted.planes[2]);
  PhotometricData notANumber = distribution(90, every(30), [](double, double) { return 1.0; });
  notANumber.intensities[1][1] = std::nan("");
  const struct {
    const char* name;
    PhotometricData data;
    std::string error;
  } cases[] = {
      {"light only below the horizon",
       distribution(90, {0, 45, 90, 135, 180},
                    [](double, double gamma) { return gamma < 90 ? 1 : 0; }),
       "Soubor „t“ nemá v horní polokouli žádné světlo: všechny svítivosti pro γ 90° až 180° jsou "
       "nulové."},
      {"γ up to the horizon", distribution(90, {0, 45, 90}, [](double, double) { return 1.0; }),
       "Soubor „t“ nesahá do celé horní polokoule: úhly γ jsou od 0° do 90°, potřeba je celý "
       "rozsah 90° až 180°."},
      {"γ from 100", distribution(90, {100, 140, 180}, [](double, double) { return 1.0; }),
       "Soubor „t“ nesahá do celé horní polokoule: úhly γ jsou od 100° do 180°, potřeba je celý "
       "rozsah 90° až 180°."},
      {"a plane short of values", ragged,
       "Soubor „t“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka."},
      {"planes out of order", unsorted,
       "Soubor „t“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka."},
      {"not a number", notANumber,
       "Soubor „t“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka."},
      {"nothing", PhotometricData{},
       "Soubor „t“: načtená data nejsou úplná ani uspořádaná, nejde z nich tabulka."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ImportedTable> result = tableFromPhotometric(c.data, "t");
    EXPECT_FALSE(result);
    EXPECT_EQ(failureMessage(result), c.error);
  }
}

TEST(PhotometricTable, KindFollowsTheExtension) {
  const struct {
    const char* path;
    MeasurementFileKind kind;
  } cases[] = {
      {"a.ldt", MeasurementFileKind::Eulumdat},  {"/x/B.LDT", MeasurementFileKind::Eulumdat},
      {"c.Ies", MeasurementFileKind::Ies},       {"d.IES", MeasurementFileKind::Ies},
      {"e.csv", MeasurementFileKind::Table},     {"ldt", MeasurementFileKind::Table},
      {"f.ldt.csv", MeasurementFileKind::Table}, {"g.ldtx", MeasurementFileKind::Table},
      {"", MeasurementFileKind::Table},
  };
  for (const auto& c : cases) EXPECT_EQ(measurementFileKind(c.path), c.kind) << c.path;
}

// Every sample file gives a table, except the downlight that never reaches the upper hemisphere
// (refused above): a file added to the folder is checked here without a test of its own.
TEST(PhotometricTable, EverySampleFileImports) {
  const QDir folder(QString::fromStdString(samplePath("")));
  const QStringList files =
      folder.entryList({QStringLiteral("*.ldt"), QStringLiteral("*.ies")}, QDir::Files);
  ASSERT_GE(files.size(), 10);
  for (const QString& name : files) {
    if (name == QStringLiteral("symmetry_to_c0c90c180c270.ldt")) continue;
    const Result<ImportedTable> read = readMeasurementFile(samplePath(name.toStdString()));
    EXPECT_TRUE(read) << name.toStdString() << ": " << failureMessage(read);
    if (!read) continue;
    // Binary noise would show as 16 or 17 digits.
    for (const auto& direction : read->table.texts) {
      for (const std::string& cell : direction)
        EXPECT_LE(significantDigits(cell), kReliableDigits) << name.toStdString() << ": " << cell;
    }
  }
}

// Horizontal angles 90–270 stand for the half they cover: C0 is C180 mirrored, C45 is C135,
// C315 is C225 (180° − C). Stored rows for γ 90/120/150/180: C90 10 11 12 5, C135 20 21 22 5,
// C180 30 31 32 5, C225 40 41 42 5, C270 50 51 52 5. Planes every 45° and γ every 30° are all in
// the file: steps 45°/30°, nothing interpolated; angle 30° from the zenith is γ 150.
TEST(PhotometricTable, IesHalfC90C270FillsTheCircle) {
  const std::string path = samplePath("bilateral_c90_c270_uplight.ies");
  const Result<ImportedTable> read = readMeasurementFile(path);
  ASSERT_TRUE(read) << failureMessage(read);
  const ImportedTable& imported = *read;
  EXPECT_EQ(imported.table.horizontalStep, 45);
  EXPECT_EQ(imported.table.verticalStep, 30);
  EXPECT_TRUE(imported.interpolated.empty());
  // [direction C0, C45, …, C315] at the horizon (γ 90) and at 30° from the zenith (γ 150).
  const std::vector<std::string> horizon = {"30", "20", "10", "20", "30", "40", "50", "40"};
  const std::vector<std::string> at30 = {"32", "22", "12", "22", "32", "42", "52", "42"};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(text(imported, d, 3), horizon[static_cast<std::size_t>(d)]) << "C" << d * 45;
    EXPECT_EQ(text(imported, d, 1), at30[static_cast<std::size_t>(d)]) << "C" << d * 45;
    EXPECT_EQ(text(imported, d, 0), "5");
  }
}

class MeasurementFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  QTemporaryDir dir_;
};

// Each kind of file reaches its own reader, and every refusal names the file as given.
TEST_F(MeasurementFiles, DispatchesByKind) {
  TableContent table;
  table.horizontalStep = 90;
  table.verticalStep = 30;
  table.texts[1][2] = "7,5";
  const std::string csv = write("t.csv", writeTableCsv(table));
  const Result<ImportedTable> fromCsv = readMeasurementFile(csv);
  ASSERT_TRUE(fromCsv) << failureMessage(fromCsv);
  EXPECT_EQ(measurementFileKind(csv), MeasurementFileKind::Table);
  EXPECT_EQ(fromCsv->table, table);
  EXPECT_TRUE(fromCsv->interpolated.empty());
  EXPECT_EQ(fromCsv->message, "");
  // A part of a grid: what the file held goes to the status line with the table.
  const std::string part = write("part.csv", ";0;30;60\r\n0;1;2;3\r\n90;4\r\n");
  const Result<ImportedTable> fromPart = readMeasurementFile(part);
  ASSERT_TRUE(fromPart) << failureMessage(fromPart);
  EXPECT_EQ(fromPart->table.horizontalStep, 30);
  EXPECT_EQ(fromPart->table.verticalStep, 10);
  EXPECT_EQ(fromPart->message, "Soubor obsahuje 3 ze 12 směrů a 2 z 10 úhlů");

  // The same bytes named .ldt are read as EULUMDAT, and refused as such.
  const std::string ldt = write("T.LDT", writeTableCsv(table));
  const Result<ImportedTable> fromLdt = readMeasurementFile(ldt);
  EXPECT_FALSE(fromLdt);
  EXPECT_EQ(measurementFileKind(ldt), MeasurementFileKind::Eulumdat);
  EXPECT_EQ(failureMessage(fromLdt).rfind("Soubor „" + ldt + "“, řádek 3: symetrie má být", 0), 0u)
      << failureMessage(fromLdt);

  const std::string downlight = samplePath("symmetry_to_c0c90c180c270.ldt");
  EXPECT_EQ(failureMessage(readMeasurementFile(downlight)),
            "Soubor „" + downlight +
                "“ nesahá do celé horní polokoule: úhly γ jsou od 0° do 90°, potřeba je celý "
                "rozsah 90° až 180°.");

  const Result<ImportedTable> missing = readMeasurementFile(path("none.ldt"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(measurementFileKind(path("none.ldt")), MeasurementFileKind::Eulumdat);
  EXPECT_EQ(failureMessage(missing),
            "Soubor „" + path("none.ldt") + "“ nejde otevřít: soubor neexistuje.");
  EXPECT_EQ(failureMessage(readMeasurementFile(dir_.path().toStdString() + "/")),
            "Soubor „" + dir_.path().toStdString() + "/“ nejde přečíst: je to složka.");
}

}  // namespace
}  // namespace morvalin
