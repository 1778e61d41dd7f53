#pragma once

#include <functional>

#include "base/result.h"

namespace dotweaver {

// One overlay window as a pass hides it, free of any toolkit.
class HidingOverlay {
 public:
  virtual ~HidingOverlay() = default;
  virtual bool IsShown() = 0;
  // Takes where the window stands on the screen at this moment as the place
  // it is shown at from now on, whatever moved it.
  virtual void KeepScreenPosition() = 0;
  // Shows the window again at that place, in front, painted.
  virtual void ShowAgain() = 0;
};

// How a pass hides the crosshair window and the picture window: each keeps
// where it stands, so a later show puts it back there; then `hide` hides the
// crosshair window and then the picture window and answers whether both are
// gone from the screen in time. When they are not, the ones that were shown
// are shown again and the pass must not begin: kOverlaysNotHidden with the
// message the user is shown.
Result<> HideOverlaysOrRestore(HidingOverlay& crosshair, HidingOverlay& picture,
                               const std::function<bool()>& hide);

}  // namespace dotweaver
