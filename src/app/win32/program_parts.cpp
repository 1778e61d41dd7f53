#include "app/win32/program_parts.h"

#include "app/win32/message_boxes.h"
#include "app/win32/program.h"
#include "app/win32/standard_streams.h"

namespace dotweaver::app {

Win32ProgramParts::Win32ProgramParts(std::wstring settings_key)
    : settings_key_(std::move(settings_key)) {}

void Win32ProgramParts::ShowOutput(const std::string& text) {
  WriteStandard(StandardStream::kOutput, text, true);
}

void Win32ProgramParts::ShowUsageError(const std::string& text) {
  WriteStandard(StandardStream::kError, text, true);
  std::string box_text = text;
  while (!box_text.empty() && box_text.back() == '\n') box_text.pop_back();
  ShowErrorReport(nullptr, box_text);
}

void Win32ProgramParts::ShowStartFailure(const std::string& message) {
  ShowErrorReport(nullptr, message);
}

void Win32ProgramParts::ShowWarning(const std::string& message) {
  WriteStandard(StandardStream::kError, ErrorLine(message), false);
}

std::unique_ptr<ProgramWindows> Win32ProgramParts::CreateWindows(
    platform::InputBackend& input, platform::ScreenReader* screen,
    const RunChoiceOverrides& overrides) {
  return std::make_unique<Program>(input, screen, overrides, settings_key_);
}

}  // namespace dotweaver::app
