#pragma once

#include <memory>
#include <string>

#include "platform/input_backend.h"

namespace dotweaver::platform {

// Opens the input backend of the desktop this build targets. On failure
// returns null and sets `error` to a one-line description for the user.
std::unique_ptr<InputBackend> OpenDesktopInput(std::string& error);

}  // namespace dotweaver::platform
