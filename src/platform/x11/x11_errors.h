#pragma once

#include <string>

#include "base/result.h"
#include "platform/desktop_errors.h"

namespace dotweaver::platform {

// The failures only the X11 backend has, with the text the user reads; the
// rest are in platform/desktop_errors.h.

// `display_name`: DISPLAY's value, empty when it is unset.
Error NoDisplayError(const std::string& display_name);
Error NoSyntheticInputError(const std::string& display_name);

}  // namespace dotweaver::platform
