#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/result.h"
#include "platform/input_backend.h"

namespace dotweaver {

using platform::ScreenPoint;
using platform::ScreenRect;

// What a drawing pass needs from the windows, free of any toolkit. Each front
// end implements it; tests fake it.
class PassWindows {
 public:
  virtual ~PassWindows() = default;
  // Screen positions of the top-left client pixel of the picture window and
  // of the crosshair window, read from the window system at the moment of the
  // call: where they really stand, whatever moved them.
  virtual ScreenPoint PictureWindowPosition() = 0;
  virtual ScreenPoint CrosshairWindowPosition() = 0;
  // Hides the crosshair window, then the picture window, and returns once
  // both are gone from the screen, so no click of the pass can land on them.
  // Fails with kOverlaysNotHidden when they are not gone in time; both are
  // then shown again where they stood.
  virtual Result<> HideOverlays() = 0;
  // Sets the progress text and shows it on the screen at once.
  virtual void ShowProgress(const std::string& text) = 0;
  // Where this program's main window stands on the screen, frame included,
  // when it is shown: a check of the drawn picture does not count what lies
  // under it.
  virtual std::optional<ScreenRect> MainWindowRect() { return std::nullopt; }
};

// The palette anchor lies this many pixels right of and below the crosshair
// window's top-left corner: the centre of its 31 by 31 crosshair.
inline constexpr int32_t kCrosshairCentre = 15;

// The points a pass takes from the overlay windows; they keep their values
// after the pass.
struct PassPoints {
  ScreenPoint picture_origin;  // the picture's pixel (0, 0)
  ScreenPoint palette_anchor;  // the colour button: crosshair window + (15, 15)
};

}  // namespace dotweaver
