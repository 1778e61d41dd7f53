#pragma once

#include <string>

#include "core/result.h"
#include "platform/input_backend.h"

namespace dotweaver::platform {

// The failures of the X11 backend, with the text the user reads.

// `display_name`: DISPLAY's value, empty when it is unset.
Error NoDisplayError(const std::string& display_name);
Error NoSyntheticInputError(const std::string& display_name);
// `point`: where the pointer was sent, in screen coordinates.
Error PointerNotConfirmedError(ScreenPoint point);
Error ButtonNotConfirmedError();

}  // namespace dotweaver::platform
