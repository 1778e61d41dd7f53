#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/front_end/command_line.h"
#include "core/front_end/main_controller.h"
#include "platform/input_backend.h"
#include "platform/screen_reader.h"

// The desktop program's life from its command line to its exit status, the
// same for every front end; each front end brings its own parts.
namespace dotweaver {

// The program's windows, created once the input and the screen reader are
// open and destroyed before either closes.
class ProgramWindows {
 public:
  virtual ~ProgramWindows() = default;
  // Shows the main window; the overlays stay hidden.
  virtual void Show() = 0;
  // The main window's handlers, for a load before the event loop runs.
  virtual MainController& controller() = 0;
  // Runs the event loop until the main window is closed; returns the exit
  // status.
  virtual int Run() = 0;
};

// What a front end brings to RunProgram. Texts are UTF-8.
class ProgramParts {
 public:
  virtual ~ProgramParts() = default;
  // Help or version text, for standard output.
  virtual void ShowOutput(const std::string& text) = 0;
  // BadCommandLineText of a command line that was not understood.
  virtual void ShowUsageError(const std::string& text) = 0;
  // Why the program cannot start (no display, no input); it then ends with
  // kStartFailedExit.
  virtual void ShowStartFailure(const std::string& message) = 0;
  // What the program goes on without (no screen reader); it then starts.
  virtual void ShowWarning(const std::string& message) = 0;
  // Whatever the windows need before the input opens (a connection to the
  // display, the toolkit's application object); closed by CloseWindowSystem
  // after the input, and only when it opened.
  virtual Result<> OpenWindowSystem() { return Ok(); }
  virtual void CloseWindowSystem() {}
  // The pointer and the keys; without them nothing can be drawn.
  virtual Result<std::unique_ptr<platform::InputBackend>> OpenInput() = 0;
  // The screen as `input` sees it; without it the program still draws, at
  // the original pace without a check. The reader is closed before `input`.
  virtual Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend& input) = 0;
  // The windows on `input` and `screen` (which may be null), both of which
  // outlive them; the run choices stored hold but for `overrides`.
  virtual std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                        platform::ScreenReader* screen,
                                                        const RunChoiceOverrides& overrides) = 0;
};

// The exit status of a start that found no display or no input.
inline constexpr int kStartFailedExit = 1;

// What a bad command line shows: the parser's message, then the usage, one
// line each.
std::string BadCommandLineText(const Error& error);

// "dotweaver: MESSAGE\n": a line for standard error.
std::string ErrorLine(std::string_view message);

// The program with the arguments after its name, `version` the text of its
// version line: a help or version request
// is answered and a bad command line (an editor file that cannot be read
// included) refused before anything else opens;
// then the window system, the input, the screen reader and the windows open
// in this order, the picture given on the command line loads as one chosen
// in the dialog, and the event loop runs. Everything opened closes in the
// reverse order before it returns the exit status.
int RunProgram(const std::vector<std::string_view>& args, std::string_view version,
               ProgramParts& parts);

}  // namespace dotweaver
