#include "cli/render_options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "export/picture_files.h"

namespace morvalin::cli {
namespace {

// A wrong command line; its text follows "morvalin-render: ".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionName {
  char shortName;  // 0: none
  std::string_view longName;
  bool takesValue;
};

constexpr OptionName kOptions[] = {
    {'o', "output", true},    {0, "graph", false},
    {0, "cut", false},        {'f', "format", true},
    {0, "size", true},        {0, "dpi", true},
    {0, "direction", true},   {0, "turn", true},
    {0, "tilt", true},        {0, "distance", true},
    {0, "cut-plane", false},  {0, "scale", false},
    {0, "directions", false}, {0, "colour-by-value", false},
    {'j', "jobs", true},      {'q', "quiet", false},
    {0, "force", false},      {0, "help", false},
    {0, "version", false},    {0, "worker", false},
};

const OptionName* findLong(std::string_view name) {
  for (const OptionName& option : kOptions)
    if (option.longName == name) return &option;
  return nullptr;
}

const OptionName* findShort(char name) {
  for (const OptionName& option : kOptions)
    if (option.shortName != 0 && option.shortName == name) return &option;
  return nullptr;
}

std::string optionText(const OptionName& option) {
  std::string text = "--";
  text += option.longName;
  return text;
}

[[noreturn]] void badValue(const OptionName& option, std::string_view value,
                           std::string_view expected) {
  std::string message = optionText(option);
  message += ": '";
  message += value;
  message += "' is not ";
  message += expected;
  throw UsageError(message);
}

template <typename Number>
bool parseWhole(std::string_view text, Number& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

int wholeNumber(const OptionName& option, std::string_view text, int lowest, int highest,
                std::string_view expected) {
  int number = 0;
  if (!parseWhole(text, number) || number < lowest || number > highest)
    badValue(option, text, expected);
  return number;
}

double decimalNumber(const OptionName& option, std::string_view text, std::string_view expected) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number))
    badValue(option, text, expected);
  return number;
}

std::string numberText(double number) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

const std::string& largestSideText() {
  static const std::string text = std::to_string(kLargestPictureSide);
  return text;
}

void applySize(RenderOptions& options, const OptionName& option, std::string_view value) {
  const auto side = [](std::string_view text, int& number) {
    return parseWhole(text, number) && number >= 1 && number <= kLargestPictureSide;
  };
  const std::size_t x = value.find('x');
  int width = 0, height = 0;
  const bool fits =
      side(value.substr(0, x), width) &&
      (x == std::string_view::npos ? (height = width, true) : side(value.substr(x + 1), height));
  if (!fits) {
    std::string expected = "a size N or WxH (each 1 to ";
    expected += largestSideText();
    expected += ")";
    badValue(option, value, expected);
  }
  options.width = width;
  options.height = height;
}

// What the parser met besides the options' values, to judge them together at the end.
struct Chosen {
  bool graph = false, cut = false;
};

void apply(RenderOptions& options, Chosen& chosen, const OptionName& option,
           std::string_view value) {
  const std::string_view name = option.longName;
  if (name == "output") {
    if (value.empty()) badValue(option, value, "a folder");
    options.outputFolder = value;
  } else if (name == "graph") {
    chosen.graph = true;
  } else if (name == "cut") {
    chosen.cut = true;
  } else if (name == "format") {
    if (value == "jpg")
      options.format = OutputFormat::Jpeg;
    else if (value == "png")
      options.format = OutputFormat::Png;
    else if (value == "svg")
      options.format = OutputFormat::Svg;
    else if (value == "pdf")
      options.format = OutputFormat::Pdf;
    else
      badValue(option, value, "one of jpg, png, svg, pdf");
  } else if (name == "size") {
    applySize(options, option, value);
  } else if (name == "dpi") {
    options.dotsPerInch = wholeNumber(option, value, 1, 65535, "a resolution from 1 to 65535");
  } else if (name == "direction") {
    options.allDirections = value == "all";
    if (!options.allDirections)
      options.direction =
          wholeNumber(option, value, 0, 179, "'all' or a whole number of degrees from 0 to 179");
  } else if (name == "turn") {
    options.turn =
        wholeNumber(option, value, -359, 359, "a whole number of degrees from -359 to 359");
  } else if (name == "tilt") {
    constexpr std::string_view expected = "a number of degrees from 0 to 90 in halves";
    const double tilt = decimalNumber(option, value, expected);
    if (tilt < 0 || tilt > 90 || std::floor(2 * tilt) != 2 * tilt)
      badValue(option, value, expected);
    options.tilt = tilt;
  } else if (name == "distance") {
    constexpr std::string_view expected = "a number above -16 and below -5";
    const double distance = decimalNumber(option, value, expected);
    if (!(distance > -16 && distance < -5)) badValue(option, value, expected);
    options.distance = distance;
  } else if (name == "cut-plane") {
    options.cutPlane = true;
  } else if (name == "scale") {
    options.marks.cutScale = true;
  } else if (name == "directions") {
    options.marks.graphDirections = true;
  } else if (name == "colour-by-value") {
    options.marks.colourByValue = true;
  } else if (name == "jobs") {
    options.jobs = wholeNumber(option, value, 1, 4096, "a number of processes from 1 to 4096");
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
}

void judgeTogether(RenderOptions& options, const Chosen& chosen) {
  if (options.format == OutputFormat::Pdf) {
    if (chosen.graph || chosen.cut)
      throw UsageError(
          "--graph and --cut choose pictures; -f pdf writes the report, which has both");
    return;
  }
  if (options.format == OutputFormat::Svg && chosen.graph)
    throw UsageError("the 3D graph cannot be SVG; -f svg is for the cut only");
  if (chosen.graph || chosen.cut) {
    options.graph = chosen.graph;
    options.cut = chosen.cut;
  } else if (options.format == OutputFormat::Svg) {
    options.graph = false;
  }
}

RenderOptions parse(const std::vector<std::string>& arguments) {
  RenderOptions options;
  Chosen chosen;
  bool filesOnly = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (filesOnly || argument == "-" || !argument.starts_with('-')) {
      options.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      filesOnly = true;
      continue;
    }
    // The value of an option that takes one: the rest of its argument, else the next argument.
    const auto valueAfter = [&](const OptionName& option, std::string_view rest,
                                bool attached) -> std::string {
      if (attached) return std::string(rest);
      if (i + 1 >= arguments.size()) {
        std::string message = optionText(option);
        message += " needs a value";
        throw UsageError(message);
      }
      return arguments[++i];
    };
    if (argument.starts_with("--")) {
      const std::string_view body = std::string_view(argument).substr(2);
      const std::size_t equals = body.find('=');
      const OptionName* option = findLong(body.substr(0, equals));
      if (option == nullptr) {
        std::string message = "unknown option '--";
        message += body.substr(0, equals);
        message += "'";
        throw UsageError(message);
      }
      if (!option->takesValue && equals != std::string_view::npos) {
        std::string message = optionText(*option);
        message += " takes no value";
        throw UsageError(message);
      }
      const std::string value =
          option->takesValue
              ? valueAfter(*option,
                           body.substr(equals == std::string_view::npos ? body.size() : equals + 1),
                           equals != std::string_view::npos)
              : std::string();
      apply(options, chosen, *option, value);
      continue;
    }
    // Short options, several in one argument; one that takes a value ends the group.
    for (std::size_t k = 1; k < argument.size(); ++k) {
      const OptionName* option = findShort(argument[k]);
      if (option == nullptr) {
        std::string message = "unknown option '-";
        message += argument[k];
        message += "'";
        throw UsageError(message);
      }
      if (!option->takesValue) {
        apply(options, chosen, *option, {});
        continue;
      }
      const std::string_view rest = std::string_view(argument).substr(k + 1);
      apply(options, chosen, *option, valueAfter(*option, rest, !rest.empty()));
      break;
    }
  }
  if (options.help || options.version) return options;
  judgeTogether(options, chosen);
  if (options.files.empty() && !options.worker) throw UsageError("no input files");
  return options;
}

std::string formatName(OutputFormat format) {
  switch (format) {
    case OutputFormat::Png:
      return "png";
    case OutputFormat::Svg:
      return "svg";
    case OutputFormat::Pdf:
      return "pdf";
    case OutputFormat::Jpeg:
      break;
  }
  return "jpg";
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  try {
    parsed.options = parse(arguments);
  } catch (const UsageError& error) {
    parsed.usageError = error.what();
  }
  return parsed;
}

std::vector<std::string> workerArguments(const RenderOptions& options) {
  std::vector<std::string> arguments = {"--worker", "--output", options.outputFolder, "--format",
                                        formatName(options.format)};
  if (options.format != OutputFormat::Pdf) {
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

std::string helpText() {
  return R"(Usage: morvalin-render [options] FILE...
Draws the 3D graph and the vertical cut of measurement tables (our .csv tables, EULUMDAT .ldt,
IES .ies) into picture files, without any display. A FILE '-' reads file names from standard
input, one a line.

Pictures:
  -o, --output DIR     write into DIR, created if missing (default: the current folder)
      --graph          the 3D graph
      --cut            the vertical cut (default: both; with -f svg the cut)
  -f, --format FMT     jpg, png, svg (the cut only) or pdf (a one-page report per file and
                       cut direction) (default: jpg)
      --size N|WxH     the graph W x H pixels, the cut N x N with N = W; for pdf the shape of
                       the report's graph (default: 473)
      --dpi N          resolution written into JPEG and PNG files (default: 96)
      --direction D|all  the cut's direction in degrees, one of the table's directions below
                       180, or all of them (default: 0)
View of the 3D graph:
      --turn DEG       turn about the vertical axis, whole degrees (default: 5)
      --tilt DEG       tilt, 0 to 90 in half degrees (default: 20)
      --distance Z     the camera on the view axis, above -16 and below -5 (default: -12)
      --cut-plane      show the plane of the cut
Marks:
      --scale          value rings, angle spokes and the halves named on the cut
      --directions     0°, 90°, 180° and 270° at the rim of the graph
      --colour-by-value  colour the graph by value, with a colour bar, not by angle
Running:
  -j, --jobs N         render in N processes (default: one per available core)
  -q, --quiet          no progress bar
      --force          replace pictures that exist (default: such a file fails)
      --help           show this help
      --version        show the version

Files written: STEM-3D-graf.EXT, STEM-rez-DEG.EXT, STEM-zprava-DEG.pdf in the output folder.
Exit status: 0 every file rendered, 1 some failed (one line each on stderr), 2 wrong usage.
)";
}

}  // namespace morvalin::cli
