#include <string>
#include <string_view>
#include <vector>

#include "app/desktop_program_parts.h"
#include "app/win32/program_parts.h"
#include "app/win32/standard_streams.h"
#include "core/front_end/program_start.h"

int main() {
  const std::vector<std::string> arguments = dotweaver::app::CommandLineArguments();
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  dotweaver::app::DesktopProgramParts<dotweaver::app::Win32ProgramParts> parts;
  return dotweaver::RunProgram(args, DOTWEAVER_VERSION, parts);
}
