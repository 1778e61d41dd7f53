#include "core/front_end/overlay_hiding.h"

#include <string>

#include "core/front_end/window_layout.h"

namespace dotweaver {

Result<> HideOverlaysOrRestore(HidingOverlay& crosshair, HidingOverlay& picture,
                               const std::function<bool()>& hide) {
  crosshair.KeepScreenPosition();
  picture.KeepScreenPosition();
  const bool crosshair_shown = crosshair.IsShown();
  const bool picture_shown = picture.IsShown();
  if (hide()) return Ok();
  if (crosshair_shown) crosshair.ShowAgain();
  if (picture_shown) picture.ShowAgain();
  return Error{ErrorCause::kOverlaysNotHidden, std::string(layout::kOverlaysNotHiddenMessage)};
}

}  // namespace dotweaver
