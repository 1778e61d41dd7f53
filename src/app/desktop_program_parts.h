#pragma once

#include <memory>

#include "base/result.h"
#include "platform/desktop_input.h"
#include "platform/desktop_screen.h"

namespace dotweaver::app {

// A front end's program parts on the desktop's own input and screen, the
// backends this build and session chose; tests give other parts instead.
template <typename FrontEndParts>
class DesktopProgramParts : public FrontEndParts {
 public:
  using FrontEndParts::FrontEndParts;

  // On Windows, opening the input makes the process DPI aware before its
  // first window.
  Result<std::unique_ptr<platform::InputBackend>> OpenInput() override {
    return platform::OpenDesktopInput();
  }

  Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend& input) override {
    // Reading and clicking agree on where a point is.
    return platform::OpenDesktopScreenReader([&input] { return input.PrimaryScreenOrigin(); });
  }
};

}  // namespace dotweaver::app
