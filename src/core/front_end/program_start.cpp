#include "core/front_end/program_start.h"

#include "core/model/editor_file.h"

namespace dotweaver {

namespace {

// Everything the windows stand on, closed in the reverse of its opening
// whichever way the run ends.
class OpenedParts {
 public:
  explicit OpenedParts(ProgramParts& parts) : parts_(parts) {}
  ~OpenedParts() {
    screen.reset();
    input.reset();
    if (window_system_open) parts_.CloseWindowSystem();
  }
  OpenedParts(const OpenedParts&) = delete;
  OpenedParts& operator=(const OpenedParts&) = delete;

  bool window_system_open = false;
  std::unique_ptr<platform::InputBackend> input;
  std::unique_ptr<platform::ScreenReader> screen;

 private:
  ProgramParts& parts_;
};

}  // namespace

std::string BadCommandLineText(const Error& error) {
  return error.message + "\n" + std::string(kCommandLineUsage) + "\n";
}

std::string ErrorLine(std::string_view message) {
  return "dotweaver: " + std::string(message) + "\n";
}

int RunProgram(const std::vector<std::string_view>& args, std::string_view version,
               ProgramParts& parts) {
  // The command line is read before anything opens, so that --help and
  // --version answer anywhere.
  const Result<CommandLine> command_line = ParseCommandLine(args);
  if (!command_line) {
    parts.ShowUsageError(BadCommandLineText(command_line.error()));
    return kBadCommandLineExit;
  }
  if (command_line->request == CommandLineRequest::kHelp) {
    parts.ShowOutput(CommandLineHelp());
    return 0;
  }
  if (command_line->request == CommandLineRequest::kVersion) {
    parts.ShowOutput(VersionLine(version));
    return 0;
  }

  // An editor file is read before anything opens too: one that cannot be
  // used is a bad command line.
  RunChoiceOverrides overrides = command_line->overrides;
  if (command_line->editor_file) {
    Result<Editor> editor = ReadEditorFile(*command_line->editor_file);
    if (!editor) {
      parts.ShowUsageError(ErrorLine(editor.error().message));
      return kBadCommandLineExit;
    }
    // A brush given beside it wins over the file's (Overridden).
    overrides.editor = ChosenEditor(std::move(editor).value());
  }

  OpenedParts opened(parts);
  if (Result<> window_system = parts.OpenWindowSystem(); !window_system) {
    parts.ShowStartFailure(window_system.error().message);
    return kStartFailedExit;
  }
  opened.window_system_open = true;

  Result<std::unique_ptr<platform::InputBackend>> input = parts.OpenInput();
  if (!input) {
    parts.ShowStartFailure(input.error().message);
    return kStartFailedExit;
  }
  opened.input = std::move(input).value();

  // Reading and clicking agree on where a point is. A pass that needs the
  // reader says so when it is started.
  Result<std::unique_ptr<platform::ScreenReader>> screen = parts.OpenScreenReader(*opened.input);
  if (screen) {
    opened.screen = std::move(screen).value();
  } else {
    parts.ShowWarning(screen.error().message);
  }

  // The windows go before the reader and the input they use.
  std::unique_ptr<ProgramWindows> windows =
      parts.CreateWindows(*opened.input, opened.screen.get(), overrides);
  windows->Show();
  if (command_line->picture) windows->controller().LoadPictureFrom(*command_line->picture);
  const int status = windows->Run();
  windows.reset();
  return status;
}

}  // namespace dotweaver
