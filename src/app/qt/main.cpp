#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/program_parts.h"
#include "core/front_end/program_start.h"
#include "platform/desktop_input.h"
#include "platform/desktop_screen.h"

namespace {

using namespace dotweaver;

// The Qt front end on the desktop's own input and screen.
class DesktopProgramParts : public app::QtProgramParts {
 public:
  using QtProgramParts::QtProgramParts;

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

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  DesktopProgramParts parts(argc, argv);
  return dotweaver::RunProgram(args, DOTWEAVER_VERSION, parts);
}
