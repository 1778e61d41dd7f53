#include "app/qt/program_parts.h"

#include <cstdio>

#include "app/qt/program.h"
#include "app/qt/window_system.h"

namespace dotweaver::app {

QtProgramParts::QtProgramParts(int argc, char** argv)
    : toolkit_argc_(argc > 0 ? 1 : 0), argv_(argv) {}

QtProgramParts::~QtProgramParts() = default;

void QtProgramParts::ShowOutput(const std::string& text) { std::fputs(text.c_str(), stdout); }

void QtProgramParts::ShowUsageError(const std::string& text) { std::fputs(text.c_str(), stderr); }

void QtProgramParts::ShowStartFailure(const std::string& message) {
  std::fputs(ErrorLine(message).c_str(), stderr);
  // Without the toolkit there is no display to show a box on.
  if (application_) ShowErrorReport(nullptr, QString::fromStdString(message));
}

void QtProgramParts::ShowWarning(const std::string& message) {
  std::fputs(ErrorLine(message).c_str(), stderr);
}

Result<> QtProgramParts::OpenWindowSystem() {
  PrepareToolkitEnvironment();
  if (Result<> display = DisplayReachable(); !display) return display;
  application_ = std::make_unique<DotweaverApplication>(toolkit_argc_, argv_);
  return Ok();
}

void QtProgramParts::CloseWindowSystem() { application_.reset(); }

std::unique_ptr<ProgramWindows> QtProgramParts::CreateWindows(platform::InputBackend& input,
                                                              platform::ScreenReader* screen,
                                                              const RunChoiceOverrides& overrides) {
  return std::make_unique<Program>(input, screen, overrides);
}

}  // namespace dotweaver::app
