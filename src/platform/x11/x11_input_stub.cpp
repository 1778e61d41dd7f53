// Placeholder until the X11 backend lands.
#include "platform/desktop_input.h"

namespace dotweaver::platform {

std::unique_ptr<InputBackend> OpenDesktopInput(std::string& error) {
  error = "no input backend";
  return nullptr;
}

}  // namespace dotweaver::platform
