#pragma once

#include <memory>
#include <string>

#include "app/win32/run_choice_registry.h"
#include "core/front_end/program_start.h"

namespace dotweaver::app {

// The Win32 front end's parts of RunProgram: texts on the standard streams
// (or the starting program's console), message boxes where a user started
// from Explorer would otherwise see nothing, and Program as the windows. The
// desktop's input and screen reader are the program's to choose.
class Win32ProgramParts : public ProgramParts {
 public:
  // The windows keep their run choices under `settings_key`
  // (HKEY_CURRENT_USER).
  explicit Win32ProgramParts(std::wstring settings_key = kRunChoicesRegistryKey);

  void ShowOutput(const std::string& text) override;
  // On standard error and in an error box: a program started from Explorer
  // has no console to write to.
  void ShowUsageError(const std::string& text) override;
  void ShowStartFailure(const std::string& message) override;
  void ShowWarning(const std::string& message) override;
  std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                platform::ScreenReader* screen,
                                                const RunChoiceOverrides& overrides) override;

 private:
  std::wstring settings_key_;
};

}  // namespace dotweaver::app
