#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/win32/program_parts.h"
#include "app/win32/standard_streams.h"
#include "core/front_end/program_start.h"
#include "platform/desktop_input.h"
#include "platform/desktop_screen.h"

namespace {

using namespace dotweaver;

// The Win32 front end on the desktop's own input and screen.
class DesktopProgramParts : public app::Win32ProgramParts {
 public:
  // Opening the input makes the process DPI aware before its first window.
  Result<std::unique_ptr<platform::InputBackend>> OpenInput() override {
    return platform::OpenDesktopInput();
  }

  Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend& input) override {
    // Reading and clicking agree on where a point is.
    return platform::OpenDesktopScreenReader([&input] { return input.PrimaryScreenOrigin(); });
  }
};

}  // namespace

int main() {
  const std::vector<std::string> arguments = dotweaver::app::CommandLineArguments();
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  DesktopProgramParts parts;
  return dotweaver::RunProgram(args, DOTWEAVER_VERSION, parts);
}
