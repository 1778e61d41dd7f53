#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/front_end/run_choices.h"

// The desktop program's command line, the same for every front end: how the
// passes of this run go, and the help and version requests answered without
// a display.
namespace dotweaver {

enum class CommandLineRequest {
  kRun,      // start the program
  kHelp,     // print CommandLineHelp() on standard output, exit 0
  kVersion,  // print VersionLine() on standard output, exit 0
};

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::kRun;
  // For this run only: they override the stored choices and are not stored.
  RunChoiceOverrides overrides;
  // The picture to load at start, as if chosen in the dialog.
  std::optional<std::filesystem::path> picture;
  // The editor file of `--editor FILE`, read at start into the overrides.
  std::optional<std::filesystem::path> editor_file;
  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// The usage line printed on standard error after a bad command line, which
// exits with kBadCommandLineExit.
inline constexpr std::string_view kCommandLineUsage =
    "usage: dotweaver [--pace MS] [--verify] [--fit] [--dither] [--scale S] [--editor FILE|learn] "
    "[--brush N] [--help] [--version] [PICTURE]";
inline constexpr int kBadCommandLineExit = 2;

// Parses the arguments after the program's name: `--pace MS` (or
// `--pace=MS`; MS a whole number >= 0 that fits in 32 bits), `--verify`,
// `--fit`, `--dither`, `--scale S` (or `--scale=S`; S a decimal number above
// 0 and at most 4 with at most three decimals), `--editor FILE` or `--editor
// learn` (learn the editor from the screen before every pass), `--brush N` (N
// a whole number 1..kLargestBrush), `--help`, `--version`, and at
// most one PICTURE: any argument not starting with "-", and every argument
// after "--" (the bytes of a file name where names are bytes, UTF-8 where
// they are UTF-16). A help or version request wins over everything else
// given. Anything else fails with kBadCommandLine and a one-line message that
// names the argument.
Result<CommandLine> ParseCommandLine(const std::vector<std::string_view>& args);

// What `--help` prints: the usage, each option, and that the options are not
// stored.
std::string CommandLineHelp();

// "dotweaver 0.3\n" for `version` "0.3".
std::string VersionLine(std::string_view version);

}  // namespace dotweaver
