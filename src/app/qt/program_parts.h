#pragma once

#include <memory>
#include <string>

#include "app/qt/application.h"
#include "core/front_end/program_start.h"

namespace dotweaver::app {

// The Qt front end's parts of RunProgram: texts on the standard streams (a
// start failure also in the error box once the toolkit runs), the toolkit's
// application object as the window system, and Program as the windows. The
// desktop's input and screen reader are the program's to choose.
class QtProgramParts : public ProgramParts {
 public:
  // `argv` must outlive the parts; the toolkit is given the program's name
  // only, since every argument is the program's own.
  QtProgramParts(int argc, char** argv);
  ~QtProgramParts() override;

  void ShowOutput(const std::string& text) override;
  void ShowUsageError(const std::string& text) override;
  void ShowStartFailure(const std::string& message) override;
  void ShowWarning(const std::string& message) override;
  Result<> OpenWindowSystem() override;
  void CloseWindowSystem() override;
  std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                platform::ScreenReader* screen,
                                                const RunChoiceOverrides& overrides) override;

 private:
  int toolkit_argc_;
  char** argv_;
  std::unique_ptr<DotweaverApplication> application_;
};

}  // namespace dotweaver::app
