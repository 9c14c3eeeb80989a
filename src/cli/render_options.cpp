#include "cli/render_options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "export/picture_files.h"
#include "ground/number_text.h"
#include "ground/picture_constants.h"
#include "ground/translated_text.h"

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

// What a value should have been is a translated phrase of its own, put in after "is not".
[[noreturn]] void badValue(const OptionName& option, std::string_view value,
                           std::string_view expected) {
  throw UsageError(
      fillPieces(trText("Render", "%1: '%2' is not %3"), {optionText(option), value, expected}));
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
    badValue(option, value,
             fillPieces(trText("Render", "a size N or WxH (each 1 to %1)"), {largestSideText()}));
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
    if (value.empty()) badValue(option, value, trText("Render", "a folder"));
    options.outputFolder = value;
  } else if (name == "graph") {
    chosen.graph = true;
  } else if (name == "cut") {
    chosen.cut = true;
  } else if (name == "format") {
    const std::optional<PictureFormat> format = formatWithSuffix(value);
    if (!format) badValue(option, value, trText("Render", "one of jpg, png, svg, pdf"));
    options.format = *format;
  } else if (name == "size") {
    applySize(options, option, value);
  } else if (name == "dpi") {
    options.dotsPerInch = wholeNumber(option, value, kSmallestDotsPerInch, kLargestDotsPerInch,
                                      trText("Render", "a resolution from 1 to 65535"));
  } else if (name == "direction") {
    options.allDirections = value == "all";
    if (!options.allDirections)
      options.direction =
          wholeNumber(option, value, 0, 179,
                      trText("Render", "'all' or a whole number of degrees from 0 to 179"));
  } else if (name == "turn") {
    options.turn = wholeNumber(option, value, -359, 359,
                               trText("Render", "a whole number of degrees from -359 to 359"));
  } else if (name == "tilt") {
    const std::string expected = trText("Render", "a number of degrees from 0 to 90 in halves");
    const double tilt = decimalNumber(option, value, expected);
    if (tilt < 0 || tilt > 90 || std::floor(2 * tilt) != 2 * tilt)
      badValue(option, value, expected);
    options.tilt = tilt;
  } else if (name == "distance") {
    const std::string expected = trText("Render", "a number above -16 and below -5");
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
    options.jobs = wholeNumber(option, value, 1, 4096,
                               trText("Render", "a number of processes from 1 to 4096"));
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
  if (options.format == PictureFormat::Pdf) {
    if (chosen.graph || chosen.cut)
      throw UsageError(trText(
          "Render", "--graph and --cut choose pictures; -f pdf writes the report, which has both"));
    return;
  }
  if (options.format == PictureFormat::Svg && chosen.graph)
    throw UsageError(trText("Render", "the 3D graph cannot be SVG; -f svg is for the cut only"));
  if (chosen.graph || chosen.cut) {
    options.graph = chosen.graph;
    options.cut = chosen.cut;
  } else if (options.format == PictureFormat::Svg) {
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
        throw UsageError(fillPieces(trText("Render", "%1 needs a value"), {optionText(option)}));
      }
      return arguments[++i];
    };
    if (argument.starts_with("--")) {
      const std::string_view body = std::string_view(argument).substr(2);
      const std::size_t equals = body.find('=');
      const OptionName* option = findLong(body.substr(0, equals));
      if (option == nullptr) {
        std::string given = "--";
        given += body.substr(0, equals);
        throw UsageError(fillPieces(trText("Render", "unknown option '%1'"), {given}));
      }
      if (!option->takesValue && equals != std::string_view::npos) {
        throw UsageError(fillPieces(trText("Render", "%1 takes no value"), {optionText(*option)}));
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
        std::string given = "-";
        given += argument[k];
        throw UsageError(fillPieces(trText("Render", "unknown option '%1'"), {given}));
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
  if (options.files.empty() && !options.worker)
    throw UsageError(trText("Render", "no input files"));
  return options;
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
                                        pictureSuffix(options.format)};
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

// One message for each block, so that a translator sees a whole block and keeps its columns;
// plain literals, which the translation tools read, where one raw string would not be found.
std::string helpText() {
  std::string text;
  text += trText("Render",
                 "Usage: morvalin-render [options] FILE...\n"
                 "Draws the 3D graph and the vertical cut of measurement tables (our .csv tables, "
                 "EULUMDAT .ldt,\n"
                 "IES .ies) into picture files, without any display. A FILE '-' reads file names "
                 "from standard\n"
                 "input, one a line.\n"
                 "\n");
  text += trText(
      "Render",
      "Pictures:\n"
      "  -o, --output DIR     write into DIR, created if missing (default: the current folder)\n"
      "      --graph          the 3D graph\n"
      "      --cut            the vertical cut (default: both; with -f svg the cut)\n"
      "  -f, --format FMT     jpg, png, svg (the cut only) or pdf (a one-page report per file and\n"
      "                       cut direction) (default: jpg)\n"
      "      --size N|WxH     the graph W x H pixels, the cut N x N with N = W; for pdf the shape "
      "of\n"
      "                       the report's graph (default: 473)\n"
      "      --dpi N          resolution written into JPEG and PNG files (default: 96)\n"
      "      --direction D|all  the cut's direction in degrees, one of the table's directions "
      "below\n"
      "                       180, or all of them (default: 0)\n");
  text += trText(
      "Render",
      "View of the 3D graph:\n"
      "      --turn DEG       turn about the vertical axis, whole degrees (default: 5)\n"
      "      --tilt DEG       tilt, 0 to 90 in half degrees (default: 20)\n"
      "      --distance Z     the camera on the view axis, above -16 and below -5 (default: -12)\n"
      "      --cut-plane      show the plane of the cut\n");
  text += trText(
      "Render",
      "Marks:\n"
      "      --scale          value rings, angle spokes and the halves named on the cut\n"
      "      --directions     0°, 90°, 180° and 270° at the rim of the graph\n"
      "      --colour-by-value  colour the graph by value, with a colour bar, not by angle\n");
  text += trText("Render",
                 "Running:\n"
                 "  -j, --jobs N         render in N processes (default: one per available core)\n"
                 "  -q, --quiet          no progress bar\n"
                 "      --force          replace pictures that exist (default: such a file fails)\n"
                 "      --help           show this help\n"
                 "      --version        show the version\n"
                 "\n");
  text += trText("Render",
                 "Files written: STEM-3D-graf.EXT, STEM-rez-DEG.EXT, STEM-zprava-DEG.pdf in the "
                 "output folder.\n"
                 "Exit status: 0 every file rendered, 1 some failed (one line each on stderr), 2 "
                 "wrong usage.\n");
  return text;
}

}  // namespace morvalin::cli
