#pragma once

#include <memory>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver::platform {

// Opens the input backend of the desktop this build targets. Fails with
// kNoDisplay or kNoSyntheticInput and a one-line description for the user.
Result<std::unique_ptr<InputBackend>> OpenDesktopInput();

}  // namespace dotweaver::platform
