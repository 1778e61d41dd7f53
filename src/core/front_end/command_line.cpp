#include "core/front_end/command_line.h"

#include <optional>

#include "core/picture/path_text.h"

namespace dotweaver {

namespace {

Error BadCommandLine(std::string message) {
  return Error{ErrorCause::kBadCommandLine, "dotweaver: " + std::move(message)};
}

// The value of `--name VALUE` or `--name=VALUE` at args[i], moving i past a
// separate value; nothing when a separate value is missing.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args, size_t& i,
                                            std::string_view name) {
  const std::string_view arg = args[i];
  if (arg != name) return arg.substr(name.size() + 1);
  if (i + 1 < args.size()) return args[++i];
  return std::nullopt;
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_ended || !arg.starts_with("-")) {
      if (line.picture) {
        return BadCommandLine("one picture at most, not also \"" + std::string(arg) + "\"");
      }
      line.picture = PathFromNarrow(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--verify") {
      line.overrides.verify = true;
    } else if (arg == "--fit") {
      line.overrides.fit = true;
    } else if (arg == "--dither") {
      line.overrides.dither = true;
    } else if (arg == "--pace" || arg.starts_with("--pace=")) {
      const std::optional<std::string_view> value = OptionValue(args, i, "--pace");
      if (!value) return BadCommandLine("--pace needs a number of milliseconds");
      const std::optional<int32_t> pause = ParsePauseMs(*value);
      if (!pause) {
        return BadCommandLine("--pace takes a whole number of milliseconds >= 0, not \"" +
                              std::string(*value) + "\"");
      }
      line.overrides.pause_ms = *pause;
    } else if (arg == "--scale" || arg.starts_with("--scale=")) {
      const std::optional<std::string_view> value = OptionValue(args, i, "--scale");
      if (!value) return BadCommandLine("--scale needs a display scale, such as 1.25");
      const std::optional<DisplayScale> scale = DisplayScale::Parse(*value);
      if (!scale) {
        return BadCommandLine(
            "--scale takes a number above 0 and at most 4 with at most three decimals, such as "
            "1.25, not \"" +
            std::string(*value) + "\"");
      }
      line.overrides.scale = *scale;
    } else if (arg == "--editor" || arg.starts_with("--editor=")) {
      const std::optional<std::string_view> value = OptionValue(args, i, "--editor");
      if (!value || value->empty()) {
        return BadCommandLine("--editor needs an editor file, or learn");
      }
      if (*value == "learn") {
        line.overrides.learn_editor = true;
      } else {
        line.editor_file = PathFromNarrow(*value);
      }
    } else if (arg == "--brush" || arg.starts_with("--brush=")) {
      const std::optional<std::string_view> value = OptionValue(args, i, "--brush");
      if (!value) return BadCommandLine("--brush needs a brush size in pixels");
      const std::optional<int32_t> brush = ParseBrush(*value);
      if (!brush) {
        return BadCommandLine("--brush takes a whole number of pixels from 1 to " +
                              std::to_string(kLargestBrush) + ", not \"" + std::string(*value) +
                              "\"");
      }
      line.overrides.brush = *brush;
    } else {
      return BadCommandLine("unknown option \"" + std::string(arg) + "\"");
    }
  }
  if (help) {
    line.request = CommandLineRequest::kHelp;
  } else if (version) {
    line.request = CommandLineRequest::kVersion;
  }
  return line;
}

std::string CommandLineHelp() {
  std::string help(kCommandLineUsage);
  help +=
      "\n"
      "Draws a picture into another program's drawing editor by moving the mouse.\n"
      "\n"
      "  --pace MS   pause after every click or drag, in milliseconds (a whole number >= 0):\n"
      "              50 is the original pace, 5 the fast one, 0 the fastest\n"
      "  --verify    after each pass, read the picture back from the screen and draw the\n"
      "              pixels that came out wrong again\n"
      "  --fit       scale a picture larger than 580 x 290 down to fit instead of cropping it\n"
      "  --dither    reduce the colours by error diffusion instead of to the nearest\n"
      "  --scale S   device pixels per 96-dpi pixel the editor is drawn at (above 0, at most\n"
      "              4, e.g. 1.25 for a browser at 125 %); the desktop's scale by default\n"
      "  --editor FILE  draw into the editor that FILE describes (JSON: its colours, where\n"
      "              each is clicked, its palette and brush)\n"
      "  --editor learn  learn the editor's palette from the screen before every pass\n"
      "  --brush N   draw each picture pixel as an N x N square of editor pixels (1 to 64)\n"
      "  --help      print this help and exit\n"
      "  --version   print the version and exit\n"
      "  PICTURE     load this picture at start, as if chosen with the load button\n"
      "\n"
      "Options given here hold for this run only and are not stored. The main window's\n"
      "context menu (right click, the Menu key or Shift+F10) chooses the same and keeps\n"
      "the choice for later runs.\n";
  return help;
}

std::string VersionLine(std::string_view version) {
  return "dotweaver " + std::string(version) + "\n";
}

}  // namespace dotweaver
