#include "cli/render_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "export/picture_files.h"
#include "ground/number_text.h"
#include "ground/option_help.h"
#include "ground/picture_constants.h"
#include "ground/translated_text.h"

namespace morvalin::cli {
namespace {

// The options, in the order --help lists them; the help is made from this table. A value name
// and a description are translated in the context "Render"; a line break in a description
// continues it under itself.
enum class HelpSection { Pictures, View, Marks, Records, Running, Hidden };

struct DeclaredOption {
  char shortName;  // 0: none
  std::string_view longName;
  const char* valueName;  // nullptr: the option takes no value
  const char* description;
  HelpSection section;
};

constexpr DeclaredOption kOptions[] = {
    {'o', "output", QT_TRANSLATE_NOOP("Render", "DIR"),
     QT_TRANSLATE_NOOP("Render",
                       "write into DIR, created if missing (default: the current folder)"),
     HelpSection::Pictures},
    {0, "graph", nullptr, QT_TRANSLATE_NOOP("Render", "the 3D graph"), HelpSection::Pictures},
    {0, "cut", nullptr,
     QT_TRANSLATE_NOOP("Render", "the vertical section (default: both; with -f svg the section)"),
     HelpSection::Pictures},
    {'f', "format", QT_TRANSLATE_NOOP("Render", "FMT"),
     QT_TRANSLATE_NOOP("Render",
                       "jpg, png, svg (the section only) or pdf (a one-page report per file "
                       "and section direction) (default: jpg)"),
     HelpSection::Pictures},
    {0, "size", QT_TRANSLATE_NOOP("Render", "N|WxH"),
     QT_TRANSLATE_NOOP("Render",
                       "the graph W x H pixels, the section N x N with N = W; a report lays "
                       "out its own pictures (default: 473)"),
     HelpSection::Pictures},
    {0, "dpi", QT_TRANSLATE_NOOP("Render", "N"),
     QT_TRANSLATE_NOOP("Render", "resolution written into JPEG and PNG files (default: 96)"),
     HelpSection::Pictures},
    {0, "direction", QT_TRANSLATE_NOOP("Render", "D|all"),
     QT_TRANSLATE_NOOP("Render",
                       "the section's direction in degrees, one of the table's directions "
                       "below 180, or all of them (default: 0)"),
     HelpSection::Pictures},
    {0, "turn", QT_TRANSLATE_NOOP("Render", "DEG"),
     QT_TRANSLATE_NOOP("Render", "turn about the vertical axis, whole degrees (default: 5)"),
     HelpSection::View},
    {0, "tilt", QT_TRANSLATE_NOOP("Render", "DEG"),
     QT_TRANSLATE_NOOP("Render", "tilt, 0 to 90 in steps of 0.5° (default: 20)"),
     HelpSection::View},
    {0, "distance", QT_TRANSLATE_NOOP("Render", "Z"),
     QT_TRANSLATE_NOOP("Render",
                       "the camera on the view axis, above -16 and below -5 (default: -12)"),
     HelpSection::View},
    {0, "cut-plane", nullptr, QT_TRANSLATE_NOOP("Render", "show the plane of the section"),
     HelpSection::View},
    {0, "scale", nullptr,
     QT_TRANSLATE_NOOP("Render", "value rings, angle spokes and the halves named on the section"),
     HelpSection::Marks},
    {0, "directions", nullptr,
     QT_TRANSLATE_NOOP("Render", "0°, 90°, 180° and 270° at the rim of the graph"),
     HelpSection::Marks},
    {0, "colour-by-value", nullptr,
     QT_TRANSLATE_NOOP("Render", "colour the graph by value, with a colour bar, not by angle"),
     HelpSection::Marks},
    {0, "summary", QT_TRANSLATE_NOOP("Render", "FMT"),
     QT_TRANSLATE_NOOP("Render",
                       "write a line of the hemisphere's figures per file to standard output, "
                       "csv (with a header line) or json (JSON Lines); pictures then only with "
                       "--graph, --cut or --format"),
     HelpSection::Records},
    {'j', "jobs", QT_TRANSLATE_NOOP("Render", "N"),
     QT_TRANSLATE_NOOP("Render", "render in N processes (default: one per available core)"),
     HelpSection::Running},
    {'q', "quiet", nullptr, QT_TRANSLATE_NOOP("Render", "no progress bar"), HelpSection::Running},
    {0, "force", nullptr,
     QT_TRANSLATE_NOOP("Render",
                       "replace pictures that exist (default: report such a file as failed)"),
     HelpSection::Running},
    {'h', "help", nullptr, QT_TRANSLATE_NOOP("Render", "show this help"), HelpSection::Running},
    {0, "version", nullptr, QT_TRANSLATE_NOOP("Render", "show the version"), HelpSection::Running},
    {0, "worker", nullptr, "", HelpSection::Hidden},
};

// The arguments go through the toolkit's parser as Latin-1, one character a byte, so that a
// file or folder name that is not UTF-8 comes back with its very bytes.
QString fromBytes(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString& text) {
  return text.toLatin1().toStdString();
}

QCommandLineOption toolkitOption(const DeclaredOption& option) {
  QStringList names;
  if (option.shortName != 0) names << QString(QLatin1Char(option.shortName));
  names << fromBytes(option.longName);
  QCommandLineOption declared(names);
  if (option.valueName != nullptr) declared.setValueName(QString::fromLatin1(option.valueName));
  return declared;
}

const DeclaredOption* findByName(const QString& name) {
  for (const DeclaredOption& option : kOptions) {
    if (fromBytes(option.longName) == name ||
        (option.shortName != 0 && name == QString(QLatin1Char(option.shortName))))
      return &option;
  }
  return nullptr;
}

std::string optionText(const DeclaredOption& option) {
  std::string text = "--";
  text += option.longName;
  return text;
}

// A wrong command line's text, which follows "morvalin-render: "; nothing when it is right.
using UsageProblem = std::optional<std::string>;

// What a value should have been is a translated phrase of its own, put in after "is not".
std::string badValue(const DeclaredOption& option, std::string_view value,
                     std::string_view expected) {
  return fillPieces(trText("Render", "%1: '%2' is not %3"), {optionText(option), value, expected});
}

template <typename Number>
bool parseWhole(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
  int number = 0;
  if (!parseWhole(text, number) || number < lowest || number > highest) return std::nullopt;
  return number;
}

std::optional<double> decimalNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number))
    return std::nullopt;
  return number;
}

UsageProblem applySize(RenderOptions& options, const DeclaredOption& option,
                       std::string_view value) {
  const auto side = [](std::string_view text, int& number) {
    return parseWhole(text, number) && number >= 1 && number <= kLargestPictureSide;
  };
  const std::size_t x = value.find('x');
  int width = 0, height = 0;
  const bool fits =
      side(value.substr(0, x), width) &&
      (x == std::string_view::npos ? (height = width, true) : side(value.substr(x + 1), height));
  if (!fits) {
    return badValue(option, value,
                    fillPieces(trText("Render", "a size N or WxH (each 1 to %1)"),
                               {integerText(kLargestPictureSide)}));
  }
  options.width = width;
  options.height = height;
  return std::nullopt;
}

// What the parser met besides the options' values, to judge them together at the end.
struct Chosen {
  bool graph = false, cut = false, format = false;
};

UsageProblem apply(RenderOptions& options, Chosen& chosen, const DeclaredOption& option,
                   std::string_view value) {
  // A whole number in a range into `field`, or the problem with it.
  const auto whole = [&](auto& field, int lowest, int highest, const std::string& expected) {
    const std::optional<int> number = wholeNumber(value, lowest, highest);
    if (!number) return UsageProblem(badValue(option, value, expected));
    field = *number;
    return UsageProblem();
  };
  const std::string_view name = option.longName;
  if (name == "output") {
    if (value.empty()) return badValue(option, value, trText("Render", "a folder"));
    options.outputFolder = value;
  } else if (name == "graph") {
    chosen.graph = true;
  } else if (name == "cut") {
    chosen.cut = true;
  } else if (name == "format") {
    const std::optional<PictureFormat> format = formatWithSuffix(value);
    if (!format) return badValue(option, value, trText("Render", "one of jpg, png, svg, pdf"));
    options.format = *format;
    chosen.format = true;
  } else if (name == "size") {
    return applySize(options, option, value);
  } else if (name == "dpi") {
    return whole(options.dotsPerInch, kSmallestDotsPerInch, kLargestDotsPerInch,
                 trText("Render", "a resolution from 1 to 65535"));
  } else if (name == "direction") {
    options.allDirections = value == "all";
    if (!options.allDirections)
      return whole(options.direction, 0, 179,
                   trText("Render", "'all' or a whole number of degrees from 0 to 179"));
  } else if (name == "turn") {
    return whole(options.turn, -359, 359,
                 trText("Render", "a whole number of degrees from -359 to 359"));
  } else if (name == "tilt") {
    const std::string expected = trText("Render", "a number of degrees from 0 to 90 in halves");
    const std::optional<double> tilt = decimalNumber(value);
    if (!tilt || *tilt < 0 || *tilt > 90 || std::floor(2 * *tilt) != 2 * *tilt)
      return badValue(option, value, expected);
    options.tilt = tilt;
  } else if (name == "distance") {
    const std::string expected = trText("Render", "a number above -16 and below -5");
    const std::optional<double> distance = decimalNumber(value);
    if (!distance || !(*distance > -16 && *distance < -5)) return badValue(option, value, expected);
    options.distance = distance;
  } else if (name == "cut-plane") {
    options.cutPlane = true;
  } else if (name == "scale") {
    options.marks.cutScale = true;
  } else if (name == "directions") {
    options.marks.graphDirections = true;
  } else if (name == "colour-by-value") {
    options.marks.colourByValue = true;
  } else if (name == "summary") {
    const std::optional<RecordFormat> format = recordFormatNamed(value);
    if (!format) return badValue(option, value, trText("Render", "csv or json"));
    options.summary = format;
  } else if (name == "jobs") {
    return whole(options.jobs, 1, 4096, trText("Render", "a number of processes from 1 to 4096"));
  } else if (name == "quiet") {
    options.quiet = true;
  } else if (name == "force") {
    options.force = true;
  } else if (name == "help") {
    options.help = true;
  } else if (name == "version") {
    options.version = true;
  } else if (name == "worker") {
    options.worker = true;
  }
  return std::nullopt;
}

UsageProblem judgeTogether(RenderOptions& options, const Chosen& chosen) {
  // Records alone are what a batch of a thousand files is run for most; pictures are asked for
  // by naming them or their format.
  options.pictures = !options.summary || chosen.graph || chosen.cut || chosen.format;
  if (options.format == PictureFormat::Pdf) {
    if (chosen.graph || chosen.cut)
      return trText("Render",
                    "--graph and --cut choose pictures; -f pdf writes the report, which has both");
    return std::nullopt;
  }
  if (options.format == PictureFormat::Svg && chosen.graph)
    return trText("Render", "the 3D graph cannot be SVG; -f svg is for the section only");
  if (chosen.graph || chosen.cut) {
    options.graph = chosen.graph;
    options.cut = chosen.cut;
  } else if (options.format == PictureFormat::Svg) {
    options.graph = false;
  }
  return std::nullopt;
}

// The toolkit's parser takes "--o" for "-o"; here a letter's option is given with one dash
// only. Such an argument goes to the parser marked, so that it is an unknown option there, and
// comes back as it was wherever it turns out to be a value or a file.
const QString kLetterMark = QStringLiteral("\u0001");

QString forParser(const std::string& argument) {
  QString given = fromBytes(argument);
  if (argument.starts_with("--")) {
    if (argument.size() >= 3 && argument[2] != '-' && argument[2] != '=' &&
        (argument.size() == 3 || argument[3] == '='))
      given.insert(2, kLetterMark);
    return given;
  }
  // In a group of letters the value runs from after the first letter that takes one, and the
  // parser would drop an '=' it starts with.
  if (argument.size() < 2 || argument[0] != '-') return given;
  for (std::size_t k = 1; k < argument.size(); ++k) {
    const DeclaredOption* option = findByName(QString(QLatin1Char(argument[k])));
    if (option == nullptr || option->valueName == nullptr) continue;
    if (k + 1 < argument.size() && argument[k + 1] == '=')
      given.insert(static_cast<qsizetype>(k) + 1, QLatin1Char('='));
    break;
  }
  return given;
}

std::string fromParser(const QString& given) {
  QString argument = given;
  if (argument.startsWith(QStringLiteral("--") + kLetterMark)) argument.remove(2, 1);
  return toBytes(argument);
}

struct ToolkitParse {
  std::unique_ptr<QCommandLineParser> parser;
  bool parsed = false;
};

// The first `count` arguments through the toolkit's parser.
ToolkitParse parseFirst(const std::vector<std::string>& arguments, std::size_t count) {
  ToolkitParse result{std::make_unique<QCommandLineParser>()};
  result.parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  for (const DeclaredOption& option : kOptions) result.parser->addOption(toolkitOption(option));
  QStringList given{QStringLiteral("morvalin-render")};
  for (std::size_t i = 0; i < count; ++i) given << forParser(arguments[i]);
  result.parsed = result.parser->parse(given);
  return result;
}

// An option the parser does not know, or a value given to one that takes none: a problem of the
// arguments so far, which no later argument changes. A missing value is not: the next argument
// may bring it.
bool misshapen(const ToolkitParse& parse) {
  return !parse.parsed && (!parse.parser->unknownOptionNames().isEmpty() ||
                           !parse.parser->errorText().startsWith(QStringLiteral("Missing")));
}

// The parser tells what went wrong only in its own English words; ours name the option as the
// user gave it.
std::string shapeProblem(const QCommandLineParser& parser) {
  if (!parser.unknownOptionNames().isEmpty()) {
    const QString name = parser.unknownOptionNames().first();
    std::string given = name.size() == 1 ? "-" : "--";
    given += toBytes(name.startsWith(kLetterMark) ? name.mid(1) : name);
    return fillPieces(trText("Render", "unknown option '%1'"), {given});
  }
  // "Missing value after '--jobs'." or "Unexpected value after '--graph'.": the option named
  // between the quotes.
  const QString text = parser.errorText();
  const qsizetype open = text.indexOf(QLatin1Char('\''));
  const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
  QString given = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : QString();
  // A group of letters ("-qj") is named whole: the option is its last letter.
  if (!given.startsWith(QStringLiteral("--"))) given = given.right(1);
  while (given.startsWith(QLatin1Char('-'))) given.remove(0, 1);
  const DeclaredOption* option = findByName(given);
  if (option == nullptr) return toBytes(text);
  if (option->valueName != nullptr)
    return fillPieces(trText("Render", "%1 needs a value"), {optionText(*option)});
  return fillPieces(trText("Render", "%1 takes no value"), {optionText(*option)});
}

// The options the parser found, applied in the order given: a later value replaces an earlier
// one, and the first wrong one is the one named.
UsageProblem applyAll(const QCommandLineParser& parser, RenderOptions& options, Chosen& chosen) {
  std::map<QString, qsizetype> used;
  for (const QString& name : parser.optionNames()) {
    const DeclaredOption& option = *findByName(name);
    const QString key = fromBytes(option.longName);
    const std::string value = option.valueName != nullptr
                                  ? fromParser(parser.values(key).at(used[key]++))
                                  : std::string();
    if (UsageProblem problem = apply(options, chosen, option, value)) return problem;
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  RenderOptions options;
  Chosen chosen;
  const ToolkitParse whole = parseFirst(arguments, arguments.size());
  if (!whole.parsed) {
    // The first problem in the order given, as the user reads the line: the shortest start of
    // it that is misshapen, unless a value before that is wrong already.
    std::size_t low = 0, high = arguments.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (misshapen(parseFirst(arguments, middle + 1)))
        high = middle;
      else
        low = middle + 1;
    }
    const std::size_t end = std::min(low + 1, arguments.size());
    if (UsageProblem problem = applyAll(*parseFirst(arguments, end - 1).parser, options, chosen)) {
      parsed.usageError = std::move(*problem);
      return parsed;
    }
    parsed.usageError = shapeProblem(*parseFirst(arguments, end).parser);
    return parsed;
  }
  if (UsageProblem problem = applyAll(*whole.parser, options, chosen)) {
    parsed.usageError = std::move(*problem);
    return parsed;
  }
  for (const QString& file : whole.parser->positionalArguments())
    options.files.push_back(fromParser(file));
  if (!options.help && !options.version) {
    UsageProblem problem = judgeTogether(options, chosen);
    if (!problem && options.files.empty() && !options.worker)
      problem = trText("Render", "no input files");
    if (problem) {
      parsed.usageError = std::move(*problem);
      return parsed;
    }
  }
  parsed.options = std::move(options);
  return parsed;
}

std::vector<std::string> workerArguments(const RenderOptions& options) {
  std::vector<std::string> arguments = {"--worker"};
  if (options.summary)
    arguments.insert(arguments.end(),
                     {"--summary", std::string(recordFormatName(*options.summary))});
  // Without pictures no picture option goes: --format alone would ask for them.
  if (!options.pictures) return arguments;
  arguments.insert(arguments.end(),
                   {"--output", options.outputFolder, "--format", pictureSuffix(options.format)});
  if (options.format != PictureFormat::Pdf) {
    if (options.graph) arguments.push_back("--graph");
    if (options.cut) arguments.push_back("--cut");
  }
  std::string size = std::to_string(options.width);
  size += 'x';
  size += std::to_string(options.height);
  arguments.insert(
      arguments.end(),
      {"--size", size, "--dpi", std::to_string(options.dotsPerInch), "--direction",
       options.allDirections ? std::string("all") : std::to_string(options.direction)});
  if (options.turn) arguments.insert(arguments.end(), {"--turn", std::to_string(*options.turn)});
  if (options.tilt) arguments.insert(arguments.end(), {"--tilt", numberText(*options.tilt)});
  if (options.distance)
    arguments.insert(arguments.end(), {"--distance", numberText(*options.distance)});
  if (options.cutPlane) arguments.push_back("--cut-plane");
  if (options.marks.cutScale) arguments.push_back("--scale");
  if (options.marks.graphDirections) arguments.push_back("--directions");
  if (options.marks.colourByValue) arguments.push_back("--colour-by-value");
  if (options.force) arguments.push_back("--force");
  return arguments;
}

// The help's lines fit a terminal of 80 columns: a line longer than kHelpWidth characters (not
// bytes: Czech is UTF-8) breaks at its last space that fits, and goes on indented by `indent`
// spaces. A word longer than the line stays whole.
constexpr qsizetype kHelpWidth = 79;

QString wrapped(const QString& text, qsizetype indent) {
  const auto withoutTrailingBlanks = [](QString line) {
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
  };
  QStringList out;
  for (QString line : text.split(QLatin1Char('\n'))) {
    while (line.size() > kHelpWidth) {
      // A break among the leading blanks would only make the same line again.
      qsizetype leading = 0;
      while (leading < line.size() && line[leading] == QLatin1Char(' ')) ++leading;
      qsizetype at = line.lastIndexOf(QLatin1Char(' '), kHelpWidth);
      if (at <= leading) at = line.indexOf(QLatin1Char(' '), std::max(leading, kHelpWidth));
      if (at < 0) break;
      out << withoutTrailingBlanks(line.left(at));
      line = QString(indent, QLatin1Char(' ')) + line.mid(at + 1).trimmed();
    }
    out << line;
  }
  return out.join(QLatin1Char('\n'));
}

// The options' lines as the help shows them: "  -o, --output DIR" with the description from the
// 24th column, or two spaces after a longer name; its further lines start in the same column.
std::string helpText() {
  constexpr qsizetype kNamesWidth = 19;
  constexpr qsizetype kDescriptionColumn = 2 + kNamesWidth + 2;
  const auto paragraph = [](const char* source) {
    return wrapped(QCoreApplication::translate("Render", source), 0).toStdString() + "\n";
  };
  const auto sectionTitle = [](HelpSection section) {
    switch (section) {
      case HelpSection::Pictures:
        return trText("Render", "Pictures:");
      case HelpSection::View:
        return trText("Render", "View of the 3D graph:");
      case HelpSection::Marks:
        return trText("Render", "Marks:");
      case HelpSection::Records:
        return trText("Render", "Records:");
      case HelpSection::Running:
      case HelpSection::Hidden:
        break;
    }
    return trText("Render", "Running:");
  };
  std::string text =
      paragraph(QT_TRANSLATE_NOOP("Render", "Usage: morvalin-render [options] FILE..."));
  text += paragraph(QT_TRANSLATE_NOOP(
      "Render",
      "Draws the 3D graph and the vertical section of measurement tables (Morvalin .csv tables, "
      "EULUMDAT .ldt, IES .ies) into picture files, without any display. A FILE '-' reads file "
      "names from standard input, one per line."));
  text += "\n";
  std::optional<HelpSection> section;
  for (const DeclaredOption& option : kOptions) {
    if (option.section == HelpSection::Hidden) continue;
    if (option.section != section) {
      section = option.section;
      text += sectionTitle(option.section) + "\n";
    }
    const QString line = optionHelpLine(
        option.shortName != 0 ? QChar(QLatin1Char(option.shortName)) : QChar(),
        fromBytes(option.longName),
        option.valueName != nullptr ? QCoreApplication::translate("Render", option.valueName)
                                    : QString(),
        QCoreApplication::translate("Render", option.description), kNamesWidth);
    text += wrapped(line, kDescriptionColumn).toStdString();
  }
  text += "\n";
  text += paragraph(QT_TRANSLATE_NOOP("Render",
                                      "Files written into the output folder: STEM-3D-graf.EXT, "
                                      "STEM-rez-DEG.EXT and STEM-zprava-DEG.pdf, where STEM is the "
                                      "input file's name without its suffix."));
  text += paragraph(QT_TRANSLATE_NOOP(
      "Render",
      "With --summary the records come in the order of the files, a failed file's too, its "
      "reason in the field 'error'; man morvalin-render names every field and its unit."));
  text += paragraph(QT_TRANSLATE_NOOP("Render",
                                      "Exit status: 0 every file rendered, 1 some failed (one line "
                                      "each on stderr), 2 wrong usage."));
  return text;
}

}  // namespace morvalin::cli
