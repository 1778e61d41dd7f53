#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/win32/message_boxes.h"
#include "app/win32/program.h"
#include "app/win32/standard_streams.h"
#include "core/front_end/command_line.h"
#include "platform/desktop_input.h"
#include "platform/desktop_screen.h"

int main() {
  using namespace dotweaver;
  // The command line is read before any window exists, so that --help and
  // --version answer anywhere.
  const std::vector<std::string> arguments = app::CommandLineArguments();
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  const Result<CommandLine> command_line = ParseCommandLine(args);
  if (!command_line) {
    app::WriteStandard(app::StandardStream::kError,
                       command_line.error().message + "\n" + std::string(kCommandLineUsage) + "\n",
                       true);
    return kBadCommandLineExit;
  }
  if (command_line->request == CommandLineRequest::kHelp) {
    app::WriteStandard(app::StandardStream::kOutput, CommandLineHelp(), true);
    return 0;
  }
  if (command_line->request == CommandLineRequest::kVersion) {
    app::WriteStandard(app::StandardStream::kOutput, VersionLine(DOTWEAVER_VERSION), true);
    return 0;
  }

  // Opening the input makes the process DPI aware before its first window.
  Result<std::unique_ptr<platform::InputBackend>> opened = platform::OpenDesktopInput();
  if (!opened) {
    // Without the pointer and the keys the program cannot draw anything.
    app::ShowErrorReport(nullptr, opened.error().message);
    return 1;
  }
  std::unique_ptr<platform::InputBackend> input = std::move(opened).value();

  // Reading and clicking agree on where a point is. Without a reader the
  // program still draws at the original pace without a check; a pass that
  // needs one says so when it is started.
  Result<std::unique_ptr<platform::ScreenReader>> screen_opened =
      platform::OpenDesktopScreenReader([&input] { return input->PrimaryScreenOrigin(); });
  std::unique_ptr<platform::ScreenReader> screen;
  if (screen_opened) {
    screen = std::move(screen_opened).value();
  } else {
    app::WriteStandard(app::StandardStream::kError,
                       "dotweaver: " + screen_opened.error().message + "\n", false);
  }

  int status = 0;
  {
    app::Program program(*input, screen.get(), command_line->overrides);
    program.Show();
    status = program.Run();
  }
  // The windows are gone; now the reader and the backend close.
  screen.reset();
  input.reset();
  return status;
}
