// The batch renderer as its users run it: the real binary, started with arguments and standard
// input, judged by its exit status, its messages and the files it leaves. No display is set for
// these tests; the pictures must come out regardless.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/hemisphere_integrals.h"
#include "data/hemisphere_summary.h"
#include "data/measurement_table.h"
#include "ground/file_writer.h"
#include "ground/path_text.h"
#include "ground/utf8.h"
#include "io/measurement_file.h"
#include "io/table_csv.h"

extern char** environ;

namespace fs = std::filesystem;
using morvalin::TableContent;

namespace {

struct Finished {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out, err;
};

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A dome leaning towards one side, so that every direction's cut differs.
TableContent dome(int horizontalStep, int verticalStep, int lean = 0) {
  TableContent table;
  table.horizontalStep = horizontalStep;
  table.verticalStep = verticalStep;
  for (int h = 0; h < 360 / horizontalStep; ++h)
    for (int v = 0; v <= 90 / verticalStep; ++v)
      table.texts[h][v] = std::to_string(100 - v * verticalStep + (v == 0 ? 0 : (h * lean) % 37));
  return table;
}

// The records of an RFC 4180 text, each a list of its fields.
std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
    } else {
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "an open quote at the end";
  EXPECT_TRUE(record.empty() && field.empty()) << "no line feed after the last record";
  return records;
}

// A CSV text's records as field name → text, by its header.
std::vector<std::map<std::string, std::string>> csvByName(const std::string& text) {
  const std::vector<std::vector<std::string>> records = csvRecords(text);
  std::vector<std::map<std::string, std::string>> named;
  if (records.empty()) return named;
  for (std::size_t r = 1; r < records.size(); ++r) {
    EXPECT_EQ(records[r].size(), records[0].size()) << "record " << r;
    std::map<std::string, std::string> fields;
    for (std::size_t f = 0; f < records[0].size() && f < records[r].size(); ++f)
      fields[records[0][f]] = records[r][f];
    named.push_back(std::move(fields));
  }
  return named;
}

std::vector<QJsonObject> jsonLines(const std::string& text) {
  std::vector<QJsonObject> objects;
  for (const std::string& line : linesOf(text)) {
    EXPECT_TRUE(morvalin::isValidUtf8(line)) << line;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
    EXPECT_TRUE(document.isObject()) << error.errorString().toStdString() << ": " << line;
    objects.push_back(document.object());
  }
  return objects;
}

// What a file's record must hold, from the sums themselves: each number field, nothing where
// the table's quantity has no such figure.
struct ExpectedRecord {
  std::string quantity, unit;
  std::map<std::string, std::optional<double>> numbers;
  std::vector<double> vertical;  // at 0, 15, …, 345; empty: none
};

ExpectedRecord expectedRecord(const std::string& file) {
  ExpectedRecord expected;
  const morvalin::Result<morvalin::ImportedTable> read = morvalin::readMeasurementFile(file);
  EXPECT_TRUE(read) << file;
  if (!read) return expected;
  const morvalin::MeasurementTable table(read->table);
  const morvalin::Result<morvalin::HemisphereSummary> summary =
      morvalin::summarizeHemisphere(table, read->stated);
  EXPECT_TRUE(summary) << file;
  if (!summary) return expected;
  expected.quantity = morvalin::quantityKey(summary->quantity);
  expected.unit = summary->unit;
  for (const char* key :
       {"integral", "upward_ratio", "stated_lor", "stated_dff", "stated_upward_ratio", "horizontal",
        "mean", "minimum", "minimum_direction", "minimum_angle", "maximum", "maximum_direction",
        "maximum_angle", "uniformity"})
    expected.numbers[key] = std::nullopt;
  for (const morvalin::SummaryLine& line : summary->lines) {
    expected.numbers[line.key] = line.value;
    if (line.where) {
      expected.numbers[line.key + "_direction"] = line.where->direction;
      expected.numbers[line.key + "_angle"] = line.where->angle;
    }
  }
  if (!summary->vertical.empty()) {
    const morvalin::Result<morvalin::HemisphereGrid> grid = morvalin::hemisphereGrid(table);
    for (int direction = 0; direction < 360; direction += 15)
      expected.vertical.push_back(morvalin::verticalIntegral(*grid, direction));
  }
  return expected;
}

// The number a field's text reads back as, exactly; nothing for an empty field.
std::optional<double> numberIn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

class RenderCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/morvalin-render-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path path(const std::string& name) const { return folder_ / name; }
  std::string table(const std::string& name, const TableContent& content) const {
    writeFile(path(name), morvalin::writeTableCsv(content));
    return path(name).string();
  }

  // Runs the renderer in the test's folder with the arguments, the text on its standard input
  // and the variables added to its environment.
  Finished run(const std::vector<std::string>& arguments, const std::string& input = {},
               const std::vector<std::string>& extraEnvironment = {}) const {
    std::vector<std::string> words = {MORVALIN_RENDER_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables(extraEnvironment);
    for (char** e = environ; *e != nullptr; ++e) variables.emplace_back(*e);
    return runProgram(words, variables, input);
  }

  // Runs words[0] with the other words as its arguments, exactly `variables` as its environment
  // and `input` on its standard input; what it writes is collected.
  Finished runProgram(std::vector<std::string> words, std::vector<std::string> variables,
                      const std::string& input = {}) const {
    writeFile(path(".stdin"), input);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, path(".stdin").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, path(".stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, path(".stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Finished result;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(path(".stdout"));
    result.err = readFile(path(".stderr"));
    fs::remove(path(".stdin"));
    fs::remove(path(".stdout"));
    fs::remove(path(".stderr"));
    return result;
  }

  // This process's environment without the variables whose names `dropped` lists.
  static std::vector<std::string> environmentWithout(
      std::initializer_list<std::string_view> dropped) {
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view variable(*e);
      if (std::none_of(dropped.begin(), dropped.end(), [&](std::string_view name) {
            return variable.starts_with(name) && variable.substr(name.size()).starts_with('=');
          }))
        variables.emplace_back(variable);
    }
    return variables;
  }

  // The names of the files in a folder (not the test's own).
  std::set<std::string> filesIn(const fs::path& where) const {
    std::set<std::string> names;
    if (!fs::exists(where)) return names;
    for (const auto& entry : fs::directory_iterator(where))
      if (entry.is_regular_file() && !entry.path().extension().empty() &&
          entry.path().extension() != ".csv")
        names.insert(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

QImage decoded(const fs::path& file) {
  const std::string bytes = readFile(file);
  return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

TEST_F(RenderCliTest, HelpAndVersionAnswerOnStandardOutput) {
  const Finished help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--output",     "--graph",
                             "--cut",        "--format",
                             "--size",       "--dpi",
                             "--direction",  "--turn",
                             "--tilt",       "--distance",
                             "--cut-plane",  "--scale",
                             "--directions", "--colour-by-value",
                             "--summary",    "--jobs",
                             "--quiet",      "--force",
                             "--help",       "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(help.out.find("--worker"), std::string::npos);
  // The descriptions start in one column, or two spaces after a longer name, and go on there.
  for (const char* line :
       {"\n  -o, --output DIR     write into DIR", "\n      --graph          the 3D graph\n",
        "\n      --direction D|all  the section's direction",
        "\n                       report per file and section direction) (default: jpg)\n",
        "\n  -q, --quiet          no progress bar\n"})
    EXPECT_NE(help.out.find(line), std::string::npos) << line;

  // -h answers as --help does, as it does for the window's program.
  const Finished shortHelp = run({"-h"});
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  EXPECT_NE(help.out.find("\n  -h, --help"), std::string::npos);

  const Finished version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "morvalin-render " MORVALIN_PROJECT_VERSION "\n");
}

// On a terminal a bar shows the progress; a terminal that knows no escape codes (TERM=dumb)
// gets none, the bar overwritten with blanks instead. `script` gives the renderer a terminal.
TEST_F(RenderCliTest, TheProgressBarUsesEscapesOnlyWhereTheTerminalKnowsThem) {
  const std::string file = table("t.csv", dome(90, 30));
  for (const std::string term : {"dumb", "xterm"}) {
    SCOPED_TRACE(term);
    const std::string command =
        std::string(MORVALIN_RENDER_BINARY) + " --force -o " + path("out").string() + " " + file;
    std::vector<std::string> variables = environmentWithout({"TERM"});
    variables.push_back("TERM=" + term);
    const Finished typed =
        runProgram({"/usr/bin/script", "-q", "-e", "-c", command, "/dev/null"}, variables);
    ASSERT_EQ(typed.status, 0) << typed.err;
    const std::string& shown = typed.out;
    EXPECT_NE(shown.find("] 1/1"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\033') == std::string::npos, term == "dumb") << shown;
  }
}

// The window's program without a display it can use says so in one line and exits with 1, where
// the toolkit would abort: no display named, or one where no X server answers.
TEST_F(RenderCliTest, TheWindowWithoutADisplaySaysWhyAndExitsWithOne) {
  const struct {
    const char* display;  // nullptr: not set
    const char* says;
  } cases[] = {
      {nullptr, "morvalin: no display found"},
      {":77", "morvalin: the display :77 does not answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display == nullptr ? "unset" : c.display);
    std::vector<std::string> variables =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    if (c.display != nullptr) variables.push_back(std::string("DISPLAY=") + c.display);
    const Finished window = runProgram({MORVALIN_WINDOW_BINARY}, variables);
    // 1 rather than -1, which a signal such as the toolkit's abort gives.
    EXPECT_EQ(window.status, 1);
    const std::string& said = window.err;
    EXPECT_TRUE(said.starts_with(c.says)) << said;
    EXPECT_EQ(linesOf(said).size(), 1u) << said;
  }
}

// The translated names and descriptions keep the columns, counted in characters.
TEST_F(RenderCliTest, TheHelpSpeaksCzechOnACzechSystem) {
  const Finished help = run({"--help"}, {}, {"LC_ALL=cs_CZ.UTF-8", "LANG=cs_CZ.UTF-8"});
  EXPECT_EQ(help.status, 0);
  for (const char* line :
       {"\nObrázky:\n  -o, --output SLOŽKA  zapisuje do SLOŽKY",
        "\n      --direction SMĚR|all  směr řezu ve stupních",
        "\n                       180, nebo všechny (výchozí: 0)\nPohled na 3D graf:\n",
        "\n      --turn STUPNĚ    otočení kolem svislé osy"})
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
}

// A terminal of 80 columns shows every line of the help whole, in either language: counted in
// characters, as Czech takes two bytes for some.
TEST_F(RenderCliTest, TheHelpFitsEightyColumnsInBothLanguages) {
  for (const char* locale : {"LC_ALL=C", "LC_ALL=cs_CZ.UTF-8"}) {
    SCOPED_TRACE(locale);
    const Finished help = run({"--help"}, {}, {locale});
    ASSERT_EQ(help.status, 0);
    for (const std::string& line : linesOf(help.out))
      EXPECT_LE(QString::fromUtf8(line).size(), 79) << line;
  }
}

TEST_F(RenderCliTest, WrongUsageRendersNothingAndExitsWithTwo) {
  const std::string a = table("a.csv", dome(30, 10));
  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{}, "no input files"},
      {{"-q"}, "no input files"},
      {{"--bogus", a}, "unknown option '--bogus'"},
      {{"-x", a}, "unknown option '-x'"},
      {{"-f", "gif", a}, "--format: 'gif' is not one of jpg, png, svg, pdf"},
      {{"--graph", "-f", "svg", a}, "the 3D graph cannot be SVG"},
      {{"--graph", "-f", "pdf", a}, "--graph and --cut choose pictures"},
      {{"--size", "0", a}, "--size: '0'"},
      {{"--size", "8193", a}, "--size: '8193'"},
      {{"--size", "100x", a}, "--size: '100x'"},
      {{"--size", "x100", a}, "--size: 'x100'"},
      {{"--size", "100x100x2", a}, "--size: '100x100x2'"},
      {{"--dpi", "0", a}, "--dpi: '0'"},
      {{"--dpi", "96.5", a}, "--dpi: '96.5'"},
      {{"--direction", "180", a}, "--direction: '180'"},
      {{"--direction", "some", a}, "--direction: 'some'"},
      {{"--turn", "12.5", a}, "--turn: '12.5'"},
      {{"--turn", "360", a}, "--turn: '360'"},
      {{"--tilt", "90.5", a}, "--tilt: '90.5'"},
      {{"--tilt", "20.25", a}, "--tilt: '20.25'"},
      {{"--tilt", "nan", a}, "--tilt: 'nan'"},
      {{"--distance", "-5", a}, "--distance: '-5'"},
      {{"--distance", "-16", a}, "--distance: '-16'"},
      {{"--distance", "12", a}, "--distance: '12'"},
      {{"-j", "0", a}, "--jobs: '0'"},
      {{"--jobs=two", a}, "--jobs: 'two'"},
      {{"--force=yes", a}, "--force takes no value"},
      {{a, "-o"}, "--output needs a value"},
      {{"-qj"}, "--jobs needs a value"},
      {{"-f=png", a}, "--format: '=png'"},
      // A letter's option takes one dash only.
      {{"--o", "out", a}, "unknown option '--o'"},
      {{"--=", a}, "unknown option '--'"},
      // Of several faults, the first in the order given.
      {{"--dpi", "0", "--bogus", a}, "--dpi: '0'"},
      {{"--bogus", "--dpi", "0", a}, "unknown option '--bogus'"},
      {{"--graph=1", "--bogus", a}, "--graph takes no value"},
      {{"--dpi", "0", "--dpi", "5", a}, "--dpi: '0'"},
      {{"--summary", "xml", a}, "--summary: 'xml' is not csv or json"},
      {{"--summary"}, "--summary needs a value"},
  };
  for (const auto& c : cases) {
    const Finished result = run(c.arguments);
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + ' ';
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_TRUE(result.err.starts_with("morvalin-render: " + c.said)) << shown << result.err;
    EXPECT_TRUE(result.err.ends_with("\nTry morvalin-render --help\n")) << shown << result.err;
    EXPECT_EQ(linesOf(result.err).size(), 2u) << shown << result.err;
  }
  EXPECT_EQ(filesIn(folder_), std::set<std::string>());
}

TEST_F(RenderCliTest, LimitsOfTheViewAreAccepted) {
  const std::string a = table("a.csv", dome(30, 10));
  const Finished result = run({"--turn", "-359", "--tilt", "90", "--distance", "-15.99", "--size",
                               "1", "--dpi", "65535", "-o", path("out"), a});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(decoded(path("out/a-3D-graf.jpg")).size(), QSize(1, 1));
}

// One bad file among good ones: it alone fails, with one line, and the others are all there.
// One language a run: the readers' messages and the usage speak Czech on a Czech system and
// English anywhere else, the C and POSIX locales of servers included.
TEST_F(RenderCliTest, OneLanguageARun) {
  writeFile(path("broken.csv"), "this is no table\n");
  const struct {
    const char* locale;
    const char* reader;  // how the reader's message about the file begins
    const char* usage;   // and the usage's
  } cases[] = {
      {"LC_ALL=C", "File", "Try morvalin-render --help"},
      {"LC_ALL=POSIX", "File", "Try morvalin-render --help"},
      {"LC_ALL=en_GB.UTF-8", "File", "Try morvalin-render --help"},
      {"LC_ALL=cs_CZ.UTF-8", "Soubor", "Nápovědu vypíše morvalin-render --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const Finished bad = run({"-o", path("out").string(), path("broken.csv")}, {}, {c.locale});
    EXPECT_EQ(bad.status, 1);
    const std::string prefix = "morvalin-render: " + path("broken.csv").string() + ": ";
    ASSERT_TRUE(bad.err.starts_with(prefix)) << bad.err;
    EXPECT_TRUE(bad.err.substr(prefix.size()).starts_with(c.reader)) << bad.err;
    const Finished wrong = run({"--no-such-option"}, {}, {c.locale});
    EXPECT_NE(wrong.err.find(c.usage), std::string::npos) << wrong.err;
  }
}

TEST_F(RenderCliTest, ABadFileFailsAloneWithOneLine) {
  const std::string good1 = table("first.csv", dome(30, 10));
  const std::string good2 = table("second.csv", dome(45, 15, 5));
  writeFile(path("broken.csv"), "this is no table\n");
  for (const char* jobs : {"1", "2"}) {
    const fs::path out = path(std::string("out-") + jobs);
    const Finished result = run(
        {"-j", jobs, "--size", "120x90", "-f", "png", "-o", out, good1, path("broken.csv"), good2});
    EXPECT_EQ(result.status, 1) << jobs;
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_TRUE(lines[0].starts_with("morvalin-render: " + path("broken.csv").string() + ": "))
        << lines[0];
    EXPECT_EQ(filesIn(out), (std::set<std::string>{"first-3D-graf.png", "first-rez-0.png",
                                                   "second-3D-graf.png", "second-rez-0.png"}));
    for (const char* stem : {"first", "second"}) {
      EXPECT_EQ(decoded(out / (std::string(stem) + "-3D-graf.png")).size(), QSize(120, 90));
      EXPECT_EQ(decoded(out / (std::string(stem) + "-rez-0.png")).size(), QSize(120, 120));
    }
  }
}

// Reasons a readable table still gives no pictures: each named on its line.
TEST_F(RenderCliTest, FilesThatCannotBeDrawnSayWhy) {
  TableContent zeros = dome(30, 10);
  for (auto& column : zeros.texts)
    for (auto& text : column)
      if (!text.empty()) text = "0";
  TableContent gap = dome(30, 10);
  gap.texts[3][4].clear();
  const struct {
    std::string file;
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {table("fortyfive.csv", dome(30, 10)),
       {"--direction", "45"},
       "the table has no section direction 45° (its directions below 180°: 0, 30, 60, 90, 120, "
       "150)"},
      {table("zeros.csv", zeros), {}, ""},
      {table("gap.csv", gap), {}, ""},
      {path("missing.csv").string(), {}, "missing.csv"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", path("out"), c.file});
    const Finished result = run(arguments);
    EXPECT_EQ(result.status, 1) << c.file;
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    const std::string start = "morvalin-render: " + c.file + ": ";
    EXPECT_TRUE(lines[0].starts_with(start)) << lines[0];
    EXPECT_GT(lines[0].size(), start.size()) << lines[0];
    EXPECT_NE(lines[0].find(c.said, start.size()), std::string::npos) << lines[0];
  }
  EXPECT_EQ(filesIn(path("out")), std::set<std::string>());
}

TEST_F(RenderCliTest, ExistingPicturesAreReplacedOnlyWithForce) {
  const std::string a = table("a.csv", dome(30, 10));
  fs::create_directory(path("out"));
  writeFile(path("out/a-rez-0.png"), "old picture");
  const Finished refused = run({"-f", "png", "-o", path("out"), a});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "morvalin-render: " + a + ": " + path("out/a-rez-0.png").string() +
                             " exists; --force replaces it\n");
  EXPECT_EQ(readFile(path("out/a-rez-0.png")), "old picture");
  // Nothing of that file is written, not even the picture that did not exist.
  EXPECT_FALSE(fs::exists(path("out/a-3D-graf.png")));

  const Finished forced = run({"-f", "png", "--force", "-o", path("out"), a});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(decoded(path("out/a-rez-0.png")).size(), QSize(473, 473));
  EXPECT_EQ(decoded(path("out/a-3D-graf.png")).size(), QSize(473, 473));
  EXPECT_EQ(filesIn(path("out")), (std::set<std::string>{"a-3D-graf.png", "a-rez-0.png"}));
}

TEST_F(RenderCliTest, NamesComeFromStandardInputAndArguments) {
  const std::string a = table("a.csv", dome(30, 10));
  const std::string b = table("b.csv", dome(60, 30));
  const std::string c = table("c.csv", dome(90, 15));
  const Finished result =
      run({"--cut", "--size", "64", "-o", path("out"), a, "-"}, "\n" + b + "\r\n\n" + c + "\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(filesIn(path("out")),
            (std::set<std::string>{"a-rez-0.jpg", "b-rez-0.jpg", "c-rez-0.jpg"}));
}

// A killed run's temporary files in the output folder go when the next run starts, once they
// are stale; one of a run still writing stays.
TEST_F(RenderCliTest, StaleTemporaryFilesOfAKilledRunAreRemoved) {
  const std::string a = table("a.csv", dome(30, 10));
  fs::create_directory(path("out"));
  writeFile(path("out/.morvalin-Ab12Cd.tmp"), "killed");
  const timespec old{std::time(nullptr) - 120, 0};
  const timespec times[2] = {old, old};
  ASSERT_EQ(utimensat(AT_FDCWD, path("out/.morvalin-Ab12Cd.tmp").c_str(), times, 0), 0);
  writeFile(path("out/.morvalin-Ef34Gh.tmp"), "running");
  const Finished result = run({"--cut", "-j", "2", "-o", path("out"), a});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(filesIn(path("out")), (std::set<std::string>{".morvalin-Ef34Gh.tmp", "a-rez-0.jpg"}));
}

TEST_F(RenderCliTest, EveryDirectionGetsItsOwnCut) {
  const std::string file = table("hall.v2.csv", dome(45, 10, 3));
  const Finished result =
      run({"--direction", "all", "--size", "50", "-f", "svg", "-o", path("out"), file});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(filesIn(path("out")),
            (std::set<std::string>{"hall.v2-rez-0.svg", "hall.v2-rez-45.svg", "hall.v2-rez-90.svg",
                                   "hall.v2-rez-135.svg"}));
  EXPECT_NE(readFile(path("out/hall.v2-rez-0.svg")), readFile(path("out/hall.v2-rez-45.svg")));

  const Finished reports = run({"--direction", "all", "-f", "pdf", "-o", path("pdf"), file});
  EXPECT_EQ(reports.status, 0) << reports.err;
  EXPECT_EQ(filesIn(path("pdf")),
            (std::set<std::string>{"hall.v2-zprava-0.pdf", "hall.v2-zprava-45.pdf",
                                   "hall.v2-zprava-90.pdf", "hall.v2-zprava-135.pdf"}));
}

TEST_F(RenderCliTest, EachFormatWritesItsOwnKindOfFile) {
  const std::string a = table("a.csv", dome(30, 10));
  const struct {
    const char* format;
    std::vector<std::string> names;
    std::string magic;
  } cases[] = {
      {"jpg", {"a-3D-graf.jpg", "a-rez-30.jpg"}, "\xFF\xD8\xFF"},
      {"png", {"a-3D-graf.png", "a-rez-30.png"}, "\x89PNG\r\n\x1A\n"},
      {"svg", {"a-rez-30.svg"}, "<?xml"},
      {"pdf", {"a-zprava-30.pdf"}, "%PDF-"},
  };
  for (const auto& c : cases) {
    const fs::path out = path(c.format);
    const Finished result =
        run({"-f", c.format, "--direction", "30", "--size", "80", "-o", out, a});
    EXPECT_EQ(result.status, 0) << c.format << result.err;
    EXPECT_EQ(filesIn(out), std::set<std::string>(c.names.begin(), c.names.end())) << c.format;
    for (const std::string& name : c.names)
      EXPECT_TRUE(readFile(out / name).starts_with(c.magic)) << name;
  }
  // The resolution goes into the raster files.
  run({"-f", "png", "--dpi", "300", "-o", path("dpi"), a});
  EXPECT_EQ(qRound(decoded(path("dpi/a-rez-0.png")).dotsPerMeterX() * 0.0254), 300);
}

// A graph of 2000 pixels is drawn for paper: its surface fills the picture, the colour bar's
// numbers are letters of 7 points and its outline a quarter millimetre when printed 16 cm wide
// (12.4 and 3.1 pixels), where the window's picture has 12-pixel type and one-pixel lines.
TEST_F(RenderCliTest, ALargeGraphIsDrawnForPaper) {
  const std::string a = table("a.csv", dome(30, 10, 11));
  const Finished result = run({"-f", "png", "--graph", "--size", "2000x1500", "--colour-by-value",
                               "--directions", "-o", path("out"), a});
  ASSERT_EQ(result.status, 0) << result.err;
  const QImage graph = decoded(path("out/a-3D-graf.png"));
  ASSERT_EQ(graph.size(), QSize(2000, 1500));
  const auto dark = [&](int x, int y) { return qGray(graph.pixel(x, y)) < 100; };
  const auto inked = [&](int x, int y) { return qGray(graph.pixel(x, y)) < 250; };

  // The bar hangs from 5 % of the height at the right edge; its numbers stand left of it.
  const int barTop = 75;
  int barRight = graph.width() - 1;
  while (barRight > 1500 && !inked(barRight, barTop + 50)) --barRight;
  int barLeft = barRight - 5;
  while (barLeft > 1500 && inked(barLeft, barTop + 50)) --barLeft;
  int outline = 0;
  for (int y = barTop - 20; y < barTop + 20; ++y)
    outline += qGray(graph.pixel(barRight - 10, y)) < 40;
  EXPECT_GE(outline, 3);
  int top = -1, bottom = -1;
  for (int y = barTop - 40; y < barTop + 40; ++y)
    for (int x = barLeft - 300; x < barLeft - 4; ++x)
      if (dark(x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
  EXPECT_GE(bottom - top + 1, 0.6 * 2000 * (7 * 25.4 / 72) / 160) << top << " " << bottom;

  // The surface, left of the bar, spans most of the picture one way.
  int left = graph.width(), right = -1, high = graph.height(), low = -1;
  for (int y = 0; y < graph.height(); y += 2)
    for (int x = 0; x < barLeft - 320; x += 2)
      if (inked(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        high = std::min(high, y), low = std::max(low, y);
      }
  EXPECT_GT(std::max((right - left) / 2000.0, (low - high) / 1500.0), 0.7)
      << left << " " << right << " " << high << " " << low;
}

// Workers take the same options as the process that starts them, and draw the same bytes.
TEST_F(RenderCliTest, ParallelWorkersWriteTheSameBytes) {
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i)
    files.push_back(table("t" + std::to_string(i) + ".csv", dome(30, 10, i + 1)));
  const std::vector<std::string> view = {
      "--turn", "40",          "--tilt",  "35",           "--distance",
      "-10.5",  "--cut-plane", "--scale", "--directions", "--colour-by-value"};
  const auto render = [&](const std::string& out, const std::string& jobs, bool withView) {
    std::vector<std::string> arguments = {"-f", "png", "--size", "160x120",
                                          "-j", jobs,  "-o",     path(out).string()};
    if (withView) arguments.insert(arguments.end(), view.begin(), view.end());
    arguments.insert(arguments.end(), files.begin(), files.end());
    const Finished result = run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
  };
  render("one", "1", true);
  render("two", "2", true);
  render("plain", "2", false);
  const std::set<std::string> names = filesIn(path("one"));
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(filesIn(path("two")), names);
  for (const std::string& name : names) {
    EXPECT_EQ(readFile(path("one") / name), readFile(path("two") / name)) << name;
    EXPECT_NE(readFile(path("one") / name), readFile(path("plain") / name)) << name;
  }
}

TEST_F(RenderCliTest, AWorkerThatDiesFailsOnlyItsFile) {
  std::vector<std::string> files;
  for (const char* name : {"a.csv", "b.csv", "c.csv", "d.csv"})
    files.push_back(table(name, dome(30, 10)));
  std::vector<std::string> arguments = {"-j", "2", "--size", "40", "-o", path("out")};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const Finished result = run(arguments, {}, {"MORVALIN_RENDER_KILL_WORKER_ON=" + files[1]});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_TRUE(lines[0].starts_with("morvalin-render: " + files[1] +
                                   ": the rendering process was "
                                   "killed by signal 9"))
      << lines[0];
  EXPECT_EQ(filesIn(path("out")),
            (std::set<std::string>{"a-3D-graf.jpg", "a-rez-0.jpg", "c-3D-graf.jpg", "c-rez-0.jpg",
                                   "d-3D-graf.jpg", "d-rez-0.jpg"}));
}

TEST_F(RenderCliTest, TheLaterOfTwoFilesWithOneStemFails) {
  fs::create_directory(path("x"));
  fs::create_directory(path("y"));
  const std::string first = table("x/a.csv", dome(30, 10));
  const std::string second = table("y/a.csv", dome(60, 10));
  const Finished result = run({"--cut", "-o", path("out"), first, second});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "morvalin-render: " + second +
                            ": its pictures would take the names of those of " + first +
                            " (a-…)\n");
  EXPECT_EQ(filesIn(path("out")), std::set<std::string>{"a-rez-0.jpg"});
}

// EULUMDAT and IES files are read as the window imports them.
TEST_F(RenderCliTest, PhotometricFilesGiveTheirPictures) {
  const fs::path samples = fs::path(MORVALIN_TEST_DATA) / "photometric";
  const std::vector<std::string> files = {(samples / "floor_uplight.ldt").string(),
                                          (samples / "radiance_examp1.ies").string()};
  for (const std::string& file : files)
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not among the samples";
  std::vector<std::string> arguments = {"--size", "90x60", "-f", "png", "-o", path("out")};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const Finished result = run(arguments);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(decoded(path("out/floor_uplight-3D-graf.png")).size(), QSize(90, 60));
  EXPECT_EQ(decoded(path("out/radiance_examp1-rez-0.png")).size(), QSize(90, 90));
}

// A luminaire's report sums its light with what its file states: the LOR, the DFF and the
// upward share they give, in the run's language with its decimal mark.
TEST_F(RenderCliTest, AReportStatesTheLuminairesOwnFigures) {
  const std::string file = (fs::path(MORVALIN_TEST_DATA) / "photometric" / "floor_uplight.ldt");
  if (!fs::exists(file)) GTEST_SKIP() << file << " is not among the samples";
  const morvalin::Result<morvalin::ImportedTable> read = morvalin::readMeasurementFile(file);
  ASSERT_TRUE(read && read->stated);
  // Without a translator the figures' labels are the Czech ones.
  const morvalin::Result<morvalin::HemisphereSummary> summary =
      morvalin::summarizeHemisphere(morvalin::MeasurementTable(read->table), read->stated);
  ASSERT_TRUE(summary);
  const struct {
    const char* locale;
    morvalin::DecimalMark mark;
    const char* lor;  // the label of the stated LOR
  } cases[] = {
      {"LC_ALL=cs_CZ.UTF-8", morvalin::DecimalMark::Comma,
       "Světelný výkon svítidla (LOR) podle souboru"},
      {"LC_ALL=C", morvalin::DecimalMark::Point, "Light output ratio (LOR) stated by the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const fs::path out = path(c.mark == morvalin::DecimalMark::Comma ? "cs" : "en");
    const Finished result = run({"-f", "pdf", "-o", out, file}, {}, {c.locale});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string command =
        "pdftotext -layout '" + (out / "floor_uplight-zprava-0.pdf").string() + "' -";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    ASSERT_EQ(pclose(pipe), 0) << "pdftotext (poppler-utils) is needed";
    // The type joins f with i and l into one glyph, which pdftotext gives as a ligature.
    for (const auto& [ligature, letters] :
         {std::pair<std::string_view, std::string_view>{"ﬁ", "fi"}, {"ﬂ", "fl"}})
      for (std::size_t at; (at = text.find(ligature)) != std::string::npos;)
        text.replace(at, ligature.size(), letters);
    EXPECT_NE(text.find(c.lor), std::string::npos) << text;
    int stated = 0;
    for (const morvalin::SummaryLine& line : summary->lines) {
      if (!line.key.starts_with("stated_")) continue;
      ++stated;
      const std::string figure = morvalin::summaryNumber(line.value, c.mark) + " %";
      EXPECT_NE(text.find(figure), std::string::npos) << line.key << ": " << figure << "\n" << text;
      if (c.mark == morvalin::DecimalMark::Comma) {
        EXPECT_NE(text.find(line.label), std::string::npos) << line.label << "\n" << text;
      }
    }
    EXPECT_EQ(stated, 3);
  }
}

// writeFileNew: a name that is taken stays as it was, whatever holds it.
TEST_F(RenderCliTest, WritingANewFileNeverReplacesAName) {
  const auto leftovers = [this] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with(".morvalin-")) ++count;
    return count;
  };
  // What a write failed with; no message and no error number when it succeeded.
  const auto failureOf = [](const morvalin::Result<void>& written) {
    return written ? morvalin::Failure{} : written.error();
  };
  const std::vector<std::uint8_t> bytes = {'n', 'e', 'w'};
  ASSERT_EQ(failureOf(morvalin::writeFileNew(path("fresh").string(), bytes)).message, "");
  EXPECT_EQ(readFile(path("fresh")), "new");

  writeFile(path("kept"), "old");
  fs::create_symlink(path("nowhere"), path("dangling"));
  fs::create_directory(path("folder"));
  for (const char* name : {"kept", "dangling", "folder", "fresh"}) {
    EXPECT_EQ(failureOf(morvalin::writeFileNew(path(name).string(), {'x'})).systemError, EEXIST)
        << name;
  }
  EXPECT_EQ(readFile(path("kept")), "old");
  EXPECT_EQ(readFile(path("fresh")), "new");
  EXPECT_TRUE(fs::is_symlink(path("dangling")));
  EXPECT_FALSE(fs::exists(path("nowhere")));
  EXPECT_EQ(failureOf(morvalin::writeFileNew(path("kept").string(), bytes)).message,
            "Soubor " + path("kept").string() + " nelze zapsat: už existuje");
  // Any other failure is not a taken name.
  const morvalin::Failure noFolder =
      failureOf(morvalin::writeFileNew(path("no/such/folder").string(), bytes));
  EXPECT_EQ(noFolder.message, "Soubor " + path("no/such/folder").string() +
                                  " nelze vytvořit: soubor nebo složka neexistuje");
  EXPECT_EQ(noFolder.systemError, ENOENT);
  EXPECT_EQ(leftovers(), 0);
}

// More workers than the machine can run are not started: said once, and every file is drawn.
TEST_F(RenderCliTest, JobsAreHeldToWhatTheMachineCanRun) {
  const std::string a = table("a.csv", dome(30, 10));
  const std::string b = table("b.csv", dome(60, 30));
  const Finished result = run({"-j", "4096", "--cut", "--size", "40", "-o", path("out"), a, b});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_TRUE(lines[0].starts_with("morvalin-render: --jobs 4096: ")) << lines[0];
  EXPECT_NE(lines[0].find(" cores, memory for "), std::string::npos) << lines[0];
  EXPECT_EQ(filesIn(path("out")), (std::set<std::string>{"a-rez-0.jpg", "b-rez-0.jpg"}));

  // What the machine can run is not mentioned when no more is asked for.
  const Finished one = run({"-j", "1", "--cut", "--size", "40", "-o", path("one"), a});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.err, "");
}

// One failure, one line, whatever the name holds; and the line is valid UTF-8.
TEST_F(RenderCliTest, NamesWithLineBreaksOrOtherBytesStayOnOneLine) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"two\nlines.csv", "two\\nlines.csv"},
      {"cr\r.csv", "cr\\r.csv"},
      {"lat\xE9n.csv", "lat\\xE9n.csv"},
      {"\x1B[2Jscreen.csv", "\\x1B[2Jscreen.csv"},
  };
  for (const auto& c : cases) {
    const Finished missing = run({"-o", path("out"), path(c.name).string()});
    EXPECT_EQ(missing.status, 1);
    const std::vector<std::string> lines = linesOf(missing.err);
    ASSERT_EQ(lines.size(), 1u) << missing.err;
    EXPECT_TRUE(lines[0].starts_with("morvalin-render: " + path(c.shown).string() + ": "))
        << lines[0];
    EXPECT_EQ(lines[0].find('\r'), std::string::npos);

    // Read by its bytes, drawn, and its pictures named by its bytes too.
    const std::string file = table(c.name, dome(30, 10));
    const Finished drawn = run({"--cut", "--size", "40", "-o", path("out"), file});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
  }
  EXPECT_EQ(filesIn(path("out")).size(), 4u);
}

// Writing fails after an input's first picture (the second's name is one byte too long for the
// file system): none of its pictures is left, so that a rerun is not refused as existing.
TEST_F(RenderCliTest, AnInputThatFailsMidwayLeavesNoneOfItsPictures) {
  const std::string stem(245, 's');  // "-rez-0.svg" makes 255 bytes, "-rez-45.svg" 256
  const std::string file = table(stem + ".csv", dome(45, 10));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Finished result =
        run({"--direction", "all", "--size", "50", "-f", "svg", "-o", path("out"), file});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_EQ(lines[0].find("exists"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("-rez-45.svg"), std::string::npos) << lines[0];
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(path("out")))
      left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>()) << "attempt " << attempt;
  }
}

// Another user's link planted where a picture goes is never followed, in a folder others may
// write to with or without the sticky bit; the file it points at keeps its bytes.
TEST_F(RenderCliTest, ForceNeverFollowsAnotherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another user can be made only as root";
  const std::string a = table("a.csv", dome(30, 10));
  writeFile(path("thesis.txt"), "years of work");
  const struct {
    const char* folder;
    mode_t mode;
  } cases[] = {{"world", 0777}, {"sticky", 01777}, {"group", 0775}};
  for (const auto& c : cases) {
    const fs::path out = path(c.folder);
    fs::create_directory(out);
    ASSERT_EQ(chmod(out.c_str(), c.mode), 0);
    const fs::path link = out / "a-rez-0.jpg";
    fs::create_symlink(path("thesis.txt"), link);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0) << std::strerror(errno);
    const Finished result = run({"--cut", "--size", "40", "--force", "-o", out, a});
    EXPECT_EQ(result.status, 1) << c.folder;
    EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
    EXPECT_EQ(readFile(path("thesis.txt")), "years of work") << c.folder;
    EXPECT_TRUE(fs::is_symlink(link)) << c.folder;
  }
  // The user's own link in such a folder is followed.
  const fs::path own = path("world") / "a-rez-0.jpg";
  ASSERT_EQ(lchown(own.c_str(), 0, 0), 0);
  const Finished followed = run({"--cut", "--size", "40", "--force", "-o", path("world"), a});
  EXPECT_EQ(followed.status, 0) << followed.err;
  EXPECT_EQ(decoded(path("thesis.txt")).size(), QSize(40, 40));
}

constexpr const char* kRecordHeader =
    "file,quantity,unit,integral,upward_ratio,stated_lor,stated_dff,stated_upward_ratio,"
    "horizontal,mean,minimum,minimum_direction,minimum_angle,maximum,maximum_direction,"
    "maximum_angle,uniformity,vertical_0,vertical_15,vertical_30,vertical_45,vertical_60,"
    "vertical_75,vertical_90,vertical_105,vertical_120,vertical_135,vertical_150,vertical_165,"
    "vertical_180,vertical_195,vertical_210,vertical_225,vertical_240,vertical_255,vertical_270,"
    "vertical_285,vertical_300,vertical_315,vertical_330,vertical_345,error\n";

// Each file's record holds the sums of its table, in CSV and JSON alike, the same fields for
// every quantity: a sky of luminance (planes every 15° though its directions are 45° apart), a
// EULUMDAT file with the light output it states, an IES file of intensities (no planes).
TEST_F(RenderCliTest, SummaryRecordsHoldTheSumsOfEachFile) {
  TableContent sky = dome(45, 15, 7);
  sky.unit = "cd/m²";
  const fs::path samples = fs::path(MORVALIN_TEST_DATA) / "photometric";
  const std::vector<std::string> files = {table("sky.csv", sky),
                                          (samples / "floor_uplight.ldt").string(),
                                          (samples / "radiance_examp1.ies").string()};
  for (const std::string& file : files)
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not among the samples";
  std::vector<ExpectedRecord> expected;
  for (const std::string& file : files) expected.push_back(expectedRecord(file));
  // The cases are what they are meant to be.
  ASSERT_EQ(expected[0].quantity, "luminance");
  ASSERT_EQ(expected[0].vertical.size(), 24u);
  ASSERT_TRUE(expected[1].numbers["stated_lor"] && expected[1].numbers["stated_dff"]);
  ASSERT_TRUE(expected[2].vertical.empty());
  ASSERT_FALSE(expected[2].numbers["horizontal"]);

  std::vector<std::string> arguments = {"--summary", "csv", "-o", path("out").string()};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const Finished csv = run(arguments);
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.err, "");
  EXPECT_TRUE(csv.out.starts_with(kRecordHeader)) << csv.out;
  const std::vector<std::map<std::string, std::string>> records = csvByName(csv.out);
  ASSERT_EQ(records.size(), files.size()) << csv.out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    std::map<std::string, std::string> record = records[i];
    EXPECT_EQ(record["file"], files[i]);
    EXPECT_EQ(record["quantity"], expected[i].quantity);
    EXPECT_EQ(record["unit"], expected[i].unit);
    for (const auto& [key, value] : expected[i].numbers)
      EXPECT_EQ(numberIn(record[key]), value) << key << " " << record[key];
    for (std::size_t k = 0; k < 24; ++k) {
      const std::string key = "vertical_" + std::to_string(15 * k);
      EXPECT_EQ(numberIn(record[key]), expected[i].vertical.empty()
                                           ? std::nullopt
                                           : std::optional(expected[i].vertical[k]))
          << key;
    }
    EXPECT_EQ(record["error"], "");
  }
  // Records alone: no pictures and no folder for them.
  EXPECT_FALSE(fs::exists(path("out")));

  arguments[1] = "json";
  const Finished json = run(arguments);
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<QJsonObject> objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), files.size()) << json.out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const QJsonObject& record = objects[i];
    EXPECT_EQ(record.size(), 19);
    EXPECT_EQ(record["file"].toString().toStdString(), files[i]);
    EXPECT_EQ(record["quantity"].toString().toStdString(), expected[i].quantity);
    EXPECT_EQ(record["unit"].toString().toStdString(), expected[i].unit);
    for (const auto& [key, value] : expected[i].numbers) {
      const QJsonValue field = record[QString::fromStdString(key)];
      EXPECT_EQ(field.isDouble() ? std::optional(field.toDouble()) : std::nullopt, value) << key;
      EXPECT_EQ(field.isNull(), !value) << key;
    }
    const QJsonValue vertical = record["vertical"];
    if (expected[i].vertical.empty()) {
      EXPECT_TRUE(vertical.isNull());
    } else {
      ASSERT_TRUE(vertical.isObject());
      EXPECT_EQ(vertical.toObject().size(), 24);
      for (std::size_t k = 0; k < 24; ++k)
        EXPECT_EQ(vertical.toObject()[QString::number(15 * k)].toDouble(), expected[i].vertical[k])
            << k;
    }
    EXPECT_TRUE(record["error"].isNull());
  }
}

// Every file has its record, in the order given, with -j 2 as in one process: a file that
// fails too, with the reason its line on standard error gives and no figures, and the run exits
// with 1. A renderer that dies leaves its file's record to the process that started it.
TEST_F(RenderCliTest, EveryFileHasItsRecordInOrder) {
  TableContent zeros = dome(30, 10);
  for (auto& column : zeros.texts)
    for (auto& text : column)
      if (!text.empty()) text = "0";
  writeFile(path("broken.csv"), "this is no table\n");
  std::vector<std::string> files;
  std::set<std::string> failing = {path("broken.csv").string(), path("missing.csv").string(),
                                   table("zeros.csv", zeros)};
  for (int i = 0; i < 8; ++i) {
    files.push_back(table("t" + std::to_string(i) + ".csv",
                          i % 2 == 0 ? dome(30, 10, i + 1) : dome(90, 30, i + 1)));
    if (i == 1) files.push_back(path("broken.csv").string());
    if (i == 3) files.push_back(path("missing.csv").string());
    if (i == 5) files.push_back(path("zeros.csv").string());
  }
  const std::string killed = files[6];
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> arguments = {"--summary", "csv", "-j", jobs};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const bool workers = std::string(jobs) == "2";
    const Finished result =
        run(arguments, {},
            workers ? std::vector<std::string>{"MORVALIN_RENDER_KILL_WORKER_ON=" + killed}
                    : std::vector<std::string>{});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::map<std::string, std::string>> records = csvByName(result.out);
    ASSERT_EQ(records.size(), files.size()) << result.out;
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::map<std::string, std::string> record = records[i];
      EXPECT_EQ(record["file"], files[i]) << i;
      const bool fails = failing.contains(files[i]) || (workers && files[i] == killed);
      EXPECT_EQ(record["error"].empty(), !fails) << files[i] << ": " << record["error"];
      EXPECT_EQ(record["integral"].empty(), fails) << files[i];
      EXPECT_EQ(record["mean"].empty(), fails) << files[i];
      if (fails) {
        EXPECT_NE(result.err.find("morvalin-render: " + files[i] + ": " + record["error"] + "\n"),
                  std::string::npos)
            << result.err;
      }
    }
    if (workers) {
      EXPECT_TRUE(records[6].at("error").starts_with("the rendering process was killed"));
    }
    EXPECT_EQ(linesOf(result.err).size(), failing.size() + (workers ? 1 : 0)) << result.err;
  }
}

// A name with a comma, a quote or a line break stays one CSV field, and every name one JSON
// string on its line. A name that is not UTF-8 keeps its bytes in CSV; in JSON its stray bytes
// are the lone surrogates the program holds such names' bytes as (ground/path_text.h).
TEST_F(RenderCliTest, RecordsKeepEveryNameWhole) {
  std::vector<std::string> files;
  for (const char* name : {"a,b.csv", "say \"hi\".csv", "two\nlines.csv", "cr\r.csv",
                           "lat\xE9n.csv", "\x1B[2Jscreen.csv", "plain.csv"})
    files.push_back(table(name, dome(30, 10)));
  std::vector<std::string> arguments = {"--summary", "csv"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const Finished csv = run(arguments);
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::map<std::string, std::string>> records = csvByName(csv.out);
  ASSERT_EQ(records.size(), files.size()) << csv.out;
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(records[i].at("file"), files[i]);
  // Quoted only where it must be.
  EXPECT_NE(csv.out.find('\n' + files.back() + ','), std::string::npos);
  EXPECT_NE(csv.out.find("\n\"" + path("say \"\"hi\"\".csv").string() + "\","), std::string::npos);

  arguments[1] = "json";
  const Finished json = run(arguments);
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<QJsonObject> objects = jsonLines(json.out);
  ASSERT_EQ(objects.size(), files.size()) << json.out;
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(objects[i]["file"].toString(), morvalin::pathText(files[i])) << i;
  EXPECT_NE(json.out.find("lat\\udce9n.csv"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\\u001b[2Jscreen.csv"), std::string::npos) << json.out;
}

// Beside --cut the pictures are written too, from the same reading. A file whose pictures fail
// keeps its figures beside the reason; one that never reached a renderer has its reason alone.
TEST_F(RenderCliTest, RecordsBesidePictures) {
  fs::create_directory(path("x"));
  fs::create_directory(path("y"));
  const std::string a = table("a.csv", dome(30, 10));
  const std::string b = table("x/b.csv", dome(60, 15));
  const std::string sameStem = table("y/b.csv", dome(60, 15));
  fs::create_directory(path("out"));
  writeFile(path("out/a-rez-0.jpg"), "old picture");
  const Finished result =
      run({"--summary", "csv", "--cut", "--size", "40", "-o", path("out"), a, b, sameStem});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::map<std::string, std::string>> records = csvByName(result.out);
  ASSERT_EQ(records.size(), 3u) << result.out;
  EXPECT_NE(records[0].at("error").find("exists; --force replaces it"), std::string::npos);
  EXPECT_EQ(numberIn(records[0].at("integral")), expectedRecord(a).numbers["integral"]);
  EXPECT_EQ(records[1].at("error"), "");
  EXPECT_EQ(numberIn(records[1].at("integral")), expectedRecord(b).numbers["integral"]);
  EXPECT_NE(records[2].at("error").find("would take the names"), std::string::npos);
  EXPECT_EQ(records[2].at("integral"), "");
  EXPECT_EQ(readFile(path("out/a-rez-0.jpg")), "old picture");
  EXPECT_EQ(filesIn(path("out")), (std::set<std::string>{"a-rez-0.jpg", "b-rez-0.jpg"}));
}

}  // namespace
