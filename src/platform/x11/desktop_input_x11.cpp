#include "platform/desktop_input.h"
#include "platform/x11/x11_input.h"

namespace dotweaver::platform {

std::unique_ptr<InputBackend> OpenDesktopInput(std::string& error) { return X11Input::Open(error); }

}  // namespace dotweaver::platform
