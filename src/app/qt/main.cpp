#include <string_view>
#include <vector>

#include "app/desktop_program_parts.h"
#include "app/qt/program_parts.h"
#include "core/front_end/program_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  dotweaver::app::DesktopProgramParts<dotweaver::app::QtProgramParts> parts(argc, argv);
  return dotweaver::RunProgram(args, DOTWEAVER_VERSION, parts);
}
