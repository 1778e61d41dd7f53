#pragma once

#include <functional>
#include <memory>

#include "platform/screen_reader.h"

namespace dotweaver::platform {

// Opens the screen reader of the desktop this build targets. Screen
// coordinates start at `primary_origin()`, asked at every read, in the window
// system's own coordinates: pass the input backend's PrimaryScreenOrigin so
// that reading and clicking agree on where a point is. Fails with kNoDisplay
// or kScreenNotRead and a one-line description for the user.
Result<std::unique_ptr<ScreenReader>> OpenDesktopScreenReader(
    std::function<ScreenPoint()> primary_origin);

}  // namespace dotweaver::platform
