#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/application.h"
#include "app/qt/program.h"
#include "app/qt/window_system.h"
#include "core/front_end/command_line.h"
#include "platform/desktop_input.h"
#include "platform/desktop_screen.h"

int main(int argc, char** argv) {
  using namespace dotweaver;
  // The command line is read before anything needs a display, so that --help
  // and --version answer anywhere.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Result<CommandLine> command_line = ParseCommandLine(args);
  if (!command_line) {
    std::fprintf(stderr, "%s\n%s\n", command_line.error().message.c_str(),
                 std::string(kCommandLineUsage).c_str());
    return kBadCommandLineExit;
  }
  if (command_line->request == CommandLineRequest::kHelp) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (command_line->request == CommandLineRequest::kVersion) {
    std::fputs(VersionLine(DOTWEAVER_VERSION).c_str(), stdout);
    return 0;
  }

  app::PrepareToolkitEnvironment();
  if (Result<> display = app::DisplayReachable(); !display) {
    std::fprintf(stderr, "dotweaver: %s\n", display.error().message.c_str());
    return 1;
  }
  // Every argument is the program's own: the toolkit gets none to read.
  int toolkit_argc = argc > 0 ? 1 : 0;
  app::DotweaverApplication application(toolkit_argc, argv);

  Result<std::unique_ptr<platform::InputBackend>> opened = platform::OpenDesktopInput();
  if (!opened) {
    // Without the pointer and the keys the program cannot draw anything.
    std::fprintf(stderr, "dotweaver: %s\n", opened.error().message.c_str());
    app::ShowErrorReport(nullptr, QString::fromStdString(opened.error().message));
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
    std::fprintf(stderr, "dotweaver: %s\n", screen_opened.error().message.c_str());
  }

  int status = 0;
  {
    app::Program program(*input, screen.get(), command_line->overrides);
    program.Show();
    status = application.exec();
  }
  // The windows are gone; now the reader's and the backend's display
  // connections close.
  screen.reset();
  input.reset();
  return status;
}
